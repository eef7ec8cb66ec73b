#!/usr/bin/python3
"""Reference values of the compression-path integration and the compressor
intercooler, computed apart from the library.

usage: /usr/bin/python3 compressor_references.py path T1_C P1_bar P2_bar n intervals
       /usr/bin/python3 compressor_references.py cooler F_kmolh T1_C T2_C

The gas is air as the ideal package holds it: 0.79 nitrogen and 0.21 oxygen,
ideal-gas heat capacities at 298.15 K from the CRC Handbook (29.12 and 29.38
kJ/kmol/K), molar weights from the IUPAC 2013 standard atomic weights
(N 14.007, O 15.999), R = 8.314462618 kJ/kmol/K (CODATA 2018).

path: an ideal gas with constant Cp compressed along the polytrope P v^n =
  const has T2/T1 = (P2/P1)^((n-1)/n) and polytropic head
    W = n/(n-1) R T1 ((P2/P1)^((n-1)/n) - 1)           (closed form)
  computed with python3-fluids (isentropic_work_compression with k = n and
  isentropic_T_rise_compression, J/mol and K), here per kg. The path is
  polytropic with exponent n when the head is the fraction eta of the
  enthalpy rise with eta = n/(n-1) R / Cp (printed as PEFF).
  The direct method over equal pressure steps: each interval's head is the
  trapezoid rule on the integral of v dP = R T dlnP,
    W_i = R (T_i + T_i+1)/2 ln(P_i+1/P_i) = eta Cp (T_i+1 - T_i),
  so T_i+1 = T_i (1 + a_i)/(1 - a_i), a_i = R ln(P_i+1/P_i) / (2 eta Cp);
  the head is eta Cp (T_out - T_1) per kg.
cooler: steady heat balance of a gas cooled from T1 to T2 at constant
  composition (no phase change): Q = F Cp (T2 - T1), GJ/hr.
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir, "scripts"))
from arguments import Refused, compute, mode, number, whole  # noqa: E402

R = 8.314462618
Y = {"NITROGEN": 0.79, "OXYGEN": 0.21}
CP = {"NITROGEN": 29.12, "OXYGEN": 29.38}
MW = {"NITROGEN": 2 * 14.007, "OXYGEN": 2 * 15.999}
cp = sum(Y[c] * CP[c] for c in Y)
mw = sum(Y[c] * MW[c] for c in Y)


# The most intervals of the direct method (each a step of the loop).
MOST_INTERVALS = 1000000


def path(argv):
    t1_c = number(argv[0], "T1_C", low=-273.15, low_open=True)
    p1, p2 = (number(a, w, low=0, low_open=True) for a, w in zip(argv[1:3], ("P1_bar", "P2_bar")))
    n = number(argv[3], "n", low=1, low_open=True)  # n / (n - 1): a polytrope steeper than an isotherm
    intervals = whole(argv[4], "intervals", low=1, high=MOST_INTERVALS)
    if p2 == p1:
        # No head to compare the direct method's with.
        raise Refused("P2_bar takes a pressure other than P1_bar's %s, not %s" % (argv[1], argv[2]))
    t1 = t1_c + 273.15
    eta = n / (n - 1) * R / cp
    t = t1
    for i in range(intervals):
        pa = p1 + (p2 - p1) * i / intervals
        pb = p1 + (p2 - p1) * (i + 1) / intervals
        a = R * math.log(pb / pa) / (2 * eta * cp)
        if not -1 < a < 1:
            # The trapezoid's step would take T through 0 K or infinity.
            most = math.exp(2 * eta * cp / R)
            raise Refused("intervals takes more than %d intervals from %s to %s bar at n %s: each step's pressure "
                          "ratio lies between %.6g and %.6g" % (intervals, argv[1], argv[2], argv[3], 1 / most, most))
        t = t * (1 + a) / (1 - a)
    head = eta * cp * (t - t1) / mw
    # Only the path needs python3-fluids: the cooler's balance runs without it.
    try:
        from fluids.compressible import isentropic_T_rise_compression, isentropic_work_compression
    except ImportError:
        sys.exit("compressor_references.py path needs python3-fluids (apt-get install python3-fluids)")
    w = isentropic_work_compression(T1=t1, k=n, Z=1, P1=p1 * 1e5, P2=p2 * 1e5, eta=1)  # J/mol
    t2 = isentropic_T_rise_compression(T1=t1, P1=p1 * 1e5, P2=p2 * 1e5, k=n, eta=1)
    print("MW %.12g CP %.12g PEFF %.12g" % (mw, cp, eta))
    print("closed form: HEAD %.12g kJ/kg T_OUT %.12g C" % (w / mw, t2 - 273.15))
    print("direct method, equal steps: HEAD %.12g kJ/kg T_OUT %.12g C error %.6g" % (
        head, t - 273.15, head / (w / mw) - 1))


def cooler(argv):
    f = number(argv[0], "F_kmolh", low=0)
    t1, t2 = (number(a, w, low=-273.15, low_open=True) for a, w in zip(argv[1:], ("T1_C", "T2_C")))
    print("CP %.12g Q %.12g GJ/hr" % (cp, f * cp * (t2 - t1) * 1e-6))


def main(argv):
    name, arguments = mode(argv, {"path": (5, 5), "cooler": (3, 3)})
    {"path": path, "cooler": cooler}[name](arguments)
    return 0


if __name__ == "__main__":
    sys.exit(compute(main, __doc__))

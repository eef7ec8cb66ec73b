#!/usr/bin/python3
"""Reference values of the suspension PVC reactor's vessel, heat-transfer and
equilibrium relations, computed by hand from the published relations, apart
from the library.

usage: pvc_references.py

jacket: a standard vessel of 1600 US gal, 6.5 ft across and 9.6 ft from
  tangent to tangent (1 gal = 0.0037854118 m3, 1 ft = 0.3048 m); the jacket
  covers a 2:1 elliptical bottom head (area 2.16335 D^2) and the shell up to
  H - D/2: A = 2.16335 D^2 + pi D (H - D/2).
nusselt: jacket-side Nusselt numbers. Turbulent, Dittus and Boelter (1930),
  Nu = 0.023 Re^0.8 Pr^(1/3); laminar, the Graetz-number form for a duct
  at constant wall temperature (Hausen's form, fully developed limit 3.66),
  Nu = 3.66 + 0.085 Gz / (1 + 0.047 Gz^(2/3)).
chi: Flory-Huggins interaction parameter of vinyl chloride in PVC,
  chi = -3.02 + 1286.4 / T (T in K).
maxwell: Maxwell's conductivity of a dilute dispersion of spheres (k_p,
  volume fraction phi) in a continuous phase k_w:
  k = k_w (2 k_w + k_p - 2 phi (k_w - k_p)) / (2 k_w + k_p + phi (k_w - k_p)).
duty: jacket plus baffle duty, both coefficients in kW/m2/K and both terms
  converted to GJ/hr (1 kW = 0.0036 GJ/hr); the jacket's area scaled by the
  wetted share VSLURRY / V:
  Q = 0.0036 (U_J A_J VSLURRY / V (T_J - T) + U_B A_B (T_B - T)).
distribution: the instantaneous weight chain-length distribution of the
  polymer made in one phase by termination and transfer (tau) and by
  combination (beta), Hamielec's instantaneous distribution of free-radical
  polymerisation, times the phase's share s of the polymer made, and its
  GPC form (once more times n):
  w(n) = s (tau + beta) (tau + beta/2 (tau + beta) (n - 1)) n exp(-(tau + beta) n),
  w_GPC(n) = n w(n).
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir, "scripts"))
from arguments import counted, run  # noqa: E402

GAL = 0.0037854118
FT = 0.3048


def main(argv):
    counted(argv[1:], "", 0, 0)
    d, h = 6.5 * FT, 9.6 * FT
    print("jacket 1600 gal: A %.12g m2 V %.12g m3" % (2.16335 * d * d + math.pi * d * (h - 0.5 * d), 1600 * GAL))
    print("nusselt turbulent Re 1e4 Pr 5: %.12g" % (0.023 * 1e4 ** 0.8 * 5 ** (1.0 / 3.0)))
    gz = 50.0
    print("nusselt laminar Gz 50: %.12g" % (3.66 + 0.085 * gz / (1 + 0.047 * gz ** (2.0 / 3.0))))
    print("chi at 50 C: %.12g" % (-3.02 + 1286.4 / (50 + 273.15)))
    kw, kp, phi = 0.6, 0.164, 0.3
    print("maxwell kw 0.6 kp 0.164 phi 0.3: %.12g" %
          (kw * (2 * kw + kp - 2 * phi * (kw - kp)) / (2 * kw + kp + phi * (kw - kp))))
    uj, aj, vs, v, tj, t, ub, ab, tb = 0.4, 20.538147, 3.0, 6.0, 30.0, 60.0, 0.5, 2.0, 20.0
    qj = 0.0036 * uj * aj * vs / v * (tj - t)
    qb = 0.0036 * ub * ab * (tb - t)
    print("duty U_J 0.4 A_J 20.538147 VSLURRY 3 V 6 T_J 30 T 60 U_B 0.5 A_B 2 T_B 20: "
          "Q_J %.12g Q_B %.12g Q %.12g GJ/hr" % (qj, qb, qj + qb))

    tau, beta, share = 1e-3, 5e-4, 0.75
    for n in (10, 100):
        w = share * (tau + beta) * (tau + 0.5 * beta * (tau + beta) * (n - 1)) * n * math.exp(-(tau + beta) * n)
        print("distribution tau 1e-3 beta 5e-4 share 0.75 n %d: w %.12g w_GPC %.12g" % (n, w, n * w))
    return 0


if __name__ == "__main__":
    sys.exit(run(main, __doc__))

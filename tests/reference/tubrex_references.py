#!/usr/bin/python3
"""Reference values of the Tubrex coolant and kinetics submodels, each from a
textbook relation coded here apart from the library.

usage: tubrex_references.py coolant NTU TIN TP N     coolant profile
       tubrex_references.py lmtd DT1 DT2              exact and approximate log means
       tubrex_references.py rate RATE_L DIAM NTUBE PI  rate per unit volume

coolant: a coolant of constant heat capacity flowing along a wall held at TP,
with constant U times area per unit length, heats as
  T(x) = TP - (TP - TIN) exp(-NTU x / L)   (Incropera and DeWitt, Fundamentals of
Heat and Mass Transfer, internal flow at constant surface temperature);
NTU = UA / (F cp). Prints T at the N + 1 equally spaced nodes x = k L / N.

lmtd: the log-mean temperature difference (DT1 - DT2) / ln(DT1 / DT2), and
the cube of the mean of cube roots, ((DT1^(1/3) + DT2^(1/3)) / 2)^3, the
approximation of Underwood that the length-domain coolant uses.

rate: a rate per unit length RATE_L over the cross-section of NTUBE tubes of
diameter DIAM gives RATE_L / (PI DIAM^2 / 4 NTUBE) per unit volume.
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir, "scripts"))
from arguments import Refused, compute, mode, number, whole  # noqa: E402


# The most intervals of the coolant profile (a line printed each).
MOST_NODES = 1000000


def main(argv):
    kind, _ = mode(argv, {"coolant": (4, 4), "lmtd": (2, 2), "rate": (4, 4)})
    if kind == "coolant":
        ntu, tin, tp = number(argv[2], "NTU", low=0), number(argv[3], "TIN"), number(argv[4], "TP")
        n = whole(argv[5], "N", low=1, high=MOST_NODES)
        for k in range(n + 1):
            print("T(%d) %.10f" % (k, tp - (tp - tin) * math.exp(-ntu * k / n)))
    elif kind == "lmtd":
        a, b = (number(x, w, low=0, low_open=True) for x, w in zip(argv[2:4], ("DT1", "DT2")))
        if a == b:
            raise Refused("DT1 and DT2 take two differences that differ (a log mean of equal ones is 0/0), not %s and %s"
                          % (argv[2], argv[3]))
        print("exact %.10f" % ((a - b) / math.log(a / b)))
        print("approximate %.10f" % (((a ** (1.0 / 3.0) + b ** (1.0 / 3.0)) / 2.0) ** 3))
    elif kind == "rate":
        rate = number(argv[2], "RATE_L")
        diam, ntube, pi = (number(x, w, low=0, low_open=True) for x, w in zip(argv[3:6], ("DIAM", "NTUBE", "PI")))
        area = pi * diam * diam / 4.0 * ntube
        if not 0 < area < math.inf:
            raise Refused("DIAM NTUBE PI take a cross-section above 0 and finite, not %s, %s and %s" % tuple(argv[3:6]))
        print("%.10f" % (rate / area))
    return 0


if __name__ == "__main__":
    sys.exit(compute(main, __doc__))

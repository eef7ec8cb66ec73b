#!/usr/bin/python3
"""Reference fire-case heat input of a vertical vessel with a flat bottom,
standing clear of the ground, whose wetted wall lies below the flame height.

usage: fire_heat_input.py STANDARD D_m LEVEL_m F [DRAINAGE]

The wetted area is the bottom disk and the shell up to the level,
A = pi D^2 / 4 + pi D LEVEL, in m2 and in ft2 (1 ft = 0.3048 m). The heat
input, in Btu/h and in GJ/h (1 Btu = 1.0550558e-6 GJ):
  API-521 (API Standard 521, pool fire): Q = 21000 F A^0.82 with adequate
    drainage (DRAINAGE given as "drained"), Q = 34500 F A^0.82 without;
  API-2000 (API Standard 2000, heat input of a tank's wetted area):
    Q = 20000 A below 200 ft2, 199300 A^0.566 below 1000 ft2,
    963400 A^0.338 below 2800 ft2, then 21000 A^0.82 for a tank designed
    above 1 psig (not computed here), times F.
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir, "scripts"))
from arguments import choice, compute, counted, number  # noqa: E402

FT = 0.3048
BTU_GJ = 1.0550558e-6


def main(argv):
    counted(argv[1:], "", 4, 5)
    standard = choice(argv[1], "STANDARD", ("API-521", "API-2000"))
    d = number(argv[2], "D_m", low=0, low_open=True)
    level, f = number(argv[3], "LEVEL_m", low=0), number(argv[4], "F", low=0)
    drained = len(argv) > 5 and choice(argv[5], "DRAINAGE", ("drained",)) == "drained"
    area = math.pi * d * d / 4 + math.pi * d * level
    a_ft2 = area / (FT * FT)
    if standard == "API-521":
        q = (21000.0 if drained else 34500.0) * f * a_ft2 ** 0.82
    elif standard == "API-2000":
        if a_ft2 < 200:
            q = 20000.0 * a_ft2
        elif a_ft2 < 1000:
            q = 199300.0 * a_ft2 ** 0.566
        elif a_ft2 < 2800:
            q = 963400.0 * a_ft2 ** 0.338
        else:
            sys.exit("above 2800 ft2 the relation depends on the design pressure")
        q *= f
    print("A %.17g m2 %.17g ft2 Q %.17g Btu/h %.17g GJ/h" % (area, a_ft2, q, q * BTU_GJ))
    return 0


if __name__ == "__main__":
    sys.exit(compute(main, __doc__))

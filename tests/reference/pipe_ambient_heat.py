#!/usr/bin/python3
"""Heat a pipe takes in from its surroundings, computed apart from the
library: the overall heat-transfer relation q = U A dT (Incropera, DeWitt,
Bergman and Lavine, Fundamentals of Heat and Mass Transfer, 6th ed.,
section 3.3.1, the overall heat-transfer coefficient), over the pipe's
outer area A = pi D L, with dT the arithmetic mean of the ambient
temperatures at the pipe's two ends less the fluid's outlet temperature,
and a heat input per length q' over the length, q = q' L.

usage: pipe_ambient_heat.py

Each case gives U (kW/m2/K), D and L (m), the ambient temperatures at the
inlet and outlet end and the outlet temperature (C; a difference of
temperatures is the same in K), and q' (W/m). The duty is printed in GJ/h
(1 kW = 1 kJ/s = 3600 kJ/h = 0.0036 GJ/h) for the three ways a pipe may
take heat: both, the ambient transfer alone, the heat input alone.
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir, "scripts"))
from arguments import counted, run  # noqa: E402

# name, U kW/m2/K, D m, L m, ambient at the inlet C, at the outlet C,
# outlet temperature C, heat input W/m
CASES = [
    ("A", 0.025, 0.1, 100.0, 10.0, 20.0, 60.0, 150.0),
    ("B", 1.2, 0.3048, 2500.0, 35.0, 5.0, 12.5, -40.0),
    ("C", 0.004, 0.05, 12.0, -20.0, 40.0, 150.0, 0.0),
]

KW_TO_GJ_PER_H = 3600.0 / 1e6


def duties(u, d, length, t_amb_in, t_amb_out, t_out, q_per_length):
    area = math.pi * d * length
    mean_ambient = (t_amb_in + t_amb_out) / 2.0
    ambient = u * area * (mean_ambient - t_out) * KW_TO_GJ_PER_H
    heat_input = q_per_length / 1000.0 * length * KW_TO_GJ_PER_H
    return ambient + heat_input, ambient, heat_input


def main(argv):
    counted(argv[1:], "", 0, 0)
    print("# Heat a pipe takes in: U A (mean ambient temperature - outlet temperature)")
    print("# over A = pi D L, and a heat input per length over L, coded apart from the")
    print("# library (tests/reference/pipe_ambient_heat.py, whose docstring names the")
    print("# relation and its source). Units: kW/m2/K, m, C, W/m, GJ/h.")
    print("# command: /usr/bin/python3 tests/reference/pipe_ambient_heat.py")
    print("# case U D L TAMB_IN TAMB_OUT T_OUT QAD Q_BOTH Q_AMBIENT Q_INPUT")
    for name, u, d, length, t_in, t_out_amb, t_out, q in CASES:
        both, ambient, heat_input = duties(u, d, length, t_in, t_out_amb, t_out, q)
        print(name, u, d, length, t_in, t_out_amb, t_out, q, "%.12g" % both, "%.12g" % ambient, "%.12g" % heat_input)
    return 0


if __name__ == "__main__":
    sys.exit(run(main, __doc__))

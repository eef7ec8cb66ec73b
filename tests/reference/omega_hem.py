#!/usr/bin/python3
"""Reference mass flux of a flashing two-phase flow through a relief valve by
the homogeneous-equilibrium omega method (Leung, the DIERS two-point form),
and the reference state that gives a chosen omega.

usage: omega_hem.py P0_bar V0_m3kg ETA_REF OMEGA ETA...

omega from two specific volumes: v(eta_ref) / v0 = 1 + omega (1 / eta_ref - 1),
so the script prints v_ref = v0 (1 + omega (1 - eta_ref) / eta_ref). The
critical pressure ratio eta_c is the root in (0, 1) of
  eta^2 + (omega^2 - 2 omega)(1 - eta)^2 + 2 omega^2 ln eta + 2 omega^2 (1 - eta) = 0
(found by bisection); the critical flux is G_c = eta_c sqrt(P0 / (omega v0)),
and below it, at an exit ratio eta above eta_c,
  G = sqrt(-2 (omega ln eta + (omega - 1)(1 - eta))) sqrt(P0 / v0) / (omega (1 / eta - 1) + 1),
in kg/(m2 s) with P0 in Pa. For each exit ratio it prints the flux the
valve takes (G_c at or below eta_c) and whether the flow is critical.
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir, "scripts"))
from arguments import compute, counted, number  # noqa: E402


def critical_ratio(omega):
    f = lambda e: e * e + (omega * omega - 2 * omega) * (1 - e) ** 2 + 2 * omega * omega * math.log(e) \
        + 2 * omega * omega * (1 - e)
    lo, hi = 1e-9, 1 - 1e-15
    if f(lo) * f(hi) > 0:
        sys.exit("omega %g: no critical pressure ratio in (0, 1)" % omega)
    for _ in range(200):
        mid = 0.5 * (lo + hi)
        if f(lo) * f(mid) <= 0:
            hi = mid
        else:
            lo = mid
    return 0.5 * (lo + hi)


def main(argv):
    counted(argv[1:], "", 4, None)
    p0, v0 = (number(a, w, low=0, low_open=True) for a, w in zip(argv[1:3], ("P0_bar", "V0_m3kg")))
    eta_ref = number(argv[3], "ETA_REF", low=0, high=1, low_open=True)
    omega = number(argv[4], "OMEGA", low=0, low_open=True)
    etas = [number(a, "ETA", low=0, high=1, low_open=True) for a in argv[5:]]
    p0_pa = p0 * 1e5
    v_ref = v0 * (1 + omega * (1 - eta_ref) / eta_ref)
    eta_c = critical_ratio(omega)
    g_c = eta_c * math.sqrt(p0_pa / (omega * v0))
    print("omega %.9g v_ref %.17g eta_c %.17g G_c %.17g" % (omega, v_ref, eta_c, g_c))
    for eta in etas:
        if eta <= eta_c:
            print("eta %.6g G %.17g critical 1" % (eta, g_c))
        else:
            g = math.sqrt(-2 * (omega * math.log(eta) + (omega - 1) * (1 - eta))) * math.sqrt(p0_pa / v0) \
                / (omega * (1 / eta - 1) + 1)
            print("eta %.6g G %.17g critical 0" % (eta, g))
    return 0


if __name__ == "__main__":
    sys.exit(compute(main, __doc__))

#!/usr/bin/python3
"""Reference mass flux of a subcooled liquid through a relief valve by the
omega method (Leung), in its high-subcooling region, where the liquid reaches
the throat unflashed.

usage: omega_subcooled.py P0_bar Psat_bar T_K rhoL rhoV hfg_kJkg cpL_kJkgK ETA...

Prints w_s = Cp T P_sat rho_L (v_VL / h_VL)^2, the boundary eta_st =
2 w_s / (1 + 2 w_s), the saturation ratio eta_s = P_sat / P0 and, for each
exit ratio eta, the flux G = sqrt(2 rho_L P0 (1 - max(eta, eta_s))) in
kg/(m2 s) and whether the flow is choked (eta at or below eta_s).
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir, "scripts"))
from arguments import compute, counted, number  # noqa: E402


def main(argv):
    counted(argv[1:], "", 7, None)
    p0, psat, t, rho_l, rho_v, hfg, cp = (number(a, w, low=0, low_open=True) for a, w in zip(
        argv[1:8], ("P0_bar", "Psat_bar", "T_K", "rhoL", "rhoV", "hfg_kJkg", "cpL_kJkgK")))
    etas = [number(a, "ETA", low=0, high=1) for a in argv[8:]]
    p0_pa, psat_pa = p0 * 1e5, psat * 1e5
    v_vl = 1.0 / rho_v - 1.0 / rho_l
    w_s = cp * 1e3 * t * psat_pa * rho_l * (v_vl / (hfg * 1e3)) ** 2
    eta_st = 2 * w_s / (1 + 2 * w_s)
    eta_s = psat / p0
    if eta_s >= eta_st:
        sys.exit("eta_s %.6g is not below eta_st %.6g: not the high-subcooling region" % (eta_s, eta_st))
    print("w_s %.9g eta_st %.9g eta_s %.9g" % (w_s, eta_st, eta_s))
    for eta in etas:
        flux = math.sqrt(2 * rho_l * p0_pa * (1 - max(eta, eta_s)))
        print("eta %.6g G %.9g choked %d" % (eta, flux, eta <= eta_s))
    return 0


if __name__ == "__main__":
    sys.exit(compute(main, __doc__))

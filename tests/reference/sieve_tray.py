#!/usr/bin/python3
"""Rating of a single-pass sieve tray from its diameter and loads, coded
apart from the stand-in host, for the stage hydraulics procedure's routine.

usage: sieve_tray.py D_m FL_kmolh FV_kmolh RHOL_kmolm3 RHOV_kmolm3 MWL MWV SIGMA_Nm

Layout and relations: Sinnott, Coulson & Richardson's Chemical Engineering
Vol. 6 (4th ed.), section 11.13: downcomer area 12 % of the column area,
active area the column area less two downcomers, hole area 10 % of it,
weir length 0.77 D (Fig. 11.31), weir height 50 mm, apron 10 mm below it,
tray spacing 600 mm, orifice coefficient 0.84;
  h_ow = 750 (L/(rho_L l_w))^(2/3) mm                 (eq. 11.85)
  h_d  = 51 (u_h/C0)^2 rho_V/rho_L mm                 (eq. 11.88)
  h_r  = 12.5e3/rho_L mm                              (eq. 11.89)
  h_t  = h_d + h_w + h_ow + h_r; dP = 9.81e-3 h_t rho_L Pa (eq. 11.90)
  h_dc = 166 (L/(rho_L A_m))^2 mm, A_m = (h_w - 10 mm) l_w (eq. 11.92)
  h_b  = h_w + h_ow + h_t + h_dc                       (eq. 11.91)
and Fair's flooding velocity over the net area by the fit of Lygeros and
Magoulas (1986), C = 0.0105 + 8.127e-4 T_s^0.755 exp(-1.463 F_LV^0.842)
m/s, times (sigma/0.020)^0.2 ((rho_L - rho_V)/rho_V)^0.5.
Prints the pressure drop (bar), the clear liquid on the tray (m3), the
flooding factor and the downcomer backup (m).
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir, "scripts"))
from arguments import compute, counted, number  # noqa: E402


def main(argv):
    counted(argv[1:], "", 8, 8)
    d, fl, fv, rl, rv, mwl, mwv, sigma = (number(a, w, low=0, low_open=True) for a, w in zip(argv[1:], (
        "D_m", "FL_kmolh", "FV_kmolh", "RHOL_kmolm3", "RHOV_kmolm3", "MWL", "MWV", "SIGMA_Nm")))
    rho_l, rho_v = rl * mwl, rv * mwv
    liquid, vapour = fl * mwl / 3600.0, fv * mwv / 3600.0
    a_c = math.pi * d * d / 4.0
    a_d = 0.12 * a_c
    a_n, a_a = a_c - a_d, a_c - 2.0 * a_d
    a_h = 0.10 * a_a
    l_w = 0.77 * d
    h_ow = 750.0 * (liquid / (rho_l * l_w)) ** (2.0 / 3.0)
    u_h = vapour / (rho_v * a_h)
    h_d = 51.0 * (u_h / 0.84) ** 2 * rho_v / rho_l
    h_t = h_d + 50.0 + h_ow + 12.5e3 / rho_l
    h_dc = 166.0 * (liquid / (rho_l * 0.040 * l_w)) ** 2
    f_lv = liquid / vapour * math.sqrt(rho_v / rho_l)
    c = 0.0105 + 8.127e-4 * 600.0 ** 0.755 * math.exp(-1.463 * f_lv ** 0.842)
    u_f = c * (sigma / 0.02) ** 0.2 * math.sqrt((rho_l - rho_v) / rho_v)
    print("P_DIFF %.12g" % (9.81e-3 * h_t * rho_l * 1e-5))
    print("VL_HYD %.12g" % ((50.0 + h_ow) * 1e-3 * a_a))
    print("FLOOD_FAC %.12g" % (vapour / (rho_v * a_n) / u_f))
    print("HT_BACKUP %.12g" % ((50.0 + h_ow + h_t + h_dc) * 1e-3))
    return 0


if __name__ == "__main__":
    sys.exit(compute(main, __doc__))

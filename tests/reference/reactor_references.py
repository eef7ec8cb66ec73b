#!/usr/bin/python3
"""Reference values of the inlet mixer, the LHHW rate and a stirred tank with
a first-order reaction, computed by hand from the textbook relations, apart
from the library.

usage: reactor_references.py mixer F1,F2,F3 ZA1,ZA2,ZA3 H1,H2,H3 P1,P2,P3
       reactor_references.py lhhw k0 Ea_kJkmol KA0_Pa KdHA_kJkmol KB0_Pa KdHB_kJkmol P_bar yA yB V_m3 T_C...
       reactor_references.py cstr k0_s Ea_kJkmol T_C F_kmolh zA0 rho_kmolm3 D_m level_m
       reactor_references.py cstr_ideal k0_s Ea_kJkmol T_C F_kmolh zA0 rhoA_kgm3 MWA rhoB_kgm3 MWB D_m level_m

mixer: steady mass and energy balance of three feeds mixed adiabatically:
  F = sum F_k, z_A = sum F_k z_Ak / F, h = sum F_k h_k / F, P = min P_k.
lhhw: Langmuir-Hinshelwood-Hougen-Watson rate of A on a surface that also
  adsorbs B (Hougen and Watson 1947; Fogler, Elements of Chemical Reaction
  Engineering, 4th ed., section 10.3):
    r = 3600 V k K_A p_A / (1 + K_A p_A + K_B p_B)^2   kmol/hr
  with Arrhenius k = k0 exp(-Ea/(R T)) and van 't Hoff adsorption
  constants K_i = K_i0 exp(-dH_i/(R T)), partial pressures in N/m2,
  R = 8.31433 kJ/(kmol K), T = T_C + 273.15.
cstr: isothermal stirred tank at steady state with A -> B of first order,
  rate k C_A (Fogler, section 5.3, closed form of the design equation):
    tau = V rho / F, z_A = z_A0 / (1 + 3600 k tau),
  V the liquid volume of a vertical cylinder with flat heads filled to the
  level, pi D^2 level / 4.
cstr_ideal: the same tank with A and B an ideal liquid solution, whose molar
  volumes add (molar density rho = 1 / (z_A MW_A/rhoA + z_B MW_B/rhoB), the
  pure liquids' mass densities and molar weights given), so that the tank's
  holdup and the concentration of A follow the outlet composition:
    F z_A0 = F z_A + 3600 k V rho(z_A) z_A,
  solved for z_A by bisection on (0, z_A0); z_B = 1 - z_A, holdup rho V.
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir, "scripts"))
from arguments import Refused, compute, mode, number, numbers  # noqa: E402

R = 8.31433  # kJ/(kmol K)



LOW0 = {"low": 0}  # a constant that is not negative


def feed(argv):
    """The tank's k0_s, Ea_kJkmol, T_C, F_kmolh and zA0, checked."""
    return (number(argv[0], "k0_s", low=0), number(argv[1], "Ea_kJkmol"), number(argv[2], "T_C", low=-273.15, low_open=True),
            number(argv[3], "F_kmolh", low=0, low_open=True), number(argv[4], "zA0", low=0, high=1, low_open=True))


def mixer(argv):
    f = numbers(argv[0], "F1,F2,F3", 3, low=0)
    za = numbers(argv[1], "ZA1,ZA2,ZA3", 3, low=0, high=1)
    h = numbers(argv[2], "H1,H2,H3", 3)
    p = numbers(argv[3], "P1,P2,P3", 3, low=0, low_open=True)
    if sum(f) <= 0:
        raise Refused("F1,F2,F3 takes flows whose sum is above 0, not %s" % argv[0])
    total = sum(f)
    print("FIN %.12g ZIN_A %.12g ZIN_B %.12g HIN %.12g PIN %.12g" % (
        total, sum(a * b for a, b in zip(f, za)) / total,
        sum(a * (1 - b) for a, b in zip(f, za)) / total,
        sum(a * b for a, b in zip(f, h)) / total, min(p)))


def lhhw(argv):
    k0, ea, ka0, dha, kb0, dhb = (number(a, w, **b) for a, w, b in zip(argv[:6], (
        "k0", "Ea_kJkmol", "KA0_Pa", "KdHA_kJkmol", "KB0_Pa", "KdHB_kJkmol"), (LOW0, {}, LOW0, {}, LOW0, {})))
    p = number(argv[6], "P_bar", low=0, low_open=True)
    ya, yb = (number(a, w, low=0, high=1) for a, w in zip(argv[7:9], ("yA", "yB")))
    if ya + yb > 1:
        raise Refused("yA and yB take mole fractions whose sum is at most 1, not %s and %s" % (argv[7], argv[8]))
    v = number(argv[9], "V_m3", low=0)
    temperatures = [number(a, "T_C", low=-273.15, low_open=True) for a in argv[10:]]
    pa, pb = ya * p * 1e5, yb * p * 1e5
    for t_c in temperatures:
        t = t_c + 273.15
        k = k0 * math.exp(-ea / (R * t))
        ka = ka0 * math.exp(-dha / (R * t))
        kb = kb0 * math.exp(-dhb / (R * t))
        r = 3600 * v * k * ka * pa / (1 + ka * pa + kb * pb) ** 2
        print("T %g k %.12g K_A %.12g K_B %.12g rate %.12g" % (t_c, k, ka, kb, r))


def cstr(argv):
    k0, ea, t_c, f, za0 = feed(argv)
    rho, d, level = (number(a, w, low=0, low_open=True) for a, w in zip(argv[5:], ("rho_kmolm3", "D_m", "level_m")))
    k = k0 * math.exp(-ea / (R * (t_c + 273.15)))
    v = math.pi * d * d * level / 4
    tau = v * rho / f
    za = za0 / (1 + 3600 * k * tau)
    print("k %.12g V %.12g tau_h %.12g Z_OUT_A %.12g conversion %.12g" % (k, v, tau, za, 1 - za / za0))


def cstr_ideal(argv):
    k0, ea, t_c, f, za0 = feed(argv)
    rho_a, mw_a, rho_b, mw_b, d, level = (number(a, w, low=0, low_open=True) for a, w in zip(
        argv[5:], ("rhoA_kgm3", "MWA", "rhoB_kgm3", "MWB", "D_m", "level_m")))
    k = k0 * math.exp(-ea / (R * (t_c + 273.15)))
    v = math.pi * d * d * level / 4

    def rho(z):
        return 1.0 / (z * mw_a / rho_a + (1.0 - z) * mw_b / rho_b)

    def excess(z):
        return f * za0 - f * z - 3600 * k * v * rho(z) * z

    lo, hi = 0.0, za0
    if not excess(lo) > 0 > excess(hi):
        sys.exit("cstr_ideal: no outlet fraction in (0, %g) meets the balance" % za0)
    for _ in range(200):
        mid = 0.5 * (lo + hi)
        if excess(mid) > 0:
            lo = mid
        else:
            hi = mid
    za = 0.5 * (lo + hi)
    print("k %.12g V %.12g RHOL %.12g M %.12g Z_OUT_A %.12g conversion %.12g" % (
        k, v, rho(za), rho(za) * v, za, 1 - za / za0))


def main(argv):
    # Each mode and the least and most of its arguments (lhhw: no most).
    name, arguments = mode(argv, {"mixer": (4, 4), "lhhw": (11, None), "cstr": (8, 8), "cstr_ideal": (11, 11)})
    {"mixer": mixer, "lhhw": lhhw, "cstr": cstr, "cstr_ideal": cstr_ideal}[name](arguments)
    return 0


if __name__ == "__main__":
    sys.exit(compute(main, __doc__))

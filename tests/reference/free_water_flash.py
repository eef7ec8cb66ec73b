#!/usr/bin/python3
"""Reference values for a flash with free water, computed apart from the
library and the stand-in host, with the same ideal package and the same
pure-component constants.

usage: free_water_flash.py F_kmolh zB zT zW T_feed_C P_bar

An adiabatic flash of a liquid feed of benzene, toluene and water (F, mole
fractions zB, zT, zW, at T_feed and a pressure high enough to keep it liquid)
let down to P, with free water: the water that condenses forms a liquid of
its own, pure water, and the hydrocarbon liquid holds no water (the
immiscible-water approximation of Seader and Henley, Separation Process
Principles, section 4.6, "Three-phase equilibrium, ... water-hydrocarbon
systems"). At a temperature T with all three phases present:
  - water: y_W P = Psat_W(T) (the free-water liquid is pure);
  - hydrocarbons: y_i P = x_i Psat_i(T) (Raoult's law in the organic liquid);
  - the vapour V then follows from sum_i (K_i - 1) x_i + y_W = 0 with
    x_i = z_i / (L1 + V K_i) and L1 = (1 - zW) - V (1 - y_W) (Rachford-Rice
    over the organic components), solved by bisection; the free water is
    W = zW - V y_W;
and T from the energy balance h_L(z, T_feed) = V h_V(y, T) + L1 h_L(x, T)
+ W h_L,W(T), solved by bisection on T (the feed enthalpy counted as the
organic liquid plus the free water at T_feed, the two liquids not mixing).

The ideal package (the same relations as the stand-in's, written here from
their textbook forms):
  - vapour pressure: Antoine, log10(P/bar) = A - B/(T/K + C), inside the
    range the constants were fitted on; outside it ln P continues linearly in
    1/T from the range end with Antoine's slope there (Clausius-Clapeyron);
  - vapour: ideal gas, h_V = dHf + cpV (T - 298.15 K);
  - liquid: ideal solution, h_L = h_V(Tb) - dHvap(Tb) + cpL (T - Tb).
Constants (kJ/kmol, K, bar), with their sources:
  Antoine A, B, C and range: NIST Chemistry WebBook, phase change data
  (water: the Stull 1947 set);
  Tb, dHvap at Tb: CRC Handbook, enthalpy of vaporization table;
  cpV and dHf of the ideal gas at 298.15 K, cpL at 298.15 K: CRC Handbook,
  standard thermodynamic properties of chemical substances.
Enthalpies are printed in GJ/kmol, temperatures in C, flows in kmol/h.
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir, "scripts"))
from arguments import Refused, compute, counted, number  # noqa: E402

LN10 = math.log(10.0)
T0 = 298.15
K0 = 273.15

# name: A, B, C, Tmin, Tmax, Tb, dHvap, cpV, cpL, dHf
COMPONENTS = {
    "BENZENE": (4.01814, 1203.835, -53.226, 287.70, 354.07, 353.24, 30720.0, 82.44, 136.0, 82900.0),
    "TOLUENE": (4.07827, 1343.943, -53.773, 308.52, 384.66, 383.75, 33180.0, 103.6, 157.3, 50500.0),
    "WATER": (4.6543, 1435.264, -64.848, 255.9, 373.0, 373.12, 40650.0, 33.58, 75.33, -241826.0),
}
ORGANIC = ("BENZENE", "TOLUENE")


def psat(name, t_k):
    a, b, c, tmin, tmax = COMPONENTS[name][:5]
    te = min(max(t_k, tmin), tmax)
    ln_p = LN10 * (a - b / (te + c))
    slope = -LN10 * b * te * te / ((te + c) ** 2)
    return math.exp(ln_p + slope * (1.0 / t_k - 1.0 / te))


def h_vap(name, t_k):
    cp_v, dhf = COMPONENTS[name][7], COMPONENTS[name][9]
    return dhf + cp_v * (t_k - T0)


def h_liq(name, t_k):
    tb, dhvap, cp_l = COMPONENTS[name][5], COMPONENTS[name][6], COMPONENTS[name][8]
    return h_vap(name, tb) - dhvap + cp_l * (t_k - tb)


def state(z, t, p):
    """Vapour, organic liquid and free water at T (all three present)."""
    zw = z["WATER"]
    yw = psat("WATER", t) / p
    k = {n: psat(n, t) / p for n in ORGANIC}

    # Rachford-Rice over the organic components with the water's share of
    # the vapour: sum_i (K_i - 1) x_i + y_W = 0, x_i = z_i / (L1 + V K_i);
    # with the balances it makes sum x = sum y = 1, and it falls as V grows.
    def excess(v):
        l1 = (1.0 - zw) - v * (1.0 - yw)
        return sum((k[n] - 1.0) * z[n] / max(l1 + v * k[n], 1e-300) for n in ORGANIC) + yw

    lo, hi = 0.0, (1.0 - zw) / (1.0 - yw)
    for _ in range(200):
        v = 0.5 * (lo + hi)
        if excess(v) > 0.0:
            lo = v
        else:
            hi = v
    v = 0.5 * (lo + hi)
    l1 = (1.0 - zw) - v * (1.0 - yw)
    x = {n: z[n] / (l1 + v * k[n]) for n in ORGANIC}
    y = {n: k[n] * x[n] for n in ORGANIC}
    y["WATER"] = yw
    w = zw - v * yw
    h = (v * sum(y[n] * h_vap(n, t) for n in y) + l1 * sum(x[n] * h_liq(n, t) for n in ORGANIC)
         + w * h_liq("WATER", t))
    return v, l1, w, x, y, h


def flash(f, zb, zt, zw, t_feed_c, p):
    z = {"BENZENE": zb, "TOLUENE": zt, "WATER": zw}
    h_feed = sum(z[n] * h_liq(n, t_feed_c + K0) for n in z)
    # Three phases from the bubble point of the two liquids (the partial
    # pressures of the free water and of the organic liquid at the feed's
    # organic composition add up to P) upwards, while free water is left.
    def bubble_excess(t):
        return psat("WATER", t) + sum(z[n] / (1.0 - zw) * psat(n, t) for n in ORGANIC) - p

    lo, hi = 250.0, 420.0
    if not bubble_excess(lo) < 0.0 < bubble_excess(hi):
        sys.exit("the feed's two liquids do not boil between %g and %g K at this pressure" % (lo, hi))
    for _ in range(200):
        mid = 0.5 * (lo + hi)
        if bubble_excess(mid) > 0.0:
            hi = mid
        else:
            lo = mid
    t_bubble = 0.5 * (lo + hi)
    # ... up to where the organic liquid or the free water is used up, below
    # the water's own boiling point at P.
    lo, hi = 250.0, 420.0
    for _ in range(200):
        mid = 0.5 * (lo + hi)
        if psat("WATER", mid) > p:
            hi = mid
        else:
            lo = mid
    lo, hi = t_bubble, 0.5 * (lo + hi)
    for _ in range(200):
        mid = 0.5 * (lo + hi)
        v, l1, w = state(z, mid, p)[:3]
        if l1 > 0.0 and w > 0.0:
            lo = mid
        else:
            hi = mid
    lo, hi = t_bubble, 0.5 * (lo + hi)
    if not state(z, lo, p)[5] <= h_feed <= state(z, hi, p)[5]:
        sys.exit("the feed does not flash into three phases at this pressure (%g to %g K)" % (lo, hi))
    for _ in range(200):
        mid = 0.5 * (lo + hi)
        if state(z, mid, p)[5] > h_feed:
            hi = mid
        else:
            lo = mid
    t = 0.5 * (lo + hi)
    v, l1, w, x, y, _ = state(z, t, p)
    print("# adiabatic flash with free water of %g kmol/h, z (%g, %g, %g), liquid at %g C, to %g bar"
          % (f, zb, zt, zw, t_feed_c, p))
    print("feed_H %.12g" % (h_feed * 1e-6))
    print("T %.12g" % (t - K0))
    print("vapour_flow %.12g" % (v * f))
    print("liquid1_flow %.12g" % (l1 * f))
    print("water_flow %.12g" % (w * f))
    for n in ORGANIC:
        print("X1_%s %.12g" % (n, x[n]))
    for n in ("BENZENE", "TOLUENE", "WATER"):
        print("Y_%s %.12g" % (n, y[n]))
    print("HV %.12g" % (sum(y[n] * h_vap(n, t) for n in y) * 1e-6))
    print("HL1 %.12g" % (sum(x[n] * h_liq(n, t) for n in ORGANIC) * 1e-6))
    print("HL2 %.12g" % (h_liq("WATER", t) * 1e-6))


def main(argv):
    counted(argv[1:], "", 6, 6)
    f = number(argv[1], "F_kmolh", low=0, low_open=True)
    zs = [number(a, w, low=0, high=1) for a, w in zip(argv[2:5], ("zB", "zT", "zW"))]
    if abs(sum(zs) - 1) > 1e-9:
        raise Refused("zB zT zW take mole fractions whose sum is 1, not %s, %s and %s" % tuple(argv[2:5]))
    t_feed = number(argv[5], "T_feed_C", low=-273.15, low_open=True)
    flash(f, *zs, t_feed, number(argv[6], "P_bar", low=0, low_open=True))
    return 0


if __name__ == "__main__":
    sys.exit(compute(main, __doc__))

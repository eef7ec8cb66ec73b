#!/usr/bin/python3
"""Flooding of a sieve tray that is one equilibrium stage of a
benzene-toluene column, computed apart from the library and the stand-in
host: the stage's state from the ideal package of benzene_toluene.py (same
directory), the liquid's properties from the same component constants, and
the flooding factor from the tray's geometry and the stage's loads by the
published correlations.

usage: tray_stage_flooding.py

Each point is an inner tray at 1.01325 bar that takes a saturated liquid
from the tray above (at its bubble point) and a saturated vapour from the
tray below (at its dew point), adiabatic, with no draw; point D also takes a
superheated vapour feed. Its outlets are the adiabatic flash of its inlets
together: z and the enthalpy of the mixture, Rachford-Rice at T, and T from
the energy balance sum_in F h = L h_L(x, T) + V h_V(y, T), by bisection
between the bubble and dew points of the mixture (Seader and Henley,
Separation Process Principles, sections 4.4 and 10.2).

Properties of the stage's liquid (the ideal package's relations, constants
from the sources below):
  - molar weight from the conventional atomic weights (IUPAC 2013:
    C 12.011, H 1.008);
  - molar density of the ideal solution, molar volumes adding,
    1/rho = sum x_i M_i / rho_i, rho_i the liquid density at 25 C (CRC
    Handbook, density of liquids: benzene 873.6, toluene 862.3 kg/m3);
  - surface tension, the mole-fraction average of Brock and Bird's
    corresponding-states relation with Miller's Q (Poling, Prausnitz and
    O'Connell, The Properties of Gases and Liquids, 5th ed., eqs. 12-3.3
    and 12-3.4): sigma = Pc^(2/3) Tc^(1/3) Q (1 - Tr)^(11/9) dyn/cm,
    Q = 0.1196 (1 + Tbr ln(Pc/1.01325)/(1 - Tbr)) - 0.279, Pc in bar
    (Tc, Pc from Poling et al., Appendix A; Tb from the CRC Handbook).
The vapour below the tray is the inlet vapour at its dew point and the
stage's pressure: ideal gas, rho = P/(R T). The vapour that loads the tray
is the inlet vapour, joined on point D by the feed's vapour: the two mixed
at the stage's pressure as the stage mixes them (each flow plus the
flowsheet's EPS, 1e-5 kmol/h, where it weighs a composition or an
enthalpy), its temperature from the mixed enthalpy by the ideal gas's
h_V(T), its density ideal gas.

Flooding factor C_SB / C_SB,flood, C_SB = u_V (rho_V/(rho_L - rho_V))^0.5
with u_V the vapour's velocity over the active area (m/s), masses from the
molar flows and densities:
  - "Fair" (Fair 1961, entrainment flooding of sieve trays): flow parameter
    F = (L/V)(rho_V/rho_L)^0.5 by mass, the chart's capacity by the fit
    C = (-0.00667 ln F + 0.0192) exp((-0.434 F + 1.466) T_s) m/s (T_s the
    tray spacing in m), times min(1, 0.5 + 5 A_h/A_a), (sigma/0.020)^0.2
    and the foaming factor;
  - "Kister-Haas" (Kister and Haas 1990; Kister, Distillation Design, 1992),
    in its published US units (d_H in, sigma dyn/cm, rho lb/ft3, Q_L US
    gal/min per in of weir, lengths in in):
      h_ct,H2O = 0.29 A_f^-0.791 d_H^0.833 / (1 + 0.0036 Q_L^-0.59 A_f^-1.79)
      n = 0.0231 d_H/A_f,  h_ct = h_ct,H2O (62.2/rho_L)^(0.5 (1 - n))
      C_SB,flood = 0.144 (d_H^2 sigma/rho_L)^0.125 (rho_V/rho_L)^0.1
                   (S/h_ct)^0.5 ft/s, times the foaming factor;
    unit factors exact: 1 in = 0.0254 m, 1 ft = 0.3048 m, 1 US gal =
    3.785411784e-3 m3, 1 lb/ft3 = 16.018463374 kg/m3.

Prints, for each point, the inlets and the tray (what the test gives the
stage), then the stage's solved state and its flooding factor. Units:
kmol/h, C, bar, GJ/kmol, kmol/m3, kg/kmol, m, m2, N/m.
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir, "scripts"))
import benzene_toluene as bt  # noqa: E402  the ideal package and its constants
from arguments import counted, run  # noqa: E402

R = 8.314462618  # kJ/kmol/K (CODATA 2018)
MOLAR_WEIGHT = {"BENZENE": 6 * 12.011 + 6 * 1.008, "TOLUENE": 7 * 12.011 + 8 * 1.008}
LIQUID_DENSITY = {"BENZENE": 873.6, "TOLUENE": 862.3}  # kg/m3
# Tc K, Pc bar, Tb K
CRITICAL = {"BENZENE": (562.05, 48.95, 353.24), "TOLUENE": (591.75, 41.08, 383.75)}

IN = 0.0254
FT = 0.3048
GALLON = 3.785411784e-3
LB_PER_FT3 = 16.018463374

# The points: inlet liquid (kmol/h, benzene fraction), inlet vapour, the
# tray (spacing, active area, hole area, hole diameter, weir length,
# foaming factor) and the correlation.
POINTS = {
    "A": ((97.5, 0.79), (146.2, 0.776), (0.6096, 1.2, 0.096, 0.0127, 0.9, 0.9), "Fair"),
    "B": ((192.3, 0.337), (141.5, 0.438), (0.4572, 1.4, 0.168, 0.00635, 1.1, 1.0), "Fair"),
    "C": ((97.5, 0.79), (146.2, 0.776), (0.6096, 1.2, 0.096, 0.0127, 0.9, 0.9), "Kister-Haas"),
    "D": ((97.5, 0.79), (146.2, 0.776), (0.6096, 1.2, 0.096, 0.0127, 0.9, 0.9), "Fair"),
}
# Point D's feed onto the stage: kmol/h, benzene fraction, C (a vapour).
FEEDS = {"D": (30.0, 0.7, 110.0)}
EPS = 1e-5


def surface_tension(name, t_k):
    tc, pc, tb = CRITICAL[name]
    tr, tbr = t_k / tc, tb / tc
    q = 0.1196 * (1.0 + tbr * math.log(pc / 1.01325) / (1.0 - tbr)) - 0.279
    return pc ** (2.0 / 3.0) * tc ** (1.0 / 3.0) * q * (1.0 - tr) ** (11.0 / 9.0) * 1e-3


def adiabatic_stage(streams, p):
    """The outlets of the stage fed the streams (F, z, h)."""
    f = sum(s[0] for s in streams)
    z = tuple(sum(s[0] * s[1][k] for s in streams) / f for k in range(2))
    h_in = sum(s[0] * s[2] for s in streams)

    def excess(t_k):
        vf, x, y = bt.tp_split(z, t_k, p)
        return f * (1.0 - vf) * bt.mix(bt.h_liq, x, t_k) + f * vf * bt.mix(bt.h_vap, y, t_k) - h_in

    t = bt.bisect(excess, bt.bubble_t(z, p) + 1e-9, bt.dew_t(z, p) - 1e-9)
    vf, x, y = bt.tp_split(z, t, p)
    return t, f * (1.0 - vf), f * vf, x, y


def flooding(method, tray, fl, mwl, rhol, sigma, fv, mwv, rhov):
    spacing, active, holes, hole_dia, weir, foam = tray
    rho_l, rho_v = rhol * mwl, rhov * mwv  # kg/m3
    liquid, vapour = fl * mwl, fv * mwv  # kg/h
    c_sb = vapour / rho_v / 3600.0 / active * math.sqrt(rho_v / (rho_l - rho_v))
    if method == "Fair":
        f = liquid / vapour * math.sqrt(rho_v / rho_l)
        c = (-0.00667 * math.log(f) + 0.0192) * math.exp((-0.434 * f + 1.466) * spacing)
        flood = c * min(1.0, 0.5 + 5.0 * holes / active) * (sigma / 0.020) ** 0.2 * foam
    else:
        d_h, a_f = hole_dia / IN, holes / active
        q_l = liquid / rho_l / 3600.0 / GALLON * 60.0 / (weir / IN)
        rho_l_lb, rho_v_lb = rho_l / LB_PER_FT3, rho_v / LB_PER_FT3
        h_water = 0.29 * a_f ** -0.791 * d_h ** 0.833 / (1.0 + 0.0036 * q_l ** -0.59 * a_f ** -1.79)
        n = 0.0231 * d_h / a_f
        h_ct = h_water * (62.2 / rho_l_lb) ** (0.5 * (1.0 - n))
        flood = (0.144 * (d_h * d_h * sigma * 1e3 / rho_l_lb) ** 0.125 * (rho_v_lb / rho_l_lb) ** 0.1
                 * (spacing / IN / h_ct) ** 0.5 * FT * foam)
    return c_sb / flood


def main(argv):
    counted(argv[1:], "", 0, 0)
    p = bt.ATM
    for name, ((l_in, xb_in), (v_in, yb_in), tray, method) in POINTS.items():
        x_in, y_in = (xb_in, 1.0 - xb_in), (yb_in, 1.0 - yb_in)
        t_l, t_v = bt.bubble_t(x_in, p), bt.dew_t(y_in, p)
        h_l, h_v = bt.mix(bt.h_liq, x_in, t_l), bt.mix(bt.h_vap, y_in, t_v)
        streams = [(l_in, x_in, h_l), (v_in, y_in, h_v)]
        # The vapour that loads the tray: the inlet's, and the feed's.
        vapours = [(v_in + EPS, y_in, h_v)]
        feed = FEEDS.get(name)
        if feed:
            z_f = (feed[1], 1.0 - feed[1])
            h_f = bt.mix(bt.h_vap, z_f, feed[2] + bt.K0)
            assert feed[2] + bt.K0 > bt.dew_t(z_f, p), "the feed is a vapour"
            streams.append((feed[0], z_f, h_f))
            vapours.append((feed[0], z_f, h_f))
        t, fl, fv, x, y = adiabatic_stage(streams, p)
        fv_hyt = v_in + (feed[0] if feed else 0.0)
        y_hyt = tuple(sum(s[0] * s[1][k] for s in vapours) / (fv_hyt + EPS) for k in range(2))
        hv_hyt = sum(s[0] * s[2] for s in vapours) / (fv_hyt + EPS)
        cp = sum(yk * bt.COMPONENTS[c][7] for c, yk in zip(bt.ORDER, y_hyt))
        t_hyt = bt.T0 + (hv_hyt - sum(yk * bt.COMPONENTS[c][9] for c, yk in zip(bt.ORDER, y_hyt))) / cp
        rhovin, rhov = 100.0 * p / (R * t_v), 100.0 * p / (R * t_hyt)
        mwvin = sum(yk * MOLAR_WEIGHT[c] for c, yk in zip(bt.ORDER, y_in))
        mwv = sum(yk * MOLAR_WEIGHT[c] for c, yk in zip(bt.ORDER, y_hyt))
        mwl = sum(xi * MOLAR_WEIGHT[c] for c, xi in zip(bt.ORDER, x))
        rhol = 1.0 / sum(xi * MOLAR_WEIGHT[c] / LIQUID_DENSITY[c] for c, xi in zip(bt.ORDER, x))
        sigma = sum(xi * surface_tension(c, t) for c, xi in zip(bt.ORDER, x))
        ff = flooding(method, tray, fl, mwl, rhol, sigma, fv_hyt, mwv, rhov)
        print("# point %s: %g kmol/h of liquid (zB %g) at its bubble point %.4f C and %g kmol/h of"
              % (name, l_in, xb_in, t_l - bt.K0, v_in))
        print("# vapour (zB %g) at its dew point %.4f C onto a tray at %g bar; flooding by %s"
              % (yb_in, t_v - bt.K0, p, method))
        if feed:
            print("# and a feed onto the stage, %g kmol/h of vapour (zB %g) at %g C"
                  % feed)
            for key, value in (("FEED_F", feed[0]), ("FEED_Z_BENZENE", feed[1]), ("FEED_T", feed[2]),
                               ("FEED_H", h_f * 1e-6)):
                print("%s_%s %.12g" % (name, key, value))
        for key, value in (("LIQIN_F", l_in), ("LIQIN_Z_BENZENE", xb_in), ("LIQIN_T", t_l - bt.K0),
                           ("LIQIN_H", h_l * 1e-6), ("VAPIN_F", v_in), ("VAPIN_Z_BENZENE", yb_in),
                           ("VAPIN_T", t_v - bt.K0), ("VAPIN_H", h_v * 1e-6),
                           ("RHOVIN", rhovin), ("MWVIN", mwvin), ("P", p),
                           ("HT", tray[0]), ("STAGEAREA", tray[1]), ("HOLE_AREA", tray[2]),
                           ("HOLE_DIA", tray[3]), ("L_WEIR", tray[4]), ("SYS_FOAM_FAC", tray[5]),
                           ("T", t - bt.K0), ("X_BENZENE", x[0]), ("liquid_flow", fl), ("vapour_flow", fv),
                           ("MWL", mwl), ("RHOL", rhol), ("SURFL", sigma), ("FV_HYT", fv_hyt),
                           ("TV_HYT", t_hyt - bt.K0), ("RHOVHYT", rhov), ("MWVHYT", mwv), ("FLOOD_FAC", ff)):
            print("%s_%s %.12g" % (name, key, value))
    return 0


if __name__ == "__main__":
    sys.exit(run(main, __doc__))

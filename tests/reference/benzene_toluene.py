#!/usr/bin/env python3
"""Reference values for benzene-toluene separations, computed apart from the
library and the stand-in host, with the same ideal property package and the
same pure-component constants.

usage: benzene_toluene.py flash F_kmolh zB T_feed_C P_bar
       benzene_toluene.py column

flash: an adiabatic flash of a liquid feed (F, benzene mole fraction zB, at
  T_feed and a pressure high enough to keep it liquid) let down to P:
  Rachford-Rice with K_i = Psat_i(T)/P, and T from the energy balance
  h_L(z, T_feed) = (1 - VF) h_L(x, T) + VF h_V(y, T), solved by bisection
  on T inside the two-phase region (Seader and Henley, Separation Process
  Principles, section 4.4, adiabatic flash).
column: an equilibrium-stage (MESH) column at 1.01325 bar throughout: a total
  condenser (reflux and distillate at their bubble point), stages 1 to 10
  counted from the top, and a partial reboiler as the last equilibrium stage;
  100 kmol/h of saturated liquid with zB 0.5 onto stage 5, distillate
  50 kmol/h, reflux ratio 2. The material, equilibrium, summation and
  enthalpy equations of every stage (Seader and Henley, section 10.2, the
  MESH equations; Naphtali and Sandholm 1971 for solving them together) are
  solved by Newton's method with a finite-difference Jacobian.

The ideal package (the same relations as the stand-in's, written here from
their textbook forms):
  - vapour pressure: Antoine, log10(P/bar) = A - B/(T/K + C), inside the
    range the constants were fitted on; outside it ln P continues linearly in
    1/T from the range end with Antoine's slope there (Clausius-Clapeyron);
  - vapour: ideal gas, h_V = dHf + cpV (T - 298.15 K);
  - liquid: ideal solution, h_L = h_V(Tb) - dHvap(Tb) + cpL (T - Tb);
  - equilibrium: Raoult's law, y P = x Psat.
Constants (kJ/kmol, K, bar), with their sources:
  Antoine A, B, C and range: NIST Chemistry WebBook, phase change data;
  Tb, dHvap at Tb: CRC Handbook, enthalpy of vaporization table;
  cpV and dHf of the ideal gas at 298.15 K, cpL at 298.15 K: CRC Handbook,
  standard thermodynamic properties of chemical substances.
Enthalpies are printed in GJ/kmol and duties in GJ/h, temperatures in C.
"""
import math
import sys

LN10 = math.log(10.0)
T0 = 298.15
K0 = 273.15
ATM = 1.01325

# name: A, B, C, Tmin, Tmax, Tb, dHvap, cpV, cpL, dHf
COMPONENTS = {
    "BENZENE": (4.01814, 1203.835, -53.226, 287.70, 354.07, 353.24, 30720.0, 82.44, 136.0, 82900.0),
    "TOLUENE": (4.07827, 1343.943, -53.773, 308.52, 384.66, 383.75, 33180.0, 103.6, 157.3, 50500.0),
}
ORDER = ("BENZENE", "TOLUENE")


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


def mix(f, x, t_k):
    return sum(xi * f(n, t_k) for n, xi in zip(ORDER, x))


def bubble_t(x, p):
    lo, hi = 200.0, 600.0
    for _ in range(200):
        mid = 0.5 * (lo + hi)
        if sum(xi * psat(n, mid) / p for n, xi in zip(ORDER, x)) > 1.0:
            hi = mid
        else:
            lo = mid
    return 0.5 * (lo + hi)


def dew_t(y, p):
    lo, hi = 200.0, 600.0
    for _ in range(200):
        mid = 0.5 * (lo + hi)
        if sum(yi * p / psat(n, mid) for n, yi in zip(ORDER, y)) > 1.0:
            lo = mid
        else:
            hi = mid
    return 0.5 * (lo + hi)


def rachford_rice(z, k):
    lo, hi = 0.0, 1.0
    for _ in range(200):
        vf = 0.5 * (lo + hi)
        g = sum(zi * (ki - 1.0) / (1.0 + vf * (ki - 1.0)) for zi, ki in zip(z, k))
        if g > 0.0:
            lo = vf
        else:
            hi = vf
    return 0.5 * (lo + hi)


def flash(f, zb, t_feed_c, p):
    z = (zb, 1.0 - zb)
    h_feed = mix(h_liq, z, t_feed_c + K0)
    lo, hi = bubble_t(z, p), dew_t(z, p)

    def state(t):
        k = [psat(n, t) / p for n in ORDER]
        vf = rachford_rice(z, k)
        x = [zi / (1.0 + vf * (ki - 1.0)) for zi, ki in zip(z, k)]
        y = [ki * xi for ki, xi in zip(k, x)]
        h = (1.0 - vf) * mix(h_liq, x, t) + vf * mix(h_vap, y, t)
        return vf, x, y, h

    for _ in range(200):
        mid = 0.5 * (lo + hi)
        if state(mid)[3] > h_feed:
            hi = mid
        else:
            lo = mid
    t = 0.5 * (lo + hi)
    vf, x, y, _ = state(t)
    print("# adiabatic flash of %g kmol/h, zB %g, liquid at %g C, to %g bar" % (f, zb, t_feed_c, p))
    print("feed_H %.12g" % (h_feed * 1e-6))
    print("T %.12g" % (t - K0))
    print("VF %.12g" % vf)
    print("vapour_flow %.12g" % (vf * f))
    print("liquid_flow %.12g" % ((1.0 - vf) * f))
    print("X_BENZENE %.12g" % x[0])
    print("Y_BENZENE %.12g" % y[0])
    print("HL %.12g" % (mix(h_liq, x, t) * 1e-6))
    print("HV %.12g" % (mix(h_vap, y, t) * 1e-6))


def solve_linear(a, b):
    n = len(b)
    m = [row[:] + [b[i]] for i, row in enumerate(a)]
    for col in range(n):
        piv = max(range(col, n), key=lambda r: abs(m[r][col]))
        m[col], m[piv] = m[piv], m[col]
        for r in range(col + 1, n):
            factor = m[r][col] / m[col][col]
            if factor != 0.0:
                for c in range(col, n + 1):
                    m[r][c] -= factor * m[col][c]
    out = [0.0] * n
    for r in range(n - 1, -1, -1):
        out[r] = (m[r][n] - sum(m[r][c] * out[c] for c in range(r + 1, n))) / m[r][r]
    return out


def column():
    stages = 10  # equilibrium stages 1..10, then the reboiler as stage 11
    feed_stage, feed, zb = 5, 100.0, 0.5
    distillate, reflux_ratio, p = 50.0, 2.0, ATM
    bottoms = feed - distillate
    reflux = reflux_ratio * distillate
    z = (zb, 1.0 - zb)
    t_feed = bubble_t(z, p)
    h_feed = mix(h_liq, z, t_feed)
    n = stages + 1  # equilibrium stages, the reboiler last

    # Unknowns: per stage j (0-based, j = 0..n-1) x_B, T, V (vapour leaving),
    # L (liquid leaving; the reboiler's is the bottoms, known); then the
    # condenser temperature and the reboiler duty.
    def unpack(u):
        xs = [u[4 * j] for j in range(n)]
        ts = [u[4 * j + 1] for j in range(n)]
        vs = [u[4 * j + 2] for j in range(n)]
        ls = [u[4 * j + 3] for j in range(n)]
        ls[n - 1] = bottoms
        return xs, ts, vs, ls, u[4 * n], u[4 * n + 1]

    def residuals(u):
        xs, ts, vs, ls, tc, qr = unpack(u)
        y = [[psat(nm, ts[j]) / p * xx for nm, xx in zip(ORDER, (xs[j], 1.0 - xs[j]))] for j in range(n)]
        xd = y[0][0]
        r = []
        for j in range(n):
            l_in = reflux if j == 0 else ls[j - 1]
            x_in = xd if j == 0 else xs[j - 1]
            h_in = mix(h_liq, (xd, 1.0 - xd), tc) if j == 0 else mix(h_liq, (xs[j - 1], 1.0 - xs[j - 1]), ts[j - 1])
            v_in = vs[j + 1] if j + 1 < n else 0.0
            yb_in = y[j + 1][0] if j + 1 < n else 0.0
            hv_in = mix(h_vap, y[j + 1], ts[j + 1]) if j + 1 < n else 0.0
            f = feed if j + 1 == feed_stage else 0.0
            r.append(l_in + v_in + f - ls[j] - vs[j])
            r.append(l_in * x_in + v_in * yb_in + f * zb - ls[j] * xs[j] - vs[j] * y[j][0])
            r.append(sum(y[j]) - 1.0)
            q = qr if j == n - 1 else 0.0
            e = l_in * h_in + v_in * hv_in + f * h_feed + q
            e -= ls[j] * mix(h_liq, (xs[j], 1.0 - xs[j]), ts[j]) + vs[j] * mix(h_vap, y[j], ts[j])
            r.append(e * 1e-4)
        r.append(sum(psat(nm, tc) / p * xx for nm, xx in zip(ORDER, (xd, 1.0 - xd))) - 1.0)
        return r

    u = []
    for j in range(n):
        u += [0.9 - 0.8 * j / (n - 1), 355.0 + 25.0 * j / (n - 1), reflux + distillate, reflux + (feed if j + 1 >= feed_stage else 0.0)]
    u += [353.0, 4.0e6]
    # The reboiler's liquid is the bottoms, known: its slot is not solved for,
    # and the reboiler's energy balance gives the duty instead.
    for _ in range(60):
        r = residuals(u)
        norm = max(abs(v) for v in r)
        if norm < 1e-11:
            break
        jac = []
        for k in range(len(u)):
            du = 1e-7 * max(1.0, abs(u[k]))
            up = u[:]
            up[k] += du
            rp = residuals(up)
            jac.append([(rp[i] - r[i]) / du for i in range(len(r))])
        jt = [[jac[c][i] for c in range(len(u))] for i in range(len(r))]
        free = [k for k in range(len(u)) if k != 4 * (n - 1) + 3]
        a = [[jt[i][k] for k in free] for i in range(len(r))]
        step = solve_linear(a, [-v for v in r])
        for k, s in zip(free, step):
            u[k] += s
    xs, ts, vs, ls, tc, qr = unpack(u)
    y = [[psat(nm, ts[j]) / p * xx for nm, xx in zip(ORDER, (xs[j], 1.0 - xs[j]))] for j in range(n)]
    xd = y[0][0]
    qc = vs[0] * mix(h_vap, y[0], ts[0]) - (reflux + distillate) * mix(h_liq, (xd, 1.0 - xd), tc)
    print("# total condenser, 10 stages, partial reboiler at %g bar; residual %.3g" % (p, norm))
    print("# feed %g kmol/h zB %g saturated liquid at %.6f C onto stage %d; D %g, reflux ratio %g"
          % (feed, zb, t_feed - K0, feed_stage, distillate, reflux_ratio))
    print("feed_T %.12g" % (t_feed - K0))
    print("feed_H %.12g" % (h_feed * 1e-6))
    print("condenser_T %.12g" % (tc - K0))
    print("distillate_X_BENZENE %.12g" % xd)
    print("condenser_duty %.12g" % (-qc * 1e-6))
    for j in range(n):
        label = "reboiler" if j == n - 1 else "stage%d" % (j + 1)
        print("%s_T %.12g" % (label, ts[j] - K0))
        print("%s_X_BENZENE %.12g" % (label, xs[j]))
        print("%s_Y_BENZENE %.12g" % (label, y[j][0]))
        print("%s_V %.12g" % (label, vs[j]))
        print("%s_L %.12g" % (label, ls[j]))
    print("bottoms_X_BENZENE %.12g" % xs[n - 1])
    print("reboiler_duty %.12g" % (qr * 1e-6))


def main(argv):
    if len(argv) == 6 and argv[1] == "flash":
        flash(float(argv[2]), float(argv[3]), float(argv[4]), float(argv[5]))
    elif len(argv) == 2 and argv[1] == "column":
        column()
    else:
        sys.stderr.write(__doc__)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

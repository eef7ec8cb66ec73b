#!/usr/bin/python3
"""Reference values for benzene-toluene separations, computed apart from the
library and the stand-in host, with the same ideal property package and the
same pure-component constants.

usage: benzene_toluene.py flash F_kmolh zB T_feed_C P_bar
       benzene_toluene.py column [reflux_ratio [stages [feed_stage [start]]]]
       benzene_toluene.py condenser lmtd|ua
       benzene_toluene.py furnace
       benzene_toluene.py reboiler temperature|lmtd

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
  50 kmol/h, reflux ratio 2 (or the ratio, the number of stages and the feed
  stage given). The material,
  equilibrium, summation and enthalpy equations of every stage (Seader and
  Henley, section 10.2, the MESH equations; Naphtali and Sandholm 1971 for
  solving them together) are solved by Newton's method with a
  finite-difference Jacobian. The start (start given, the Newton steps it
  took are printed as a comment): "linear" (the default) x from 0.9 at the
  top to 0.1 at the reboiler and T from 355 K to 380 K; "feed" every stage
  at the feed's composition and bubble point; "profile" each stage's x from
  its benzene balance with the flows of constant molar overflow (the
  McCabe-Thiele method's assumption) and the vapour in equilibrium with the
  liquid, solved for all stages at once by Newton's method, each stage at
  its bubble point. The flows start at constant molar
  overflow for every start.
condenser: a partial condenser of 100 kmol/h of vapour (zB 0.5, 110 C,
  1.05 bar) at the inlet pressure less an orifice drop dP = F (F + EPS) C0 /
  rho_V,in, cooled by a medium. Its outlet temperature T solves the energy
  balance (L + EPS) h_L + (V + EPS) h_V = (F + EPS) h_V,in + Q of the
  isothermal flash at T (Rachford-Rice, as above) together with the duty:
  "lmtd", water entering at 20 C (10000 kg/h, cp 4.18 kJ/kg/K) through
  UA = 8 kW/K, Q = UA UCF6 LMTD = FL cp (T_in,med - T_out,med) / UCF18 with
  the countercurrent log-mean difference of (T_in,med - T) and
  (T_out,med - T_in) (Kern, Process Heat Transfer, chapter 5); "ua", a
  medium at a constant 25 C through UA = 7 kW/K, Q = UA UCF6 (25 - T).
  Both are solved by bisection on T between the bubble and dew points.
furnace: two liquid feeds (60 kmol/h zB 0.6 at 70 C, 40 kmol/h zB 0.35 at
  90 C) mixed and heated at 1.01325 bar by a duty of 2 GJ/h: T from the
  energy balance (V + EPS) h_V + (L + EPS) h_L = sum (F_k + EPS) h_k + Q of
  the isothermal flash of the mixture, by bisection (Seader and Henley,
  section 4.4, flash with heat added).
reboiler: a kettle reboiler at steady state at 1.01325 bar, fed 100 kmol/h
  of liquid (zB 0.3, 95 C): its outlets are the isothermal flash of the feed
  at T, and T solves the energy balance F h_in + Q = L h_L + V h_V (no EPS
  in this balance) with the duty of the heating medium: "temperature", a
  medium at a constant 130 C through UA = 16 kW/K, Q = UA UCF6 (130 - T);
  "lmtd", oil entering at 140 C (40000 kg/h, cp 2.5 kJ/kg/K) through
  UA = 14 kW/K, Q = UA UCF6 LMTD = FL cp (T_in,med - T_out,med) / UCF18 with
  the countercurrent log-mean difference of (T_in,med - T) and
  (T_out,med - T_in,process).
The condenser's and furnace's energy balances add the flowsheet's EPS (1e-5 kmol/h) to every flow
that multiplies an enthalpy, as the models' balances do; UCF6 = 0.0036 turns
kW into GJ/h and UCF18 = 1e6 kJ into GJ.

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


EPS = 1e-5
UCF6 = 0.0036
UCF18 = 1.0e6


def tp_split(z, t_k, p):
    """The isothermal flash of z at t_k and p: vapour fraction, x, y."""
    k = [psat(n, t_k) / p for n in ORDER]
    vf = rachford_rice(z, k)
    x = [zi / (1.0 + vf * (ki - 1.0)) for zi, ki in zip(z, k)]
    y = [ki * xi for ki, xi in zip(k, x)]
    return vf, x, y


def outlet_enthalpy(f, z, t_k, p):
    """(L + EPS) h_L + (V + EPS) h_V of the flash of f kmol/h, in kJ/h."""
    vf, x, y = tp_split(z, t_k, p)
    return (f * (1.0 - vf) + EPS) * mix(h_liq, x, t_k) + (f * vf + EPS) * mix(h_vap, y, t_k)


def bisect(g, lo, hi):
    """The root of g between lo and hi (g changes sign there)."""
    g_lo = g(lo)
    for _ in range(200):
        mid = 0.5 * (lo + hi)
        if (g(mid) > 0.0) == (g_lo > 0.0):
            lo = mid
        else:
            hi = mid
    return 0.5 * (lo + hi)


def log_mean(a, b):
    return a if abs(a - b) < 1e-12 else (a - b) / math.log(a / b)


def print_outlet(f, z, t_k, p):
    vf, x, y = tp_split(z, t_k, p)
    print("T %.12g" % (t_k - K0))
    print("VF %.12g" % vf)
    print("vapour_flow %.12g" % (vf * f))
    print("liquid_flow %.12g" % ((1.0 - vf) * f))
    print("X_BENZENE %.12g" % x[0])
    print("Y_BENZENE %.12g" % y[0])
    print("HL %.12g" % (mix(h_liq, x, t_k) * 1e-6))
    print("HV %.12g" % (mix(h_vap, y, t_k) * 1e-6))


def flash(f, zb, t_feed_c, p):
    z = (zb, 1.0 - zb)
    h_feed = mix(h_liq, z, t_feed_c + K0)
    lo, hi = bubble_t(z, p), dew_t(z, p)

    def state(t):
        vf, x, y = tp_split(z, t, p)
        h = (1.0 - vf) * mix(h_liq, x, t) + vf * mix(h_vap, y, t)
        return vf, x, y, h

    for _ in range(200):
        mid = 0.5 * (lo + hi)
        if state(mid)[3] > h_feed:
            hi = mid
        else:
            lo = mid
    t = 0.5 * (lo + hi)
    print("# adiabatic flash of %g kmol/h, zB %g, liquid at %g C, to %g bar" % (f, zb, t_feed_c, p))
    print("feed_H %.12g" % (h_feed * 1e-6))
    print_outlet(f, z, t, p)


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


def overflow_profile(n, feed_stage, reflux, distillate, feed, zb, p):
    """Liquid benzene fractions of stages 1..n (the reboiler last) whose
    benzene balances close with the flows of constant molar overflow, the
    vapour in equilibrium with each liquid, the reflux the top vapour
    condensed; by Newton's method on the n balances, each step at most nine
    tenths of the way to a fraction of 0 or 1."""
    vapour = reflux + distillate
    flows = [reflux + (feed if j + 1 >= feed_stage else 0.0) for j in range(n)]
    flows[n - 1] = feed - distillate

    def y_of(x):
        t = bubble_t((x, 1.0 - x), p)
        return x * psat("BENZENE", t) / p

    def balances(xs):
        ys = [y_of(x) for x in xs]
        out = []
        for j in range(n):
            l_in = reflux * ys[0] if j == 0 else flows[j - 1] * xs[j - 1]
            v_in = vapour * ys[j + 1] if j + 1 < n else 0.0
            f = feed * zb if j + 1 == feed_stage else 0.0
            out.append(l_in + v_in + f - flows[j] * xs[j] - vapour * ys[j])
        return out

    xs = [zb] * n
    for _ in range(100):
        r = balances(xs)
        if max(abs(v) for v in r) < 1e-10 * feed:
            break
        jac = [[0.0] * n for _ in range(n)]
        for k in range(n):
            up = xs[:]
            up[k] += 1e-7
            rp = balances(up)
            for i in range(n):
                jac[i][k] = (rp[i] - r[i]) / 1e-7
        step = solve_linear(jac, [-v for v in r])
        lam = 1.0
        for x, s in zip(xs, step):
            if not 0.0 < x + s < 1.0:
                lam = min(lam, 0.9 * ((1.0 if s > 0.0 else 0.0) - x) / s)
        xs = [x + lam * s for x, s in zip(xs, step)]
    return xs


def column(reflux_ratio=2.0, stages=10, feed_stage=5, start=None):
    # equilibrium stages 1..stages, then the reboiler as stage stages + 1
    feed, zb = 100.0, 0.5
    distillate, p = 50.0, ATM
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

    if start in (None, "linear"):
        xs0 = [0.9 - 0.8 * j / (n - 1) for j in range(n)]
        ts0 = [355.0 + 25.0 * j / (n - 1) for j in range(n)]
    elif start == "feed":
        xs0, ts0 = [zb] * n, [t_feed] * n
    else:
        xs0 = overflow_profile(n, feed_stage, reflux, distillate, feed, zb, p)
        ts0 = [bubble_t((x, 1.0 - x), p) for x in xs0]
    u = []
    for j in range(n):
        u += [xs0[j], ts0[j], reflux + distillate, reflux + (feed if j + 1 >= feed_stage else 0.0)]
    u += [353.0, 4.0e6]
    steps = 0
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
        # The step is shortened where it would take a mole fraction out of
        # (0, 1) or move a temperature by more than 20 K (a long column from
        # the linear guess); otherwise Newton's full step.
        lam = 1.0
        for k, s in zip(free, step):
            if k < 4 * n and k % 4 == 0 and not 0.0 < u[k] + s < 1.0:
                lam = min(lam, 0.9 * ((1.0 if s > 0.0 else 0.0) - u[k]) / s)
            if k < 4 * n and k % 4 == 1 and abs(s) > 20.0:
                lam = min(lam, 20.0 / abs(s))
        for k, s in zip(free, step):
            u[k] += lam * s
        steps += 1
    xs, ts, vs, ls, tc, qr = unpack(u)
    y = [[psat(nm, ts[j]) / p * xx for nm, xx in zip(ORDER, (xs[j], 1.0 - xs[j]))] for j in range(n)]
    xd = y[0][0]
    qc = vs[0] * mix(h_vap, y[0], ts[0]) - (reflux + distillate) * mix(h_liq, (xd, 1.0 - xd), tc)
    print("# total condenser, %d stages, partial reboiler at %g bar; residual %.3g" % (stages, p, norm))
    print("# feed %g kmol/h zB %g saturated liquid at %.6f C onto stage %d; D %g, reflux ratio %g"
          % (feed, zb, t_feed - K0, feed_stage, distillate, reflux_ratio))
    if start is not None:
        print("# %d Newton steps from the %s start" % (steps, start))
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


def condenser(mode):
    f, z, t_in, p_in = 100.0, (0.5, 0.5), 110.0 + K0, 1.05
    rho_in, c0 = 0.035, 1e-7
    p = p_in - f * (f + EPS) * c0 / rho_in
    h_in = mix(h_vap, z, t_in)
    lo, hi = bubble_t(z, p), dew_t(z, p)

    def duty(t_k):  # kJ/h taken from the process (negative)
        return outlet_enthalpy(f, z, t_k, p) - (f + EPS) * h_in

    if mode == "lmtd":
        tm_in, fl, cp, ua = 20.0, 10000.0, 4.18, 8.0

        def medium_out(t_k):
            return tm_in - duty(t_k) * 1e-6 * UCF18 / (fl * cp)

        def mismatch(t_k):
            lmtd = log_mean(tm_in - (t_k - K0), medium_out(t_k) - (t_in - K0))
            return duty(t_k) * 1e-6 - ua * UCF6 * lmtd

        t = bisect(mismatch, lo + 1e-9, hi - 1e-9)
        tm_out = medium_out(t)
        print("# partial condenser, countercurrent water 20 C, 10000 kg/h, cp 4.18, UA 8 kW/K")
        print("P %.12g" % p)
        print_outlet(f, z, t, p)
        print("Q %.12g" % (duty(t) * 1e-6))
        print("TMED_OUT %.12g" % tm_out)
        print("LMTD %.12g" % log_mean(tm_in - (t - K0), tm_out - (t_in - K0)))
    else:
        tmed, ua = 25.0, 7.0
        t = bisect(lambda t_k: duty(t_k) * 1e-6 - ua * UCF6 * (tmed - (t_k - K0)), lo + 1e-9, hi - 1e-9)
        print("# partial condenser, medium at a constant 25 C, UA 7 kW/K")
        print("P %.12g" % p)
        print_outlet(f, z, t, p)
        print("Q %.12g" % (duty(t) * 1e-6))
    print("IN_VAP_H %.12g" % (h_in * 1e-6))


def furnace():
    feeds = ((60.0, 0.6, 70.0 + K0), (40.0, 0.35, 90.0 + K0))
    p, q = ATM, 2.0e6
    f = sum(fk for fk, _, _ in feeds)
    zb = sum(fk * zk for fk, zk, _ in feeds) / f
    z = (zb, 1.0 - zb)
    h_in = sum((fk + EPS) * mix(h_liq, (zk, 1.0 - zk), tk) for fk, zk, tk in feeds)
    t = bisect(lambda t_k: outlet_enthalpy(f, z, t_k, p) - h_in - q, bubble_t(z, p) + 1e-9, dew_t(z, p) - 1e-9)
    print("# furnace: 60 kmol/h zB 0.6 at 70 C and 40 kmol/h zB 0.35 at 90 C, 2 GJ/h, %g bar" % p)
    for k, (fk, zk, tk) in enumerate(feeds):
        print("F%d_H %.12g" % (k + 1, mix(h_liq, (zk, 1.0 - zk), tk) * 1e-6))
    print("Z_BENZENE %.12g" % zb)
    print_outlet(f, z, t, p)


def reboiler(mode):
    f, z, t_in, p = 100.0, (0.3, 0.7), 95.0 + K0, ATM
    h_in = mix(h_liq, z, t_in)
    lo, hi = bubble_t(z, p), dew_t(z, p)

    def duty(t_k):  # kJ/h the liquid takes up
        vf, x, y = tp_split(z, t_k, p)
        return f * (1.0 - vf) * mix(h_liq, x, t_k) + f * vf * mix(h_vap, y, t_k) - f * h_in

    print("# kettle reboiler fed 100 kmol/h of liquid, zB 0.3, at 95 C, %g bar" % p)
    print("IN_LIQ_H %.12g" % (h_in * 1e-6))
    if mode == "temperature":
        tmed, ua = 130.0, 16.0
        t = bisect(lambda t_k: duty(t_k) * 1e-6 - ua * UCF6 * (tmed - (t_k - K0)), lo + 1e-9, hi - 1e-9)
        print("# medium at a constant 130 C, UA 16 kW/K")
        print_outlet(f, z, t, p)
        print("Q %.12g" % (duty(t) * 1e-6))
    else:
        tm_in, fl, cp, ua = 140.0, 40000.0, 2.5, 14.0

        def medium_out(t_k):
            return tm_in - duty(t_k) * 1e-6 * UCF18 / (fl * cp)

        def mismatch(t_k):
            if medium_out(t_k) <= t_in - K0:  # more duty than the medium can give
                return 1.0
            lmtd = log_mean(tm_in - (t_k - K0), medium_out(t_k) - (t_in - K0))
            return duty(t_k) * 1e-6 - ua * UCF6 * lmtd

        t = bisect(mismatch, lo + 1e-9, hi - 1e-9)
        tm_out = medium_out(t)
        print("# countercurrent oil 140 C, 40000 kg/h, cp 2.5, UA 14 kW/K")
        print_outlet(f, z, t, p)
        print("Q %.12g" % (duty(t) * 1e-6))
        print("TMED_OUT %.12g" % tm_out)
        print("LMTD %.12g" % log_mean(tm_in - (t - K0), tm_out - (t_in - K0)))


def main(argv):
    if len(argv) == 6 and argv[1] == "flash":
        flash(float(argv[2]), float(argv[3]), float(argv[4]), float(argv[5]))
    elif len(argv) == 2 and argv[1] == "column":
        column()
    elif len(argv) == 6 and argv[1] == "column" and argv[5] in ("linear", "feed", "profile"):
        column(float(argv[2]), int(argv[3]), int(argv[4]), argv[5])
    elif 3 <= len(argv) <= 5 and argv[1] == "column":
        column(float(argv[2]), *(int(a) for a in argv[3:]))
    elif len(argv) == 3 and argv[1] == "condenser" and argv[2] in ("lmtd", "ua"):
        condenser(argv[2])
    elif len(argv) == 2 and argv[1] == "furnace":
        furnace()
    elif len(argv) == 3 and argv[1] == "reboiler" and argv[2] in ("temperature", "lmtd"):
        reboiler(argv[2])
    else:
        sys.stderr.write(__doc__)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

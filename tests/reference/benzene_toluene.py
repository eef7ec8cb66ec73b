#!/usr/bin/python3
"""Reference values for benzene-toluene separations, computed apart from the
library and the stand-in host, with the same ideal property package and the
same pure-component constants.

usage: benzene_toluene.py flash F_kmolh zB T_feed_C P_bar
       benzene_toluene.py column [reflux_ratio [stages [feed_stage [start [distillate]]]]]
       benzene_toluene.py column-exact reflux_ratio stages feed_stage [start] [digits]
                          [offset stage rel] [distillate D]
       benzene_toluene.py column-pure-top reflux_kmolh distillate_kmolh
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
  50 kmol/h, reflux ratio 2 (or the ratio, the number of stages, the feed
  stage and the distillate in kmol/h given). The material,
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
  overflow for every start. Converged when the largest residual is below
  1e-11; where 200 Newton steps do not get it there, no profile is printed
  and the script exits with 1. A step is shortened where it would take a
  mole fraction out of (0, 1) or move a temperature by more than 20 K;
  where that would leave less than a hundredth of it, the fractions are
  taken nine tenths of the way to their bounds and the rest whole, as in
  column-exact.
column-pure-top: the ends of the column (the 100 kmol/h of saturated
  liquid with zB 0.5, at 1.01325 bar, the reflux and the distillate given in
  kmol/h) where its top is pure benzene, as in a tall column fed near its
  top with a small distillate, whose toluene at the top falls far below
  what a double holds. They do not depend on the stages: the condenser is
  at benzene's boiling point and condenses the reflux and the distillate,
  pure benzene from their dew point to their bubble point; the bottoms
  carry the rest of the feed's benzene, x_B = (F zB - D) / (F - D), at their
  bubble point; the reboiler's duty closes the column's energy balance,
  Q_R = D h_L(D) + B h_L(B) - F h_F - Q_C.
column-exact: the same column, the same unknowns, equations and starts (or,
  start naming a file the column mode or kx-column printed, its solution,
  a regular file of at most 4 MiB; one of more stages loses those in
  excess from the stage below the feed down), evaluated in decimal arithmetic of `digits` significant digits
  (20 to 1000, 120 by default) with the constants as written, and solved
  by Newton's method until the largest residual is below 10^(-5 digits/8)
  of the sum of its terms' magnitudes and the last step moved no stage's x
  by more than 10^(-digits/3) of x and of 1 - x (exit 1 where 400 steps do not get there). Where both products are nearly pure, the place of the composition
  front along the column is set by impurities far below double precision's
  resolution, and solvers in double precision stop at different places that
  all satisfy the equations to rounding; this mode resolves them. The
  Jacobian couples only neighbouring stages: the condenser temperature
  comes first and the reboiler duty takes the reboiler liquid's slot, so it
  is banded (seven places either side), solved by banded Gaussian
  elimination with partial pivoting, and built by forward differences
  (steps of 10^(-digits/2) relative) with stages three apart stepped
  together, twelve residual evaluations a Jacobian. Steps are shortened as
  in the column mode, except that where that would leave less than a
  hundredth of the step, each fraction that would leave (0, 1) is taken
  nine tenths of the way to its bound and the rest of the step is taken
  whole. With "offset stage rel" the column is solved again
  with rel times the sum of the magnitudes of that stage's benzene-balance
  terms added to that balance, and that solution printed with how far x
  and T moved: rel 1e-15 shows what rounding in double precision leaves
  undetermined. With "distillate D" the distillate is D kmol/h (taken as
  written, in decimal) in place of 50, the reflux the ratio times it.
  Printed as the column mode at 15 significant digits, with the command,
  the Newton steps, the final residual and both products' impurities in
  the header.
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
Every balance solved by bisection is first checked to change sign over its
range; where it does not, the script exits with 1, naming the range.
The condenser's and furnace's energy balances add the flowsheet's EPS (1e-5 kmol/h) to every flow
that multiplies an enthalpy, as the models' balances do; UCF6 = 0.0036 turns
kW into GJ/h and UCF18 = 1e6 kJ into GJ. So does the column's condenser
duty (column, column-exact, column-pure-top): the total condenser's balance
states its duty over its inlet flow plus EPS, Q_C = (V_1 + EPS) (h_L,D -
h_V,1) for the top stage's vapour condensed at the condenser's
temperature, larger in size by EPS (h_V,1 - h_L,D), some 3e-7 GJ/h, than
the heat V_1 (h_V,1 - h_L,D) the condensing takes from the column; the
stages' balances (and column-pure-top's reboiler duty, which closes the
column's balance) take that heat.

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
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir, "scripts"))
from arguments import Refused, choice, compute, mode, number, read_file, whole  # noqa: E402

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


# The relations take their constants, ln 10, exp and T0 as arguments, so that
# column-exact evaluates the same ones in decimal arithmetic.
def psat(name, t_k, table=COMPONENTS, ln10=LN10, exp=math.exp):
    a, b, c, tmin, tmax = table[name][:5]
    te = min(max(t_k, tmin), tmax)
    ln_p = ln10 * (a - b / (te + c))
    slope = -ln10 * b * te * te / ((te + c) ** 2)
    return exp(ln_p + slope * (1 / t_k - 1 / te))


def h_vap(name, t_k, table=COMPONENTS, t0=T0):
    cp_v, dhf = table[name][7], table[name][9]
    return dhf + cp_v * (t_k - t0)


def h_liq(name, t_k, table=COMPONENTS, t0=T0):
    tb, dhvap, cp_l = table[name][5], table[name][6], table[name][8]
    return h_vap(name, tb, table, t0) - dhvap + cp_l * (t_k - tb)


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
    """The root of g between lo and hi (g changes sign there; where it does
    not, there is no root to find, and the script stops with status 1)."""
    g_lo = g(lo)
    if (g_lo > 0.0) == (g(hi) > 0.0):
        sys.exit("no root between %.12g and %.12g: the balance is not met in that range" % (lo, hi))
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

    if not state(lo)[3] <= h_feed <= state(hi)[3]:
        sys.exit("the feed does not flash at %g bar: its enthalpy lies outside the two-phase region's" % p)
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


class Singular(ArithmeticError):
    """A Newton step's Jacobian with no pivot in a column: the solve stops
    there (status 1, as a column that does not converge)."""


def solve_linear(a, b):
    n = len(b)
    m = [row[:] + [b[i]] for i, row in enumerate(a)]
    for col in range(n):
        piv = max(range(col, n), key=lambda r: abs(m[r][col]))
        if m[piv][col] == 0.0:
            raise Singular("the Jacobian is singular in column %d" % col)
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


def column(reflux_ratio=2.0, stages=10, feed_stage=5, start=None, distillate=50.0):
    # equilibrium stages 1..stages, then the reboiler as stage stages + 1
    feed, zb = 100.0, 0.5
    p = ATM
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
    for _ in range(200):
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
        if lam < 0.01:
            # One stage's fraction nearing 0 or 1 would stall the whole
            # column (a long column fed in its middle): those fractions are
            # each taken nine tenths of the way to the bound instead, the
            # rest of the step whole, as column-exact does.
            lam = 1.0
            for k, s in zip(free, step):
                if k < 4 * n and k % 4 == 1 and abs(s) > 20.0:
                    lam = min(lam, 20.0 / abs(s))
            for i, (k, s) in enumerate(zip(free, step)):
                if k < 4 * n and k % 4 == 0 and not 0.0 < u[k] + lam * s < 1.0:
                    step[i] = 0.9 * ((1.0 if s > 0.0 else 0.0) - u[k]) / lam
        for k, s in zip(free, step):
            u[k] += lam * s
        steps += 1
    else:
        # Every step taken: the residual of the last one decides.
        norm = max(abs(v) for v in residuals(u))
        if not norm < 1e-11:
            sys.stderr.write("benzene_toluene.py: the column did not converge: largest residual %.3g after %d "
                             "Newton steps, where 1e-11 is asked; no profile printed\n" % (norm, steps))
            return 1
    xs, ts, vs, ls, tc, qr = unpack(u)
    y = [[psat(nm, ts[j]) / p * xx for nm, xx in zip(ORDER, (xs[j], 1.0 - xs[j]))] for j in range(n)]
    xd = y[0][0]
    qc = (vs[0] + EPS) * mix(h_vap, y[0], ts[0]) - (reflux + distillate + EPS) * mix(h_liq, (xd, 1.0 - xd), tc)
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
    return 0


# The most bytes of a profile given as a start: a column of the most stages
# printed by the column mode or kx-column takes some 200 kB.
MOST_PROFILE_BYTES = 4 << 20


def _counted(k, what):
    return "no %s" % what if k == 0 else "1 %s" % what if k == 1 else "%d %ss" % (k, what)


def read_profile(path, n, feed_stage=None):
    """The solution of a column of n equilibrium stages (the reboiler last)
    in a file the column mode printed, or in the profile kx-column printed
    (its rows "tray K T x y V L", the condenser's and the reboiler's with
    their duty last), as the printed words: per stage x_B, T (C), V and L,
    then the condenser temperature (C) and the reboiler duty (GJ/h). A
    profile of more stages, given the feed stage, loses those in excess from
    the stage below the feed down (a longer column's start, cut to length
    in the pinch under its feed). A file that is not a regular one of at
    most MOST_PROFILE_BYTES, or that lacks a value or holds one that is no
    finite decimal number, raises ValueError with what it holds."""
    import decimal
    values = {}
    for line in read_file(path, MOST_PROFILE_BYTES).splitlines():
        words = line.split()
        if len(words) == 2 and not line.startswith("#"):
            values[words[0]] = words[1]
        elif len(words) == 7 and words[0] == "tray":
            for key, word in zip(("T", "X_BENZENE", "Y_BENZENE", "V", "L"), words[2:]):
                values["stage%s_%s" % (words[1], key)] = word
        elif len(words) == 7 and words[0] in ("condenser", "reboiler"):
            values[words[0] + "_T"] = words[1]
            values[words[0] + "_duty"] = words[6]
            if words[0] == "reboiler":
                for key, word in zip(("X_BENZENE", "Y_BENZENE", "V", "L"), words[2:6]):
                    values["reboiler_%s" % key] = word
    have = 1
    while "stage%d_X_BENZENE" % have in values:
        have += 1
    reboiler = "reboiler_X_BENZENE" in values
    labels = ["stage%d" % (j + 1) for j in range(have - 1)] + ["reboiler"]
    if have > n and feed_stage is not None:
        labels = labels[:feed_stage] + labels[feed_stage + have - n:]
    if len(labels) != n or not reboiler:
        raise ValueError("%s holds %s and %s: not a column of %s and a reboiler"
                         % (path, _counted(have - 1, "stage"), "a reboiler" if reboiler else "no reboiler",
                            _counted(n - 1, "stage")))
    keys = [label + "_" + key for label in labels for key in ("X_BENZENE", "T", "V", "L")]
    for key in keys + ["condenser_T", "reboiler_duty"]:
        if key not in values:
            raise ValueError("%s has no %s: not a column of %s and a reboiler" % (path, key, _counted(n - 1, "stage")))
        try:
            finite = decimal.Decimal(values[key]).is_finite()
        except decimal.InvalidOperation:
            finite = False
        if not finite:
            raise ValueError('%s gives %s as "%s", not a finite decimal number' % (path, key, values[key][:40]))
    rows = [(values[lb + "_X_BENZENE"], values[lb + "_T"], values[lb + "_V"], values[lb + "_L"]) for lb in labels]
    return rows, values["condenser_T"], values["reboiler_duty"]


def solve_banded(rows, b, lower):
    """The solution of A s = b by Gaussian elimination with partial pivoting,
    A given as one dict per row (column: value) with no value more than
    `lower` places left of the diagonal. A pivot is sought only among the
    `lower` rows below, the only ones with a value in its column, so the
    factors stay inside the band (the upper one widened by `lower`)."""
    size = len(b)
    rows = [dict(r) for r in rows]
    b = list(b)
    for k in range(size):
        last = min(size - 1, k + lower)
        piv = max(range(k, last + 1), key=lambda i: abs(rows[i].get(k, 0)))
        if not rows[piv].get(k):
            raise Singular("the Jacobian is singular in column %d" % k)
        rows[k], rows[piv] = rows[piv], rows[k]
        b[k], b[piv] = b[piv], b[k]
        pivot_row = rows[k]
        pivot = pivot_row[k]
        right = [(c, v) for c, v in pivot_row.items() if c > k]
        for i in range(k + 1, last + 1):
            a = rows[i].pop(k, None)
            if a:
                factor = a / pivot
                row = rows[i]
                for c, v in right:
                    row[c] = row.get(c, 0) - factor * v
                b[i] -= factor * b[k]
    out = [0] * size
    for k in range(size - 1, -1, -1):
        row = rows[k]
        out[k] = (b[k] - sum(v * out[c] for c, v in row.items() if c > k)) / row[k]
    return out


def column_exact(ratio="2", stages=10, feed_stage=5, start="linear", digits=120, offset=None, command=None,
                 distillate="50"):
    """The column mode's MESH equations, unknowns and starts, evaluated in
    decimal arithmetic of `digits` significant digits and solved by Newton's
    method with a banded linear solve. With `offset` (stage, rel) the
    column is solved again, from the same start, with rel times the sum of the magnitudes of
    that stage's benzene-balance terms added to the balance, and that one is
    printed, with how far it moved. Prints the column mode's lines at 15
    significant digits."""
    import decimal
    import time

    clock = time.perf_counter()
    decimal.setcontext(decimal.Context(prec=digits, Emax=decimal.MAX_EMAX, Emin=decimal.MIN_EMIN))
    dec = decimal.Decimal
    one, zero = dec(1), dec(0)
    ln10 = dec(10).ln()
    # The constants as they are written (the shortest decimal of each double).
    const = {nm: tuple(dec(repr(v)) for v in COMPONENTS[nm]) for nm in ORDER}
    t_ref, k0, p = dec(repr(T0)), dec(repr(K0)), dec(repr(ATM))

    def psat_d(nm, t):
        # psat's Antoine inside the range and its Clausius-Clapeyron line in
        # 1/T from the range end outside it.
        return psat(nm, t, const, ln10, lambda v: v.exp())

    def hv_d(nm, t):
        return h_vap(nm, t, const, t_ref)

    def hl_d(nm, t):
        return h_liq(nm, t, const, t_ref)

    def hl_mix(xb, t):
        return xb * hl_d("BENZENE", t) + (one - xb) * hl_d("TOLUENE", t)

    def hv_mix(yb, yt, t):
        return yb * hv_d("BENZENE", t) + yt * hv_d("TOLUENE", t)

    tiny = dec(10) ** -(digits // 2)
    feed, zb = dec(100), dec("0.5")
    distillate = dec(distillate)
    bottoms = feed - distillate
    reflux = dec(ratio) * distillate
    n = stages + 1  # equilibrium stages, the reboiler last

    # The feed's bubble point by Newton's method from the bisection's.
    t_feed = dec(repr(bubble_t((0.5, 0.5), ATM)))
    for _ in range(100):
        g = zb * psat_d("BENZENE", t_feed) / p + (one - zb) * psat_d("TOLUENE", t_feed) / p - one
        h = tiny * t_feed
        gp = zb * psat_d("BENZENE", t_feed + h) / p + (one - zb) * psat_d("TOLUENE", t_feed + h) / p - one
        dt = g * h / (gp - g)
        t_feed -= dt
        if abs(dt) < dec(10) ** -(digits - 10) * t_feed:
            break
    h_feed = hl_mix(zb, t_feed)

    # Unknowns: the condenser temperature first, then per stage j (0-based)
    # x_B, T, V and L; the reboiler's L is the bottoms, known, and its slot
    # holds the reboiler duty. Equations: the condenser's bubble point, then
    # per stage the total, benzene, summation and enthalpy balances. Every
    # stage's equations use only its own and its neighbours' unknowns (the
    # top stage's also the condenser temperature), so the Jacobian is banded,
    # seven places on either side of the diagonal.
    size = 1 + 4 * n
    lower = 7
    shift = [None]  # the benzene-balance offset in force

    def unpack(u):
        """The condenser temperature, each stage's x, T, V and L (the
        reboiler's liquid the bottoms), the reboiler duty, and each stage's
        vapour fractions."""
        tc = u[0]
        xs, ts, vs, ls = u[1::4], u[2::4], u[3::4], u[4::4]
        qr = ls[n - 1]
        ls[n - 1] = bottoms
        yb = [psat_d("BENZENE", ts[j]) / p * xs[j] for j in range(n)]
        yt = [psat_d("TOLUENE", ts[j]) / p * (one - xs[j]) for j in range(n)]
        return tc, xs, ts, vs, ls, qr, yb, yt

    def residuals(u):
        """The residuals, in the column mode's order and scaling, and each
        one's size beside the sum of the magnitudes of its terms."""
        tc, xs, ts, vs, ls, qr, yb, yt = unpack(u)
        hl = [hl_mix(xs[j], ts[j]) for j in range(n)]
        hv = [hv_mix(yb[j], yt[j], ts[j]) for j in range(n)]
        xd = yb[0]
        cb, ct = psat_d("BENZENE", tc) / p * xd, psat_d("TOLUENE", tc) / p * (one - xd)
        r = [cb + ct - one]
        rel = [abs(r[0]) / (abs(cb) + abs(ct) + one)]
        for j in range(n):
            if j == 0:
                l_in, x_in, h_in = reflux, xd, hl_mix(xd, tc)
            else:
                l_in, x_in, h_in = ls[j - 1], xs[j - 1], hl[j - 1]
            if j + 1 < n:
                v_in, yb_in, hv_in = vs[j + 1], yb[j + 1], hv[j + 1]
            else:
                v_in = yb_in = hv_in = zero
            f = feed if j + 1 == feed_stage else zero
            q = qr if j == n - 1 else zero
            terms = ((l_in, v_in, f), (ls[j], vs[j]))
            terms_b = ((l_in * x_in, v_in * yb_in, f * zb), (ls[j] * xs[j], vs[j] * yb[j]))
            terms_s = ((yb[j], yt[j]), (one,))
            terms_e = ((l_in * h_in, v_in * hv_in, f * h_feed, q), (ls[j] * hl[j], vs[j] * hv[j]))
            for k, (ins, outs) in enumerate((terms, terms_b, terms_s, terms_e)):
                value = sum(ins) - sum(outs)
                scale = sum(abs(t) for t in ins) + sum(abs(t) for t in outs)
                if k == 1 and shift[0] is not None and shift[0][0] == j + 1:
                    value += shift[0][1] * scale
                r.append(value * dec("1e-4") if k == 3 else value)
                rel.append(abs(value) / scale if scale else abs(value))
        return r, rel

    def jacobian(u, r):
        """Forward differences, stages three apart stepped together: a
        stage's step reaches only its own and its neighbours' equations, so
        every change is one column's. The condenser temperature, reaching
        the condenser's and the top stage's equations, goes with the third
        set's first unknowns."""
        rows = [dict() for _ in range(size)]
        step = [tiny * max(one, abs(v)) for v in u]
        sets = [(g, s) for g in range(3) for s in range(4)]
        if n < 3:
            sets.append((None, None))
        for g, s in sets:
            up = list(u)
            tc_too = g is None or (g == 2 and s == 0)
            if tc_too:
                up[0] += step[0]
            if g is not None:
                for j in range(g, n, 3):
                    up[1 + 4 * j + s] += step[1 + 4 * j + s]
            rp = residuals(up)[0]
            for i in range(size):
                d = rp[i] - r[i]
                if not d:
                    continue
                j = (i - 1) // 4 if i else 0
                if tc_too and j == 0:
                    col = 0
                else:
                    k = next(k for k in (j - 1, j, j + 1) if k % 3 == g)
                    col = 1 + 4 * k + s
                rows[i][col] = d / step[col]
        return rows

    if start in ("linear", "feed", "profile"):
        if start == "linear":
            xs0 = [0.9 - 0.8 * j / (n - 1) for j in range(n)]
            ts0 = [355.0 + 25.0 * j / (n - 1) for j in range(n)]
        elif start == "feed":
            xs0, ts0 = [0.5] * n, [bubble_t((0.5, 0.5), ATM)] * n
        else:
            xs0 = overflow_profile(n, feed_stage, float(ratio) * 50.0, 50.0, 100.0, 0.5, ATM)
            ts0 = [bubble_t((x, 1.0 - x), ATM) for x in xs0]
        u = [dec("353.0")]
        for j in range(n):
            u += [dec(repr(xs0[j])), dec(repr(ts0[j])), reflux + distillate,
                  reflux + (feed if j + 1 >= feed_stage else zero)]
        u[4 * n] = dec("4.0e6")
    else:
        # A solution printed by the column mode (C, GJ/h) as the start.
        rows, tc0, qr0 = read_profile(start, n, feed_stage)
        # A fraction printed as 0 or 1 is started just inside (0, 1), any other
        # as printed, however near either (a trace a profile carries).
        inside = dec("1e-15")
        u = [dec(tc0) + k0]
        for x, t, v, l in rows:
            x = dec(x)
            u += [inside if x <= zero else one - inside if x >= one else x, dec(t) + k0, dec(v), dec(l)]
        u[4 * n] = dec(qr0) * dec("1e6")

    tol_r = dec(10) ** -(digits * 5 // 8)
    tol_x = dec(10) ** -(digits // 3)

    def newton(u):
        """Newton's steps from u until the largest residual is below tol_r
        of its equation's terms and the last step moved no stage's x by more
        than tol_x of x and of 1 - x: the solution, the steps, the residual
        and that last move."""
        steps, moved = 0, None
        while True:
            r, rel = residuals(u)
            norm = max(rel)
            if norm < tol_r and moved is not None and moved < tol_x:
                return u, steps, norm, moved
            if steps == 400:
                sys.exit("benzene_toluene.py: the column did not converge in %d Newton steps: largest "
                         "residual %.3g of its equation's terms; no profile printed" % (steps, norm))
            step = solve_banded(jacobian(u, r), [-v for v in r], lower)
            # As the column mode: shortened where it would take a mole
            # fraction out of (0, 1) or move a temperature by more than 20 K.
            lam = one
            for j in range(n):
                x, s = u[1 + 4 * j], step[1 + 4 * j]
                if not zero < x + s < one:
                    lam = min(lam, dec("0.9") * ((one if s > 0 else zero) - x) / s)
                s = step[2 + 4 * j]
                if abs(s) > 20:
                    lam = min(lam, 20 / abs(s))
            if lam < dec("0.01"):
                # One stage's fraction nearing 0 or 1 would stall the whole
                # column: those fractions are each taken nine tenths of the
                # way to the bound instead, the rest of the step whole.
                lam = one
                for j in range(n):
                    s = step[2 + 4 * j]
                    if abs(s) > 20:
                        lam = min(lam, 20 / abs(s))
                for j in range(n):
                    x, s = u[1 + 4 * j], lam * step[1 + 4 * j]
                    if not zero < x + s < one:
                        step[1 + 4 * j] = dec("0.9") * ((one if s > 0 else zero) - x) / lam
            # The largest change of a stage's x relative to x and to 1 - x.
            moved = max(abs(lam * step[1 + 4 * j]) / (min(u[1 + 4 * j], one - u[1 + 4 * j]) or one)
                        for j in range(n))
            u = [v + lam * s for v, s in zip(u, step)]
            steps += 1

    u0 = u
    u, steps, norm, moved = newton(u0)
    if offset is not None:
        # From the same start: where the offset moves the composition front
        # far along the column, the unperturbed solution is no nearer.
        base = u
        shift[0] = offset
        u, offset_steps, norm, moved = newton(u0)
        dx = [abs(u[1 + 4 * j] - base[1 + 4 * j]) for j in range(n)]
        dt = [abs(u[2 + 4 * j] - base[2 + 4 * j]) for j in range(n)]
        far_x = max(range(n), key=lambda j: dx[j])
        far_t = max(range(n), key=lambda j: dt[j])
    seconds = time.perf_counter() - clock

    tc, xs, ts, vs, ls, qr, yb, yt = unpack(u)
    xd = yb[0]
    eps = dec(str(EPS))
    qc = (vs[0] + eps) * hv_mix(yb[0], yt[0], ts[0]) - (reflux + distillate + eps) * hl_mix(xd, tc)

    def g15(v):
        return format(+v, ".15g") if v else "0"

    print("# Equilibrium-stage (MESH) solution of a benzene-toluene column: total condenser,")
    print("# %d stages fed on stage %d, partial reboiler, 1.01325 bar, with the stand-in's ideal package" % (stages, feed_stage))
    print("# and constants, coded apart from the library (tests/reference/benzene_toluene.py,")
    print("# whose docstring names the relations and the sources of the constants).")
    print("# Solved in decimal arithmetic of %d significant digits by Newton's method with a banded" % digits)
    print("# Jacobian, to far below double precision's rounding (which leaves the place of a front")
    print("# between nearly pure products undetermined).")
    if command:
        print("# command: %s" % command)
    print("# Units: C, kmol/h, GJ/h (condenser duty negative: removed).")
    print("# total condenser, %d stages, partial reboiler at 1.01325 bar; reflux ratio %s" % (stages, ratio))
    print("# %d Newton steps from the %s start; largest residual %.3g of its equation's terms,"
          % (steps, "linear" if start == "linear" else start, norm))
    print("# the last step moved no stage's x by more than %.3g of x and of 1 - x" % moved)
    print("# toluene in the distillate 1 - x_D %.6e, benzene in the bottoms x_B %.6e"
          % (one - xd, xs[n - 1]))
    if offset is not None:
        print("# stage %d's benzene balance offset by %s of its terms, solved again in %d Newton steps:"
              % (offset[0], offset[1], offset_steps))
        print("# x moved by at most %.6e (stage %d), T by at most %.6e K (stage %d)"
              % (dx[far_x], far_x + 1, dt[far_t], far_t + 1))
    print("feed_T %s" % g15(t_feed - k0))
    print("feed_H %s" % g15(h_feed * dec("1e-6")))
    print("condenser_T %s" % g15(tc - k0))
    print("distillate_X_BENZENE %s" % g15(xd))
    print("condenser_duty %s" % g15(-qc * dec("1e-6")))
    for j in range(n):
        label = "reboiler" if j == n - 1 else "stage%d" % (j + 1)
        print("%s_T %s" % (label, g15(ts[j] - k0)))
        print("%s_X_BENZENE %s" % (label, g15(xs[j])))
        print("%s_Y_BENZENE %s" % (label, g15(yb[j])))
        print("%s_V %s" % (label, g15(vs[j])))
        print("%s_L %s" % (label, g15(ls[j])))
    print("bottoms_X_BENZENE %s" % g15(xs[n - 1]))
    print("reboiler_duty %s" % g15(qr * dec("1e-6")))
    sys.stderr.write("%d Newton steps, %.1f s\n" % (steps, seconds))
    return u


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


def column_pure_top(reflux, distillate, feed=100.0, zb=0.5, p=ATM):
    """column-pure-top REFLUX DISTILLATE"""
    if not (0.0 < distillate < feed * zb and reflux > 0.0):
        sys.stderr.write("benzene_toluene.py column-pure-top: a pure top takes a distillate of 0 to "
                         "the feed's benzene and a reflux above 0\n")
        return 2
    top = (1.0, 0.0)
    t_c = bubble_t(top, p)
    # The heat the condensing takes from the column, and the condenser's
    # duty Q as its energy balance states it, over its inlet flow plus EPS.
    latent = mix(h_vap, top, t_c) - mix(h_liq, top, t_c)
    q_c = -(reflux + distillate) * latent * 1e-6
    q_condenser = -(reflux + distillate + EPS) * latent * 1e-6
    bottoms = feed - distillate
    x_b = (feed * zb - distillate) / bottoms
    t_b = bubble_t((x_b, 1.0 - x_b), p)
    h_f = mix(h_liq, (zb, 1.0 - zb), bubble_t((zb, 1.0 - zb), p))
    q_r = (distillate * mix(h_liq, top, t_c) + bottoms * mix(h_liq, (x_b, 1.0 - x_b), t_b) - feed * h_f) * 1e-6 - q_c
    print("# The ends of a benzene-toluene column whose top is pure benzene: total condenser, partial")
    print("# reboiler, %g kmol/h of saturated liquid with zB %g, reflux %g kmol/h, distillate %g kmol/h," %
          (feed, zb, reflux, distillate))
    print("# %g bar throughout; the stand-in's ideal package and constants, coded apart from the library" % p)
    print("# (tests/reference/benzene_toluene.py, whose docstring names the relations). The ends follow from")
    print("# the column's balances alone, for any number of stages.")
    print("# command: /usr/bin/python3 tests/reference/benzene_toluene.py column-pure-top %s %s" %
          (repr(reflux), repr(distillate)))
    print("# Units: C, GJ/h (condenser duty negative: removed).")
    print("condenser_T %.15g" % (t_c - K0))
    print("distillate_X_BENZENE %.15g" % 1.0)
    print("condenser_duty %.15g" % q_condenser)
    print("bottoms_X_BENZENE %.15g" % x_b)
    print("reboiler_T %.15g" % (t_b - K0))
    print("reboiler_X_BENZENE %.15g" % x_b)
    print("reboiler_duty %.15g" % q_r)
    return 0


# The most stages of a column, as kx-column's most trays.
MOST_STAGES = 1000
# The fewest and the most significant digits of column-exact: more than
# double precision's 17, and few enough to take minutes, not days.
FEWEST_DIGITS, MOST_DIGITS = 20, 1000


def column_shape(argv):
    """The column's reflux ratio, stages and feed stage as the arguments give
    them (argv[2:5], those given), checked: the ratio above 0, at least one
    stage and the feed on one of them."""
    ratio = number(argv[2], "reflux_ratio", low=0, low_open=True) if len(argv) > 2 else 2.0
    stages = whole(argv[3], "stages", low=1, high=MOST_STAGES) if len(argv) > 3 else 10
    feed_stage = whole(argv[4], "feed_stage", low=1, high=stages) if len(argv) > 4 else 5
    if feed_stage > stages:
        raise Refused("the default feed stage, 5, lies below the last of %d stages: give feed_stage" % stages)
    return ratio, stages, feed_stage


def column_exact_command(argv):
    """column-exact RATIO STAGES FEED [START] [DIGITS] [offset STAGE REL] [distillate D]"""
    ratio = argv[2]
    _, stages, feed_stage = column_shape(argv[:5])
    rest = argv[5:]
    start, digits, offset, distillate = "linear", 120, None, "50"
    if len(rest) >= 2 and rest[-2] == "distillate":
        # Taken as written, in decimal, between nothing and the whole feed.
        number(rest[-1], "distillate", low=0, high=100, low_open=True, high_open=True)
        distillate = rest[-1]
        rest = rest[:-2]
    if len(rest) >= 3 and rest[-3] == "offset":
        number(rest[-1], "the offset's rel")  # checked; taken as written, in decimal
        offset = (whole(rest[-2], "the offset's stage", low=1, high=stages + 1), rest[-1])
        rest = rest[:-3]
    if rest and not rest[0].isdigit():
        start = rest.pop(0)
        if start not in ("linear", "feed", "profile"):
            # A file the column mode printed, of a column of these stages.
            try:
                read_profile(start, stages + 1, feed_stage)
            except (OSError, ValueError) as fault:
                raise Refused("start takes linear, feed, profile or a file the column mode printed "
                              "for %d stages: %s" % (stages, fault))
    if rest:
        digits = whole(rest.pop(0), "digits", low=FEWEST_DIGITS, high=MOST_DIGITS)
    if rest:
        raise Refused('no argument follows the digits, not "%s"' % rest[0])
    if offset is not None:
        import decimal
        offset = (offset[0], decimal.Decimal(offset[1]))
    command = "/usr/bin/python3 tests/reference/benzene_toluene.py " + " ".join(argv[1:])
    column_exact(ratio, stages, feed_stage, start, digits, offset, command, distillate)
    return 0


def main(argv):
    name, arguments = mode(argv, {"flash": (4, 4), "column": (0, 5), "column-exact": (3, None),
                                  "column-pure-top": (2, 2), "condenser": (1, 1), "furnace": (0, 0),
                                  "reboiler": (1, 1)})
    if name == "flash":
        flash(number(argv[2], "F_kmolh", low=0, low_open=True), number(argv[3], "zB", low=0, high=1),
              number(argv[4], "T_feed_C", low=-273.15, low_open=True), number(argv[5], "P_bar", low=0, low_open=True))
    elif name == "column":
        ratio, stages, feed_stage = column_shape(argv)
        if len(argv) <= 5:
            return column(ratio, stages, feed_stage)
        start = choice(argv[5], "start", ("linear", "feed", "profile"))
        # The distillate between nothing and the whole feed, 100 kmol/h.
        distillate = number(argv[6], "distillate", low=0, high=100, low_open=True,
                            high_open=True) if len(argv) > 6 else 50.0
        return column(ratio, stages, feed_stage, start, distillate)
    elif name == "column-exact":
        return column_exact_command(argv)
    elif name == "column-pure-top":
        # The distillate pure benzene: at most the feed's 50 kmol/h of it.
        return column_pure_top(number(argv[2], "reflux_kmolh", low=0, low_open=True),
                               number(argv[3], "distillate_kmolh", low=0, high=50, low_open=True))
    elif name == "condenser":
        condenser(choice(argv[2], "condenser", ("lmtd", "ua")))
    elif name == "furnace":
        furnace()
    else:
        reboiler(choice(argv[2], "reboiler", ("temperature", "lmtd")))
    return 0


def solved(argv):
    """main(argv), with a Newton step that finds no pivot reported as a
    column that did not converge."""
    try:
        return main(argv)
    except Singular as singular:
        sys.exit("benzene_toluene.py: the column did not converge: %s; no profile printed" % singular)


if __name__ == "__main__":
    sys.exit(compute(solved, __doc__))

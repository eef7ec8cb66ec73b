#include "bench/mesh_column.h"

#include <time.h>

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>

#ifdef KX_HAVE_IPOPT
#include <IpStdCInterface.h>
#endif

namespace kx_bench {

namespace {

// The ideal package's constants (kJ/kmol, K, bar): Antoine A, B, C and the
// range they were fitted on (NIST Chemistry WebBook, phase change data);
// the normal boiling point and the enthalpy of vaporization there (CRC
// Handbook); the ideal gas's heat capacity and enthalpy of formation and
// the liquid's heat capacity at 298.15 K (CRC Handbook).
struct Constants {
  double a, b, c, tmin, tmax, tb, dhvap, cpv, cpl, dhf;
};
constexpr Constants kBenzene{4.01814, 1203.835, -53.226, 287.70, 354.07, 353.24, 30720.0, 82.44, 136.0, 82900.0};
constexpr Constants kToluene{4.07827, 1343.943, -53.773, 308.52, 384.66, 383.75, 33180.0, 103.6, 157.3, 50500.0};
constexpr double kT0 = 298.15;
const double kLn10 = std::log(10.0);

// A value with its partials with respect to the (at most 14) unknowns one
// stage's equations use, and which of them it depends on by structure.
constexpr int kLocal = 14;
struct Dual {
  double v = 0.0;
  double d[kLocal] = {};
  unsigned mask = 0;
  Dual() = default;
  Dual(double value) : v(value) {}
  static Dual Unknown(double value, int k) {
    Dual u(value);
    u.d[k] = 1.0;
    u.mask = 1u << k;
    return u;
  }
};
Dual Combine(double v, const Dual& a, double da, const Dual& b, double db) {
  Dual r(v);
  r.mask = a.mask | b.mask;
  for (int k = 0; k < kLocal; ++k) r.d[k] = da * a.d[k] + db * b.d[k];
  return r;
}
Dual operator+(const Dual& a, const Dual& b) { return Combine(a.v + b.v, a, 1.0, b, 1.0); }
Dual operator-(const Dual& a, const Dual& b) { return Combine(a.v - b.v, a, 1.0, b, -1.0); }
Dual operator*(const Dual& a, const Dual& b) { return Combine(a.v * b.v, a, b.v, b, a.v); }
Dual operator/(const Dual& a, const Dual& b) { return Combine(a.v / b.v, a, 1.0 / b.v, b, -a.v / (b.v * b.v)); }
Dual Exp(const Dual& a) {
  const double e = std::exp(a.v);
  return Combine(e, a, e, Dual(), 0.0);
}

// The same with the second partials (the Hessian of the value).
struct Dual2 {
  double v = 0.0;
  double d[kLocal] = {};
  double h[kLocal][kLocal] = {};
  Dual2() = default;
  Dual2(double value) : v(value) {}
  static Dual2 Unknown(double value, int k) {
    Dual2 u(value);
    u.d[k] = 1.0;
    return u;
  }
};
// f(a) from f, f' and f'' at a's value.
Dual2 Chain(const Dual2& a, double f, double f1, double f2) {
  Dual2 r(f);
  for (int k = 0; k < kLocal; ++k) r.d[k] = f1 * a.d[k];
  for (int k = 0; k < kLocal; ++k)
    for (int l = 0; l < kLocal; ++l) r.h[k][l] = f1 * a.h[k][l] + f2 * a.d[k] * a.d[l];
  return r;
}
Dual2 operator+(const Dual2& a, const Dual2& b) {
  Dual2 r(a.v + b.v);
  for (int k = 0; k < kLocal; ++k) r.d[k] = a.d[k] + b.d[k];
  for (int k = 0; k < kLocal; ++k)
    for (int l = 0; l < kLocal; ++l) r.h[k][l] = a.h[k][l] + b.h[k][l];
  return r;
}
Dual2 operator-(const Dual2& a) { return Chain(a, -a.v, -1.0, 0.0); }
Dual2 operator-(const Dual2& a, const Dual2& b) { return a + -b; }
Dual2 operator*(const Dual2& a, const Dual2& b) {
  Dual2 r(a.v * b.v);
  for (int k = 0; k < kLocal; ++k) r.d[k] = a.v * b.d[k] + b.v * a.d[k];
  for (int k = 0; k < kLocal; ++k)
    for (int l = 0; l < kLocal; ++l) r.h[k][l] = a.v * b.h[k][l] + b.v * a.h[k][l] + a.d[k] * b.d[l] + b.d[k] * a.d[l];
  return r;
}
Dual2 operator/(const Dual2& a, const Dual2& b) {
  return a * Chain(b, 1.0 / b.v, -1.0 / (b.v * b.v), 2.0 / (b.v * b.v * b.v));
}
Dual2 Exp(const Dual2& a) {
  const double e = std::exp(a.v);
  return Chain(a, e, e, e);
}
double Exp(double a) { return std::exp(a); }
double Value(double a) { return a; }
double Value(const Dual& a) { return a.v; }
double Value(const Dual2& a) { return a.v; }

// Vapour pressure (bar): Antoine inside its range; outside it ln P goes on
// linearly in 1/T with Antoine's slope at the range's end.
template <class S>
S Psat(const Constants& c, const S& t) {
  const double te = std::min(std::max(Value(t), c.tmin), c.tmax);
  const double lnp = kLn10 * (c.a - c.b / (te + c.c));
  const double slope = -kLn10 * c.b * te * te / ((te + c.c) * (te + c.c));
  if (te == Value(t)) return Exp(S(kLn10 * c.a) - S(kLn10 * c.b) / (t + S(c.c)));
  return Exp(S(lnp) + S(slope) * (S(1.0) / t - S(1.0 / te)));
}
// Ideal gas, and ideal solution from the boiling point (kJ/kmol).
template <class S>
S Hv(const Constants& c, const S& t) {
  return S(c.dhf) + S(c.cpv) * (t - S(kT0));
}
template <class S>
S Hl(const Constants& c, const S& t) {
  return S(c.dhf + c.cpv * (c.tb - kT0) - c.dhvap) + S(c.cpl) * (t - S(c.tb));
}
template <class S>
S LiquidH(const S& x, const S& t) {
  return x * Hl(kBenzene, t) + (S(1.0) - x) * Hl(kToluene, t);
}

// The column's unknowns: per stage j (0 .. n - 1, the reboiler last) its
// liquid's benzene x, temperature T (K), vapour V and liquid L leaving
// (kmol/h; the reboiler's liquid is the bottoms, known), then the
// condenser's temperature and the reboiler's duty (kJ/h). Equations per
// stage: the total and benzene balances, the vapour's summation (Raoult's
// law), the energy balance (scaled by 1e-4); then the condensate's bubble
// point.
struct Layout {
  const MeshColumn& c;
  int n;  // stages, the reboiler included
  double bottoms, tfeed, hfeed;
  int Var(int j, int v) const {
    if (j < 0 || j >= n || (j == n - 1 && v == 3)) return -1;
    return 4 * j + v;
  }
  int Tc() const { return 4 * n - 1; }
  int Qr() const { return 4 * n; }
  int Unknowns() const { return 4 * n + 1; }
  // The global unknown of each local place of stage j's equations (stage
  // j - 1's four, j's four, j + 1's four, the condenser's T, the duty).
  void Locals(int j, int* global) const {
    for (int s = 0; s < 3; ++s)
      for (int v = 0; v < 4; ++v) global[4 * s + v] = Var(j - 1 + s, v);
    global[12] = j == 0 ? Tc() : -1;
    global[13] = j == n - 1 ? Qr() : -1;
  }
  template <class S>
  void Residuals(int j, const S* u, S* r, S* condenser) const {
    const double p = c.pressure;
    const S& x = u[4];
    const S& t = u[5];
    const S& vj = u[6];
    const S lj = j == n - 1 ? S(bottoms) : u[7];
    const S yb = Psat(kBenzene, t) / S(p) * x;
    const S yt = Psat(kToluene, t) / S(p) * (S(1.0) - x);
    const S hl = LiquidH(x, t);
    const S hv = yb * Hv(kBenzene, t) + yt * Hv(kToluene, t);
    S lin, xin, hin;
    if (j == 0) {
      lin = S(c.reflux);
      xin = yb;  // the distillate's and the reflux's benzene: the top vapour's
      hin = LiquidH(yb, u[12]);
    } else {
      lin = u[3];
      xin = u[0];
      hin = LiquidH(u[0], u[1]);
    }
    S vin(0.0), ybin(0.0), hvin(0.0);
    if (j + 1 < n) {
      vin = u[10];
      ybin = Psat(kBenzene, u[9]) / S(p) * u[8];
      const S ytin = Psat(kToluene, u[9]) / S(p) * (S(1.0) - u[8]);
      hvin = ybin * Hv(kBenzene, u[9]) + ytin * Hv(kToluene, u[9]);
    }
    const double f = j + 1 == c.feedTray ? c.feed : 0.0;
    const S q = j == n - 1 ? u[13] : S(0.0);
    r[0] = lin + vin + S(f) - lj - vj;
    r[1] = lin * xin + vin * ybin + S(f * c.zb) - lj * x - vj * yb;
    r[2] = yb + yt - S(1.0);
    r[3] = S(1e-4) * (lin * hin + vin * hvin + S(f * hfeed) + q - lj * hl - vj * hv);
    if (condenser)
      *condenser = Psat(kBenzene, u[12]) / S(p) * yb + Psat(kToluene, u[12]) / S(p) * (S(1.0) - yb) - S(1.0);
  }
};

double BubbleT(double x, double p) {
  double lo = 200.0, hi = 600.0;
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (lo + hi);
    (x * Psat(kBenzene, mid) / p + (1.0 - x) * Psat(kToluene, mid) / p > 1.0 ? hi : lo) = mid;
  }
  return 0.5 * (lo + hi);
}

double ProcessSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Every equation of the model at the unknowns x into g: stage j's four at
// 4 j, then the condensate's bubble point.
void AllResiduals(const Layout& l, const double* x, double* g) {
  int global[kLocal];
  double u[kLocal];
  for (int j = 0; j < l.n; ++j) {
    l.Locals(j, global);
    for (int k = 0; k < kLocal; ++k) u[k] = global[k] >= 0 ? x[global[k]] : 0.0;
    double condenser = 0.0;
    l.Residuals(j, u, g + 4 * j, j == 0 ? &condenser : nullptr);
    if (j == 0) g[4 * l.n] = condenser;
  }
}

#ifdef KX_HAVE_IPOPT
struct Problem {
  Layout layout;
  int iterations = 0;
  // Stage j's equations as duals at the point x.
  template <class D>
  void StageDuals(int j, const double* x, D* r, D* condenser) const {
    int global[kLocal];
    layout.Locals(j, global);
    D u[kLocal];
    for (int k = 0; k < kLocal; ++k)
      if (global[k] >= 0) u[k] = D::Unknown(x[global[k]], k);
    layout.Residuals(j, u, r, condenser);
  }
  // The Hessian of the constraints weighted by their multipliers, stage by
  // stage: its entries are the pairs of stage j's unknowns (lower triangle)
  // that one of its equations' second partials holds at a point of general
  // position (`pairs`, made once); each pair may come from several stages
  // (IPOPT adds entries listed more than once).
  std::vector<std::vector<std::pair<int, int>>> pairs;  // per stage: local places (k, l)
  void HessianPairs(const double* x) {
    pairs.assign(static_cast<std::size_t>(layout.n), {});
    int global[kLocal];
    for (int j = 0; j < layout.n; ++j) {
      Dual2 r[4], condenser;
      StageDuals(j, x, r, j == 0 ? &condenser : nullptr);
      layout.Locals(j, global);
      for (int k = 0; k < kLocal; ++k)
        for (int l = 0; l < kLocal; ++l) {
          if (global[k] < 0 || global[l] < 0 || global[k] < global[l]) continue;
          bool any = condenser.h[k][l] != 0.0;
          for (const Dual2& q : r) any = any || q.h[k][l] != 0.0;
          if (any) pairs[static_cast<std::size_t>(j)].emplace_back(k, l);
        }
    }
  }
};

Bool EvalF(Index, Number*, Bool, Number* obj, UserDataPtr) {
  *obj = 0.0;
  return TRUE;
}
Bool EvalGradF(Index n, Number*, Bool, Number* grad, UserDataPtr) {
  std::fill(grad, grad + n, 0.0);
  return TRUE;
}
Bool EvalG(Index, Number* x, Bool, Index, Number* g, UserDataPtr data) {
  AllResiduals(static_cast<Problem*>(data)->layout, x, g);
  return TRUE;
}

// The Jacobian row by row: each equation's entries are the unknowns its
// value depends on by structure, in the order of the local places.
Bool EvalJacG(Index, Number* x, Bool, Index, Index, Index* rows, Index* cols, Number* values, UserDataPtr data) {
  const Problem& pb = *static_cast<Problem*>(data);
  const Layout& l = pb.layout;
  std::vector<double> start(static_cast<std::size_t>(l.Unknowns()));
  if (!x) {
    // The structure at the flat start (it does not depend on the point).
    for (int j = 0; j < l.n; ++j) {
      start[static_cast<std::size_t>(4 * j)] = 0.5;
      start[static_cast<std::size_t>(4 * j + 1)] = 360.0;
    }
    x = start.data();
  }
  int global[kLocal];
  Index e = 0;
  for (int j = 0; j < l.n; ++j) {
    Dual r[4], condenser;
    pb.StageDuals(j, x, r, j == 0 ? &condenser : nullptr);
    l.Locals(j, global);
    auto put = [&](const Dual& d, int row) {
      for (int k = 0; k < kLocal; ++k) {
        if (!(d.mask & (1u << k)) || global[k] < 0) continue;
        if (rows) {
          rows[e] = row;
          cols[e] = global[k];
        } else {
          values[e] = d.d[k];
        }
        ++e;
      }
    };
    for (int q = 0; q < 4; ++q) put(r[q], 4 * j + q);
    if (j == 0) put(condenser, 4 * l.n);
  }
  return TRUE;
}
Bool EvalH(Index, Number* x, Bool, Number, Index, Number* lambda, Bool, Index, Index* rows, Index* cols, Number* values,
           UserDataPtr data) {
  const Problem& pb = *static_cast<Problem*>(data);
  const Layout& l = pb.layout;
  int global[kLocal];
  Index e = 0;
  for (int j = 0; j < l.n; ++j) {
    const auto& pairs = pb.pairs[static_cast<std::size_t>(j)];
    l.Locals(j, global);
    if (rows) {
      for (const auto& [k, m] : pairs) {
        rows[e] = global[k];
        cols[e] = global[m];
        ++e;
      }
      continue;
    }
    Dual2 r[4], condenser;
    pb.StageDuals(j, x, r, j == 0 ? &condenser : nullptr);
    for (const auto& [k, m] : pairs) {
      double v = 0.0;
      for (int q = 0; q < 4; ++q) v += lambda[4 * j + q] * r[q].h[k][m];
      if (j == 0) v += lambda[4 * l.n] * condenser.h[k][m];
      values[e++] = v;
    }
  }
  return TRUE;
}
Bool Intermediate(Index, Index iter, Number, Number, Number, Number, Number, Number, Number, Number, Index,
                  UserDataPtr data) {
  static_cast<Problem*>(data)->iterations = iter;
  return TRUE;
}
#endif

Layout LayoutOf(const MeshColumn& column) {
  Layout layout{column, column.trays + 1, column.feed - column.distillate, 0.0, 0.0};
  layout.tfeed = BubbleT(column.zb, column.pressure);
  layout.hfeed = LiquidH(column.zb, layout.tfeed);
  return layout;
}

}  // namespace

MeshCheck CheckMeshPoint(const MeshColumn& column, const MeshPoint& point) {
  const Layout layout = LayoutOf(column);
  const int n = layout.Unknowns();
  std::vector<double> u(static_cast<std::size_t>(n), 0.0);
  for (int j = 0; j < layout.n; ++j) {
    const std::size_t s = static_cast<std::size_t>(j);
    u[static_cast<std::size_t>(layout.Var(j, 0))] = point.x[s];
    u[static_cast<std::size_t>(layout.Var(j, 1))] = point.t[s] + 273.15;
    u[static_cast<std::size_t>(layout.Var(j, 2))] = point.v[s];
    if (layout.Var(j, 3) >= 0) u[static_cast<std::size_t>(layout.Var(j, 3))] = point.l[s];
  }
  u[static_cast<std::size_t>(layout.Tc())] = point.condenserT + 273.15;
  u[static_cast<std::size_t>(layout.Qr())] = point.reboilerDuty * 1e6;
  MeshCheck check;
  std::vector<double> g(static_cast<std::size_t>(n)), gu(g), gd(g);
  AllResiduals(layout, u.data(), g.data());
  for (int j = 0; j < layout.n; ++j) {
    const std::size_t at = static_cast<std::size_t>(4 * j);
    check.total = std::max(check.total, std::fabs(g[at]));
    check.benzene = std::max(check.benzene, std::fabs(g[at + 1]));
    check.summation = std::max(check.summation, std::fabs(g[at + 2]));
    check.energy = std::max(check.energy, 1e4 * std::fabs(g[at + 3]));  // the model's rows hold 1e-4 kJ/h
  }
  check.condensate = std::fabs(g.back());
  Eigen::MatrixXd jacobian(n, n);
  for (int c = 0; c < n; ++c) {
    const std::size_t at = static_cast<std::size_t>(c);
    const double size = std::max(std::fabs(u[at]), 1e-300), h = 1e-7 * size;
    std::vector<double> up = u, down = u;
    up[at] += h;
    down[at] -= h;
    AllResiduals(layout, up.data(), gu.data());
    AllResiduals(layout, down.data(), gd.data());
    for (int r = 0; r < n; ++r)
      jacobian(r, c) = (gu[static_cast<std::size_t>(r)] - gd[static_cast<std::size_t>(r)]) / (2.0 * h) * size;
  }
  for (int r = 0; r < n; ++r) {
    const double largest = jacobian.row(r).cwiseAbs().maxCoeff();
    if (largest > 0.0) jacobian.row(r) /= largest;
  }
  const Eigen::VectorXd sv = Eigen::JacobiSVD<Eigen::MatrixXd>(jacobian).singularValues();
  check.largestSingular = sv[0];
  for (int k = 1; k <= 5 && k <= n; ++k) check.smallestSingular.push_back(sv[n - k]);
  return check;
}

MeshSolution SolveMeshColumn(const MeshColumn& column) {
  MeshSolution out;
  const Layout layout = LayoutOf(column);
  const int n = layout.Unknowns();
  out.equations = n;
#ifdef KX_HAVE_IPOPT
  out.built = true;
  Problem pb{layout, 0, {}};
  std::vector<double> lower(static_cast<std::size_t>(n), -2e19), upper(static_cast<std::size_t>(n), 2e19);
  std::vector<double> x(static_cast<std::size_t>(n));
  for (int j = 0; j < layout.n; ++j) {
    const auto at = [&](int v) { return static_cast<std::size_t>(layout.Var(j, v)); };
    lower[at(0)] = 0.0;
    upper[at(0)] = 1.0;
    lower[at(1)] = 250.0;
    upper[at(1)] = 500.0;
    lower[at(2)] = 0.0;
    x[at(0)] = column.zb;
    x[at(1)] = layout.tfeed;
    x[at(2)] = column.reflux + column.distillate;
    if (layout.Var(j, 3) >= 0) {
      lower[at(3)] = 0.0;
      x[at(3)] = column.reflux + (j + 1 >= column.feedTray ? column.feed : 0.0);
    }
  }
  x[static_cast<std::size_t>(layout.Tc())] = 353.0;
  x[static_cast<std::size_t>(layout.Qr())] = 4.0e6;
  std::vector<double> zero(static_cast<std::size_t>(n), 0.0);
  // The Jacobian's entries: counted from its structure.
  Index entries = 0;
  {
    int global[kLocal];
    for (int j = 0; j < layout.n; ++j) {
      Dual r[4], condenser;
      pb.StageDuals(j, x.data(), r, j == 0 ? &condenser : nullptr);
      layout.Locals(j, global);
      for (int q = 0; q < 5; ++q) {
        if (q == 4 && j != 0) break;
        const Dual& d = q == 4 ? condenser : r[q];
        for (int k = 0; k < kLocal; ++k) entries += (d.mask & (1u << k)) && global[k] >= 0;
      }
    }
  }
  // The Hessian's structure at a point of general position near the start.
  {
    std::vector<double> general(x);
    for (std::size_t k = 0; k < general.size(); ++k) general[k] *= 1.0 + 1e-3 * static_cast<double>(k % 7 + 1);
    pb.HessianPairs(general.data());
  }
  Index hessian = 0;
  for (const auto& p : pb.pairs) hessian += static_cast<Index>(p.size());
  const double t0 = ProcessSeconds();
  IpoptProblem problem = CreateIpoptProblem(n, lower.data(), upper.data(), n, zero.data(), zero.data(), entries,
                                            hessian, 0, EvalF, EvalG, EvalGradF, EvalJacG, EvalH);
  AddIpoptIntOption(problem, const_cast<char*>("print_level"), 0);
  AddIpoptStrOption(problem, const_cast<char*>("sb"), const_cast<char*>("yes"));
  AddIpoptIntOption(problem, const_cast<char*>("max_iter"), 500);
  SetIntermediateCallback(problem, Intermediate);
  std::vector<double> g(static_cast<std::size_t>(n)), multG(static_cast<std::size_t>(n)),
      multL(static_cast<std::size_t>(n)), multU(static_cast<std::size_t>(n));
  double objective = 0.0;
  const ApplicationReturnStatus status =
      IpoptSolve(problem, x.data(), g.data(), &objective, multG.data(), multL.data(), multU.data(), &pb);
  FreeIpoptProblem(problem);
  out.seconds = ProcessSeconds() - t0;
  out.iterations = pb.iterations;
  out.converged = status == Solve_Succeeded || status == Solved_To_Acceptable_Level;
  out.status = status == Solve_Succeeded ? "solved" : "status " + std::to_string(static_cast<int>(status));
  for (int j = 0; j < layout.n; ++j) {
    out.t.push_back(x[static_cast<std::size_t>(layout.Var(j, 1))] - 273.15);
    out.x.push_back(x[static_cast<std::size_t>(layout.Var(j, 0))]);
  }
  out.condenserT = x[static_cast<std::size_t>(layout.Tc())] - 273.15;
  out.reboilerDuty = x[static_cast<std::size_t>(layout.Qr())] * 1e-6;
#else
  out.status = "not built: IPOPT is not installed";
#endif
  return out;
}

}  // namespace kx_bench

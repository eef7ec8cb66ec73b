#include "kvt_steps.h"

#include "kvt_stopping.h"
#include "kvt_system.h"

namespace kvt::solver {

// A homotopy from the point where a block's last attempt took every step
// allowed: a stage short of the end is met once its largest scaled residual
// is within this fraction of the part of the residuals the stage moved (or
// the tolerance, the larger), and may take this share of the block's steps;
// a stage's move is halved after a stage that fails, down to the smallest.
constexpr double kStageFraction = 0.1;
constexpr int kStageShare = 5;
constexpr double kSmallestMove = 1.0 / 1024.0;

// The step's pure parts (kvt_steps.h).

bool LowersEnough(double from, double to, double predicted) { return predicted > 0.0 && from - to >= 1e-4 * predicted; }

void CauchyPoint(const SparseMatrix& a, const Vector& g, Vector& cauchy) {
  cauchy = Vector::Zero(g.size());
  const double ag = (a * g).squaredNorm();
  if (ag > 0.0) cauchy = -(g.squaredNorm() / ag) * g;
}

void DoglegPoint(const Vector& newton, double nn, const Vector& cauchy, double cn, double radius, Vector& dy) {
  if (nn <= radius) {
    dy = newton;
  } else if (cn >= radius || !(cn > 0.0)) {
    dy = cn > 0.0 ? Vector(cauchy * (radius / cn)) : Vector(newton * (radius / nn));
  } else {
    // cauchy + t (newton - cauchy) with |.| = radius, t in (0, 1).
    const Vector d = newton - cauchy;
    const double qa = d.squaredNorm(), qb = 2.0 * cauchy.dot(d), qc = cn * cn - radius * radius;
    const double t = (-qb + std::sqrt(std::max(qb * qb - 4.0 * qa * qc, 0.0))) / (2.0 * qa);
    dy = cauchy + t * d;
  }
}

double RadiusAfter(double radius, double rho, double length) {
  if (rho > 0.75) return std::max(radius, 2.0 * length);
  if (rho < 0.25) return 0.5 * length;
  return radius;
}

double RadiusAfterRefusal(double radius, double length) { return 0.25 * std::min(radius, length); }

void System::Projected(const Block& block, const Vector& dy, double alpha, std::vector<double>& t) const {
  t.resize(block.x.size());
  for (std::size_t a = 0; a < t.size(); ++a)
    t[a] = std::min(std::max(block.x[a] + alpha * dy[static_cast<Eigen::Index>(a)] * block.s[a], block.lower[a]),
                    block.upper[a]);
}

// x + S dy, where every variable that dy would take across one of its
// bounds goes the given fraction of its way to that bound instead (the
// others take their whole step): a variable does not land on a bound it
// moves towards unless it is there already, where it stays, or within
// kOnBound of its size of it (a solution on the bound is reached). A variable
// clipped to its bound, a mole fraction at 0, can hold its neighbours at a
// false solution (a tray of a pure component) where the derivatives that
// would take it off vanish.
void System::Inside(const Block& block, const Vector& dy, double fraction, std::vector<double>& t) const {
  t.resize(block.x.size());
  for (std::size_t a = 0; a < t.size(); ++a) {
    const double lower = block.lower[a], upper = block.upper[a];
    const double x = block.x[a], to = x + dy[static_cast<Eigen::Index>(a)] * block.s[a];
    const double near = kOnBound * block.s[a];
    if (to > upper)
      t[a] = upper - x <= near ? upper : x + fraction * (upper - x);
    else if (to < lower)
      t[a] = x - lower <= near ? lower : x + fraction * (lower - x);
    else
      t[a] = to;
  }
}

// The sparse LU factors of the block's scaled Jacobian; the symbolic
// analysis (the column ordering) is done again only when the pattern
// changed. False when the factorisation meets an exact zero pivot.
bool System::Factorise(Block& block, const std::vector<double>& rowScale, bool fresh) const {
  SparseMatrix& a = block.a;
  a.makeCompressed();
  const int n = static_cast<int>(a.cols());
  const int* start = a.outerIndexPtr();
  const int* row = a.innerIndexPtr();
  const double* value = a.valuePtr();
  if (!rowScale.empty()) {
    std::vector<double>& values = block.luValues;
    values.resize(static_cast<std::size_t>(start[n]));
    for (int e = 0; e < start[n]; ++e)
      values[static_cast<std::size_t>(e)] = value[e] * rowScale[static_cast<std::size_t>(row[e])];
    value = values.data();
  }
  return block.lu.Factorise(n, start, row, value, fresh);
}

// The Newton step of the scaled system through a sparse LU factorisation (a
// block of one equation divides); false when the Jacobian is singular (an
// exact zero pivot, or a step the factors do not reproduce).
bool System::NewtonStep(Block& block, Vector& dy) const {
  if (block.a.rows() == 1) {
    const double a11 = block.a.coeff(0, 0);
    dy = Vector::Constant(1, -block.b[0] / a11);
    return a11 != 0.0 && dy.allFinite();
  }
  // The pivots are chosen on the rows at the size of their terms at this
  // point (the step is the same for any scale of the rows). Where the row
  // scales of the block's start are kept, a row's scale stands away from
  // the size of its terms (in the trust region up to kRescale times), and
  // the pivots partial pivoting takes on the rows so scaled can make the
  // factorisation dear: at 1000 trays and a reflux of 1e6 kmol/h five of
  // the trust region's factorisations took 40 times as long as the others.
  std::vector<double>& at = block.rowsAt;
  at.clear();
  if (!std::equal(block.r.begin(), block.r.end(), block.size.begin())) {
    at.resize(block.r.size());
    for (std::size_t q = 0; q < at.size(); ++q) at[q] = block.r[q] / block.size[q];
  }
  return FactorisedSo(block, at, [&] {
    dy = -block.b;
    for (std::size_t r = 0; r < at.size(); ++r) dy[static_cast<Eigen::Index>(r)] *= at[r];
    block.lu.Solve(dy.data());
    return dy.allFinite() && (block.a * dy + block.b).norm() <= 1e-8 * std::max(block.b.norm(), DBL_MIN);
  });
}

// Whether the block's scaled Jacobian at its current point is regular: its
// factors reproduce a known solution. Only where that fails is its rank
// found (two factorisations more).
bool System::NonSingular(Block& block) const {
  if (block.a.rows() == 1) {
    const double a11 = block.a.coeff(0, 0);
    return a11 != 0.0 && std::isfinite(a11);
  }
  const Vector ones = Vector::Ones(block.a.rows());
  return FactorisedSo(block, {}, [&] {
    Vector y = block.a * ones;
    block.lu.Solve(y.data());
    return y.allFinite() && (y - ones).cwiseAbs().maxCoeff() <= 1e-6;
  });
}

// Backtracking along the Newton direction until the merit falls enough
// (along it the merit changes at the rate -2 phi), the least fraction
// tried early (kProbeAfter).
bool System::LineSearch(const std::vector<Row>& rows, const Block& block, const Vector& dy, std::vector<double>& trial,
                        std::string& refusal) {
  // Whether the point at the fraction alpha lowers the merit enough; false
  // where the bounds hold it at the block's point.
  const auto lowers = [&](double alpha) {
    Projected(block, dy, alpha, trial);
    if (trial == block.x) return false;
    std::string why;
    const double enough = (1.0 - 2e-4 * alpha) * block.phi;
    const double phi = Merit(rows, block, trial, why, enough);
    if (!why.empty()) refusal = why;
    return phi <= enough;
  };
  // A block of one equation, whose trial points cost a residual each, tries
  // every fraction, as SolveOne does.
  const bool coupled = block.rows.size() > 1;
  int refused = 0;
  for (double alpha = 1.0; alpha >= kSmallestFraction; alpha *= 0.5) {
    if (lowers(alpha)) return true;
    if (trial == block.x) break;  // held at the bounds: nowhere to go along it
    if (coupled && ++refused == kProbeAfter && alpha > kLeastFraction && !lowers(kLeastFraction) && trial != block.x)
      return false;
  }
  return false;
}

// Variables at a bound that the descent direction -gradient would take
// outside it: they stay where they are in a damped step.
std::vector<bool> System::HeldAtBounds(const Block& block, const Vector& gradient) const {
  std::vector<bool> held(block.x.size(), false);
  for (std::size_t a = 0; a < held.size(); ++a) {
    const double g = gradient[static_cast<Eigen::Index>(a)];
    held[a] = (block.x[a] <= block.lower[a] && g > 0.0) || (block.x[a] >= block.upper[a] && g < 0.0);
  }
  return held;
}

// A Levenberg-Marquardt step: (A^T A + mu I) dy = -A^T b, with mu raised
// until the merit falls by a fair share of what the linear model predicts,
// and lowered after each success (Nielsen's rule). Variables held at their
// bounds take no part.
bool System::DampedStep(const std::vector<Row>& rows, Block& block, std::vector<double>& trial, std::string& refusal) {
  const Eigen::Index k = block.a.cols();
  Vector g = block.a.transpose() * block.b;
  const std::vector<bool> held = HeldAtBounds(block, g);
  // The Jacobian with the columns of the variables held zeroed; where none
  // is held, the block's own (and the gradient the one just taken).
  SparseMatrix zeroed;
  const bool anyHeld = std::find(held.begin(), held.end(), true) != held.end();
  if (anyHeld) {
    zeroed = block.a;
    for (Eigen::Index c = 0; c < k; ++c)
      if (held[static_cast<std::size_t>(c)])
        for (SparseMatrix::InnerIterator it(zeroed, c); it; ++it) it.valueRef() = 0.0;
    g = zeroed.transpose() * block.b;
  }
  const SparseMatrix& a = anyHeld ? zeroed : block.a;
  if (!(g.cwiseAbs().maxCoeff() > 0.0)) return false;  // a stationary point of the merit
  SparseMatrix normal = a.transpose() * a;
  normal.makeCompressed();
  // The normal equations' values on their pattern with the diagonal (the
  // sum with mu I is taken there in place for each damping tried). A column
  // of the Jacobian with an entry gives the diagonal an entry of its own,
  // so the normal equations have that pattern already but where a column
  // is empty: only then is the diagonal summed in as a matrix. Every value
  // is taken plus 0.0, as the sum with 0 I takes it (a zero of either sign
  // is then +0). The order of the factors depends on the pattern alone,
  // which stands while the Jacobian's does: it is found again only where
  // that changed.
  std::vector<int>& diagonal = block.normalDiagonal;
  diagonal.resize(static_cast<std::size_t>(k));
  auto findDiagonal = [&](const SparseMatrix& m) {
    const int* starts = m.outerIndexPtr();
    const int* inner = m.innerIndexPtr();
    bool complete = true;
    for (Eigen::Index c = 0; c < k; ++c) {
      const int* at = std::lower_bound(inner + starts[c], inner + starts[c + 1], static_cast<int>(c));
      complete = complete && at != inner + starts[c + 1] && *at == c;
      diagonal[static_cast<std::size_t>(c)] = static_cast<int>(at - inner);
    }
    return complete;
  };
  SparseMatrix withDiagonal;
  const bool summed = !findDiagonal(normal);
  if (summed) {
    SparseMatrix identity(k, k);
    identity.setIdentity();
    withDiagonal = normal + 0.0 * identity;
    withDiagonal.makeCompressed();
    findDiagonal(withDiagonal);
  }
  const SparseMatrix& pattern = summed ? withDiagonal : normal;
  const int* starts = pattern.outerIndexPtr();
  const int* inner = pattern.innerIndexPtr();
  const std::size_t entries = static_cast<std::size_t>(starts[k]);
  std::vector<double>& sums = block.normalSums;
  sums.resize(entries);
  const double* values = pattern.valuePtr();
  for (std::size_t e = 0; e < entries; ++e) sums[e] = values[e] + 0.0;
  if (block.mu < 0.0) {
    double largest = 0.0;
    for (Eigen::Index c = 0; c < k; ++c) largest = std::max(largest, normal.coeff(c, c));
    block.mu = 1e-3 * std::max(largest, DBL_MIN);
  }
  SymmetricFactors& ldlt = block.ldlt;
  ldlt.Analyse(static_cast<int>(k), starts, inner, sums.data());
  std::vector<double>& damped = block.normalValues;
  for (int attempt = 0; attempt < 60; ++attempt) {
    damped.assign(sums.begin(), sums.end());
    for (int d : diagonal) damped[static_cast<std::size_t>(d)] += block.mu;
    const bool factorised = ldlt.Factorise(starts, inner, damped.data());
    Vector dy;
    if (factorised) {
      dy = -g;
      ldlt.Solve(dy.data());
    }
    if (factorised && dy.allFinite()) {
      Projected(block, dy, 1.0, trial);
      if (trial == block.x) return false;  // the step vanished
      const double predicted = block.phi - 0.5 * (block.b + a * dy).squaredNorm();
      std::string why;
      // Above the merit it starts from, the step is refused.
      const double phi = Merit(rows, block, trial, why, predicted > 0.0 ? block.phi : -HUGE_VAL);
      if (!why.empty()) refusal = why;
      if (LowersEnough(block.phi, phi, predicted)) {
        const double rho = (block.phi - phi) / predicted;
        block.mu *= std::max(1.0 / 3.0, 1.0 - std::pow(2.0 * rho - 1.0, 3));
        block.nu = 2.0;
        return true;
      }
    }
    block.mu *= block.nu;
    block.nu *= 2.0;
    if (!std::isfinite(block.mu)) break;
  }
  return false;
}

// A step of Powell's dogleg in the scaled variables: the Newton step where
// it lies inside the trust region, else the point where the path from the
// minimum of the linear model along the steepest descent direction (the
// Cauchy point) to the Newton step leaves the region, or the steepest
// descent step to the region's edge where the Cauchy point lies beyond it.
// The point is kept inside the bounds (Inside), and the step taken is the
// one judged: accepted when it lowers the highest merit of the last points
// by a fair share of what the linear model predicts for it, the region
// growing after a step the model predicted well and shrinking after one it
// predicted badly; refused, the region shrinks below the step and the next
// dogleg point is tried, until the region is smaller than minRadius.
// Variables held at their bounds take no part in the descent direction.
bool System::TrustRegionStep(const std::vector<Row>& rows, Block& block, const Vector& newton,
                             std::vector<double>& trial, std::string& refusal) {
  const Eigen::Index k = block.a.cols();
  // The Cauchy point, made the first time the Newton step does not fit in
  // the region: where it fits at once (most steps of a block that
  // converges) neither the descent direction nor its image is needed.
  Vector cauchy;
  double cn = 0.0;
  bool haveCauchy = false;
  const auto makeCauchy = [&] {
    Vector g = block.a.transpose() * block.b;
    const std::vector<bool> held = HeldAtBounds(block, g);
    for (Eigen::Index c = 0; c < k; ++c)
      if (held[static_cast<std::size_t>(c)]) g[c] = 0.0;
    CauchyPoint(block.a, g, cauchy);
    cn = cauchy.norm();
    haveCauchy = true;
  };
  if (block.radius < 0.0) {
    // Large: the first step is Newton's unless it is refused.
    double size = 0.0;
    for (Eigen::Index a = 0; a < k; ++a) size += (block.x[a] / block.s[a]) * (block.x[a] / block.s[a]);
    block.radius = 100.0 * std::max(std::sqrt(size), 1.0);
  }
  const double fraction = std::max(kToBound, 1.0 - std::sqrt(2.0 * block.phi));
  const double highest = *std::max_element(block.merits.begin(), block.merits.end());
  const double nn = newton.norm();
  Vector& dy = block.tried;
  Vector& taken = block.taken;
  while (block.radius >= m_options.minRadius) {
    if (nn > block.radius && !haveCauchy) makeCauchy();
    DoglegPoint(newton, nn, cauchy, cn, block.radius, dy);
    Inside(block, dy, fraction, trial);
    if (trial == block.x) return false;  // nothing moves
    taken.resize(k);
    for (Eigen::Index a = 0; a < k; ++a) taken[a] = (trial[a] - block.x[a]) / block.s[a];
    const double length = taken.norm();
    block.image = block.a * taken;
    const double predicted = block.phi - 0.5 * (block.b + block.image).squaredNorm();
    std::string why;
    // Above the highest merit it is measured against, the step is refused.
    const double phi = Merit(rows, block, trial, why, predicted > 0.0 ? highest : -HUGE_VAL);
    if (!why.empty()) refusal = why;
    if (LowersEnough(highest, phi, predicted)) {
      block.radius = RadiusAfter(block.radius, (highest - phi) / predicted, length);
      return true;
    }
    block.radius = RadiusAfterRefusal(block.radius, length);
  }
  return false;
}

// Newton's homotopy from the point x0 the block's last attempt ended at: the
// residuals F(x) - (1 - t) F(x0) solved for t from 0 to 1, each stage from
// the point of the last one met by the trust region with the scales of its
// own start. The first stage goes the whole way (t = 1); a stage that fails
// is tried again from the last point met with half its move, and a stage
// met lets the next move twice as far. A stage short of the end is met by
// the row scales at a fraction of the part of the residuals it moved, and
// takes at most a share of the block's steps; the end is met by the
// solver's own test. The stages together take at most the steps allowed
// for the block, so a block that does not solve costs one attempt more.
// Not met, the block stands at x0 again with the attempt's report.
System::BlockEnd System::Homotopy(const std::vector<Row>& rows, Block& block, SolveResult& result,
                                  const std::function<bool()>& inForceChanged) {
  const std::size_t k = block.vars.size();
  const int limit = m_options.maxIterations;
  const SolveStatus failedStatus = result.status;
  const std::string failedMessage = result.message;
  std::vector<double> from, f0(k), shift(k);
  ValuesOf(block, from);
  // F(x0), and its largest residual against its row's scale.
  double w0 = 0.0;
  SparseRow g;
  for (std::size_t a = 0; a < k; ++a) {
    const Row& row = rows[block.rows[a]];
    if (!ResidualFirst(row, f0[a], g) || !DerivativesAfter(row, f0[a], g)) return BlockEnd::Failed;
    w0 = std::max(w0, std::fabs(f0[a]) / RowScale(g));
  }
  std::vector<double> at = from;
  double t = 0.0, move = 1.0;
  int taken = 0;
  bool reached = false;
  BlockEnd end = BlockEnd::Failed;
  block.homotopy = true;
  while (taken < limit && move >= kSmallestMove) {
    const double to = std::min(1.0, t + move);
    const bool last = to >= 1.0;
    for (std::size_t a = 0; a < k; ++a) shift[a] = (1.0 - to) * f0[a];
    block.shift = last ? nullptr : shift.data();
    block.stageTolerance = std::max(m_options.tolerance, kStageFraction * (to - t) * w0);
    m_options.maxIterations = std::min(last ? limit : std::max(1, limit / kStageShare), limit - taken);
    StartAt(block, at);
    const int before = m_coupledSteps;
    end = Attempt(rows, block, result, true, true, inForceChanged);
    taken += m_coupledSteps - before;
    if (end == BlockEnd::Switched || result.status == SolveStatus::Singular) break;
    if (end == BlockEnd::Met) {
      if (last) {
        reached = true;
        break;
      }
      ValuesOf(block, at);
      t = to;
      move *= 2.0;
    } else {
      move = 0.5 * (to - t);
    }
  }
  block.shift = nullptr;
  block.homotopy = false;
  m_options.maxIterations = limit;
  if (reached || end == BlockEnd::Switched || (end == BlockEnd::Failed && result.status == SolveStatus::Singular))
    return end;
  StartAt(block, from);
  result.status = failedStatus;
  result.message = failedMessage + "; a homotopy from that point reached t = " + Number(t) + " of 1 in " +
                   Counted(taken, "step", "steps");
  return BlockEnd::Failed;
}

}  // namespace kvt::solver

#include "kvt_steps.h"
#include "kvt_stopping.h"
#include "kvt_system.h"

namespace kvt::solver {

// A Newton step this short (in the scaled variables) at a point whose
// residuals are met changes its values by no more than their rounding.
constexpr double kNegligible = 1e-12;

System::BlockEnd System::SolveBlock(const std::vector<Row>& rows, Block& block, SolveResult& result) {
  const std::size_t k = block.rows.size();
  // The block's objects are written when it ends, however it ends.
  struct WritesWait {
    const System& system;
    const Block& block;
    ~WritesWait() {
      system.m_deferFor = nullptr;
      system.WriteBack(block);
    }
  } writesWait{*this, block};
  block.lower.resize(k);
  block.upper.resize(k);
  block.floor.resize(k);
  for (std::size_t a = 0; a < k; ++a) {
    const int j = block.vars[a];
    m_local[j] = static_cast<int>(a);
    const Unknown& u = m_unknowns[j];
    block.lower[a] = u.lower;
    block.upper[a] = u.upper;
    block.floor[a] = m_floor[static_cast<std::size_t>(j)];
  }
  // A block of one equation writes its one object, in the cache after its
  // first write, as it goes.
  if (k > 1) DeferWrites(rows, block);
  block.groupTerms.clear();
  if (k >= kGroupedRows) block.evaluated.Cover(k);
  block.x.assign(k, 0.0);
  block.s.assign(k, 1.0);
  block.f.assign(k, 0.0);
  block.r.assign(k, 1.0);
  block.size.assign(k, 1.0);
  block.unmet.assign(k, 0.0);
  // Each row's partials are written afresh before they are read; a row's
  // list keeps its storage from the block before.
  block.grads.resize(k);
  block.b.resize(static_cast<Eigen::Index>(k));
  bool ok = false;
  bool singularOnTheWay = false;  // a Newton step could not be had at some point
  bool switched = false;          // a condition of an IF changed with a step
  std::vector<double>& lastStep = block.lastStep;
  std::vector<double>& lowest = block.lowest;            // the least largest scaled residual up to each step
  std::vector<double>& lowestMerit = block.lowestMerit;  // the least merit, each at the scales of its point
  lastStep.assign(k, 0.0);
  lowest.clear();
  lowestMerit.clear();
  // A large block's merit at a trial point takes the trees' partials as it
  // evaluates them, while each tape is at hand, where the point is likely
  // to be taken: the step before was taken at its first trial point (as a
  // converging block's are), so that the next linearisation, there, has
  // only the procedures' derivatives left to take. A step refused at its
  // first point stops it until a step is taken at its first point again.
  const bool large = k >= kGroupedRows;
  block.firstTrialTaken = true;
  block.partialsAhead = false;
  int unmetRun = 0;  // steps running met by the row scales at the unit floor, not by the size of the terms
  // The steps of the line search carried by a damped step, a bit each,
  // the last step in the lowest bit.
  unsigned dampedBits = 0;
  // The largest residual judged against its terms at the last point a step
  // met by the row scales alone was taken from, and whether such steps
  // have stopped halving it.
  double polishedTo = 0.0;
  bool polishSpent = false;
  bool stuck = false;  // the last step was a damped one that moved nothing (kStuckStep, MovedShare)
  for (int step = 0;; ++step) {
    if (!Linearise(rows, block, result, step == 0 && k > 1)) break;
    if (block.metAtStart) {
      ok = true;
      break;
    }
    double worst = 0.0;
    std::size_t worstRow = 0;
    // Measured by the row scales of the point itself, as the tolerance is
    // (the step's merit keeps those of the block's start).
    for (std::size_t a = 0; a < k; ++a) {
      const double scaled = std::fabs(block.f[a]) / block.size[a];
      if (scaled > worst) worst = scaled, worstRow = a;
    }
    // A stage of a homotopy short of its end is met by the row scales alone:
    // it is a point on the way, not the solution.
    if (block.shift && worst <= block.stageTolerance) {
      ok = true;
      break;
    }
    // Met by the row scales: each residual is judged again against the
    // size of its terms (Unmet), which no scale can make larger.
    // So is whether each row pins the block's unknowns there (Pins).
    const bool metByScales = worst <= m_options.tolerance;
    if (metByScales) {
      std::vector<double>& judged = block.judgedAt;
      judged.resize(k);
      for (std::size_t a = 0; a < k; ++a) {
        const double unmet = block.unmet[a] =
            Unmet(rows[block.rows[a]], block.f[a], block.grads[a], block.size[a], &judged[a]);
        if (unmet > worst) worst = unmet, worstRow = a;
      }
      PointPins(rows, block, &judged);
    }
    // A value that a step far larger than itself produced carries that
    // step's rounding: one more Newton step, kept unless it makes the
    // residuals worse, sets it to its own precision. A point a coupled
    // block reached by a step whose square (in the scaled variables, the
    // order of the error Newton's method leaves after it) is not below the
    // tolerance has its residuals met but maybe not its values to as many
    // digits: the Newton step there is taken too unless it is negligible
    // (as after an exact step on linear equations). That holds for a step
    // of the line search as for one of the trust region: otherwise where a
    // block's last step lands inside the tolerance, by as little as the
    // order its columns come in moves it, decides how many digits its
    // values keep.
    bool rounded = false;
    double length = 0.0;
    for (std::size_t a = 0; a < k; ++a) {
      rounded = rounded || CarriesRounding(lastStep[a], block.x[a], m_options.tolerance);
      length += (lastStep[a] / block.s[a]) * (lastStep[a] / block.s[a]);
    }
    const bool longStep = k > 1 && length > m_options.tolerance;
    if (worst <= m_options.tolerance && (rounded || longStep) && step < m_options.maxIterations) {
      Vector& dy = block.dy;
      std::vector<double>& trial = block.trial;
      std::string why;
      block.partialsAhead = large && block.firstTrialTaken;
      if (NewtonStep(block, dy) && (rounded || dy.norm() > kNegligible) &&
          (Projected(block, dy, 1.0, trial), trial != block.x) &&
          Merit(rows, block, trial, why, block.phi) <= block.phi) {
        for (std::size_t a = 0; a < k; ++a) lastStep[a] = trial[a] - block.x[a];
        ++m_steps;
        if (k > 1) ++m_coupledSteps;
        continue;
      }
      block.partialsAhead = false;
      SetValues(block.vars, block.x);
    }
    // Met by the row scales but not against the size of some row's terms
    // (a trace phase's presence condition short of its root, whose row
    // scale is its factor's term at the unit floor while its root is
    // 1e-15): the merit, at the rounding of the row scales there, cannot
    // tell a step that meets that row from one that does not. A full
    // Newton step is taken while it keeps the merit within the tolerance
    // and the largest residual judged against its terms halves with each.
    if (metByScales && worst > m_options.tolerance && !polishSpent && step < m_options.maxIterations) {
      Vector& dy = block.dy;
      std::vector<double>& trial = block.trial;
      std::string why;
      const double bound = std::max(block.phi, 0.5 * m_options.tolerance * m_options.tolerance);
      if ((polishedTo == 0.0 || worst <= 0.5 * polishedTo) && NewtonStep(block, dy) &&
          (Projected(block, dy, 1.0, trial), trial != block.x) && Merit(rows, block, trial, why, bound) <= bound) {
        polishedTo = worst;
        for (std::size_t a = 0; a < k; ++a) lastStep[a] = trial[a] - block.x[a];
        ++m_steps;
        if (k > 1) ++m_coupledSteps;
        continue;
      }
      polishSpent = true;
      SetValues(block.vars, block.x);
    }
    if (worst <= m_options.tolerance) {
      // Met, but after steps that a singular Jacobian forced, or with rows
      // or unknowns the point does not pin: the solution is not one of its
      // own when the Jacobian there is singular too.
      const bool unpinned = !block.unpinnedRows.empty() || !block.unpinnedColumns.empty();
      ok = !((singularOnTheWay || unpinned) && SingularAtSolution(rows, block, result));
      break;
    }
    // Named only in a message: most blocks never fail, and a solve takes
    // steps on tens of thousands of them.
    auto largest = [&] { return Largest(worst, rows[block.rows[worstRow]]); };
    lowest.push_back(lowest.empty() ? worst : std::min(worst, lowest.back()));
    lowestMerit.push_back(lowestMerit.empty() ? block.phi : std::min(block.phi, lowestMerit.back()));
    const std::size_t n = lowest.size() - 1, window = kStallSteps;
    // Counted by the row scales at the unit floor, which no SCALE moves:
    // how soon the row scales meet a block is its unknowns' SCALEs' (one of
    // 1e9 makes every row's scale large, and meets it from a far start),
    // and a rule that ends its attempt reads none. Counted only within the
    // square root of the tolerance of the size of the terms, from where a
    // Newton step meets them but for their rounding: farther, the steps
    // are on their way (a trace phase's presence condition, far from its
    // root, is met by the scale of its term in the phase fraction, of size
    // 1 at the floor, and 1 from met against its own size).
    bool metAtUnitScales = metByScales && worst <= std::sqrt(m_options.tolerance);
    for (std::size_t a = 0; a < k && metAtUnitScales; ++a)
      metAtUnitScales = std::fabs(block.f[a]) <= m_options.tolerance * UnitRowScale(block.grads[a]);
    unmetRun = metAtUnitScales ? unmetRun + 1 : 0;
    // The rule by which a coupled block's attempt has stalled, if one holds.
    std::string stall;
    if (k > 1) {
      if (FirstStepsStalled(lowest, lowestMerit, block.fixedScales, !block.homotopy))
        stall = "its first " + std::to_string(kFirstSteps) + " steps did not lower its largest scaled residual to " +
                Number(kFirstFraction) + " of its start, the rate that halves it in " + std::to_string(kStallSteps) +
                " (" + Number(lowest[0]) + " at the start, lowest " + Number(lowest[n]) + " after; " + largest() + ")";
      else if (WindowStalled(lowest, lowestMerit, block.fixedScales))
        stall = std::to_string(kStallSteps) + " steps did not halve its largest scaled residual (lowest " +
                Number(lowest[n - window]) + " before them, " + Number(lowest[n]) + " after; " + largest() + ")";
      else if (UnmetTooLong(unmetRun))
        stall = std::to_string(kUnmetSteps) +
                " steps met every residual against its row's scale, but not against the size of its terms (" +
                largest() + ")";
      else if (stuck)
        stall =
            "a damped step moved no unknown by more than " + Number(kStuckStep) + " of its size (" + largest() + ")";
      else if (DampedTooOften(dampedBits))
        stall = "in " + std::to_string(kDampedSteps) + " of its last " + std::to_string(2 * kDampedSteps) +
                " steps no Newton step nor any fraction of one lowered the residuals (" + largest() + ")";
    }
    if (!stall.empty()) {
      result.status = SolveStatus::NotConverged;
      result.message = "no progress on a block of " + std::to_string(k) + " equations: " + stall;
      break;
    }
    if (k > 1 && TrialsSpent(block.trials, m_options.maxIterations)) {
      result.status = SolveStatus::NotConverged;
      result.message = "no convergence on a block of " + std::to_string(k) +
                       " equations: " + Counted(block.trials, "trial point", "trial points") + " in " +
                       Counted(step, "step", "steps") + " (at most " + std::to_string(kTrialsPerStep) +
                       " for each step allowed; " + largest() + ")";
      break;
    }
    if (StepsSpent(step, m_options.maxIterations)) {
      StepLimitReached(block, result, largest());
      break;
    }
    Vector& dy = block.dy;
    std::vector<double>& trial = block.trial;
    std::string refusal;
    const bool newton = NewtonStep(block, dy);
    singularOnTheWay = singularOnTheWay || !newton;
    const int trialsBefore = block.trials;
    block.partialsAhead = large && block.firstTrialTaken;
    bool accepted = newton && (block.trust ? TrustRegionStep(rows, block, dy, trial, refusal)
                                           : LineSearch(rows, block, dy, trial, refusal));
    const bool damped = !accepted;  // a damped step is tried in its place
    dampedBits = RecordDamped(dampedBits, !block.trust && damped);
    if (damped) accepted = DampedStep(rows, block, trial, refusal);
    block.partialsAhead = false;
    block.firstTrialTaken = accepted && block.trials == trialsBefore + 1;
    if (!accepted) {
      SetValues(block.vars, block.x);
      NoStep(rows, block, result, largest(), refusal, newton);
      break;
    }
    // The step's last merit was taken at the trial point and left the
    // block's values there; a procedure that writes its inputs back during
    // its calls may have moved them since.
    if (KX_ProcedureType::PostsetInputs()) SetValues(block.vars, trial);
    double moved = 0.0;  // the step's largest move, against each unknown's own size
    for (std::size_t a = 0; a < k; ++a) {
      lastStep[a] = trial[a] - block.x[a];
      moved = std::max(moved, MovedShare(block.x[a], trial[a]));
    }
    stuck = CameToRest(damped, moved);
    ++m_steps;
    if (k > 1) ++m_coupledSteps;
    // The IFs whose conditions the step moved: where one changed, the
    // block ends for a new pass over the equations then in force.
    if (ConditionsMoved(block.vars)) {
      switched = true;
      break;
    }
  }
  for (int j : block.vars) m_local[j] = -1;
  return switched ? BlockEnd::Switched : ok ? BlockEnd::Met : BlockEnd::Failed;
}

void System::SetOnePoint(Block& block, const OnePoint& p) const {
  block.x[0] = p.x;
  block.s[0] = p.s;
  block.f[0] = p.f;
  block.r[0] = p.r;
  block.size[0] = p.size;
  block.b[0] = p.b;
  block.phi = p.phi;
  SparseMatrix& m = block.a;
  m.resize(1, 1);
  m.resizeNonZeros(p.entry ? 1 : 0);
  m.outerIndexPtr()[0] = 0;
  m.outerIndexPtr()[1] = p.entry ? 1 : 0;
  if (p.entry) {
    m.innerIndexPtr()[0] = 0;
    m.valuePtr()[0] = p.a11;
  }
}

// SolveBlock's steps on a block of one row in one unknown, the arithmetic
// in the same order, on numbers where SolveBlock keeps vectors of the
// block's size: the Jacobian is the row's one partial in its unknown, the
// Newton step a division, the merit the row's one scaled residual, the
// variable written as it moves. Most of a column's blocks are of one
// equation, and each takes a step or two: the vectors resized, the sparse
// matrix laid out and the loops over one row cost more than the arithmetic.
// As in SolveBlock, the row keeps the scale of the block's first point for
// the block's solve; where a step moved an IF's condition without changing
// the equations in force, the solve goes on from there with the scale 1
// (SolveBlock, called again, sets its scales to 1 and, the block being
// scaled already, keeps them).
System::BlockEnd System::SolveOne(const std::vector<Row>& rows, Block& block, SolveResult& result,
                                  const std::function<bool()>& inForceChanged) {
  block.StartAttempt(false, true);
  block.partialsAhead = false;
  block.metUnpinned = false;
  block.groupTerms.clear();
  // The state the functions of any block read, one entry each (most
  // blocks follow one of one equation, whose vectors stand at that size).
  for (std::vector<double>* v : {&block.x, &block.s, &block.f, &block.r, &block.size, &block.unmet, &block.lower,
                                 &block.upper, &block.floor, &block.trial})
    if (v->size() != 1) v->resize(1);
  if (block.grads.size() != 1) block.grads.resize(1);
  if (block.b.size() != 1) block.b.resize(1);
  const Row& row = rows[static_cast<std::size_t>(block.rows[0])];
  const int j = block.vars[0];
  const Unknown& u = m_unknowns[static_cast<std::size_t>(j)];
  const double lower = block.lower[0] = u.lower, upper = block.upper[0] = u.upper,
               floor = block.floor[0] = m_floor[static_cast<std::size_t>(j)];
  // The floors of the scales of the row's unknowns, which its row scale
  // reads after the row's first evaluation, lie spread over the unknowns':
  // asked for together here, they come in while the row is evaluated (its
  // tape laid out, most often).
  for (int k : row.unknowns) __builtin_prefetch(&m_floor[static_cast<std::size_t>(k)]);
  SparseRow& g = block.grads[0];
  std::vector<double>& trial = block.trial;
  OnePoint p{};
  // The point of the last merit whose residual was had, and that residual
  // (Block::meritAt and meritF, which the damped step's merits write).
  bool meritKept = false;
  double meritAt = 0.0, meritF = 0.0;
  // The merit at t (Merit of one row): refused, with its sum, once that
  // passes `bound`.
  auto merit = [&](double t, std::string& refusal, double bound) {
    SetUnknown(j, t);
    const std::size_t reported = Diagnostics().size();
    ++block.trials;
    meritKept = false;
    const double limit = bound * (1.0 + 4.0 * 2.0 * DBL_EPSILON);
    double& f = meritF;
    if (!Residual(row, f)) {
      refusal = "the residual of " + RowName(row) + " cannot be evaluated along it";
      DropDiagnosticsAfter(reported);
      return HUGE_VAL;
    }
    const double phi = 0.5 * (f / p.r) * (f / p.r);
    if (phi > limit) return phi;
    meritKept = true;
    meritAt = t;
    return phi;
  };
  // The point x + alpha dy s, held inside the bounds (Projected).
  auto projected = [&](double dy, double alpha) { return std::min(std::max(p.x + alpha * dy * p.s, lower), upper); };
  BlockEnd end;
  double unmet = 0.0;
  for (;;) {
    // One solve from the variable's value (SolveBlock): r stays 1 where the
    // scale was taken before.
    p.r = 1.0;
    unmet = 0.0;
    double lastStep = 0.0;
    bool ok = false;
    bool singularOnTheWay = false;
    bool switched = false;
    for (int step = 0;; ++step) {
      // Linearise.
      p.x = m_value[static_cast<std::size_t>(j)];
      const bool atMerit = meritKept && p.x == meritAt;
      p.s = std::max(std::fabs(p.x), floor);
      meritKept = false;
      // Met exactly at a point a step reached (as most rows linear in their
      // unknown are after one Newton step): the residual is zero against any
      // scale and any size of its terms, the Newton step from there is zero
      // and moves nothing, and no singular step came before it, so the
      // partials change nothing but whether they can be had. Where each is
      // finite (no mending, which could fail, is called for) and the row
      // pins its unknown there (ZeroPins, the test of any point met), the
      // row is met without the rest of the linearisation.
      if (atMerit && block.scaled && !singularOnTheWay && !row.procedure && meritF == 0.0 &&
          0.0 <= m_options.tolerance && PartialsFinite(row) && ZeroPins(row, j)) {
        p.f = meritF;
        unmet = 0.0;
        if (CarriesRounding(lastStep, p.x, m_options.tolerance) && step < m_options.maxIterations) SetUnknown(j, p.x);
        ok = true;
        break;
      }
      if (atMerit) {
        p.f = meritF;
        if (!row.procedure) TapePartials(row, g);
      } else if (!ResidualFirst(row, p.f, g)) {
        result.status = SolveStatus::EvaluationFailed;
        result.message = "the residual of " + RowName(row) + " cannot be evaluated " + Where();
        break;
      }
      if (!DerivativesAfter(row, p.f, g)) {
        result.status = SolveStatus::EvaluationFailed;
        result.message = "the derivatives of " + RowName(row) + " cannot be evaluated " + Where();
        break;
      }
      p.size = RowScale(g);
      if (!block.scaled) p.r = p.size;
      p.b = p.f / p.r;
      p.phi = 0.5 * p.b * p.b;
      p.entry = false;
      p.a11 = 0.0;
      double partial = 0.0;
      for (const auto& e : g)
        if (e.first == j) {
          partial = e.second;
          p.a11 = e.second * p.s / p.r;
          p.entry = true;
          break;
        }
      block.scaled = true;

      double worst = 0.0;
      const double scaled = std::fabs(p.f) / p.size;
      if (scaled > worst) worst = scaled;
      // Met by the row's scale: judged again against the size of its terms,
      // and whether its term in its unknown pins that (Pins).
      bool pinned = true;
      if (worst <= m_options.tolerance) {
        double judged = 0.0;
        unmet = Unmet(row, p.f, g, p.size, &judged);
        if (unmet > worst) worst = unmet;
        pinned = RowPins(row, p.f, g, p.size, judged, PinTerm(partial, p.x));
      }
      // A value that a step far larger than itself produced: one more
      // Newton step, kept unless it makes the residual worse.
      const bool rounded = CarriesRounding(lastStep, p.x, m_options.tolerance);
      const double dy = p.a11 != 0.0 ? -p.b / p.a11 : 0.0;
      const bool newton = p.a11 != 0.0 && std::isfinite(dy);
      if (worst <= m_options.tolerance && rounded && step < m_options.maxIterations) {
        std::string why;
        double t = 0.0;
        if (newton && (t = projected(dy, 1.0), t != p.x) && merit(t, why, p.phi) <= p.phi) {
          lastStep = t - p.x;
          ++m_steps;
          continue;
        }
        SetUnknown(j, p.x);
      }
      if (worst <= m_options.tolerance) {
        ok = true;
        // Met after a step that a zero partial forced: singular at the
        // solution too where the partial there is zero (NonSingular, on
        // numbers), as SolveBlock finds it. Met where the row's term in its
        // unknown does not pin it: singular there (its entry taken as 0).
        // The start (Propagate) reads no report of it: the root it found is
        // a value to start from, which the solve judges as any other, and
        // no report is made.
        if (!pinned && m_propagating) {
          block.metUnpinned = true;
        } else if (!pinned) {
          p.a11 = 0.0;
          SetOnePoint(block, p);
          block.unpinnedRows.assign(1, 0);
          block.unpinnedColumns.assign(1, 0);
          ok = !SingularAtSolution(rows, block, result);
        } else if (singularOnTheWay && !(p.a11 != 0.0 && std::isfinite(p.a11))) {
          SetOnePoint(block, p);
          block.unpinnedRows.clear();
          block.unpinnedColumns.clear();
          ok = !SingularAtSolution(rows, block, result);
        }
        break;
      }
      auto largest = [&] { return Largest(worst, row); };
      if (StepsSpent(step, m_options.maxIterations)) {
        StepLimitReached(block, result, largest());
        break;
      }
      std::string refusal;
      singularOnTheWay = singularOnTheWay || !newton;
      bool accepted = false;
      double t = 0.0;
      if (newton) {
        // The line search along the Newton step (LineSearch).
        for (double alpha = 1.0; alpha >= kSmallestFraction; alpha *= 0.5) {
          t = projected(dy, alpha);
          if (t == p.x) break;  // held at the bounds: nowhere to go along it
          std::string why;
          const double enough = (1.0 - 2e-4 * alpha) * p.phi;
          const double phi = merit(t, why, enough);
          if (!why.empty()) refusal = why;
          if (phi <= enough) {
            accepted = true;
            break;
          }
        }
      }
      if (!accepted) {
        SetOnePoint(block, p);
        block.meritAt.assign(meritKept ? 1 : 0, meritAt);
        block.meritF.assign(1, meritF);
        accepted = DampedStep(rows, block, trial, refusal);
        t = trial[0];
        meritKept = block.meritAt.size() == 1;
        if (meritKept) meritAt = block.meritAt[0], meritF = block.meritF[0];
      }
      if (!accepted) {
        SetUnknown(j, p.x);
        NoStep(rows, block, result, largest(), refusal, newton);  // block.x[0] is p.x (SetOnePoint)
        break;
      }
      if (KX_ProcedureType::PostsetInputs()) SetUnknown(j, t);
      lastStep = t - p.x;
      ++m_steps;
      if (ConditionsMoved(block.vars)) {
        switched = true;
        break;
      }
    }
    end = switched ? BlockEnd::Switched : ok ? BlockEnd::Met : BlockEnd::Failed;
    if (end != BlockEnd::Switched || inForceChanged()) break;
    for (Watched& w : m_watched) w.value = ConditionValue(*w.tree);
  }
  block.f[0] = p.f;
  block.unmet[0] = unmet;
  return end;
}

System::BlockEnd System::Attempt(const std::vector<Row>& rows, Block& block, SolveResult& result, bool trust,
                                 bool fixedScales, const std::function<bool()>& inForceChanged) {
  block.StartAttempt(trust, fixedScales);
  BlockEnd end;
  while ((end = SolveBlock(rows, block, result)) == BlockEnd::Switched && !inForceChanged())
    for (Watched& w : m_watched) w.value = ConditionValue(*w.tree);
  return end;
}

void System::StartAt(const Block& block, const std::vector<double>& values) {
  SetValues(block.vars, values);
  for (Watched& w : m_watched) w.value = ConditionValue(*w.tree);
}

void System::ValuesOf(const Block& block, std::vector<double>& values) const {
  values.resize(block.vars.size());
  for (std::size_t a = 0; a < values.size(); ++a) values[a] = m_value[static_cast<std::size_t>(block.vars[a])];
}

}  // namespace kvt::solver

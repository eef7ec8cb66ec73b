#include "kvt_solver.h"

#include "kvt_stopping.h"
#include "kvt_structure.h"
#include "kvt_system.h"

namespace kvt {

const char* SolveStatusName(SolveStatus status) {
  switch (status) {
    case SolveStatus::Converged:
      return "converged";
    case SolveStatus::NotSquare:
      return "not square";
    case SolveStatus::Singular:
      return "singular";
    case SolveStatus::NotConverged:
      return "not converged";
    case SolveStatus::EvaluationFailed:
      return "evaluation failed";
    case SolveStatus::OutOfMemory:
      return "out of memory";
  }
  return "?";
}

namespace solver {

// How many blocks ahead of its turn a block of one equation's first lines
// are asked for (AskBlocksAhead).
constexpr std::size_t kBlocksAhead = 12;
// Asks for a tree's first lines (a stage's equation takes a few): the rest
// follow as its reader walks them in order.
[[gnu::always_inline]] inline void AskForTreeStart(const Tree& tree) {
  AskForBytes(tree.data(), std::min<std::size_t>(tree.size() * sizeof(TreeNode), 4 * kLine));
}
// The equations of some rows, in their order.
std::vector<const SentEquation*> EquationsOf(const std::vector<Row>& rows) {
  std::vector<const SentEquation*> equations;
  equations.reserve(rows.size());
  for (const Row& row : rows) equations.push_back(row.eq);
  return equations;
}

inline void System::AskBlocksAhead(const std::vector<Row>& rows, const ComponentList& components,
                                   const std::vector<int>& colOf, std::size_t c) const {
  // A large problem's blocks of one equation follow one another by the
  // thousand (43,133 at 1000 trays), each a few hundred nanoseconds of work
  // on lines spread over the heap and out of the cache at its turn: its row,
  // its equation and that equation's tree (laid out as its tape), its place
  // among the leaves' lists and the tapes, its unknown's record and its
  // variable's object, which it writes. Each chain of those is asked for in
  // three steps, a step ahead of the next, reading only what the step
  // before it asked for: the row kBlocksAhead blocks ahead of its turn, its
  // equation and its unknown's record at two thirds of that, the tree's
  // first lines, the lists and the object at one third. A coupled block
  // among them is passed over (it reads its rows in its own walks).
  // Most of these blocks the start met already, and are met again on what
  // the start recorded of them (StillMetFromStart): that record and the
  // tape's are asked for with the equation, and the values its leaves read
  // now and read at the start a step after the lists of its leaves.
  constexpr std::size_t kStep = kBlocksAhead / 3;
  const std::size_t count = components.size();
  auto single = [&](std::size_t b) { return b < count && components.Size(b) == 1; };
  auto rowOf = [&](std::size_t b) { return static_cast<std::size_t>(*components.Begin(b)); };
  if (single(c + kBlocksAhead)) {
    const std::size_t i = rowOf(c + kBlocksAhead);
    __builtin_prefetch(&rows[i]);
    __builtin_prefetch(&colOf[i]);
  }
  if (single(c + 2 * kStep)) {
    const std::size_t i = rowOf(c + 2 * kStep);
    const Row& row = rows[i];
    __builtin_prefetch(row.eq);
    __builtin_prefetch(reinterpret_cast<const char*>(row.eq) + sizeof(SentEquation) - 1);
    __builtin_prefetch(row.unknowns.begin());
    __builtin_prefetch(&m_unknowns[static_cast<std::size_t>(colOf[i])]);
    if (row.key < m_tapeOf.size()) __builtin_prefetch(&m_tapeOf[row.key]);
    if (row.key + 1 < m_leafStart.size()) __builtin_prefetch(&m_leafStart[row.key]);
    if (row.key < m_startMet.size()) __builtin_prefetch(&m_startMet[row.key]);
  }
  if (single(c + kStep)) {
    const std::size_t i = rowOf(c + kStep);
    const Row& row = rows[i];
    __builtin_prefetch(m_unknowns[static_cast<std::size_t>(colOf[i])].var);
    if (row.procedure) return;
    AskForTreeStart(row.eq->tree);
    if (row.key + 1 < m_leafStart.size()) __builtin_prefetch(m_leafUses.data() + m_leafStart[row.key]);
    if (row.key < m_tapeOf.size() && m_tapeOf[row.key] >= 0) m_tapes.AskForRecord(m_tapeOf[row.key]);
  }
  if (!m_startMet.empty() && single(c + kStep / 2)) {
    const Row& row = rows[rowOf(c + kStep / 2)];
    if (row.procedure || row.key + 1 >= m_leafStart.size()) return;
    for (std::size_t k = m_leafStart[row.key]; k < m_leafStart[row.key + 1]; ++k) {
      const int place = m_leafUses[k];
      if (place < 0 || static_cast<std::size_t>(place) >= m_startValues.size()) continue;
      __builtin_prefetch(&m_value[static_cast<std::size_t>(place)]);
      __builtin_prefetch(&m_startValues[static_cast<std::size_t>(place)]);
    }
  }
}

SolveResult System::Run(After after) {
  SolveResult result;
  std::vector<const SentEquation*> before;  // the equations in force the last pass solved
  // Where no model sends conditions, the equations in force are those of
  // every model, the same in every pass: they are the rows the collection
  // made (their idle joins dropped), which no pass makes again.
  const bool chosen = !m_conditionedAt.empty();
  std::vector<Row> chosenRows;
  const std::vector<Row>& rows = chosen ? chosenRows : m_fixedRows;
  std::vector<const SentEquation*> now;
  for (int pass = 0;; ++pass) {
    if (chosen) chosenRows = ActiveRows();
    if (pass == 0 || chosen) now = EquationsOf(rows);
    // The branches solved are the ones in force: every block is met, and
    // where nothing has moved since, each row's residual is the one at the
    // point its block was met.
    const bool settled = pass > 0 && now == before;
    const bool fromMet = settled && MetAsSolved(rows);
    // The given leaves' values, read for the pass's evaluations (none where
    // the residuals are taken from the blocks met).
    if (!fromMet) ReadGivenValues();
    result.equations = static_cast<int>(rows.size());
    if (settled) {
      if (fromMet)
        MeasureMet(rows, result);
      else
        Measure(rows, result);
      if (result.scaledResidualNorm > m_options.tolerance) {
        // Every block was met, yet a residual is not: the report says so
        // rather than that the system is solved.
        result.status = SolveStatus::NotConverged;
        result.message = "every block met, but the equations in force are not at the point reached (scaled residual " +
                         Number(result.scaledResidualNorm) + ")";
        break;
      }
      result.status = SolveStatus::Converged;
      result.message = rows.empty() ? std::string("nothing to solve: no equations in force")
                                    : "converged in " + Counted(m_steps, "iteration", "iterations") +
                                          (pass > 1 ? " and " + std::to_string(pass) + " passes" : "") +
                                          " (scaled residual " + Number(result.scaledResidualNorm) + ")";
      break;
    }
    if (pass >= m_options.maxPasses) {
      Measure(rows, result);
      result.status = SolveStatus::NotConverged;
      result.message = "no convergence in " + std::to_string(pass) +
                       " passes: the equations in force changed in each (IFs that switch back and forth)";
      break;
    }
    before = now;
    result.passes = pass + 1;
    if (!ClaimStorage(rows, result)) break;

    // The free variables the equations in force use; the rest stay as they are.
    std::fill(m_unused.begin(), m_unused.end(), 1);
    for (const Row& row : rows)
      for (int j : row.unknowns) m_unused[static_cast<std::size_t>(j)] = 0;
    m_unusedMarked = true;
    std::vector<int> used;
    used.reserve(m_unknowns.size());
    for (std::size_t j = 0; j < m_unknowns.size(); ++j)
      if (!m_unused[j]) used.push_back(static_cast<int>(j));
    result.freeVariables = static_cast<int>(used.size());

    bool bounded = true;
    for (int j : used) {
      const Unknown& u = m_unknowns[j];
      if (u.lower > u.upper) {
        result.status = SolveStatus::NotConverged;
        result.message = "bounds of " + u.var->FullName() + " contradict each other: LOWER " + Number(u.lower) +
                         " above UPPER " + Number(u.upper);
        bounded = false;
        break;
      }
    }
    if (!bounded) break;
    std::vector<int> rowOf;
    if (!Match(rows, used, rowOf, result)) {
      Measure(rows, result);
      break;
    }
    // The start, inside the bounds: the unknowns' values read again from
    // their objects, and those the equations in force use held inside their
    // bounds, in one pass over the objects; an object is written only where
    // that moved its value.
    StartInsideBounds();
    std::vector<int> colOf(rows.size(), -1);
    for (int j : used) colOf[static_cast<std::size_t>(rowOf[j])] = j;
    ComponentList components = StrongComponents(rows, rowOf, m_uses.size());
    AfterChoosers(rows, rowOf, components);
    // The blocks read each row's unknown (colOf) alone of the matching: the
    // unknowns' rows and the list of the unknowns used are given back
    // before the blocks take their storage.
    std::vector<int>().swap(rowOf);
    std::vector<int>().swap(used);
    result.blocks = static_cast<int>(components.size());
    result.largestBlock = 0;
    for (std::size_t c = 0; c < components.size(); ++c)
      result.largestBlock = std::max(result.largestBlock, static_cast<int>(components.Size(c)));
    // As each block moves, the conditions of the IFs its variables touch are
    // evaluated again, and when a block cannot be solved, all of them: where
    // the values reached choose other equations, a new pass starts from them
    // (a block may have no root in the branch the start chose). A condition
    // that changed without changing the equations in force is watched from
    // its new value on.
    WatchConditions();
    auto inForceChanged = [&] { return EquationsOf(ActiveRows()) != now; };
    bool solved = true, changed = false;
    m_passRows = rows.size();
    m_metRows = 0;
    m_metResidual.resize(rows.size());
    m_metScaled.resize(rows.size());
    Block block;  // one block's storage after another's
    std::vector<double> start;
    for (std::size_t c = 0; c < components.size(); ++c) {
      AskBlocksAhead(rows, components, colOf, c);
      block.Renew();
      block.rows.assign(components.Begin(c), components.End(c));
      block.vars.clear();
      for (int i : block.rows) block.vars.push_back(colOf[static_cast<std::size_t>(i)]);
      const bool one = block.vars.size() == 1;
      // The start a coupled block's later attempts go back to (a block of
      // one equation takes one attempt).
      if (!one) ValuesOf(block, start);
      // A coupled block is solved by the trust region with the scales of its
      // start. Where that fails, it is solved again from its start by a line
      // search along the Newton direction, first with the row scales of its
      // start and then with those of each point it reaches (where the terms'
      // sizes change much along the way, the scales of the start can weigh
      // the residuals badly). Each line search is tried only where the way
      // the trust region failed leaves it something to find. The one with
      // the scales of the start measures its steps by the trust region's
      // merit: it is tried only where the trust region ended at a point from
      // which it found no step at all (where the trust region stalled or ran
      // out of its trial points it solved no block, and in a block that does
      // not solve it cost as much as the other two attempts together).
      // Neither is tried after a trust region that took every step allowed
      // without stalling: none of them solved such a block, and starting
      // again from the start they spend the block's steps once more.
      // A block of one equation takes the line search alone: its Newton
      // step is a division, and the bounds clip it.
      struct Way {
        bool trust, fixedScales;
      };
      const Way coupled[] = {{true, true}, {false, true}, {false, false}};
      const Way single[] = {{false, true}};
      BlockEnd end = BlockEnd::Failed;
      Block::Failure trustFailure = Block::Failure::Other;
      for (std::size_t n = 0; n < (one ? 1u : 3u); ++n) {
        const Way& way = one ? single[n] : coupled[n];
        if (!one && n > 0 &&
            !(n == 1 ? trustFailure == Block::Failure::NoStep : trustFailure != Block::Failure::StepLimit))
          continue;
        if (n > 0) StartAt(block, start);
        double f = 0.0, unmet = 0.0;
        if (one && m_options.oneEquationPath &&
            StillMetFromStart(rows[static_cast<std::size_t>(block.rows[0])], f, unmet, block.vars[0])) {
          // Met at its start, where the start met it.
          block.f.assign(1, f);
          block.unmet.assign(1, unmet);
          end = BlockEnd::Met;
          break;
        }
        end = one && m_options.oneEquationPath
                  ? SolveOne(rows, block, result, inForceChanged)
                  : Attempt(rows, block, result, way.trust, way.fixedScales, inForceChanged);
        if (end != BlockEnd::Failed) break;
        if (n == 0) trustFailure = block.failure;
        // Met at a point where the Jacobian has lost rank: the block is
        // singular at the solution it found, and is reported so. Another
        // attempt from the same start reached a point of the same rank in
        // every such block seen, at the price of its steps and of finding
        // the rank once more.
        if (result.status == SolveStatus::Singular) break;
      }
      // Where the last attempt took every step allowed without stalling,
      // and its last kStallSteps steps halved its largest scaled residual
      // (the rate the trust region must keep), it was still on its way; the
      // block is solved again from where it ended by a homotopy. A line
      // search with the scales of each point whose merit still falls can
      // come to the step limit with its largest residual crawling: the
      // columns at a reflux their trays cannot carry do (their last 20
      // steps lowered it to 0.73 and 0.89 of its value before them), and
      // the homotopy spent as many steps again there and met no block. No
      // block of the types' documents, the tests or the column sweeps was
      // met by a homotopy after such an attempt.
      if (end == BlockEnd::Failed && !one && block.failure == Block::Failure::StepLimit &&
          result.status == SolveStatus::NotConverged && !ResidualSlow(block.lowest, kStallSteps, kStallFraction))
        end = Homotopy(rows, block, result, inForceChanged);
      if (end == BlockEnd::Met)
        for (std::size_t a = 0; a < block.rows.size(); ++a) {
          const std::size_t i = static_cast<std::size_t>(block.rows[a]);
          m_metResidual[i] = std::fabs(block.f[a]);
          m_metScaled[i] = block.unmet[a];
          ++m_metRows;
        }
      if (end == BlockEnd::Switched) {
        changed = true;
        break;
      }
      if (end == BlockEnd::Failed) {
        solved = false;
        changed = !m_watched.empty() && inForceChanged();
        break;
      }
    }
    if (!solved && !changed) {
      Measure(rows, result);
      break;
    }
  }
  if (after == After::Released) {
    std::vector<Row>().swap(chosenRows);
    std::vector<const SentEquation*>().swap(before);
    std::vector<const SentEquation*>().swap(now);
    ReleasePassStorage();
  }
  Finish(result);
  return result;
}

void System::ReleasePassStorage() {
  // Finish reads the variables found (m_all), which of the unknowns no
  // equation in force mentions (m_unused) and the counts of steps; the
  // report of a block that failed was written as it failed.
  auto release = [](auto& list) { std::decay_t<decltype(list)>().swap(list); };
  m_tapes = EquationTapes();
  release(m_tapeOf);
  release(m_slotOf);
  release(m_leafSlots);
  release(m_partials);
  release(m_entryOf);
  release(m_procedureVars);
  release(m_procedureDerivatives);
  release(m_derivativeMap);
  release(m_derivativeMapAt);
  release(m_unknowns);
  release(m_floor);
  release(m_value);
  release(m_uses);
  release(m_useStart);
  release(m_treeNodes);
  release(m_leafUses);
  release(m_leafStart);
  release(m_given);
  release(m_fixedRows);
  release(m_conditionedAt);
  release(m_local);
  release(m_metResidual);
  release(m_metScaled);
  release(m_startMet);
  release(m_startValues);
  release(m_watched);
  release(m_watchedBy);
  release(m_choosers);
  release(m_direct);
  m_released = true;
}

inline void System::AskTakenAhead(const std::vector<Row>& rows, const std::vector<Taken>& order, std::size_t t) const {
  // The rows are met in the order they became ready, spread over the
  // problem, and each is a few hundred nanoseconds of work on lines out of
  // the cache at its turn: the row, its unknown's record and value, the
  // variable's object (which its solve writes), its list of unknowns and
  // their floors, its tape's record, nodes and values. Each chain is asked
  // for in three steps, each reading only what the step before it asked
  // for: the row, the unknown's record and the tape's record kBlocksAhead
  // rows ahead of its turn, the row's list, the variable's object and the
  // tape's nodes at two thirds of that, the floors at one third.
  constexpr std::size_t kStep = kBlocksAhead / 3;
  const std::size_t count = order.size();
  if (t + kBlocksAhead < count) {
    const Taken& a = order[t + kBlocksAhead];
    __builtin_prefetch(&rows[static_cast<std::size_t>(a.row)]);
    __builtin_prefetch(&m_unknowns[static_cast<std::size_t>(a.unknown)]);
    __builtin_prefetch(&m_value[static_cast<std::size_t>(a.unknown)]);
    if (a.tape >= 0) m_tapes.AskForRecord(a.tape);
  }
  if (t + 2 * kStep < count) {
    const Taken& a = order[t + 2 * kStep];
    const Row& row = rows[static_cast<std::size_t>(a.row)];
    __builtin_prefetch(row.unknowns.begin());
    __builtin_prefetch(m_unknowns[static_cast<std::size_t>(a.unknown)].var);
    if (row.key < m_startMet.size()) __builtin_prefetch(&m_startMet[row.key]);
    if (a.tape >= 0) m_tapes.AskForNodes(a.tape);
  }
  if (t + kStep < count) {
    const Row& row = rows[static_cast<std::size_t>(order[t + kStep].row)];
    for (int k : row.unknowns) __builtin_prefetch(&m_floor[static_cast<std::size_t>(k)]);
  }
}

// The equations in force are taken up as each comes to have one free
// variable left that is not known; a variable found makes the equations that
// use it ready in turn. Which equation is taken up next, and for which
// variable, follows from the equations' unknowns and the variables given
// alone (a variable counts as known once its equation is taken up, whether
// or not a root was found), so the whole order is settled first, on the
// rows' lists of unknowns; the equations are then solved in that order,
// each one's reads asked for some equations ahead of its turn.
int System::Propagate(const std::vector<const KX_VarParam*>& given) {
  // The steps taken here are the start's, not those of a solve that follows
  // on this system.
  const int steps = m_steps, coupledSteps = m_coupledSteps, coupledTrials = m_coupledTrials;
  m_propagating = true;
  struct Propagating {
    bool& on;
    ~Propagating() { on = false; }
  } propagating{m_propagating};
  ReadGivenValues();
  // Where no model sends conditions, the equations in force are the rows
  // the collection made, as in Run: no copy of them is made.
  std::vector<Row> chosenRows;
  if (!m_conditionedAt.empty()) chosenRows = ActiveRows();
  const std::vector<Row>& rows = m_conditionedAt.empty() ? m_fixedRows : chosenRows;
  // Every tree equation's tape, laid out in the rows' order: a model's
  // trees are read in the order they were sent, and the solve that follows
  // finds every tape made and its blocks' tapes side by side.
  const std::vector<int> tapes = LayOutTapes(rows);
  const std::vector<Taken> order = PropagationOrder(rows, tapes, given);
  int found = 0;
  Block block;  // one equation's storage after another's
  // What a row's solve reports is not read here: one result takes every
  // row's, made again only after a row that wrote into it (one that was not
  // met), rather than a result made and released for each of tens of
  // thousands of rows.
  SolveResult ignored;
  // No IF's condition is watched here: a step that moves one ends nothing.
  const std::function<bool()> inForceChanged = [] { return false; };
  for (std::size_t t = 0; t < order.size(); ++t) {
    AskTakenAhead(rows, order, t);
    const int i = order[t].row, j = order[t].unknown;
    const Row& row = rows[static_cast<std::size_t>(i)];
    // The equation solved for it as a block of one, from its value, within
    // its bounds (the line search with the scales of its start, as the
    // solve takes every block of one equation); where no root is found it
    // keeps its value.
    const double x0 = m_value[static_cast<std::size_t>(j)];
    block.Renew();
    // One entry each, written in place after the first row.
    if (block.rows.size() == 1 && block.vars.size() == 1) {
      block.rows[0] = i;
      block.vars[0] = j;
    } else {
      block.rows.assign(1, i);
      block.vars.assign(1, j);
    }
    const BlockEnd end = SolveOne(rows, block, ignored, inForceChanged);
    if (end == BlockEnd::Met && !block.metUnpinned) {
      ++found;
      if (!row.procedure) {
        if (m_startMet.size() <= row.key) m_startMet.resize(m_useStart.size());
        m_startMet[row.key] = {block.f[0], block.unmet[0], j};
      }
    } else if (end != BlockEnd::Met) {
      SetUnknown(j, x0);
      ignored = SolveResult();
    }
  }
  m_steps = steps;
  m_coupledSteps = coupledSteps;
  m_coupledTrials = coupledTrials;
  // The caller may write the objects before a solve on this system: that
  // solve reads their values again, and finds the equations met here met
  // still only where they read the values they were met at.
  m_valuesAsRead = false;
  m_startValues = m_value;
  return found;
}

std::vector<System::Taken> System::PropagationOrder(const std::vector<Row>& rows, const std::vector<int>& tapes,
                                                    const std::vector<const KX_VarParam*>& given) const {
  // A byte for each unknown: read for every unknown of every row it meets,
  // a packed bit costs a shift and a mask at each reading.
  std::vector<unsigned char> known(m_unknowns.size(), 0);
  for (const KX_VarParam* v : given) {
    const int j = UnknownOf(v);
    if (j >= 0) known[static_cast<std::size_t>(j)] = 1;
  }
  // Each row's unknowns, read here from an array of the lists alone: the
  // rows are met in the order they become ready, spread over all of them.
  std::vector<UnknownList> lists(rows.size());
  // The rows that use each unknown, laid out in one array (the users of
  // unknown j are users[first[j]] to users[first[j + 1]]).
  std::vector<int> first(m_unknowns.size() + 1, 0);
  std::vector<int> open(rows.size(), 0);  // unknowns of each row not yet known
  std::vector<int> ready;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    lists[i] = rows[i].unknowns;
    for (int j : lists[i]) {
      ++first[static_cast<std::size_t>(j) + 1];
      if (!known[static_cast<std::size_t>(j)]) ++open[i];
    }
    if (open[i] == 1) ready.push_back(static_cast<int>(i));
  }
  for (std::size_t j = 0; j < m_unknowns.size(); ++j) first[j + 1] += first[j];
  std::vector<int> users(static_cast<std::size_t>(first.back()));
  {
    std::vector<int> next(first.begin(), first.end() - 1);
    for (std::size_t i = 0; i < rows.size(); ++i)
      for (int j : lists[i]) users[static_cast<std::size_t>(next[static_cast<std::size_t>(j)]++)] = static_cast<int>(i);
  }
  // The last row made ready is taken up first; a row whose unknowns all
  // became known while it waited is passed over.
  std::vector<Taken> order;
  order.reserve(rows.size());
  while (!ready.empty()) {
    const int i = ready.back();
    ready.pop_back();
    if (open[static_cast<std::size_t>(i)] != 1) continue;
    int j = -1;
    for (int c : lists[static_cast<std::size_t>(i)])
      if (!known[static_cast<std::size_t>(c)]) j = c;
    order.push_back({i, j, tapes[static_cast<std::size_t>(i)]});
    known[static_cast<std::size_t>(j)] = 1;
    for (int u = first[static_cast<std::size_t>(j)]; u < first[static_cast<std::size_t>(j) + 1]; ++u) {
      const int k = users[static_cast<std::size_t>(u)];
      if (--open[static_cast<std::size_t>(k)] == 1) ready.push_back(k);
    }
  }
  return order;
}

std::vector<int> System::LayOutTapes(const std::vector<Row>& rows) {
  // Room for them all at once: their arrays are not grown and copied.
  ReserveTapes(rows);
  std::vector<int> tapes(rows.size(), -1);
  // Each tree's nodes lie in storage of their own: a row's equation is
  // asked for kTreesAhead rows ahead of its layout, its tree's first lines
  // half that far ahead.
  constexpr std::size_t kTreesAhead = 8;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i + kTreesAhead < rows.size()) __builtin_prefetch(rows[i + kTreesAhead].eq);
    if (i + kTreesAhead / 2 < rows.size() && !rows[i + kTreesAhead / 2].procedure)
      AskForTreeStart(rows[i + kTreesAhead / 2].eq->tree);
    if (!rows[i].procedure) tapes[i] = TapeOf(rows[i]);
  }
  return tapes;
}

bool System::StillMetFromStart(const Row& row, double& f, double& unmet, int unknown) const {
  if (row.procedure || row.key >= m_startMet.size() || !m_startMet[row.key].Met()) return false;
  // Met for a block of one equation only where the start solved it for the
  // block's unknown, which the start found it pins.
  if (unknown >= 0 && m_startMet[row.key].unknown != unknown) return false;
  const int tape = row.key < m_tapeOf.size() ? m_tapeOf[row.key] : -1;
  if (tape < 0 || m_tapes.ReadsObjects(tape)) return false;
  // Every value its tape reads (its leaves' places), the same to the bit: a
  // zero of the other sign, or a NaN, is not.
  for (std::size_t k = m_leafStart[row.key]; k < m_leafStart[row.key + 1]; ++k) {
    const int place = m_leafUses[k];
    if (place < 0) continue;
    const std::size_t p = static_cast<std::size_t>(place);
    if (p >= m_startValues.size() || std::memcmp(&m_value[p], &m_startValues[p], sizeof(double)) != 0) return false;
  }
  f = m_startMet[row.key].f;
  unmet = m_startMet[row.key].unmet;
  return true;
}

// Each stage is a whole solve (matching and splitting again: a new value may
// choose other branches of the IFs) from the last stage's solution.
SolveResult System::Continue(KX_VarParam& specified, double easier, int maxStages) {
  const double target = specified.NumericValue();
  auto snapshot = [&] {
    std::vector<double> x(m_unknowns.size());
    for (std::size_t j = 0; j < x.size(); ++j) x[j] = m_unknowns[j].var->NumericValue();
    return x;
  };
  auto restore = [&](const std::vector<double>& x) {
    for (std::size_t j = 0; j < x.size(); ++j) SetUnknown(static_cast<int>(j), x[j]);
  };
  const std::string what =
      " by continuation in " + specified.FullName() + " from " + Number(easier) + " to " + Number(target);
  const int place = PlaceOf(&specified);
  const bool ofTheProblem = place != kNotAVariable;
  if (Free(place) || !ofTheProblem) {
    SolveResult refused;
    refused.message = "no continuation in " + specified.FullName() +
                      (ofTheProblem ? ": it is free, not specified" : ": not a variable of the problem");
    Finish(refused);
    return refused;
  }
  specified.SetNumericValue(easier);
  SolveResult result = Run();
  if (!result.Converged()) {
    specified.SetNumericValue(target);
    result.message = "the easier value does not solve" + what + ": " + result.message;
    return result;
  }
  std::vector<double> solved = snapshot();
  double reached = 0.0, move = 1.0;  // as fractions of the way from the easier value to the target
  int stages = 1, halvings = 0;
  std::string failure;
  while (reached < 1.0 && stages < maxStages && halvings < 20) {
    const double next = std::min(1.0, reached + move);
    specified.SetNumericValue(next == 1.0 ? target : easier + next * (target - easier));
    SolveResult stage = Run();
    ++stages;
    if (stage.Converged()) {
      result = stage;
      solved = snapshot();
      reached = next;
      move *= 2.0;
      halvings = 0;
    } else {
      failure = stage.message;
      restore(solved);
      move *= 0.5;
      ++halvings;
    }
  }
  const double at = reached == 1.0 ? target : easier + reached * (target - easier);
  specified.SetNumericValue(target);
  for (SolvedVariable& v : result.variables)
    if (v.name == specified.FullName()) v.value = target;
  if (reached == 1.0) {
    result.message += what + " in " + Counted(stages, "stage", "stages");
  } else {
    result.status = SolveStatus::NotConverged;
    result.message = "no convergence" + what + ": solved at " + Number(at) + " and no further in " +
                     Counted(stages, "stage", "stages") + " (last: " + failure + ")";
  }
  result.iterations = m_steps;
  result.coupledIterations = m_coupledSteps;
  result.coupledTrials = m_coupledTrials;
  return result;
}

}  // namespace solver

using solver::System;

namespace {
// A solve the system gave no storage for ends with that said, the variables
// at the last point reached.
SolveResult OutOfStorage(const char* what) {
  SolveResult r;
  r.status = SolveStatus::OutOfMemory;
  r.message = StorageRanOut(what);
  return r;
}
// The same where storage a step asked for would have passed the memory
// budget (a routine's derivatives): the message names it.
SolveResult OverBudget(const LimitExceeded& e) {
  SolveResult r;
  r.status = SolveStatus::OutOfMemory;
  r.message = e.what();
  return r;
}
}  // namespace

SolveResult SolveByContinuation(const DriveReport& report, KX_VarParam& specified, double easier,
                                const SolveOptions& options, int maxStages) {
  try {
    System system(report, options);
    return system.Continue(specified, easier, maxStages);
  } catch (const LimitExceeded& e) {
    return OverBudget(e);
  } catch (const std::bad_alloc&) {
    return OutOfStorage("the solve by continuation");
  }
}

int StartFromGiven(const DriveReport& report, const std::vector<const KX_VarParam*>& given) {
  try {
    System system(report, SolveOptions());
    return system.Propagate(given);
  } catch (const LimitExceeded& e) {
    Diagnose(e.what());
    return 0;
  } catch (const std::bad_alloc&) {
    Diagnose(StorageRanOut("the start from the values given"));
    return 0;
  }
}

SolveAfterStart::SolveAfterStart(const DriveReport& report, const SolveOptions& options)
    : m_report(report), m_options(options) {
  try {
    m_system = std::make_unique<System>(report, options);
  } catch (const std::bad_alloc&) {
    m_system.reset();
  }
}

SolveAfterStart::~SolveAfterStart() = default;

void SolveAfterStart::Recollect() {
  // (None where a solve stopped over the budget, or none could be made.)
  if (m_system && !m_system->Released()) return;
  m_system.reset();
  m_system = std::make_unique<System>(m_report, m_options);
}

int SolveAfterStart::StartFromGiven(const std::vector<const KX_VarParam*>& given) {
  try {
    Recollect();
    if (m_system) return m_system->Propagate(given);
  } catch (const LimitExceeded& e) {
    m_system.reset();
    Diagnose(e.what());
    return 0;
  } catch (const std::bad_alloc&) {
  }
  Diagnose(StorageRanOut("the start from the values given"));
  return 0;
}

SolveResult SolveAfterStart::Solve() {
  try {
    // The storage of the passes is given back as the result is written;
    // a solve after it collects the system again.
    Recollect();
    if (m_system) return m_system->Run(System::After::Released);
  } catch (const LimitExceeded& e) {
    // Its passes stopped part way: a solve after it collects it again.
    m_system.reset();
    return OverBudget(e);
  } catch (const std::bad_alloc&) {
  }
  return OutOfStorage("the solve");
}

SolveResult Solve(const DriveReport& report, const SolveOptions& options) {
  try {
    System system(report, options);
    return system.Run(System::After::Released);
  } catch (const LimitExceeded& e) {
    return OverBudget(e);
  } catch (const std::bad_alloc&) {
    return OutOfStorage("the solve");
  }
}

}  // namespace kvt

#include "kvt_system.h"

namespace kvt::solver {

// A row takes a new scale where its terms' size has moved this many times
// away from the one it has.
constexpr double kRescale = 10.0;

// A step is accepted when it lowers the highest merit of this many last
// points (the point itself among them) by a fair share of what the linear
// model predicts: a valley whose floor rises a little on the way out does
// not hold the solve.
constexpr std::size_t kMerits = 5;

int System::LayOutTape(const Row& row) const {
  if (m_tapeOf.size() <= row.key) m_tapeOf.resize(m_useStart.size(), -1);
  int& tape = m_tapeOf[row.key];
  // Each variable leaf's partial goes to its unknown's place in the row's
  // list (the list holds each unknown once); m_slotOf holds those places
  // for the row's unknowns while the tape is laid out, -1 elsewhere.
  if (m_slotOf.size() != m_unknowns.size()) m_slotOf.assign(m_unknowns.size(), -1);
  for (std::size_t k = 0; k < row.unknowns.size(); ++k)
    m_slotOf[static_cast<std::size_t>(row.unknowns[k])] = static_cast<int>(k);
  // The leaves' places among the unknowns are read where the collecting
  // walk left them.
  const int* leafUnknowns = m_leafUses.data() + m_leafStart[row.key];
  const std::size_t leaves = m_leafStart[row.key + 1] - m_leafStart[row.key];
  if (m_leafSlots.size() < leaves) m_leafSlots.resize(leaves);
  const int unknowns = static_cast<int>(m_unknowns.size());
  for (std::size_t k = 0; k < leaves; ++k) {
    const int j = leafUnknowns[k];
    m_leafSlots[k] = j >= 0 && j < unknowns ? m_slotOf[static_cast<std::size_t>(j)] : -1;
  }
  for (int j : row.unknowns) m_slotOf[static_cast<std::size_t>(j)] = -1;
  tape = m_tapes.Add(row.eq->tree, m_leafSlots.data(), leaves, leafUnknowns, leaves);
  return tape;
}

void System::TapePartials(const Row& row, SparseRow& partials) const {
  // Sized once to the row's unknowns (a row's list grown entry by entry
  // took its storage afresh two or three times over in a large block), and
  // written by the tape's reverse pass in place, each entry its unknown's.
  const int tape = TapeOf(row);
  partials.resize(row.unknowns.size());
  m_tapes.Partials(tape, partials.data(), row.unknowns.begin(), row.unknowns.size());
}

bool System::PartialsFinite(const Row& row) const {
  const std::size_t slots = row.unknowns.size();
  if (m_partials.size() < slots) m_partials.resize(slots);
  m_tapes.Partials(TapeOf(row), m_partials.data(), slots);
  for (std::size_t k = 0; k < slots; ++k)
    if (!std::isfinite(m_partials[k])) return false;
  return true;
}

// Whether a tree's row, met exactly at the point, pins its unknown j there,
// from the partials PartialsFinite left: RowPins's test of any point met,
// on the row's scale and, where that does not find it pinned, the size of
// its terms.
bool System::ZeroPins(const Row& row, int j) const {
  double scale = 0.0, term = 0.0;
  for (std::size_t k = 0; k < row.unknowns.size(); ++k) {
    const std::size_t u = static_cast<std::size_t>(row.unknowns[k]);
    const double d = m_partials[k];
    scale = std::max(scale, std::fabs(d) * std::max(std::fabs(m_value[u]), m_floor[u]));
    if (row.unknowns[k] == j) term = PinTerm(d, m_value[u]);
  }
  if (!(std::isfinite(scale) && scale > 0.0)) scale = 1.0;
  double judged = -1.0;
  return RowPins(row, 0.0, SparseRow(), scale, judged, term);
}

// The differences evaluate the tape at other points: it is evaluated at
// the point again after them, so that its values (which the size of the
// equation's terms is read from) are the point's.
bool System::MendNotFinite(const Row& row, bool residualOk, double f0, SparseRow& partials) const {
  bool moved = false, ok = true;
  for (auto& [j, d] : partials) {
    if (std::isfinite(d)) continue;
    moved = moved || residualOk;
    if (!(residualOk && Difference(row, j, f0, d))) {
      ok = false;
      break;
    }
  }
  double f = 0.0;
  if (moved) Residual(row, f);
  return ok;
}

bool System::Gradient(const Row& row, SparseRow& out) const {
  out.clear();
  if (!row.procedure) {
    // Every partial in one walk of the tree.
    double f0 = 0.0;
    const bool residualOk = TreeResidual(row, f0, out);
    return MendPartials(row, residualOk, f0, out);
  }
  // A procedure equation: its own derivatives when it gives them for every
  // variable it lists, else forward differences of its residual.
  KX_EquationType* proc = row.procedure;
  std::vector<KX_VarParam*>& vars = m_procedureVars;
  proc->EquationVariables(vars);
  std::vector<double>& d = m_procedureDerivatives;
  // The row lists each of its unknowns once.
  out.reserve(row.unknowns.size());
  if (proc->EquationDerivatives(d) && d.size() == vars.size()) {
    // A variable listed in several places has its entries summed into the
    // place it first has in the row (in the order of the variables' first
    // places); the entries made before a derivative that is not finite are
    // what the row keeps.
    std::size_t entries = 0;
    const DerivativePlace* place = DerivativePlaces(row, vars, entries);
    out.resize(entries);
    std::size_t made = 0;
    for (std::size_t k = 0; k < vars.size(); ++k) {
      const DerivativePlace& p = place[k];
      if (p.unknown < 0) continue;
      if (!std::isfinite(d[k])) {
        out.resize(made);
        return false;
      }
      auto& e = out[static_cast<std::size_t>(p.entry)];
      if (p.first) {
        e = {p.unknown, d[k]};
        ++made;
      } else {
        e.second += d[k];
      }
    }
    return true;
  }
  double f0 = 0.0;
  if (!Residual(row, f0)) return false;
  for (int j : row.unknowns) {
    double d = 0.0;
    if (!Difference(row, j, f0, d)) return false;
    out.emplace_back(j, d);
  }
  return true;
}

const System::DerivativePlace* System::DerivativePlaces(const Row& row, const std::vector<KX_VarParam*>& vars,
                                                        std::size_t& entries) const {
  if (m_derivativeMapAt.size() <= row.key) m_derivativeMapAt.resize(m_useStart.size(), -1);
  int& at = m_derivativeMapAt[row.key];
  // The row's list starts with how many variables it was made for and how
  // many entries they give; where they are these variables, it stands.
  if (at >= 0) {
    const DerivativePlace& head = m_derivativeMap[static_cast<std::size_t>(at)];
    const DerivativePlace* place = &head + 1;
    bool same = head.unknown == static_cast<int>(vars.size());
    for (std::size_t k = 0; k < vars.size() && same; ++k) same = place[k].var == vars[k];
    if (same) {
      entries = static_cast<std::size_t>(head.entry);
      return place;
    }
  }
  at = static_cast<int>(m_derivativeMap.size());
  m_derivativeMap.push_back(DerivativePlace{nullptr, static_cast<int>(vars.size()), 0, false});
  if (m_entryOf.size() < m_unknowns.size()) m_entryOf.resize(m_unknowns.size(), -1);
  int count = 0;
  for (KX_VarParam* v : vars) {
    const int j = UnknownOf(v);
    DerivativePlace p{v, j, -1, false};
    if (j >= 0) {
      int& entry = m_entryOf[static_cast<std::size_t>(j)];
      p.first = entry < 0;
      if (p.first) entry = count++;
      p.entry = entry;
    }
    m_derivativeMap.push_back(p);
  }
  DerivativePlace& head = m_derivativeMap[static_cast<std::size_t>(at)];
  head.entry = count;
  const DerivativePlace* place = &head + 1;
  for (std::size_t k = 0; k < vars.size(); ++k)
    if (place[k].first) m_entryOf[static_cast<std::size_t>(place[k].unknown)] = -1;
  entries = static_cast<std::size_t>(count);
  return place;
}

// Forward difference of a residual (f0 at the current values) in one
// unknown, stepping inside the bounds (backwards at the upper one); the
// unknown keeps its value.
bool System::Difference(const Row& row, int j, double f0, double& derivative) const {
  const Unknown& u = m_unknowns[j];
  const double x = m_value[static_cast<std::size_t>(j)];
  double f1 = 0.0;
  const double h = std::sqrt(DBL_EPSILON) * std::max(std::fabs(x), m_floor[static_cast<std::size_t>(j)]);
  const double xh = x + h <= u.upper ? x + h : x - h;
  SetUnknown(j, xh);
  const bool ok = Residual(row, f1);
  SetUnknown(j, x);
  derivative = (f1 - f0) / (xh - x);
  return ok && std::isfinite(derivative);
}

// The residual against the smaller of the row's scale and the size of its
// terms at the point (a tree's from the values its tape's evaluation at
// the point left, EquationTapes::TermSize; a procedure's terms are its residual and
// each unknown's part of it, |dF/dx| |x|). The row's scale alone is not a
// test of being solved: the floor SCALE puts under a variable's size (1 by
// default, or what a user sets) makes it as large as a partial derivative
// times that floor, and a residual far from zero then passes it. The size
// of the terms holds no scale, so a scale changes the steps, never what
// counts as solved. A row whose terms are all zero is met only at zero.
// The steps solve for the residuals over their rows' scales, and a scaled
// residual below the smallest normal double over the machine's precision
// keeps none of its digits there: terms smaller than that share of the
// row's scale (a balance in a trace of 1e-300 at the top of a tall column
// with a very pure distillate, its row scaled by flows of hundreds of
// kmol/h) are measured against that share, which the steps can resolve.
double System::Unmet(const Row& row, double f, const SparseRow& g, double rowScale, double* judged) const {
  // A residual of exactly zero is met whatever its terms' sizes: they are
  // not summed (most rows the start solves, linear in their unknown, end so).
  if (judged) *judged = -1.0;
  if (std::fabs(f) == 0.0) return 0.0;
  const double size = JudgedSize(row, f, g, rowScale);
  if (judged) *judged = size;
  return size > 0.0 && std::isfinite(size) ? std::fabs(f) / size : HUGE_VAL;
}

// The share of a factor's operands its value is resolved to (TermSize): a
// row whose residual rounds by kFactorRoundings roundings of those operands
// is still met within the tolerance of a term that has that factor.
double System::CancelShare() const { return std::min(1.0, kFactorRoundings * DBL_EPSILON / m_options.tolerance); }

double System::JudgedSize(const Row& row, double f, const SparseRow& g, double rowScale) const {
  double terms = 0.0;
  if (row.procedure) {
    terms = std::fabs(f);
    for (const auto& e : g) terms += std::fabs(e.second) * std::fabs(m_value[static_cast<std::size_t>(e.first)]);
  } else {
    terms = m_tapes.TermSize(TapeOf(row), CancelShare());
  }
  const double resolved = rowScale * (DBL_MIN / DBL_EPSILON);
  return std::min(rowScale, terms > 0.0 ? std::max(terms, resolved) : terms);
}

// A residual met against the size of its terms says nothing of the block's
// unknowns where their own terms in it are smaller still: the row's size
// (its scale, and the size of its terms) can be made by variables of blocks
// solved before it, which this block holds fixed. A phase fraction held at
// 0 leaves its smoothed presence condition so: the condition's size is the
// fraction's term, its residual about 5e-15 over the phase factor, and its
// partial in the factor of that order, so that it is met at any factor and
// the temperature the factor sets below the bubble point is the start's.
// Such a row does not pin the block's unknowns, nor does a block whose every
// row holds an unknown so pin that unknown: the tolerance lets them move by
// more than SolveOptions::pinning of their sizes.
//
// A residual of exactly zero has no size taken for it (Unmet): its row is
// first judged against its scale, which is no smaller than that size, and
// against the size of its terms only where its scale does not find it
// pinned. A row whose every term is zero at the point (an identity there,
// 0 = 0: a sum over an empty list, a product with a factor 0) has no size
// to judge a term by: it pins the unknowns in which its partial is not
// zero (x y = 0 at x = 0 pins x, y being other than 0), and none where
// every partial is zero too, as a row met whatever its unknowns are; a
// residual zero while its terms are not (one rounded to zero) is judged as
// any other.
void System::StartPins(Block& block) const {
  block.unpinnedRows.clear();
  block.unpinnedColumns.clear();
  block.pinning.assign(block.vars.size(), 0.0);
  block.judged.resize(block.rows.size());
}

bool System::RowPins(const Row& row, double f, const SparseRow& g, double rowScale, double& judged,
                     double largest) const {
  const double bound = m_options.tolerance / m_options.pinning;
  if (judged < 0.0) {
    if (largest > bound * rowScale) return true;  // against its scale, which bounds its size
    judged = JudgedSize(row, f, g, rowScale);
  }
  return judged > 0.0 ? largest > bound * judged : largest > 0.0;
}

// An unknown's term in a row, as the pins weigh it: its partial times its
// size, at least kPinFloor. Its SCALE is not read: a scale changes the
// steps, never what counts as solved, and the floor that holds a term at
// a solution at zero is one absolute size, the same for every unknown.
double System::PinTerm(double partial, double x) { return std::fabs(partial) * std::max(std::fabs(x), kPinFloor); }

// An unknown's term against the size of its row: a row of size zero (every
// term zero) pins the unknowns whose term in it is not zero (RowPins).
double System::Pinning(double term, double size) { return size > 0.0 ? term / size : term > 0.0 ? HUGE_VAL : 0.0; }

void System::Pins(const Row& row, Block& block, std::size_t a, const SparseRow& g, double judged) const {
  double largest = 0.0;
  for (const auto& e : g) {
    const int c = m_local[static_cast<std::size_t>(e.first)];
    if (c < 0) continue;
    const std::size_t j = static_cast<std::size_t>(c);
    largest = std::max(largest, PinTerm(e.second, block.x[j]));
  }
  if (!RowPins(row, block.f[a], g, block.size[a], judged, largest)) block.unpinnedRows.push_back(static_cast<int>(a));
  // Each unknown's term against the row's size; against its scale where no
  // size was taken (a bound below the term's share, made exact by Unpinned
  // where it would leave the unknown unpinned).
  block.judged[a] = judged;
  const double size = judged < 0.0 ? block.size[a] : judged;
  for (const auto& e : g) {
    const int c = m_local[static_cast<std::size_t>(e.first)];
    if (c < 0) continue;
    const std::size_t j = static_cast<std::size_t>(c);
    const double term = PinTerm(e.second, block.x[j]);
    block.pinning[j] = std::max(block.pinning[j], Pinning(term, size));
  }
}

bool System::PointPins(const std::vector<Row>& rows, Block& block, const std::vector<double>* judged) const {
  StartPins(block);
  for (std::size_t a = 0; a < block.rows.size(); ++a)
    Pins(rows[static_cast<std::size_t>(block.rows[a])], block, a, block.grads[a], judged ? (*judged)[a] : -1.0);
  Unpinned(rows, block);
  return block.unpinnedRows.empty() && block.unpinnedColumns.empty();
}

void System::Unpinned(const std::vector<Row>& rows, Block& block) const {
  const double bound = m_options.tolerance / m_options.pinning;
  auto unpinned = [&](std::size_t c) { return !(block.pinning[c] > bound); };
  bool any = false;
  for (std::size_t c = 0; c < block.pinning.size() && !any; ++c) any = unpinned(c);
  if (!any) return;
  // The rows judged against their scale alone, judged against the size of
  // their terms, for the unknowns still unpinned.
  for (std::size_t a = 0; a < block.rows.size(); ++a) {
    if (!(block.judged[a] < 0.0)) continue;
    const Row& row = rows[static_cast<std::size_t>(block.rows[a])];
    const double size = block.judged[a] = JudgedSize(row, block.f[a], block.grads[a], block.size[a]);
    for (const auto& e : block.grads[a]) {
      const int c = m_local[static_cast<std::size_t>(e.first)];
      if (c < 0 || !unpinned(static_cast<std::size_t>(c))) continue;
      const std::size_t j = static_cast<std::size_t>(c);
      const double term = PinTerm(e.second, block.x[j]);
      block.pinning[j] = std::max(block.pinning[j], Pinning(term, size));
    }
  }
  for (std::size_t c = 0; c < block.pinning.size(); ++c)
    if (unpinned(c)) block.unpinnedColumns.push_back(static_cast<int>(c));
}

// Sizes of the residuals that can be evaluated at the current values.
void System::Measure(const std::vector<Row>& rows, SolveResult& result) const {
  result.residualNorm = result.scaledResidualNorm = 0.0;
  SparseRow g;
  for (const Row& row : rows) {
    double f = 0.0;
    if (!ResidualFirst(row, f, g)) continue;
    const bool derivatives = DerivativesAfter(row, f, g);
    result.residualNorm = std::max(result.residualNorm, std::fabs(f));
    result.scaledResidualNorm = std::max(result.scaledResidualNorm, derivatives ? Unmet(row, f, g) : std::fabs(f));
  }
}

bool System::MetAsSolved(const std::vector<Row>& rows) const {
  // A procedure that writes its inputs back after its calls (PostsetInputs)
  // may move the variables of a block met before it: then every row is
  // evaluated at the point reached.
  return !KX_ProcedureType::PostsetInputs() && m_passRows == rows.size() && m_metRows == m_passRows;
}

void System::MeasureMet(const std::vector<Row>& rows, SolveResult& result) const {
  result.residualNorm = result.scaledResidualNorm = 0.0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    result.residualNorm = std::max(result.residualNorm, m_metResidual[i]);
    result.scaledResidualNorm = std::max(result.scaledResidualNorm, m_metScaled[i]);
  }
}

namespace {
// This thread's count of conditions evaluated (kvt::ConditionsEvaluated).
thread_local unsigned long t_conditionsEvaluated = 0;
}  // namespace

int ConditionValue(const Tree& tree) {
  ++t_conditionsEvaluated;
  bool ok = true;
  const double v = EvaluateTree(tree, ok);
  return !ok || std::isnan(v) ? -1 : v != 0.0;
}

// The conditions of the tree's IFs with their values at the start of a pass,
// each listed under the unknowns it uses.
void System::WatchConditions() {
  m_watched.clear();
  m_watchedBy.clear();
  // The models that send conditions, in the report's order (the others
  // have none).
  for (const Conditioned& at : m_conditionedAt) {
    for (const auto& c : at.model->SentConditions()) {
      const int w = static_cast<int>(m_watched.size());
      m_watched.push_back({&c.tree, ConditionValue(c.tree)});
      for (const auto& n : c.tree) {
        if (n.kind != TreeNode::Var) continue;
        const int j = UnknownOf(n.var);
        if (j >= 0) m_watchedBy.push_back({j, w});
      }
    }
  }
  // By unknown, each unknown's conditions in their order (as they were
  // listed), each pair once.
  std::stable_sort(m_watchedBy.begin(), m_watchedBy.end(),
                   [](const std::pair<int, int>& a, const std::pair<int, int>& b) { return a.first < b.first; });
  m_watchedBy.erase(std::unique(m_watchedBy.begin(), m_watchedBy.end()), m_watchedBy.end());
}

// Whether a condition that uses one of the variables has another value now
// than at the start of the pass.
// Each condition is evaluated once, however many of the variables it uses.
bool System::ConditionsMoved(const std::vector<int>& vars) const {
  if (m_watched.empty()) return false;
  m_looked.Cover(m_watched.size());
  m_looked.Start();
  for (int j : vars)
    for (auto [p, end] = WatchersOf(j); p != end; ++p) {
      const int w = p->second;
      if (!m_looked.Put(static_cast<std::size_t>(w))) continue;
      if (ConditionValue(*m_watched[static_cast<std::size_t>(w)].tree) != m_watched[static_cast<std::size_t>(w)].value)
        return true;
    }
  return false;
}

void System::SetValues(const std::vector<int>& vars, const std::vector<double>& x) const {
  const std::size_t n = vars.size();
  if (&vars == m_deferFor) {
    for (std::size_t a = 0; a < n; ++a) m_value[static_cast<std::size_t>(vars[a])] = x[a];
    for (int a : m_direct) m_unknowns[static_cast<std::size_t>(vars[a])].var->SetNumericValue(x[a]);
    m_writesPending = true;
    return;
  }
  for (std::size_t a = 0; a < n; ++a) {
    if (a + kAhead < n) __builtin_prefetch(m_unknowns[static_cast<std::size_t>(vars[a + kAhead])].var);
    SetUnknown(vars[a], x[a]);
  }
}

void System::DeferWrites(const std::vector<Row>& rows, const Block& block) const {
  m_direct.clear();
  bool procedures = false;
  for (int i : block.rows) procedures = procedures || rows[static_cast<std::size_t>(i)].procedure;
  for (std::size_t a = 0; a < block.vars.size(); ++a) {
    const std::size_t j = static_cast<std::size_t>(block.vars[a]);
    if (!m_watched.empty()) {
      const auto watchers = WatchersOf(static_cast<int>(j));
      if (watchers.first != watchers.second) m_direct.push_back(static_cast<int>(a));
    }
  }
  if (procedures) {
    // m_local holds each of the block's variables' places in it.
    for (int i : block.rows) {
      const Row& row = rows[static_cast<std::size_t>(i)];
      if (!row.procedure) continue;
      for (int j : row.unknowns) {
        const int place = m_local[static_cast<std::size_t>(j)];
        if (place >= 0) m_direct.push_back(place);
      }
    }
    std::sort(m_direct.begin(), m_direct.end());
    m_direct.erase(std::unique(m_direct.begin(), m_direct.end()), m_direct.end());
  }
  m_deferFor = &block.vars;
}

void System::WriteBack(const Block& block) const {
  if (!m_writesPending) return;
  m_writesPending = false;
  // The variables written at each point are not written again: a procedure
  // may have written one of its inputs back since.
  const std::size_t n = block.vars.size();
  auto direct = m_direct.begin();
  for (std::size_t a = 0; a < n; ++a) {
    if (a + kAhead < n) __builtin_prefetch(m_unknowns[static_cast<std::size_t>(block.vars[a + kAhead])].var);
    if (direct != m_direct.end() && *direct == static_cast<int>(a)) {
      ++direct;
      continue;
    }
    const std::size_t j = static_cast<std::size_t>(block.vars[a]);
    m_unknowns[j].var->SetNumericValue(m_value[j]);
  }
}

namespace {
// In a walk of n objects whose values are read in turn (object(i) the i-th),
// at the turn of the i-th: an object's first line is asked for twice
// kAhead objects ahead of its turn, and kAhead ahead, with that line at
// hand, a real variable's value. Inlined always: made a call of its own, it
// changes nothing the compiler sees, and the compiler drops the call and
// the requests with it.
template <class Object>
[[gnu::always_inline]] inline void AskValuesAhead(std::size_t i, std::size_t n, Object object) {
  if (i + 2 * kAhead < n) __builtin_prefetch(object(i + 2 * kAhead));
  if (i + kAhead < n)
    if (const KX_REALVARIABLE* real = AsRealVariable(object(i + kAhead))) real->PrefetchValue();
}
}  // namespace

void System::ReadGivenValues() const {
  const std::size_t n = m_unknowns.size(), given = m_given.size();
  for (std::size_t g = 0; g < given; ++g) {
    AskValuesAhead(g, given, [&](std::size_t i) { return m_given[i]; });
    m_value[n + g] = m_given[g]->NumericValue();
  }
}

void System::StartInsideBounds() const {
  const std::size_t n = m_unknowns.size();
  // In the first pass after the collection the unknowns' values are those
  // the collection read from their objects, which nothing has written
  // since: the objects are not read again.
  const bool read = !m_valuesAsRead;
  m_valuesAsRead = false;
  for (std::size_t j = 0; j < n; ++j) {
    const Unknown& u = m_unknowns[j];
    if (read) {
      AskValuesAhead(j, n, [&](std::size_t i) { return m_unknowns[i].var; });
      m_value[j] = u.var->NumericValue();
    }
    if (m_unused[j]) continue;
    const double x = m_value[j];
    const double held = std::min(std::max(x, u.lower), u.upper);
    if (std::memcmp(&held, &x, sizeof x) != 0) SetUnknown(static_cast<int>(j), held);
  }
}

// Residuals, derivatives and scales of a block at its current values, and
// the scaled system A dy = -b of its Newton step (A = Dr J S, b = Dr F, with
// Dr the inverse row scales and S the variables' sizes). The scales are
// those of the block's first point, kept for its solve: the merit the trust
// region compares is then one function, and a step that lowers it is
// progress (recomputed at every point, the scales moved the merit under the
// search, and long columns stalled). A row whose terms' size has moved more
// than kRescale times away from its scale takes the size of the point: its
// residual would otherwise weigh next to nothing in the merit (or crowd out
// the others) while the tolerance, which takes the point's sizes, still
// waits on it. A block solved again after that failed takes the scales of
// every point.
bool System::Linearise(const std::vector<Row>& rows, Block& block, SolveResult& result, bool first) {
  const int k = static_cast<int>(block.rows.size());
  block.metAtStart = false;
  // A tree equation's partials come with its residual, from one pass of its
  // tape each way; every residual is had before any derivative is asked
  // for. Where the block stands at the point of its last merit, every
  // residual is the merit's (a procedure's too: its residual is a function
  // of its variables), and the trees' values are on their tapes, or their
  // partials taken already where that merit took them.
  // The block's point is read once, for that test and as the point of the
  // linearisation (the evaluations below leave every value as it is).
  const bool resetScales = !block.scaled || !block.fixedScales || !block.trust;
  const bool meritKept = block.meritAt.size() == static_cast<std::size_t>(k);
  bool atMerit = meritKept;
  for (int a = 0; a < k; ++a) {
    const double x = block.x[a] = m_value[static_cast<std::size_t>(block.vars[a])];
    if (meritKept) atMerit = atMerit && x == block.meritAt[a];
    if (resetScales) block.s[a] = std::max(std::fabs(x), block.floor[a]);
  }
  block.meritAt.clear();
  // The rows the start met at this point: their residuals are the start's,
  // each within the tolerance, and none is evaluated until the block turns
  // out not to be met here (a tree's residual and partials are functions of
  // the values alone, so taking them later gives what taking them now
  // would, and no other row's evaluation reads them). A homotopy's stage
  // shifts the residuals, and a point of a merit has its residuals already.
  std::vector<unsigned char>& fromStart = block.fromStart;
  const bool startMet = first && !atMerit && !block.shift && !m_startMet.empty();
  fromStart.assign(startMet ? static_cast<std::size_t>(k) : 0u, 0);
  for (int a = 0; a < k; ++a) {
    const Row& row = rows[block.rows[a]];
    if (atMerit) {
      block.f[a] = block.meritF[a];
      if (!row.procedure && !block.meritPartials) TapePartials(row, block.grads[a]);
      continue;
    }
    if (startMet && StillMetFromStart(row, block.f[a], block.unmet[a])) {
      fromStart[static_cast<std::size_t>(a)] = 1;
      continue;
    }
    if (!ResidualFirst(row, block.f[a], block.grads[a])) {
      result.status = SolveStatus::EvaluationFailed;
      result.message = "the residual of " + RowName(row) + " cannot be evaluated " + Where();
      return false;
    }
  }
  for (int a = 0; a < k; ++a) {
    if (startMet && fromStart[static_cast<std::size_t>(a)]) continue;
    const Row& row = rows[block.rows[a]];
    if (!DerivativesAfter(row, block.f[a], block.grads[a])) {
      result.status = SolveStatus::EvaluationFailed;
      result.message = "the derivatives of " + RowName(row) + " cannot be evaluated " + Where();
      return false;
    }
  }
  if (startMet) {
    // SolveBlock's test at the block's first point (no step before it): every
    // residual within the tolerance against its row's scale, then against
    // the size of its terms; the start's rows are within both.
    const double tolerance = m_options.tolerance;
    bool met = true;
    for (int a = 0; a < k && met; ++a)
      if (!fromStart[static_cast<std::size_t>(a)]) {
        const double size = block.size[a] = RowScale(block.grads[a]);
        met = std::fabs(block.f[a]) / size <= tolerance;
      }
    for (int a = 0; a < k && met; ++a)
      if (!fromStart[static_cast<std::size_t>(a)]) {
        const double unmet = block.unmet[a] = Unmet(rows[block.rows[a]], block.f[a], block.grads[a], block.size[a]);
        met = unmet <= tolerance;
      }
    // The start's rows are linearised too, at the same point: met here,
    // the point counts as solved only where it pins the block's unknowns,
    // judged on every row's partials as SolveBlock judges any point.
    for (int a = 0; a < k; ++a) {
      if (!fromStart[static_cast<std::size_t>(a)]) continue;
      const Row& row = rows[block.rows[a]];
      // Each evaluated as the start evaluated it at this point, where both
      // its residual and its derivatives were had.
      const bool residual = ResidualFirst(row, block.f[a], block.grads[a]);
      if (!residual || !DerivativesAfter(row, block.f[a], block.grads[a])) {
        result.status = SolveStatus::EvaluationFailed;
        result.message = "the " + std::string(residual ? "derivatives" : "residual") + " of " + RowName(row) +
                         " cannot be evaluated " + Where();
        return false;
      }
      if (met) block.size[a] = RowScale(block.grads[a]);
    }
    if (met && PointPins(rows, block, nullptr)) {
      block.metAtStart = true;
      return true;
    }
  }
  if (block.shift)
    for (int a = 0; a < k; ++a) block.f[a] -= block.shift[a];
  // Each row's scale, its scaled residual and its entries of the scaled
  // Jacobian in one walk of its partials, the matrix laid out first from
  // the partials' pattern.
  JacobianPattern(block);
  std::vector<int>& next = block.columnStart;
  int* inner = block.a.innerIndexPtr();
  double* value = block.a.valuePtr();
  block.phi = 0.0;
  bool rescaled = !block.scaled || !block.fixedScales;
  for (int a = 0; a < k; ++a) {
    const SparseRow& g = block.grads[a];
    const double size = block.size[a] = RowScale(g);
    const bool moved = block.trust && (size > kRescale * block.r[a] || kRescale * size < block.r[a]);
    if (!block.scaled || !block.fixedScales || moved) {
      rescaled = rescaled || block.r[a] != size;
      block.r[a] = size;
    }
    const double r = block.r[a];
    block.b[a] = block.f[a] / r;
    block.phi += 0.5 * block.b[a] * block.b[a];
    for (const auto& e : g) {
      const int c = m_local[e.first];
      if (c < 0) continue;
      const int at = next[static_cast<std::size_t>(c)]++;
      inner[at] = a;
      value[at] = e.second * block.s[c] / r;
    }
  }
  block.scaled = true;
  // A step is measured against the highest merit of the last points reached
  // at these scales (all of them when the scales move at every point).
  if (rescaled) block.merits.clear();
  block.merits.push_back(block.phi);
  if (block.merits.size() > kMerits) block.merits.erase(block.merits.begin());
  return true;
}

// The pattern of the block's scaled Jacobian, dF_a/dx_c s_c / r_a, in
// compressed columns, from the rows' partials: the matrix sized to it, its
// columns' starts set, and columnStart at each column's first place, where
// Linearise writes the rows' entries as it takes their scales. A row lists
// each unknown once, and the rows are written in order, so each column's
// rows come ascending (the matrix a list of its entries would give, zeros
// written kept).
void System::JacobianPattern(Block& block) const {
  const int k = static_cast<int>(block.rows.size());
  std::vector<int>& start = block.columnStart;
  start.assign(static_cast<std::size_t>(k) + 1, 0);
  for (int a = 0; a < k; ++a)
    for (const auto& e : block.grads[a]) {
      const int c = m_local[e.first];
      if (c >= 0) ++start[static_cast<std::size_t>(c) + 1];
    }
  for (int c = 0; c < k; ++c) start[static_cast<std::size_t>(c) + 1] += start[static_cast<std::size_t>(c)];
  SparseMatrix& m = block.a;
  m.resize(k, k);
  m.resizeNonZeros(start[static_cast<std::size_t>(k)]);
  std::copy(start.begin(), start.end(), m.outerIndexPtr());
}

// Half the sum of the squared scaled residuals of the block at x (the row
// scales of the point the step starts from); infinite where a residual
// cannot be evaluated, with the reason. The block's values are left at x
// (SetValues: in a coupled block, the solver's array and the objects of the
// variables its procedure equations and the IFs' conditions read; the other
// objects are written when the block ends).
//
// A trial is judged against a bound that its merit must not pass to be
// taken. The terms are each at least zero, so once those summed so far pass
// the bound (by more than the rounding of any order of summing them), the
// rest cannot bring the merit back under it, and the trial is refused with
// that sum. Most of a failed block's trial points are refused: each then
// costs the rows it takes to pass the bound. The rows are summed in their
// order (the merit of a trial taken is the same sum, in the same order, as
// without the bound); in a large block the groups of rows whose terms were
// largest at the last points refused are tried first: a step too long
// raises the residuals of a few places of the block most (a column's
// composition front), and the trial is refused on them alone.
double System::Merit(const std::vector<Row>& rows, const Block& block, const std::vector<double>& x,
                     std::string& refusal, double bound) {
  const std::size_t k = block.rows.size();
  SetValues(block.vars, x);
  // A trial point where a residual cannot be evaluated (a routine that
  // refuses its inputs there) is refused and left: what the routine
  // reported about that point is the refusal's, not a fault of the solve.
  const std::size_t reported = Diagnostics().size();
  ++block.trials;
  if (k > 1) ++m_coupledTrials;
  block.meritAt.clear();
  block.meritPartials = false;
  block.meritF.resize(k);
  const bool partials = block.partialsAhead;
  block.partialsAhead = false;
  // Summed in any order, k terms of one sign are within k roundings of
  // their sum in another.
  const double limit = bound * (1.0 + 4.0 * static_cast<double>(k + 1) * DBL_EPSILON);
  const bool grouped = k >= kGroupedRows;
  const std::size_t groups = grouped ? (k + kGroupRows - 1) / kGroupRows : 0;
  if (grouped && block.groupTerms.size() != groups) block.groupTerms.assign(groups, 0.0);
  const bool probe = grouped && limit < HUGE_VAL;
  // Row a's term of the merit, from its residual in meritF.
  const auto term = [&](std::size_t a) {
    const double f = block.shift ? block.meritF[a] - block.shift[a] : block.meritF[a];
    return 0.5 * (f / block.r[a]) * (f / block.r[a]);
  };
  if (probe) {
    // The tree equations of every group, the largest where last evaluated
    // first: a tree's residual is a function of the values alone, so those
    // rows stand evaluated at the point (a routine is called only in the
    // rows' order, below). A point near the block's own, as the line
    // search's shortest fractions are, passes its bound only once the terms
    // left are smaller than its merit's rise: the rows whose terms are
    // smallest come last, and the routines, a procedure equation's residual
    // costing some fifteen trees', only after every tree.
    std::vector<int>& order = block.groupOrder;
    order.resize(groups);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int g, int h) {
      return block.groupTerms[static_cast<std::size_t>(g)] > block.groupTerms[static_cast<std::size_t>(h)];
    });
    block.evaluated.Start();
    double sum = 0.0;
    std::vector<double>& probedTerms = block.probedTerms;
    probedTerms.clear();
    for (int g : order) {
      const std::size_t first = static_cast<std::size_t>(g) * kGroupRows, last = std::min(k, first + kGroupRows);
      double terms = 0.0;
      bool ok = true;
      for (std::size_t a = first; a < last && ok; ++a) {
        const Row& row = rows[block.rows[a]];
        if (row.procedure) continue;
        double& f = block.meritF[a];
        ok = Residual(row, f);
        if (ok) {
          if (partials) TapePartials(row, block.grads[a]);
          block.evaluated.Put(a);
          terms += term(a);
        }
      }
      if (!ok) break;  // taken again in the rows' order, which names the first that fails
      probedTerms.push_back(terms);
      sum += terms;
      if (sum > limit) {
        for (std::size_t n = 0; n < probedTerms.size(); ++n)
          block.groupTerms[static_cast<std::size_t>(order[n])] = probedTerms[n];
        return sum;
      }
    }
  }
  double phi = 0.0;
  std::size_t a = 0;
  for (; a < k; ++a) {
    double& f = block.meritF[a];
    if (!(probe && block.evaluated.Has(a))) {
      const Row& row = rows[block.rows[a]];
      if (!Residual(row, f)) {
        refusal = "the residual of " + RowName(row) + " cannot be evaluated along it";
        DropDiagnosticsAfter(reported);
        return HUGE_VAL;
      }
      if (partials && !row.procedure) TapePartials(row, block.grads[a]);
    }
    phi += term(a);
    if (phi > limit) break;
  }
  // A trial refused: each group whose every row was evaluated at it.
  const std::size_t whole = grouped && a < k ? (a + 1) / kGroupRows : 0;
  for (std::size_t g = 0; g < whole; ++g) {
    double terms = 0.0;
    for (std::size_t b = g * kGroupRows; b < std::min(k, (g + 1) * kGroupRows); ++b) terms += term(b);
    block.groupTerms[g] = terms;
  }
  if (a < k) return phi;
  // The block's values are x (SetValues above; no evaluation writes them).
  block.meritAt.assign(x.begin(), x.end());
  block.meritPartials = partials;
  return phi;
}

}  // namespace kvt::solver

unsigned long kvt::ConditionsEvaluated() { return solver::t_conditionsEvaluated; }

#include "kvt_structure.h"

#include "kvt_system.h"

namespace kvt::solver {

// The structure's functions of rows alone (kvt_structure.h).

// Matches each equation to a free variable of its own (augmenting paths,
// after a first greedy pass), a largest matching: rowOf (unknown -> row,
// for `unknowns` unknowns) and colOf (row -> unknown), -1 where unmatched.
void MatchEquations(const std::vector<Row>& rows, std::size_t unknowns, std::vector<int>& rowOf,
                    std::vector<int>& colOf) {
  const int m = static_cast<int>(rows.size());
  rowOf.assign(unknowns, -1);
  colOf.assign(static_cast<std::size_t>(m), -1);
  for (int i = 0; i < m; ++i)
    for (int j : rows[i].unknowns)
      if (rowOf[j] < 0) {
        rowOf[j] = i;
        colOf[i] = j;
        break;
      }
  // Depth-first search for an augmenting path from each row left over, kept
  // on an explicit stack: (row, next of its unknowns to try). Each row the
  // search reaches is first looked along for an unknown still unmatched,
  // from where its last look stopped (an unknown once matched stays
  // matched), so that the paths stay short and the search does not walk
  // the whole system for each row left over.
  std::vector<std::size_t> looked(static_cast<std::size_t>(m), 0);
  auto unmatchedOf = [&](int i) {
    const UnknownList& unknowns = rows[i].unknowns;
    for (std::size_t& k = looked[static_cast<std::size_t>(i)]; k < unknowns.size(); ++k)
      if (rowOf[unknowns[k]] < 0) return unknowns[k++];
    return -1;
  };
  // The searches go in phases: an unknown a search of the phase has been
  // through is not entered again in that phase (a search that failed from
  // it would fail again while the matching stands, and one that succeeded
  // used it), so a phase walks each row and unknown at most once, where a
  // search per row left over, each free to walk the whole system again,
  // costs the square of a long column's size. A phase that augments no
  // path ends the matching: all its searches failed on the same matching,
  // so no augmenting path is left.
  // A phase searches from the rows left over, in their order: an
  // augmenting path matches the row it starts from and leaves every other
  // row as it was (matched or not), so the rows left over are listed once
  // and each phase keeps those its searches failed from, where a walk of
  // every row at each phase passed over the matched ones.
  std::vector<int> left;
  for (int i = 0; i < m; ++i)
    if (colOf[static_cast<std::size_t>(i)] < 0) left.push_back(i);
  std::vector<int> stamp(unknowns, -1);
  std::vector<std::pair<int, std::size_t>> stack;
  for (int phase = 0, augmented = 1; augmented; ++phase) {
    augmented = 0;
    std::size_t kept = 0;
    for (std::size_t at = 0; at < left.size(); ++at) {
      const int start = left[at];
      stack.assign(1, {start, 0});
      int freeCol = unmatchedOf(start);
      while (!stack.empty() && freeCol < 0) {
        auto& top = stack.back();
        const Row& row = rows[top.first];
        if (top.second >= row.unknowns.size()) {
          stack.pop_back();
          continue;
        }
        const int j = row.unknowns[top.second++];
        if (stamp[j] == phase) continue;
        stamp[j] = phase;
        if (rowOf[j] < 0) {
          freeCol = j;
        } else {
          stack.emplace_back(rowOf[j], 0);
          freeCol = unmatchedOf(rowOf[j]);
        }
      }
      if (freeCol < 0) {
        left[kept++] = start;
        continue;
      }
      // Flip the path: each row on it takes the unknown its successor was
      // matched to (the last row the free unknown found).
      int j = freeCol;
      for (std::size_t k = stack.size(); k-- > 0;) {
        const int i = stack[k].first;
        const int previous = colOf[i];
        rowOf[j] = i;
        colOf[i] = j;
        j = previous;
      }
      augmented = 1;
    }
    left.resize(kept);
  }
}

// The parts of a system whose equations and variables do not pair up, from
// a largest matching (Dulmage and Mendelsohn): the over-determined part is
// every equation an alternating path reaches from an equation left over
// (equation -> a variable it uses -> the equation matched to that variable)
// and the variables on those paths; it has more equations than variables,
// and any of its equations could be the one left over. The under-determined
// part is every variable reached the same way from a variable left over
// (variable -> an equation using it -> the variable matched to that
// equation) and the equations on those paths. What neither part holds pairs
// up. rowOf: unknown -> row, colOf: row -> unknown, -1 where unmatched.
UnpairedParts Unpaired(const std::vector<Row>& rows, const std::vector<int>& used, std::size_t unknowns,
                       const std::vector<int>& rowOf, const std::vector<int>& colOf) {
  const std::size_t m = rows.size();
  std::vector<std::vector<int>> usersOf(unknowns);
  for (std::size_t i = 0; i < m; ++i)
    for (int j : rows[i].unknowns) usersOf[static_cast<std::size_t>(j)].push_back(static_cast<int>(i));
  // One alternating search serves both parts: from the marked nodes of one
  // side to their neighbours on the other, and on through each neighbour's
  // match back to the first side.
  auto reach = [](std::vector<bool>& from, std::vector<bool>& to, auto&& neighbours, const std::vector<int>& matchOf) {
    std::vector<int> stack;
    for (std::size_t k = 0; k < from.size(); ++k)
      if (from[k]) stack.push_back(static_cast<int>(k));
    while (!stack.empty()) {
      const int a = stack.back();
      stack.pop_back();
      for (int b : neighbours(a)) {
        if (to[static_cast<std::size_t>(b)]) continue;
        to[static_cast<std::size_t>(b)] = true;
        const int k = matchOf[static_cast<std::size_t>(b)];
        if (k >= 0 && !from[static_cast<std::size_t>(k)]) from[static_cast<std::size_t>(k)] = true, stack.push_back(k);
      }
    }
  };
  auto unknownsOf = [&](int i) -> const UnknownList& { return rows[static_cast<std::size_t>(i)].unknowns; };
  auto equationsOf = [&](int j) -> const std::vector<int>& { return usersOf[static_cast<std::size_t>(j)]; };
  UnpairedParts parts;
  // Over-determined: from the equations left over.
  std::vector<bool> rowSeen(m, false), varSeen(unknowns, false);
  for (std::size_t i = 0; i < m; ++i) rowSeen[i] = colOf[i] < 0;
  reach(rowSeen, varSeen, unknownsOf, rowOf);
  parts.overRows = rowSeen;
  parts.overUnknowns = varSeen;
  // Under-determined: from the free variables left over.
  rowSeen.assign(m, false);
  varSeen.assign(unknowns, false);
  for (int j : used) varSeen[static_cast<std::size_t>(j)] = rowOf[static_cast<std::size_t>(j)] < 0;
  reach(varSeen, rowSeen, equationsOf, colOf);
  parts.underRows = std::move(rowSeen);
  parts.underUnknowns = std::move(varSeen);
  return parts;
}

// The strongly connected components of the equations (an equation leads to
// the equation matched to each variable it uses), in the order they can be
// solved: each after every component whose variables it uses (Tarjan's
// algorithm emits them in that order). Iterative, for systems of any size.
ComponentList StrongComponents(const std::vector<Row>& rows, const std::vector<int>& rowOf, std::size_t uses) {
  const int m = static_cast<int>(rows.size());
  // The edges, each row's to the rows matched to its unknowns (its own and
  // the unmatched left out) in the order of its unknowns, laid out in one
  // walk of the rows in their order: the search jumps from row to row, and
  // reads each row's edges from here rather than its record and its list of
  // unknowns (two lines apiece, out of the cache in a large system).
  std::vector<int> edgeStart(static_cast<std::size_t>(m) + 1), edges;
  edges.reserve(uses);
  for (int i = 0; i < m; ++i) {
    edgeStart[static_cast<std::size_t>(i)] = static_cast<int>(edges.size());
    for (int j : rows[static_cast<std::size_t>(i)].unknowns) {
      const int k = rowOf[static_cast<std::size_t>(j)];
      if (k >= 0 && k != i) edges.push_back(k);
    }
  }
  edgeStart[static_cast<std::size_t>(m)] = static_cast<int>(edges.size());
  // A row's place in the search (-1: not reached yet) and the least place
  // it reaches. A row whose component is out has the place m, above every
  // place: it lowers no row's least place, as a row off the stack must not.
  std::vector<int> index(static_cast<std::size_t>(m), -1), low(static_cast<std::size_t>(m), 0);
  // The rows reached and not yet in a component, the search's path and the
  // components' rows each hold every row at most once: each is an array of
  // m entries, written at a cursor of its own (where each push and pop
  // looked at the room and the size of its list).
  std::vector<int> stack(static_cast<std::size_t>(m));
  int* top = stack.data();
  ComponentList out;
  out.rows.resize(static_cast<std::size_t>(m));
  int* const emitted = out.rows.data();
  std::size_t emittedCount = 0;
  // A component's rows in ascending order. A large component whose rows lie
  // close together (a column's coupled block holds half the rows of the
  // system) is read out of a mark per row over the span of its rows, in
  // time linear in that span; the others are sorted.
  std::vector<unsigned char> marked;
  auto ascending = [&](int* first, int* last) {
    const std::size_t size = static_cast<std::size_t>(last - first);
    if (size < 2) return;
    const auto [lo, hi] = std::minmax_element(first, last);
    const std::size_t base = static_cast<std::size_t>(*lo), span = static_cast<std::size_t>(*hi - *lo) + 1;
    if (size < 64 || span > 8 * size) {
      std::sort(first, last);
      return;
    }
    if (marked.size() < span) marked.resize(span);
    for (int* i = first; i != last; ++i) marked[static_cast<std::size_t>(*i) - base] = 1;
    int* to = first;
    for (std::size_t k = 0; k < span; ++k)
      if (marked[k]) {
        marked[k] = 0;
        *to++ = static_cast<int>(base + k);
      }
  };
  int counter = 0;
  // The search's path, (row, next of its edges to look along), its first
  // `depth` entries.
  std::vector<std::pair<int, int>> path(static_cast<std::size_t>(m));
  for (int root = 0; root < m; ++root) {
    if (index[root] >= 0) continue;
    std::size_t depth = 0;
    path[depth++] = {root, edgeStart[static_cast<std::size_t>(root)]};
    index[root] = low[root] = counter++;
    *top++ = root;
    while (depth > 0) {
      const int i = path[depth - 1].first;
      int& next = path[depth - 1].second;
      if (next < edgeStart[static_cast<std::size_t>(i) + 1]) {
        const int k = edges[static_cast<std::size_t>(next++)];
        if (index[k] < 0) {
          index[k] = low[k] = counter++;
          *top++ = k;
          path[depth++] = {k, edgeStart[static_cast<std::size_t>(k)]};
        } else {
          low[i] = std::min(low[i], index[k]);
        }
        continue;
      }
      --depth;
      if (depth > 0) low[path[depth - 1].first] = std::min(low[path[depth - 1].first], low[i]);
      if (low[i] != index[i]) continue;
      // The component is the top of the stack down to i.
      const std::size_t first = emittedCount;
      int k;
      do {
        k = *--top;
        index[k] = m;
        emitted[emittedCount++] = k;
      } while (k != i);
      ascending(emitted + first, emitted + emittedCount);
      out.start.push_back(emittedCount);
    }
  }
  return out;
}

// The system's structure, its equations and free variables named in the
// report where they do not pair up.

// Matches each equation to a free variable of its own (MatchEquations);
// false (with the report) when the equations and the variables they use do
// not pair up. The equations and variables a
// largest matching leaves over are the ones named. rowOf: unknown -> row.
bool System::Match(const std::vector<Row>& rows, const std::vector<int>& used, std::vector<int>& rowOf,
                   SolveResult& result) const {
  const int m = static_cast<int>(rows.size());
  std::vector<int> colOf;
  MatchEquations(rows, m_unknowns.size(), rowOf, colOf);
  std::vector<std::string> spareRows, spareVars;
  for (int i = 0; i < m; ++i)
    if (colOf[i] < 0) spareRows.push_back(RowName(rows[i]));
  for (int j : used)
    if (rowOf[j] < 0) spareVars.push_back(UnknownName(j));
  if (spareRows.empty() && spareVars.empty()) return true;

  const int n = static_cast<int>(used.size());
  std::string text = Counted(m, "equation", "equations") + " in force for " +
                     Counted(n, "free variable", "free variables") + " they use";
  if (!spareRows.empty()) text += "; equations left without a free variable of their own: " + Names(spareRows);
  if (!spareVars.empty()) text += "; free variables no equation determines: " + Names(spareVars);
  Decompose(rows, used, rowOf, colOf, result);
  auto part = [&](const char* what, const StructuralPart& p) {
    if (p.equations.empty() && p.variables.empty()) return;
    text += "; " + std::string(what) + ": " + Counted(static_cast<int>(p.equations.size()), "equation", "equations") +
            " (" + Names(p.equations) + ") in " +
            Counted(static_cast<int>(p.variables.size()), "free variable", "free variables") +
            (p.variables.empty() ? std::string() : " (" + Names(p.variables) + ")");
  };
  part("over-determined", result.overDetermined);
  part("under-determined", result.underDetermined);
  result.status = m != n ? SolveStatus::NotSquare : SolveStatus::Singular;
  result.message = m != n ? text : "structurally singular: " + text;
  return false;
}

// The parts of the system that do not pair up (Unpaired), their equations
// and free variables named in the result.
void System::Decompose(const std::vector<Row>& rows, const std::vector<int>& used, const std::vector<int>& rowOf,
                       const std::vector<int>& colOf, SolveResult& result) const {
  const std::size_t m = rows.size();
  const UnpairedParts parts = Unpaired(rows, used, m_unknowns.size(), rowOf, colOf);
  auto part = [&](const std::vector<bool>& rowIn, const std::vector<bool>& varIn) {
    StructuralPart p;
    for (std::size_t i = 0; i < m; ++i)
      if (rowIn[i]) p.equations.push_back(RowName(rows[i]));
    for (int j : used)
      if (varIn[static_cast<std::size_t>(j)]) p.variables.push_back(UnknownName(j));
    return p;
  };
  result.overDetermined = part(parts.overRows, parts.overUnknowns);
  result.underDetermined = part(parts.underRows, parts.underUnknowns);
}

// Puts each block that holds an equation an IF chose after the blocks that
// determine the variables of that IF's condition, where the equations allow
// it: the branch in force is then judged on solved values, and a condition
// that moves as they are solved starts a new pass before the chosen branch
// is solved (an outlet pressure linked from its holder, at its default until
// the link is solved, chooses no branch of its own). Otherwise the order is
// kept: of the blocks ready at each point the one that came first, which is
// the order given when no condition reorders anything. Where conditions and
// equations form a cycle, the first block left whose equations' own
// variables are all determined goes next.
void System::AfterChoosers(const std::vector<Row>& rows, const std::vector<int>& rowOf,
                           ComponentList& components) const {
  if (m_choosers.empty()) return;
  const std::size_t count = components.size();
  std::vector<int> componentOf(rows.size(), -1);
  for (std::size_t c = 0; c < count; ++c)
    for (const int* i = components.Begin(c); i != components.End(c); ++i)
      componentOf[static_cast<std::size_t>(*i)] = static_cast<int>(c);
  // after[d]: the blocks that wait for block d; waiting[c]: how many
  // dependencies of block c are not yet placed (one per use).
  std::vector<std::vector<int>> after(count);
  std::vector<int> waiting(count, 0);
  bool reordering = false;
  auto depend = [&](std::size_t c, int j) {
    const int i = rowOf[static_cast<std::size_t>(j)];
    if (i < 0) return false;
    const int d = componentOf[static_cast<std::size_t>(i)];
    if (d < 0 || static_cast<std::size_t>(d) == c) return false;
    after[static_cast<std::size_t>(d)].push_back(static_cast<int>(c));
    ++waiting[c];
    return true;
  };
  for (std::size_t c = 0; c < count; ++c)
    for (const int* i = components.Begin(c); i != components.End(c); ++i) {
      const Row& row = rows[static_cast<std::size_t>(*i)];
      for (int j : row.unknowns) depend(c, j);
      auto it = m_choosers.find(row.eq);
      if (it == m_choosers.end()) continue;
      for (int j : it->second)
        if (depend(c, j) && static_cast<std::size_t>(componentOf[static_cast<std::size_t>(rowOf[j])]) > c)
          reordering = true;
    }
  if (!reordering) return;  // every condition's variables are solved before its branches already
  std::vector<bool> placed(count, false);
  std::vector<int> ready;  // a min-heap of positions in the given order
  auto later = std::greater<int>();
  for (std::size_t c = 0; c < count; ++c)
    if (waiting[c] == 0) ready.push_back(static_cast<int>(c));
  std::make_heap(ready.begin(), ready.end(), later);
  ComponentList out;
  out.rows.reserve(components.rows.size());
  out.start.reserve(count + 1);
  std::size_t first = 0;  // no block before it is left
  while (out.size() < count) {
    int c = -1;
    while (!ready.empty() && c < 0) {
      std::pop_heap(ready.begin(), ready.end(), later);
      c = ready.back();
      ready.pop_back();
      if (placed[static_cast<std::size_t>(c)]) c = -1;
    }
    if (c < 0) {
      // A cycle through conditions: every block before the first left
      // is placed, and so are the blocks its equations' variables need.
      while (placed[first]) ++first;
      c = static_cast<int>(first);
    }
    placed[static_cast<std::size_t>(c)] = true;
    out.rows.insert(out.rows.end(), components.Begin(static_cast<std::size_t>(c)),
                    components.End(static_cast<std::size_t>(c)));
    out.start.push_back(out.rows.size());
    for (int d : after[static_cast<std::size_t>(c)])
      if (--waiting[static_cast<std::size_t>(d)] == 0 && !placed[static_cast<std::size_t>(d)]) {
        ready.push_back(d);
        std::push_heap(ready.begin(), ready.end(), later);
      }
  }
  components = std::move(out);
}

}  // namespace kvt::solver

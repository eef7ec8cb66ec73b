#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>

#include "kvt_messages.h"
#include "kvt_rank.h"
#include "kvt_system.h"

namespace kvt::solver {

// Blocks up to this size have their rank found by a dense LU with complete
// pivoting; larger ones by a sparse LU with partial pivoting (SparseRank).
constexpr int kDenseRankLimit = 400;

// Storage just taken that is about to be written whole: where the system
// gave it fresh, its pages are mapped in one call, not by a fault apiece as
// the writes first touch them (a large problem's result spans thousands of
// pages). Pages the storage had already, and a system without the call,
// change nothing; the contents are not touched.
void MapForWriting(const void* data, std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
  constexpr std::size_t kWorthIt = std::size_t(1) << 20;
  if (bytes < kWorthIt) return;
  static const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = (at + page - 1) / page * page, last = (at + bytes) / page * page;
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
#else
  (void)data;
  (void)bytes;
#endif
}
// The rank of the block's scaled Jacobian, and the rows and columns a
// largest part of full rank leaves over (local indices).
RankReport FindRank(const SparseMatrix& a, double tolerance) {
  const int n = static_cast<int>(a.cols());
  if (n > kDenseRankLimit) return SparseRank(n, a.outerIndexPtr(), a.innerIndexPtr(), a.valuePtr(), tolerance);
  return DenseRank(n, a.outerIndexPtr(), a.innerIndexPtr(), a.valuePtr(), tolerance);
}
std::string System::RowName(const Row& row) const {
  return row.model->FullName() + "." + row.eq->label + " (equation " + std::to_string(row.eq->index) + ")";
}
std::string System::Where() const {
  return m_steps == 0 ? std::string("at the starting point") : "at iteration " + std::to_string(m_steps);
}
// "rank r of k: equations that depend on the others: ...; free variables
// left undetermined: ..." for the block's scaled Jacobian.
std::string System::RankText(const std::vector<Row>& rows, const Block& block, int& rank) const {
  RankReport report = FindRank(block.a, m_options.rankTolerance);
  rank = report.rank;
  std::vector<std::string> dependent, undetermined;
  for (int a : report.dependentRows) dependent.push_back(RowName(rows[block.rows[a]]));
  for (int c : report.undeterminedColumns) undetermined.push_back(UnknownName(block.vars[c]));
  const int k = static_cast<int>(block.rows.size());
  return "rank " + std::to_string(rank) + " of " + std::to_string(k) +
         (k == 1 ? "" : " in a block of " + std::to_string(k) + " equations") +
         "): equations that depend on the others: " + Names(dependent) +
         "; free variables left undetermined: " + Names(undetermined);
}

// "scaled residual W, largest at ROW": where a block's attempt ended.
std::string System::Largest(double worst, const Row& row) const {
  return "scaled residual " + Number(worst) + ", largest at " + RowName(row);
}

void System::StepLimitReached(Block& block, SolveResult& result, const std::string& largest) const {
  const std::size_t k = block.rows.size();
  block.failure = Block::Failure::StepLimit;
  result.status = SolveStatus::NotConverged;
  result.message = "no convergence in " + Counted(m_options.maxIterations, "iteration", "iterations") +
                   (k == 1 ? "" : " on a block of " + std::to_string(k) + " equations") + " (" + largest + ")";
}

bool System::SingularAtSolution(const std::vector<Row>& rows, Block& block, SolveResult& result) const {
  const int k = static_cast<int>(block.rows.size());
  // The rank is found only where the factors at the solution fail, or where
  // the point leaves rows or unknowns unpinned (Pins): their entries count
  // as zero, whatever the factors make of them.
  const bool unpinned = !block.unpinnedRows.empty() || !block.unpinnedColumns.empty();
  if (unpinned) {
    std::vector<unsigned char> row(static_cast<std::size_t>(k), 0);
    for (int a : block.unpinnedRows) row[static_cast<std::size_t>(a)] = 1;
    SparseMatrix& m = block.a;
    for (int c : block.unpinnedColumns)
      for (SparseMatrix::InnerIterator e(m, c); e; ++e) e.valueRef() = 0.0;
    for (int c = 0; c < k; ++c)
      for (SparseMatrix::InnerIterator e(m, c); e; ++e)
        if (row[static_cast<std::size_t>(e.row())]) e.valueRef() = 0.0;
  }
  int rank = k;
  const std::string text = unpinned || !NonSingular(block) ? RankText(rows, block, rank) : std::string();
  if (rank >= k) return false;
  std::vector<std::string> unpinnedNames;
  for (int a : block.unpinnedRows) unpinnedNames.push_back(RowName(rows[block.rows[a]]));
  result.status = SolveStatus::Singular;
  result.message = "singular Jacobian at the solution found (" + text +
                   (unpinnedNames.empty() ? std::string()
                                          : "; equations met whatever the block's unknowns are (their terms in them "
                                            "zero, or too small beside the size the tolerance judges them by): " +
                                                Names(unpinnedNames));
  return true;
}

void System::NoStep(const std::vector<Row>& rows, Block& block, SolveResult& result, const std::string& largest,
                    const std::string& refusal, bool newton) const {
  const std::size_t k = block.vars.size();
  std::vector<std::string> held;
  const std::vector<bool> atBound = HeldAtBounds(block, block.a.transpose() * block.b);
  for (std::size_t a = 0; a < k; ++a) {
    if (!atBound[a]) continue;
    const Unknown& u = m_unknowns[block.vars[a]];
    const bool lower = block.x[a] <= u.lower;
    held.push_back(UnknownName(block.vars[a]) + (lower ? " at LOWER " : " at UPPER ") +
                   Number(lower ? u.lower : u.upper));
  }
  int rank = static_cast<int>(k);
  const std::string rankText = newton ? std::string() : RankText(rows, block, rank);
  block.failure = Block::Failure::NoStep;
  result.status = SolveStatus::NotConverged;
  result.message = "no step reduces the residual " + Where() + " (" + largest + ")" +
                   (refusal.empty() ? "" : "; " + refusal) + (held.empty() ? "" : "; held at bounds: " + Names(held)) +
                   (rank < static_cast<int>(k) ? "; the Jacobian there is singular (" + rankText : "");
}

namespace {
// Text written end to end into blocks that never move, so that a view of
// what was written stays valid as long as the blocks live: the names and
// units of a result, one block for tens of thousands of them where a string
// apiece took an allocation (and a free) each.
class TextBlocks {
 public:
  // The full name of a member called `name` of an owner named `above`, as
  // KX_Containable::FullName joins them.
  std::string_view Joined(const std::string& above, const std::string& name) {
    const std::size_t n = KX_Containable::FullNameLength(above, name);
    if (n == 0) return std::string_view();
    char* at = Room(n);
    KX_Containable::WriteFullName(above, name, at);
    return std::string_view(at, n);
  }
  std::string_view Copied(const char* text, std::size_t n) {
    if (n == 0) return std::string_view();
    char* at = Room(n);
    std::memcpy(at, text, n);
    return std::string_view(at, n);
  }

 private:
  static constexpr std::size_t kBlock = std::size_t(1) << 14;
  char* Room(std::size_t n) {
    if (n > m_left) {
      // A text longer than a block has one of its own; the block being
      // filled goes on after it.
      if (n > kBlock / 4) return Kept(std::unique_ptr<char[]>(new char[n]));
      m_at = Kept(std::unique_ptr<char[]>(new char[kBlock]));
      m_left = kBlock;
    }
    char* at = m_at;
    m_at += n;
    m_left -= n;
    return at;
  }
  // A block in the list, owned on its way there: storage that runs out for
  // the list's growth frees it.
  char* Kept(std::unique_ptr<char[]> block) {
    m_blocks.push_back(std::move(block));
    return m_blocks.back().get();
  }
  std::vector<std::unique_ptr<char[]>> m_blocks;
  char* m_at = nullptr;
  std::size_t m_left = 0;
};
}  // namespace

void System::Finish(SolveResult& result) const {
  result.iterations = m_steps;
  result.coupledIterations = m_coupledSteps;
  result.coupledTrials = m_coupledTrials;
  // The names and units are written into the result's own text (they
  // outlive the tree and the types' library). Each name is written once:
  // the unknowns were taken in the order of the variables, so the unused
  // ones come in the order of their places, and their list views the names
  // of their variables, with room for as many as are marked.
  auto text = std::make_shared<TextBlocks>();
  result.unused.clear();
  result.unused.reserve(static_cast<std::size_t>(std::count(m_unused.begin(), m_unused.end(), 1)) +
                        (m_unusedMarked ? m_unmentioned : 0));
  MapForWriting(result.unused.data(), result.unused.capacity() * sizeof(std::string_view));
  result.variables.clear();
  result.variables.reserve(m_all.size());
  MapForWriting(result.variables.data(), result.variables.capacity() * sizeof(SolvedVariable));
  // The variables of one owner come one after another: each is named from
  // its owner's kept full name, found once for them all, where FullName
  // walks up every owner for each (the variables' FullName is the
  // containable's, which joins the two names as Joined does).
  const KX_Containable* named = nullptr;
  const std::string* namedAs = nullptr;
  // A type's unit is one text for all its variables, written once, and
  // found by its address: in a small table of the units met (a problem's
  // variables are of some tens of types, and the unit changes from one
  // variable to the next more often than not), those that share its slot
  // in a map.
  struct UnitSeen {
    const char* unit = nullptr;
    std::string_view text;
  };
  constexpr std::size_t kUnitSlots = 64;
  UnitSeen unitSeen[kUnitSlots];
  std::unordered_map<const char*, std::string_view> units;
  // Each variable's first 64 bytes (its kinds, its owner's place and its
  // name's record), which lie over two lines unless the object starts one,
  // and a real variable's line of its value and unit, are asked for twice
  // kAhead variables ahead of its turn; kAhead ahead, with those lines at
  // hand, the lines of its name and its owner's first line where the owner
  // is not the last one asked for.
  const std::size_t all = m_all.size();
  const KX_Containable* askedOwner = nullptr;
  for (std::size_t i = 0; i < all; ++i) {
    KX_VarParam* v = m_all[i].var;
    if (i + 2 * kAhead < all) {
      m_all[i + 2 * kAhead].var->AskForHead();
      if (const KX_REALVARIABLE* real = m_all[i + 2 * kAhead].Real()) real->PrefetchValue();
    }
    if (i + kAhead < all) {
      const KX_VarParam* ahead = m_all[i + kAhead].var;
      // The name's record, which may end on the next line (an object starts
      // where the heap put it, not on a line of its own).
      const char* name = reinterpret_cast<const char*>(&ahead->Name());
      __builtin_prefetch(name);
      __builtin_prefetch(name + sizeof(std::string) - 1);
      // A new owner's first line, which its kept full name starts from.
      const KX_Containable* owner = ahead->Owner();
      if (owner != askedOwner) {
        askedOwner = owner;
        __builtin_prefetch(owner);
      }
    }
    SolvedVariable s;
    const KX_Containable* owner = v->Owner();
    if (!owner || owner == v) {
      s.name = text->Copied(v->Name().data(), v->Name().size());
    } else {
      if (owner != named) {
        named = owner;
        namedAs = &owner->KeptFullName();
      }
      s.name = text->Joined(*namedAs, v->Name());
    }
    // A real variable's value read directly (its NumericValue is final), and
    // any other's through the call.
    const KX_REALVARIABLE* real = m_all[i].Real();
    s.value = real ? real->v() : v->NumericValue();
    if (real)
      if (const char* unit = real->Unit()) {
        UnitSeen& seen = unitSeen[(reinterpret_cast<std::uintptr_t>(unit) >> 3) % kUnitSlots];
        if (seen.unit != unit) {
          auto found = units.find(unit);
          if (found == units.end()) found = units.emplace(unit, text->Copied(unit, std::strlen(unit))).first;
          seen.unit = unit;
          seen.text = found->second;
        }
        s.unit = seen.text;
      }
    const int j = m_all[i].place;
    s.free = Free(j);
    s.unused = j == kUnmentioned ? m_unusedMarked : j >= 0 && m_unused[static_cast<std::size_t>(j)] != 0;
    if (s.unused) result.unused.push_back(s.name);
    result.variables.push_back(s);
  }
  result.text = std::move(text);
}

}  // namespace kvt::solver

std::string kvt::SolveMessage(const SolveResult& r) {
  if (r.unused.empty()) return r.message;
  std::vector<std::string> named;
  const std::size_t most = static_cast<std::size_t>(std::max(SolveOptions().namesInMessage, 1));
  for (std::size_t i = 0; i < r.unused.size() && i < most; ++i) named.emplace_back(r.unused[i]);
  return r.message + "; free variables no equation in force mentions, left at their values: " +
         NamesAndMore(named, most, ", ", r.unused.size());
}

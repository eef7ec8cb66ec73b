#include <cstdint>

#include "kvt_system.h"

namespace kvt::solver {

// How many variable leaves of the models' equations ahead of its look-up
// each leaf's variable is asked for (its mark's line; half that far ahead,
// its entry among the variables found).
constexpr std::size_t kLeavesAhead = 32;
// How many unknowns an equation lists before the ones it has listed are
// kept in a set rather than looked for along its list.
constexpr std::size_t kListedAlong = 16;
namespace {
// This thread's count of those comparisons (kvt::UnknownsComparedAlongLists).
thread_local unsigned long t_comparedAlong = 0;
}  // namespace

// What the solve's storage takes, for its claim on the memory budget: per
// tree node of an equation in force (its tape: the node, its operands, its
// value and adjoint), per nonzero (the row's partials, the triplets and the
// matrix the Jacobian is made from, the pattern kept, and the sparse LU's
// storage, which it sizes at the start at 20 times the matrix's entries for
// each of its factors' values and indices) and per equation (the block's
// vectors, the LU's permutations and its dense panels).
constexpr long long kBytesPerEntry = 512;
constexpr long long kBytesPerEquation = 512;
// The tree nodes and the tree equations of some rows: what their tapes take.
struct TapeSize {
  std::size_t nodes = 0, trees = 0;
};
// nodesOf: each equation's tree nodes, by its row's key (0 for a procedure
// equation), counted as the equations were collected: a row's equation lies
// in its model, out of the cache for most.
TapeSize TapeSizeOf(const std::vector<Row>& rows, const std::vector<std::uint32_t>& nodesOf) {
  TapeSize size;
  for (const Row& row : rows)
    if (!row.procedure) size.nodes += nodesOf[row.key], ++size.trees;
  return size;
}

// A walk of the variable leaves of the models' tree equations, one after
// another across the equations of model after model (procedure equations
// are passed over): the collection asks for the leaves' lines of memory a
// number of leaves ahead of their look-ups with it, across the models as
// within one.
class LeavesAhead {
 public:
  explicit LeavesAhead(const std::vector<KX_ModelType*>& models)
      : m_model(models.data()), m_modelsEnd(models.data() + models.size()) {}
  // The next variable leaf, or null past the last leaf. The cursor is kept
  // in pointers of its own: read through the lists' sizes, it was read
  // again from memory after every write of the collection's lists.
  const TreeNode* Next() {
    for (;;) {
      while (m_node != m_nodesEnd) {
        const TreeNode* n = m_node++;
        if (n->kind == TreeNode::Var) return n;
      }
      while (m_next == m_end) {
        if (m_model == m_modelsEnd) return nullptr;
        const std::vector<SentEquation>& equations = (*m_model++)->SentEquations();
        m_next = equations.data();
        m_end = m_next + equations.size();
      }
      const SentEquation& q = *m_next++;
      // Each tree's nodes lie in storage of their own: the nodes of the
      // tree after the next are asked for as this cursor starts the next.
      if (m_next != m_end) __builtin_prefetch(m_next->tree.data());
      if (q.procedure) continue;
      m_node = q.tree.data();
      m_nodesEnd = m_node + q.tree.size();
    }
  }

 private:
  const KX_ModelType* const* m_model;  // the model after the one being read
  const KX_ModelType* const* const m_modelsEnd;
  const SentEquation* m_next = nullptr;  // the equation after the one being read
  const SentEquation* m_end = nullptr;
  const TreeNode* m_node = nullptr;  // the next node of the tree being read
  const TreeNode* m_nodesEnd = nullptr;
};
// Inline: the walk of the records takes every variable of the tree through
// it (a quarter of a million at 1000 trays), and the walk of the equations
// every variable leaf, without a call for each.
inline int System::Take(KX_VarParam* v, KX_Variable* var, KX_REALVARIABLE* real) {
  const int place = MarkedPlace(var);
  if (place != kNotAVariable) return std::max(place, -1);
  // A real variable, most of them, is a variable the solver varies. Any
  // other variable is asked whether it is one.
  if (!real && !var->IsSolverVariable()) return -1;
  var->SetSolverMark(static_cast<std::uint32_t>(m_all.size()));
  if (var->Spec() == KX_FIXED) {
    m_all.push_back(Found{v, kFixedVariable, real != nullptr});
    return -1;
  }
  // Its record among the unknowns is made once the equations have been
  // walked, and only where one of them mentions it (KeepMentionedUnknowns,
  // ReadUnknowns): here it is numbered among the free variables found.
  const int j = static_cast<int>(m_freeFound++);
  m_all.push_back(Found{v, j, real != nullptr});
  return j;
}

int System::Consider(KX_VarParam* v) {
  // Each variable is taken once (the leaves of the trees name the same
  // variables many times over); an object of any other kind is none of the
  // problem's, told from its kinds each time it is looked at. (The kinds
  // are read from the object's first line, the mark from the line of its
  // fixed-or-free mark, both asked for ahead of their turn.)
  if (!v) return -1;
  auto* real = AsRealVariable(v);
  KX_Variable* var = real ? real : AsVariable(v);
  if (!var) return -1;
  return Take(v, var, real);
}

inline int System::ConsiderLeaf(const TreeNode& n) {
  switch (n.leaf) {
    case TreeNode::Leaf::RealVariable: {
      auto* real = static_cast<KX_REALVARIABLE*>(n.var);
      return Take(n.var, real, real);
    }
    case TreeNode::Leaf::Variable:
      return Take(n.var, static_cast<KX_Variable*>(n.var), nullptr);
    case TreeNode::Leaf::Other:
    case TreeNode::Leaf::Text:
      return -1;
    case TreeNode::Leaf::Unrecorded:
      break;
  }
  return Consider(n.var);
}

void System::KeepMentionedUnknowns() {
  // In a large problem many free variables are mentioned by no equation
  // (at 1000 trays 127,194 of the 218,395): they are left at their values,
  // and nothing of the solve reads them. They keep no place among the
  // unknowns (kUnmentioned in m_all), and so no record, value, floor or
  // place in a block, in a solve whose every pass reads every unknown; the
  // unknowns mentioned keep their order.
  // Their records are made here, at once, for the unknowns kept (each
  // variable's entry in m_all names it: ReadUnknowns).
  std::vector<int> placeOf(m_freeFound, -1);
  for (int j : m_uses) placeOf[static_cast<std::size_t>(j)] = 0;
  int kept = 0;
  for (int& place : placeOf)
    if (place == 0) place = kept++;
  m_unmentioned = m_freeFound - static_cast<std::size_t>(kept);
  m_unknowns.assign(static_cast<std::size_t>(kept), Unknown());
  // The lists of the rows read m_uses where they lie: its places are
  // renumbered where they stand. A leaf's place is an unknown's, or a given
  // leaf's (-2 - g as the walk of the equations numbered it): the g-th given
  // value lies after the unknowns kept, at kept + g.
  for (int& j : m_uses) j = placeOf[static_cast<std::size_t>(j)];
  for (int& j : m_leafUses)
    if (j >= 0)
      j = placeOf[static_cast<std::size_t>(j)];
    else if (j <= -2)
      j = kept + (-2 - j);
  for (Found& f : m_all)
    if (f.place >= 0) {
      const int place = placeOf[static_cast<std::size_t>(f.place)];
      f.place = place >= 0 ? place : kUnmentioned;
    }
}

void System::ReadUnknowns() {
  // The unknowns, each mentioned by an equation (KeepMentionedUnknowns),
  // their records made and not yet filled.
  const std::size_t n = m_unknowns.size();
  m_floor.assign(n, kUnitFloor);
  // The values of the unknowns, then of the given leaves (CollectVariables).
  m_value.reserve(n + m_given.size());
  m_value.assign(n, 0.0);
  // The unknowns mentioned, in their order (that of their variables), with
  // the lines read asked for ahead in two steps: a real variable's line of
  // its value (and of where its bounds and scale are kept) twice kAhead
  // unknowns ahead of its turn, and kAhead ahead, with that line at hand,
  // the lines of its bounds and scale where it keeps them apart.
  const std::size_t all = m_all.size();
  std::size_t far = 0, near = 0;  // the next entries of m_all to be asked for in each step
  auto next = [&](std::size_t& at) -> const Found* {
    while (at < all && m_all[at].place < 0) ++at;
    return at < all ? &m_all[at++] : nullptr;
  };
  auto askFar = [&] {
    if (const Found* f = next(far)) {
      if (const KX_REALVARIABLE* real = f->Real())
        real->PrefetchValue();
      else
        __builtin_prefetch(f->var);
    }
  };
  auto askNear = [&] {
    if (const Found* f = next(near))
      if (const KX_REALVARIABLE* real = f->Real()) real->PrefetchForSolver();
  };
  for (std::size_t k = 0; k < 2 * kAhead; ++k) askFar();
  for (std::size_t k = 0; k < kAhead; ++k) askNear();
  for (const Found& f : m_all) {
    if (f.place < 0) continue;
    askFar();
    askNear();
    const std::size_t j = static_cast<std::size_t>(f.place);
    Unknown& u = m_unknowns[j];
    u.var = f.var;
    // Bounds and scale are a real variable's (a variable of no other kind
    // has none), read from it directly rather than looked up by name, and
    // by value: a variable whose bounds and scale were never asked for holds
    // its type's, and is not given the block that LOWER() would make. Its
    // value directly too (KX_REALVARIABLE's NumericValue is its value, which
    // no class of variable may override: it is final).
    if (const KX_REALVARIABLE* real = f.Real()) {
      u.lower = real->LowerValue();
      u.upper = real->UpperValue();
      const double scale = real->ScaleValue();
      if (std::isfinite(scale) && scale > 0.0) m_floor[j] = scale;
      m_value[j] = real->v();
    } else {
      m_value[j] = f.var->NumericValue();
    }
  }
}

void System::CollectVariables(std::vector<const KX_ModelType*>& conditioned) {
  // The tree's own variables, in the order the host drove the objects, then
  // any other variable the equations use (a global, a referenced member).
  // The same walk of the equations lists the unknowns each one mentions.
  // The variables' lists: room for as many as the records name variables
  // (or objects of a kind not recorded), taken at once. Most objects are
  // no variables (at 1000 trays 260,515 variables of 519,891 objects), and
  // room for every object was twice what the lists hold, alive for the
  // whole solve. The unknowns' records, values and floors are sized once
  // their number is known (KeepMentionedUnknowns, ReadUnknowns).
  // The records, made again for this collection where the report's were
  // given back (ReleaseLists).
  std::vector<ObjectRecord> made;
  const std::vector<ObjectRecord>& records = ObjectsOf(m_report, made);
  const std::size_t variables = static_cast<std::size_t>(std::count_if(
      records.begin(), records.end(), [](const ObjectRecord& r) { return r.kind != ObjectRecord::Kind::Other; }));
  m_all.reserve(variables);
  // In a large problem most objects are out of the cache by now. The
  // records tell the variables (the only objects Consider takes) from the
  // rest, which are passed over unread; each variable's lines that Consider
  // reads (its mark and fixed or free; the first line of a variable of
  // another kind) are asked for twice kAhead variables ahead of its turn, as
  // its kind is known from its record. A real variable's first line is not
  // read at all: its record tells what its kinds would (Take). An unknown's
  // other lines are read after the walk of the equations, where one of them
  // mentions it (ReadUnknowns).
  const std::size_t objects = records.size();
  std::size_t ahead = 0;  // the next record whose variable is to be asked for
  auto askAhead = [&] {
    while (ahead < objects && records[ahead].kind == ObjectRecord::Kind::Other) ++ahead;
    if (ahead == objects) return;
    const ObjectRecord& r = records[ahead++];
    KX_Containable* object = r.object;
    if (r.kind == ObjectRecord::Kind::RealVariable) {
      static_cast<const KX_REALVARIABLE*>(object)->PrefetchFixedOrFree();
      return;
    }
    __builtin_prefetch(object);
    if (r.kind == ObjectRecord::Kind::Variable) static_cast<const KX_Variable*>(object)->PrefetchFixedOrFree();
  };
  // The models, in the records' order, for the walk of their equations
  // (a few hundredths of the records).
  std::vector<KX_ModelType*> models;
  for (std::size_t k = 0; k < 2 * kAhead; ++k) askAhead();
  for (std::size_t i = 0; i < objects; ++i) {
    const ObjectRecord& r = records[i];
    if (r.model) models.push_back(r.model);
    if (r.kind == ObjectRecord::Kind::Other) continue;
    askAhead();
    if (r.kind == ObjectRecord::Kind::RealVariable) {
      KX_REALVARIABLE* real = static_cast<KX_REALVARIABLE*>(static_cast<KX_Containable*>(r.object));
      Take(real, real, real);
    } else if (auto* v = AsVarParam(r.object)) {
      Consider(v);
    }
  }
  // Room for the rows of every equation the drive counted, at once.
  m_fixedRows.reserve(static_cast<std::size_t>(std::max(m_report.equations, 0)));
  // A list's start for every equation sent, and the unknowns each mentions
  // (at most its nonzeros), with their room taken at once where they grew
  // by doubling.
  const std::size_t sent = static_cast<std::size_t>(std::max(m_report.equations, 0));
  m_useStart.reserve(sent + 1);
  m_leafStart.reserve(sent + 1);
  m_treeNodes.reserve(sent);
  // A variable leaf writes one pattern entry, so the nonzeros bound the
  // leaves too.
  m_uses.reserve(static_cast<std::size_t>(std::max(m_report.nonzeros, 0)));
  m_leafUses.reserve(static_cast<std::size_t>(std::max(m_report.nonzeros, 0)));
  m_useStart.assign(1, 0);
  m_leafStart.assign(1, 0);
  std::vector<KX_VarParam*> vars;
  // A procedure that writes its inputs back after its calls can change a
  // fixed variable in the middle of a pass: its value is then read from its
  // object at each evaluation, as any leaf's was.
  const bool givenLeaves = !KX_ProcedureType::PostsetInputs();
  // The unknowns an equation has listed, so that it lists each once: looked
  // for along its own list while that is short (a tree's few unknowns, on a
  // line or two at hand), and past that in the set of those it listed (a
  // long sum's, or a procedure's many), which takes a number of its own for
  // each free variable found, out of the cache in a large problem.
  Stamps listed;
  // The variable leaves are asked for ahead of their look-ups, across the
  // equations (a tree holds a few leaves only) and the models, in two steps:
  // kLeavesAhead leaves ahead a variable's line of its mark, as the leaf
  // tells what its object is (the first line of an object the leaf does not
  // tell; any other object is not read), and half that far ahead, with
  // that line at hand, the variable's entry among those found, where its
  // mark names one (its place is read there, where the variables of a
  // model's equations were found by the thousand before).
  LeavesAhead leaves(models);
  const KX_Variable* asked[kLeavesAhead];  // the variable of leaf k, at k % kLeavesAhead
  std::size_t leaf = 0;                    // the leaf whose turn it is
  auto askFor = [&](std::size_t k) {
    const TreeNode* n = leaves.Next();
    const KX_Variable* var = nullptr;
    if (n && (n->leaf == TreeNode::Leaf::Variable || n->leaf == TreeNode::Leaf::RealVariable)) {
      var = static_cast<const KX_Variable*>(n->var);
      var->PrefetchFixedOrFree();
    } else if (n && n->leaf == TreeNode::Leaf::Unrecorded) {
      __builtin_prefetch(n->var);
    }
    asked[k % kLeavesAhead] = var;
  };
  for (std::size_t k = 0; k < kLeavesAhead; ++k) askFor(k);
  auto askLeavesAhead = [&] {
    if (const KX_Variable* var = asked[(leaf + kLeavesAhead / 2) % kLeavesAhead]) {
      const std::uint32_t mark = var->SolverMark();
      if (mark < m_all.size()) __builtin_prefetch(m_all.data() + mark);
    }
    askFor(leaf + kLeavesAhead);
    ++leaf;
  };
  // A model's lists of equations and conditions (which lie together in it)
  // are asked for kAhead models ahead of its turn.
  for (std::size_t o = 0; o < models.size(); ++o) {
    if (o + kAhead < models.size()) __builtin_prefetch(&models[o + kAhead]->SentEquations());
    KX_ModelType* model = models[o];
    const std::size_t firstEquation = m_useStart.size() - 1;
    const std::vector<SentEquation>& equations = model->SentEquations();
    // A model without conditions has the same equations in force in every
    // pass: its rows are made here, where the model is at hand (their lists
    // of unknowns are set after this walk).
    if (!model->SentConditions().empty()) {
      conditioned.push_back(model);
      m_conditionedAt.push_back({m_fixedRows.size(), model, firstEquation});
    } else {
      // Without conditions its structure is a list of equations, each of
      // them in force: read where it lies, rather than copied into a list
      // of the equations in force made for each model.
      auto fixedRow = [&](const SentEquation* e) {
        m_fixedRows.push_back(
            Row{model, e, UnknownList(), firstEquation + static_cast<std::size_t>(e - equations.data()), e->procedure});
      };
      const std::vector<SentItem>& items = model->SentStructure();
      if (std::none_of(items.begin(), items.end(), [](const SentItem& item) { return item.isIf; })) {
        for (const SentItem& item : items) fixedRow(&equations[static_cast<std::size_t>(item.ref)]);
      } else {
        for (const SentEquation* e : model->ActiveEquations()) fixedRow(e);
      }
    }
    for (const auto& e : equations) {
      const std::size_t from = m_uses.size();
      auto list = [&](int j) {
        if (j < 0) return j;
        const std::size_t listedSoFar = m_uses.size() - from;
        if (listedSoFar < kListedAlong) {
          const int* uses = m_uses.data() + from;
          for (std::size_t k = 0; k < listedSoFar; ++k)
            if (uses[k] == j) {
              t_comparedAlong += k + 1;
              return j;
            }
          t_comparedAlong += listedSoFar;
          m_uses.push_back(j);
          if (listedSoFar + 1 == kListedAlong) {
            // The set takes over, with what the list holds.
            listed.Start();
            listed.Cover(m_freeFound);
            for (std::size_t k = from; k < m_uses.size(); ++k) listed.Put(static_cast<std::size_t>(m_uses[k]));
          }
        } else {
          listed.Cover(m_freeFound);
          if (listed.Put(static_cast<std::size_t>(j))) m_uses.push_back(j);
        }
        return j;
      };
      if (e.procedure) {
        vars.clear();
        e.procedure->EquationVariables(vars);
        for (KX_VarParam* v : vars)
          if (const KX_Variable* var = AsVariable(v)) var->PrefetchFixedOrFree();
        for (KX_VarParam* v : vars) list(Consider(v));
      } else {
        for (const TreeNode& n : e.tree) {
          if (n.kind != TreeNode::Var) continue;
          askLeavesAhead();
          int j = list(ConsiderLeaf(n));
          // A fixed variable's or a parameter's number is given a place
          // after the unknowns (numbered once they are all found), from
          // which its tape reads it (the object holds no text: told by the
          // leaf, or asked here, not as the tape is laid out).
          if (j < 0 && n.var && givenLeaves && !LeafIsText(n)) {
            j = -2 - static_cast<int>(m_given.size());
            m_given.push_back(n.var);
          }
          m_leafUses.push_back(j);
        }
      }
      m_useStart.push_back(static_cast<std::uint32_t>(m_uses.size()));
      m_leafStart.push_back(static_cast<std::uint32_t>(m_leafUses.size()));
      m_treeNodes.push_back(e.procedure ? 0u : static_cast<std::uint32_t>(e.tree.size()));
    }
  }
  for (Row& row : m_fixedRows)
    row.unknowns = UnknownList(m_uses.data() + m_useStart[row.key], m_useStart[row.key + 1] - m_useStart[row.key]);
  // The lists hold what they will hold for the solve: room beyond it, taken
  // for every variable (of which most are fixed) or grown by the variables
  // only the equations reach, is given back.
  ShrinkToSize(m_all);
  KeepMentionedUnknowns();
  ShrinkToSize(m_given);
  ReadUnknowns();
  m_local.assign(m_unknowns.size(), -1);
  m_unused.assign(m_unknowns.size(), 0);
  m_value.resize(m_unknowns.size() + m_given.size(), 0.0);
  // The unknowns are solver variables, each a number, and so are the given
  // leaves' objects.
  m_tapes.ReadUnknownsFrom(m_value.data(), true);
}

// The unknowns of the conditions that choose each equation of an IF's
// branches (the structure of IFs is fixed for a solve; their values are not).
void System::CollectChoosers(const std::vector<const KX_ModelType*>& conditioned) {
  // A list is made without duplicates through the set of its members.
  Stamps members;
  members.Cover(m_unknowns.size());
  for (const KX_ModelType* model : conditioned) {
    const std::vector<SentCondition>& conditions = model->SentConditions();
    const std::vector<SentEquation>& equations = model->SentEquations();
    for (const SentCondition& c : conditions) {
      std::vector<int> uses;
      members.Start();
      for (const auto& n : c.tree) {
        if (n.kind != TreeNode::Var) continue;
        const int j = UnknownOf(n.var);
        if (j >= 0 && members.Put(static_cast<std::size_t>(j))) uses.push_back(j);
      }
      if (uses.empty()) continue;
      // Every equation of either branch, nested IFs' included.
      std::vector<const SentItem*> pending;
      for (const auto* branch : {&c.thenItems, &c.elseItems})
        for (const SentItem& item : *branch) pending.push_back(&item);
      while (!pending.empty()) {
        const SentItem* item = pending.back();
        pending.pop_back();
        if (item->isIf) {
          const SentCondition& inner = conditions[static_cast<std::size_t>(item->ref)];
          for (const auto* branch : {&inner.thenItems, &inner.elseItems})
            for (const SentItem& nested : *branch) pending.push_back(&nested);
          continue;
        }
        std::vector<int>& by = m_choosers[&equations[static_cast<std::size_t>(item->ref)]];
        if (by.empty()) {
          by = uses;
          continue;
        }
        members.Start();
        for (int j : by) members.Put(static_cast<std::size_t>(j));
        for (int j : uses)
          if (members.Put(static_cast<std::size_t>(j))) by.push_back(j);
      }
    }
  }
}

bool System::ClaimStorage(const std::vector<Row>& rows, SolveResult& result) {
  const TapeSize tapes = TapeSizeOf(rows, m_treeNodes);
  const long long nodes = static_cast<long long>(tapes.nodes);
  long long entries = 0;
  for (const Row& row : rows) entries += static_cast<long long>(row.unknowns.size());
  const long long equations = static_cast<long long>(rows.size() + m_freeFound);
  const long long bytes = MemoryOf(nodes, static_cast<long long>(EquationTapes::kBytesPerNode)) +
                          MemoryOf(entries, kBytesPerEntry) + MemoryOf(equations, kBytesPerEquation);
  if (bytes > m_claim.Bytes()) {
    const std::string what = "the solve of " + Counted(static_cast<int>(rows.size()), "equation", "equations") +
                             " with " + std::to_string(entries) + " nonzeros and " + std::to_string(nodes) +
                             " tree nodes";
    try {
      m_claim.Grow(bytes - m_claim.Bytes(), what);
    } catch (const LimitExceeded& e) {
      result.status = SolveStatus::OutOfMemory;
      result.message = e.what();
      return false;
    }
  }
  // What is claimed is made room for: the tapes of the rows.
  m_tapes.Reserve(tapes.nodes, tapes.trees);
  return true;
}

void System::ReserveTapes(const std::vector<Row>& rows) {
  const TapeSize tapes = TapeSizeOf(rows, m_treeNodes);
  m_tapes.Reserve(tapes.nodes, tapes.trees);
}

std::vector<Row> System::ActiveRows() const {
  // Room for every equation sent, the most that can be in force, at once
  // (doubled up to it, a large system's rows were copied and their storage
  // taken afresh several times over).
  std::vector<Row> rows;
  rows.reserve(m_useStart.size() - 1);
  // The rows of the models without conditions, made once, between those of
  // the models with conditions, in the report's order of the models.
  std::size_t from = 0;
  for (const Conditioned& c : m_conditionedAt) {
    rows.insert(rows.end(), m_fixedRows.data() + from, m_fixedRows.data() + c.rowsBefore);
    from = c.rowsBefore;
    KX_ModelType* model = c.model;
    const SentEquation* sent = model->SentEquations().data();
    for (const SentEquation* e : model->ActiveEquations()) {
      const std::size_t k = c.firstEquation + static_cast<std::size_t>(e - sent);
      rows.push_back(Row{model, e, UnknownList(m_uses.data() + m_useStart[k], m_useStart[k + 1] - m_useStart[k]), k,
                         e->procedure});
    }
  }
  rows.insert(rows.end(), m_fixedRows.data() + from, m_fixedRows.data() + m_fixedRows.size());
  DropIdleJoins(rows);
  return rows;
}

// A connection's equation between two free variables that no other
// equation in force uses determines neither of them: it is set aside and
// both stay as they are (a stream joins two ports, and the equations of
// neither end use that quantity of the stream).
void System::DropIdleJoins(std::vector<Row>& rows) const {
  std::vector<int> uses(m_unknowns.size(), 0);
  for (const Row& row : rows)
    for (int j : row.unknowns) ++uses[static_cast<std::size_t>(j)];
  // The equation sent is read last, for the few rows the counts leave (its
  // record lies apart from the row's, out of the cache for most).
  auto idle = [&](const Row& row) {
    return row.unknowns.size() == 2 && uses[static_cast<std::size_t>(row.unknowns[0])] == 1 &&
           uses[static_cast<std::size_t>(row.unknowns[1])] == 1 && row.eq->joins;
  };
  rows.erase(std::remove_if(rows.begin(), rows.end(), idle), rows.end());
}

}  // namespace kvt::solver

unsigned long kvt::UnknownsComparedAlongLists() { return solver::t_comparedAlong; }

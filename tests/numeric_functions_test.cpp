// Every numeric function a model library exports (Sigma, Prod, Min, Max and
// UnionFn followed by a number) against the run its type sends in its
// place, for every exported type under the sweep's configurations
// (sweep_flowsheet.h).
//
// How it works, so that a type's author can read a failure:
// - The functions are found in the library's dynamic symbol table and their
//   parameter lists read from the demangled names; each is called through
//   its address with the object as its first argument (the Itanium C++ ABI
//   of a non-virtual member function), on every object of its own class (or
//   of a class derived from it) that a drive creates.
// - Before the calls, every real variable and real parameter a sent tree
//   reads is given a value of its own (between 0.5 and 1.5, and for the
//   functions that match nothing there and gave a value that is not finite
//   again between 1.5 and 2.5), so that each term weighs differently; sets
//   and integer parameters keep their values, since the trees were built
//   over them.
// - Every run the trees of a drive hold (sum 44, product 45, maximum 46,
//   minimum 47, nested runs included) has a place: the class of the model
//   that sent it, the equation's or condition's label and the run's position
//   in that tree (ReadRuns). Its value is evaluated at that state by the
//   host's evaluator. Each run sent there also has its loop elements: the
//   indices of the elements its equation's terms read (the texts and
//   integers in their names, along their owners) and its loop indices.
// - A function's loop iterators are given each element of the object's sets
//   (and of the sets of the structures it references, the components of the
//   flowsheet's lists, and the loop indices the trees hold), every
//   combination up to a bound. A function reaches a place when one of its
//   calls gives a value that is finite, not zero, not one, not an empty
//   aggregate's start value, and equal (relative 1e-12) to the value of one
//   of the runs sent there whose loop elements hold every element of the
//   call that a run sent there is keyed by: a function called for one
//   element must give that element's run, not the run of another element
//   sent under the same label.
// - A call that reads an element outside its array's sets (the inert
//   stand-in the host gives, whose values are no one's) proves nothing: it
//   reaches no place and matches no member.
// - Each place has a function of its own: for every class, the places its
//   objects sent are matched to the functions that reached them, one to one
//   (a maximum matching in the bipartite graph). A place left without one
//   fails, named with the functions that reached it: a function that
//   evaluates a neighbouring run (one term short of its own) leaves its own
//   run's place to no function, where comparing it with any run of its kind
//   would pass. A function that gives the value of no run of the drive
//   fails too.
// - The few functions that the library calls for an assigned value (and
//   UnionFn) have no run: they must equal the current value of one of the
//   object's members (a set with its empty text left out, a real or an
//   element of a real array, or an integer after truncation).
// What the builders shared by an equation and its function compute is
// checked against formulas of their own in numeric_formulas_test.cpp.
#include <cxxabi.h>
#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "inspector/exported_types.h"
#include "inspector/externals_holder.h"
#include "kvt_components.h"
#include "kvt_diag.h"
#include "kvt_eop.h"
#include "kvt_links.h"
#include "kvt_model.h"
#include "kvt_multiport.h"
#include "kvtexp.h"
#include "sweep_flowsheet.h"
#include "test_support.h"

namespace {

// One exported numeric function: its class, its name, the kinds of its loop
// iterators ('I' integer set, 'S' string set) and its address.
struct NumericFunction {
  std::string className;  // "KX_STAGE"
  std::string name;       // "Sigma152669984"
  std::string kind;       // "Sigma", "Prod", "Min", "Max", "UnionFn"
  std::string iterators;  // "IS" ...
  void* address = nullptr;
};

std::string Demangled(const std::string& symbol) {
  int status = 0;
  char* text = abi::__cxa_demangle(symbol.c_str(), nullptr, nullptr, &status);
  if (status != 0 || !text) return "";
  std::string out(text);
  std::free(text);
  return out;
}

// "KX_STAGE::Min153052168(KX_IntegerSetIter&, int, double)" read into a
// function; false for any other symbol.
bool ReadNumericFunction(const std::string& demangled, NumericFunction& f) {
  const std::size_t scope = demangled.find("::");
  const std::size_t open = demangled.find('(');
  if (scope == std::string::npos || open == std::string::npos || open < scope || demangled.back() != ')') return false;
  f.className = demangled.substr(0, scope);
  f.name = demangled.substr(scope + 2, open - scope - 2);
  if (f.className.find(':') != std::string::npos || f.className.find('<') != std::string::npos) return false;
  static const char* const kinds[] = {"Sigma", "Prod", "Min", "Max", "UnionFn"};
  f.kind.clear();
  for (const char* k : kinds) {
    const std::string prefix(k);
    if (f.name.compare(0, prefix.size(), prefix) != 0 || f.name.size() == prefix.size()) continue;
    if (f.name.find_first_not_of("0123456789", prefix.size()) != std::string::npos) continue;
    f.kind = prefix;
  }
  if (f.kind.empty()) return false;
  std::string params = demangled.substr(open + 1, demangled.size() - open - 2);
  std::vector<std::string> list;
  for (std::size_t at = 0; !params.empty() && at <= params.size();) {
    const std::size_t comma = params.find(", ", at);
    list.push_back(params.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
    if (comma == std::string::npos) break;
    at = comma + 2;
  }
  f.iterators.clear();
  std::size_t k = 0;
  for (; k < list.size(); ++k) {
    if (list[k] == "KX_IntegerSetIter&")
      f.iterators += 'I';
    else if (list[k] == "KX_StringSetIter&")
      f.iterators += 'S';
    else
      break;
  }
  std::vector<std::string> rest(list.begin() + static_cast<long>(k), list.end());
  if (f.kind == "Prod") return rest == std::vector<std::string>{"int"};
  if (f.kind == "Min" || f.kind == "Max") return rest == std::vector<std::string>({"int", "double"});
  return rest.empty();
}

// The numeric functions a library exports, by class.
std::map<std::string, std::vector<NumericFunction>> ExportedNumericFunctions(const std::string& path, void* handle) {
  std::map<std::string, std::vector<NumericFunction>> out;
  for (const auto& symbol : inspect::DefinedSymbols(path)) {
    if (symbol.compare(0, 3, "_ZN") != 0) continue;
    bool named = false;
    for (const char* kind : {"Sigma", "Prod", "Min", "Max", "UnionFn"})
      named = named || symbol.find(kind) != std::string::npos;
    if (!named) continue;
    NumericFunction f;
    if (!ReadNumericFunction(Demangled(symbol), f)) continue;
    f.address = dlsym(handle, symbol.c_str());
    if (f.address) out[f.className].push_back(f);
  }
  return out;
}

// Calls a function on an object with these iterators (and k = -1, x = 0.0):
// its value, or for UnionFn its set's readable form in `set`.
double Call(const NumericFunction& f, void* self, std::vector<KX_SetIter*>& it, std::string& set) {
  using R = KX_SetIter&;
  const std::size_t n = it.size();
  auto at = [&](std::size_t k) -> KX_SetIter& { return *it[k]; };
  if (f.kind == "UnionFn") {
    KX_SetValue* result = nullptr;
    if (n == 0) result = &reinterpret_cast<KX_SetValue& (*)(void*)>(f.address)(self);
    if (n == 1) result = &reinterpret_cast<KX_SetValue& (*)(void*, R)>(f.address)(self, at(0));
    if (!result) return NAN;
    KX_SetValue copy(*result);
    if (copy.SetSize() > 0 && !copy.Strings().empty()) copy -= "";
    set = copy.Text();
    return copy.SetSize();
  }
  if (f.kind == "Prod") {
    if (n == 1) return reinterpret_cast<double (*)(void*, R, int)>(f.address)(self, at(0), -1);
    if (n == 2) return reinterpret_cast<double (*)(void*, R, R, int)>(f.address)(self, at(0), at(1), -1);
    return NAN;
  }
  if (f.kind == "Min" || f.kind == "Max") {
    if (n == 0) return reinterpret_cast<double (*)(void*, int, double)>(f.address)(self, -1, 0.0);
    if (n == 1) return reinterpret_cast<double (*)(void*, R, int, double)>(f.address)(self, at(0), -1, 0.0);
    return NAN;
  }
  switch (n) {
    case 0:
      return reinterpret_cast<double (*)(void*)>(f.address)(self);
    case 1:
      return reinterpret_cast<double (*)(void*, R)>(f.address)(self, at(0));
    case 2:
      return reinterpret_cast<double (*)(void*, R, R)>(f.address)(self, at(0), at(1));
    case 3:
      return reinterpret_cast<double (*)(void*, R, R, R)>(f.address)(self, at(0), at(1), at(2));
    case 4:
      return reinterpret_cast<double (*)(void*, R, R, R, R)>(f.address)(self, at(0), at(1), at(2), at(3));
    case 5:
      return reinterpret_cast<double (*)(void*, R, R, R, R, R)>(f.address)(self, at(0), at(1), at(2), at(3), at(4));
    case 6:
      return reinterpret_cast<double (*)(void*, R, R, R, R, R, R)>(f.address)(self, at(0), at(1), at(2), at(3), at(4),
                                                                              at(5));
  }
  return NAN;
}

using testing_support::SubtreeEnd;

const char* RunKind(int op) {
  switch (op) {
    case OpSigma:
      return "Sigma";
    case OpProduct:
      return "Prod";
    case OpMaxList:
      return "Max";
    case OpMinList:
      return "Min";
  }
  return nullptr;
}

bool Trivial(double x) { return !std::isfinite(x) || x == 0.0 || x == 1.0 || std::fabs(x) == DBL_MAX; }

bool Close(double a, double b) { return std::fabs(a - b) <= 1e-12 * std::max(std::fabs(a), std::fabs(b)); }

// A loop element as runs and calls are keyed by it: an integer in decimal, a
// text in capitals (texts are compared ignoring case).
std::string ElementKey(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The indices in an object's full name, each list in parentheses along its
// owners ('FR.RSEG("S1","SFLOW")', 'IN_F("F1").Z("A")'), as element keys.
void AddIndexKeys(const std::string& name, std::set<std::string>& keys) {
  for (std::size_t at = name.find('('); at != std::string::npos; at = name.find('(', at)) {
    ++at;
    while (at < name.size() && name[at] != ')') {
      std::size_t end;
      if (name[at] == '"') {
        end = name.find('"', at + 1);
        if (end == std::string::npos) return;
        keys.insert(ElementKey(name.substr(at + 1, end - at - 1)));
        ++end;
      } else {
        end = name.find_first_of(",)", at);
        if (end == std::string::npos) return;
        keys.insert(ElementKey(name.substr(at, end - at)));
      }
      at = end < name.size() && name[end] == ',' ? end + 1 : end;
    }
  }
}

// Whether the host reported an element asked for outside its array's sets
// since its diagnostics were last cleared.
bool ReadAStandIn() {
  for (const std::string& d : kvt::Diagnostics())
    if (d.find(" has no element ") != std::string::npos) return true;
  return false;
}

// The loop indices the sent trees of one drive hold.
std::set<int> SentIndices(const std::vector<KX_ModelType*>& models) {
  std::set<int> out;
  auto visit = [&](const kvt::Tree& tree) {
    for (const auto& n : tree)
      if (n.kind == kvt::TreeNode::Index) out.insert(n.integer);
  };
  for (KX_ModelType* m : models) {
    for (const auto& e : m->SentEquations()) visit(e.tree);
    for (const auto& c : m->SentConditions()) visit(c.tree);
  }
  return out;
}

void GiveDistinctValues(const std::vector<KX_ModelType*>& models, double from) {
  std::set<KX_VarParam*> seen;
  int k = 0;
  auto visit = [&](const kvt::Tree& tree) {
    for (const auto& n : tree) {
      if (n.kind != kvt::TreeNode::Var || !n.var || !seen.insert(n.var).second) continue;
      if (!dynamic_cast<KX_REALVARIABLE*>(n.var) && !dynamic_cast<KX_REALPARAMETER*>(n.var)) continue;
      // Spread over [from, from + 1) by the golden ratio: no two alike.
      n.var->SetNumericValue(from + std::fmod(0.6180339887498949 * ++k, 1.0));
    }
  };
  for (KX_ModelType* m : models) {
    for (const auto& e : m->SentEquations()) visit(e.tree);
    for (const auto& c : m->SentConditions()) visit(c.tree);
  }
}

// One run sent: its value, its place and its loop elements.
struct SentRun {
  double value;
  std::string place;
  std::shared_ptr<const std::set<std::string>> elements;
  bool operator<(const SentRun& o) const { return value < o.value || (value == o.value && place < o.place); }
};

// The runs one model sent, by kind, sorted by value. A run's place is the
// tree's label, "#" and its position among the runs of the tree that no
// other run holds, in the order they open; a run inside the term of another
// run has the place of that run, "." and its position among the runs of
// that term (each term of the outer run holds the inner aggregate anew, and
// all its copies are one aggregate). Its loop elements are its equation's
// (TreeElements).
using SentRuns = std::map<std::string, std::vector<SentRun>>;

// The index keys of the leaves' objects, each found once in a drive.
using LeafKeys = std::map<const KX_VarParam*, std::set<std::string>>;

void ReadRunsIn(const kvt::Tree& tree, std::size_t from, std::size_t to, const std::string& place, char mark,
                const std::shared_ptr<const std::set<std::string>>& elements, SentRuns& out) {
  int position = 0;
  for (std::size_t at = from; at < to;) {
    const kvt::TreeNode& n = tree[at];
    const std::size_t end = SubtreeEnd(tree, at);
    if (n.kind != kvt::TreeNode::Op || !RunKind(n.op)) {
      ++at;
      continue;
    }
    const std::string here = place + mark + std::to_string(position++);
    kvt::Tree run(tree.begin() + static_cast<long>(at), tree.begin() + static_cast<long>(end));
    bool ok = true;
    const double value = kvt::EvaluateTree(run, ok);
    if (ok && !Trivial(value)) out[RunKind(n.op)].push_back(SentRun{value, here, elements});
    // Each term of the run: the runs inside it, numbered from 0 again.
    for (std::size_t term = at + 1;
         term < end && !(tree[term].kind == kvt::TreeNode::Op && tree[term].op == OpEndList);) {
      const std::size_t next = SubtreeEnd(tree, term);
      ReadRunsIn(tree, term, next, here, '.', elements, out);
      term = next;
    }
    at = end;
  }
}

// The loop elements of an equation's runs: the index keys of the leaves of
// its whole tree (a run may not read the element its equation is sent for,
// as a total flow in a component's balance) and its loop indices.
std::shared_ptr<const std::set<std::string>> TreeElements(const kvt::Tree& tree, LeafKeys& leafKeys) {
  auto elements = std::make_shared<std::set<std::string>>();
  for (const kvt::TreeNode& leaf : tree) {
    if (leaf.kind == kvt::TreeNode::Index) elements->insert(std::to_string(leaf.integer));
    if (leaf.kind != kvt::TreeNode::Var || !leaf.var) continue;
    auto found = leafKeys.find(leaf.var);
    if (found == leafKeys.end()) {
      found = leafKeys.emplace(leaf.var, std::set<std::string>()).first;
      AddIndexKeys(leaf.var->FullName(), found->second);
    }
    elements->insert(found->second.begin(), found->second.end());
  }
  return elements;
}

SentRuns ReadRuns(KX_ModelType& model, LeafKeys& leafKeys) {
  SentRuns out;
  for (const auto& e : model.SentEquations())
    ReadRunsIn(e.tree, 0, e.tree.size(), e.label, '#', TreeElements(e.tree, leafKeys), out);
  for (const auto& c : model.SentConditions())
    ReadRunsIn(c.tree, 0, c.tree.size(), c.label, '#', TreeElements(c.tree, leafKeys), out);
  return out;
}

// The loop elements of every run sent at a place, together.
using PlaceElements = std::map<std::string, std::set<std::string>>;

// The places of the runs whose value is this one (relative 1e-12) and whose
// loop elements hold every element of the call that a run sent at the same
// place is keyed by. An element no run there is keyed by, such as the
// reaction of an equation that reads only its product's members, cannot
// tell one run from another: it must be an element of one of the object's
// sets (`setElements`), not one of the integers tried besides.
template <class Each>
void PlacesOf(const std::vector<SentRun>& runs, const PlaceElements& keyed, const std::set<std::string>& setElements,
              double value, const std::vector<std::string>& elements, Each each) {
  const double tolerance = 1e-12 * std::fabs(value);
  auto at = std::lower_bound(runs.begin(), runs.end(), SentRun{value - tolerance, std::string(), nullptr});
  for (; at != runs.end() && at->value <= value + tolerance; ++at) {
    if (!Close(at->value, value)) continue;
    const std::set<std::string>& there = keyed.at(at->place);
    bool own = true;
    for (const std::string& e : elements)
      own = own && (at->elements->count(e) > 0 || (!there.count(e) && setElements.count(e) > 0));
    if (own) each(at->place);
  }
}

// The functions the library calls for an assigned value or a structural
// condition: no equation sends their aggregate. They are checked against the
// object's members.
const std::set<std::string> kCalledForAValue = {
    "KX_CRYSTPARAMCFG::Sigma206869200", "KX_DOMAINREV::Sigma131487264", "KX_DOMAINREV::Sigma131496544",
    "KX_DOMAINREV::Sigma131497624",     "KX_FRMECH::Sigma183450248",    "KX_FRMECH2::Sigma184050864",
    "KX_LHHW::Sigma141268256",          "KX_LHHW::Sigma141272936",      "KX_LHHW::Prod141272056",
    "KX_PSDGLOBAL::Min206497616",       "KX_PSDGLOBAL::Max206498176",
};

// Current values of an object's members that a function called for an
// assigned value may equal: reals (the elements of a real array too, where
// an assignment puts a sum), integers (to a truncated value) and non-empty
// sets (as text).
struct MemberValues {
  std::vector<double> reals;
  std::set<double> integers;
  std::set<std::string> sets;
  explicit MemberValues(KX_Type& object) {
    auto* c = dynamic_cast<KX_Container*>(&object);
    if (!c) return;
    auto real = [&](KX_Type* m) {
      if (dynamic_cast<KX_REALPARAMETER*>(m) || dynamic_cast<KX_REALVARIABLE*>(m))
        reals.push_back(dynamic_cast<KX_VarParam*>(m)->NumericValue());
    };
    for (KX_Containable* m : c->Properties()) {
      if (auto* set = dynamic_cast<KX_Set*>(m)) {
        if (set->v().SetSize() > 0) sets.insert(set->v().Text());
      } else if (auto* i = dynamic_cast<KX_INTEGERPARAMETER*>(m)) {
        integers.insert(i->NumericValue());
      } else if (auto* array = dynamic_cast<KX_Matrix*>(m)) {
        std::vector<KX_Type*> elements;
        array->ContainedObjects(elements);
        for (KX_Type* e : elements) real(e);
      } else {
        real(dynamic_cast<KX_Type*>(m));
      }
    }
  }
  bool Holds(double value) const {
    if (integers.count(std::trunc(value))) return true;
    for (double r : reals)
      if (Close(value, r)) return true;
    return false;
  }
};

// The elements a loop iterator of this kind is given, for an object, and
// the element keys of those that are elements of sets (the texts, and the
// integers of the object's integer sets).
void LoopElements(KX_Type& object, const std::set<int>& indices, std::vector<std::string>& texts,
                  std::vector<int>& ints, std::set<std::string>& setElements) {
  std::set<std::string> t;
  // The elements of the object's integer sets first (its sites, its
  // stages), then the loop indices sent and 0 to 6: the calls' bound then
  // reaches an integer iterator's own elements whatever the strings.
  std::set<int> own, n(indices.begin(), indices.end());
  for (int k = 0; k <= 6; ++k) n.insert(k);
  for (const char* c : sweep::kComponents) t.insert(c);
  // A set of its own, or the container's set an external member is bound
  // to (the phase kinetics walk their container's scheme sets), or a set of
  // a structure it references (the mechanisms walk their scheme's reaction
  // codes).
  auto sets = [&](KX_Type& holder, bool references, auto& self) -> void {
    auto* c = dynamic_cast<KX_Container*>(&holder);
    if (!c) return;
    for (KX_Containable* m : c->Properties()) {
      std::string unbound;
      KX_Containable* member = dynamic_cast<KX_ExternalBase*>(m) ? kvt::StandsFor(m, unbound) : m;
      if (auto* set = dynamic_cast<KX_Set*>(member)) {
        for (const auto& s : set->v().Strings()) t.insert(s);
        for (int i : set->v().Integers()) own.insert(i);
      }
      auto* reference = kvt::AsReference<KX_GlobalStructureRefBase>(member);
      if (references && reference && reference->CurrentInstance()) self(*reference->CurrentInstance(), false, self);
    }
  };
  sets(object, true, sets);
  texts.assign(t.begin(), t.end());
  ints.assign(own.begin(), own.end());
  for (const std::string& text : t) setElements.insert(ElementKey(text));
  for (int i : own) setElements.insert(std::to_string(i));
  for (int i : n)
    if (!own.count(i)) ints.push_back(i);
}

// The functions whose aggregate, as the type states it, no equation sends:
// they must give a non-trivial value and match no run, so that an equation
// that comes to send the aggregate takes its function off this list.
const std::map<std::string, const char*> kNoRunSent = {
    {"KX_STAGE::Sigma153283936",
     "the pump-around returns' flows times every mole fraction of their own component lists, a double sum; "
     "the hydraulic vapour sends one run per component"},
    {"KX_FRMECH::Sigma183450248",
     "the special initiation's exponents over its monomers, a sum the set-up compares with RMIN for each "
     "co-initiator"},
    {"KX_FRMECH2::Sigma184050864",
     "the special initiation's exponents over its monomers, a sum the set-up compares with RMIN for each "
     "co-initiator"},
    {"KX_LHHW::Sigma141268256",
     "the driving-force exponents over the components, a sum whose power of BAR_TO_N_M2 the partial-pressure "
     "scale's assignment takes"},
    {"KX_LHHW::Prod141272056",
     "BAR_TO_N_M2 raised to each adsorption exponent, a product of the sum the adsorption scale's assignment takes"},
};

const char kFeedVapourFlowOnTheBalance[] =
    "the whole vapour feeds' flow on the Murphree balance's left side: the same sum as KX_Eqn65's, whose one "
    "function, Sigma152209256, is that equation's";

// The runs sent that have no function of their own: the place (the class
// that sends it, the label and the position) and why. A place listed here
// that comes to have one fails, so that the list stays true.
const std::map<std::string, const char*> kRunWithoutAFunction = {
    {"KX_CONDENSERVOS KX_Eqn96#3", "the liquid parts' per-component sum of the balance has no function of its own"},
    // The Murphree balance of the feeds' vapour, for each of its flashes.
    {"KX_REBOILERVOS KX_Eqn23#1", kFeedVapourFlowOnTheBalance},
    {"KX_REBOILERVOS KX_Eqn24#1", kFeedVapourFlowOnTheBalance},
    {"KX_REBOILERVOS KX_Eqn25#1", kFeedVapourFlowOnTheBalance},
    {"KX_REBOILERVOS KX_Eqn26#1", kFeedVapourFlowOnTheBalance},
};

// The functions whose run no configuration of the sweep sends (or sends
// with terms that are all zero): they must match no run, so that a
// configuration that comes to send it takes the function off this list.
// Their formulas are checked where their types are tested.
const std::map<std::string, const char*> kRunNotSent = {
    {"KX_NUCLEATION::Sigma268900080", "the birth rate's sum over the crystallisation structure's terms, empty here"},
    {"KX_REACTORBASE2::Sigma147028288", "the outlet mole fractions' sum, of the normalising equation not sent"},
    {"KX_REACTORBASE2::Sigma147030144", "the outlet mole fractions' sum, of the normalising equation not sent"},
    {"KX_REACTORBASE2::Sigma147030496", "the outlet mole fractions' sum, of the normalising equation not sent"},
    {"KX_REACTORBASE2::Sigma147032064", "the outlet mole fractions' sum, of the normalising equation not sent"},
    {"KX_REACTORBASE2::Sigma147032864", "the outlet mole fractions' sum, of the normalising equation not sent"},
    {"KX_REACTORBASE2::Sigma147252440", "a CI user attribute's flow; the drives define no user attribute"},
    {"KX_REACTORBASE2::Sigma147254160", "a CI user attribute's flow; the drives define no user attribute"},
    {"KX_REACTORBASE2::Sigma147255440", "a CI user attribute's flow; the drives define no user attribute"},
    {"KX_REACTORBASE2::Sigma147258200", "a CI user attribute's flow; the drives define no user attribute"},
    {"KX_REACTORBASE2::Sigma147261240", "a CI user attribute's flow; the drives define no user attribute"},
    {"KX_REACTORBASE2::Sigma147263600", "a CI user attribute's flow; the drives define no user attribute"},
    {"KX_REACTORBASE2::Sigma147265880", "a CI user attribute's flow; the drives define no user attribute"},
    {"KX_REACTORBASE2::Sigma147266960", "a CI user attribute's flow; the drives define no user attribute"},
    {"KX_REACTORBASE2::Sigma147270240", "a CI user attribute's flow; the drives define no user attribute"},
    {"KX_REACTORBASE2::Sigma147271720", "a CI user attribute's flow; the drives define no user attribute"},
};

// How far each function got over all drives.
struct Outcome {
  bool passed = false;         // matched a member's value, or reached a place
  bool nonTrivial = false;     // some call gave a value other than 0, 1 or a start value
  bool nonFinite = false;      // some call gave an infinite value or none (NaN)
  std::set<std::string> seen;  // values given, for the failure's message
};

// What the drives found: for each class whose objects sent runs, by kind,
// each place with the functions that reached it (the class's own functions
// and those of its library bases, called on its objects).
struct Places {
  std::map<std::string, std::map<std::string, std::map<std::string, std::set<std::string>>>> reached;
};

// Calls a function with every combination of loop elements (the last
// iterator fastest), up to a bound (the functions with many iterators read
// few of them); judge(value, set, elements) says whether the value of a
// call with these elements (element keys) matched, and the calls end at the
// first match when `first`. A call that read an element outside its
// array's sets counts for nothing. Notes the values seen.
template <class Judge>
void TryElements(const NumericFunction& f, void* self, const std::vector<std::string>& texts,
                 const std::vector<int>& ints, Outcome& outcome, bool first, Judge judge) {
  const std::size_t n = f.iterators.size();
  std::vector<std::size_t> sizes(n);
  for (std::size_t k = 0; k < n; ++k) sizes[k] = f.iterators[k] == 'I' ? ints.size() : texts.size();
  std::vector<std::size_t> pick(n, 0);
  for (int calls = 0; calls < 512; ++calls) {
    std::vector<std::unique_ptr<KX_SetIter>> held;
    std::vector<KX_SetIter*> it;
    std::vector<std::string> elements;
    for (std::size_t k = 0; k < n; ++k) {
      if (f.iterators[k] == 'I') {
        held.emplace_back(new KX_IntegerSetIter(KX_SetValue(ints[pick[k]])));
        elements.push_back(std::to_string(ints[pick[k]]));
      } else {
        held.emplace_back(new KX_StringSetIter(KX_SetValue(texts[pick[k]].c_str())));
        elements.push_back(ElementKey(texts[pick[k]]));
      }
      held.back()->Next();
      it.push_back(held.back().get());
    }
    std::string set;
    // Cleared before each call, so that an element asked for outside its
    // sets is reported again however often it was before.
    kvt::ClearDiagnostics();
    const double value = Call(f, self, it, set);
    const bool standIn = ReadAStandIn();
    const bool matched = !standIn && judge(value, set, elements);
    outcome.passed = outcome.passed || matched;
    outcome.nonTrivial = outcome.nonTrivial || (!standIn && (f.kind == "UnionFn" ? value > 0 : !Trivial(value)));
    outcome.nonFinite = outcome.nonFinite || (!standIn && !std::isfinite(value));
    if (outcome.seen.size() < 6) {
      std::ostringstream text;
      text.precision(17);
      text << value;
      outcome.seen.insert(f.kind == "UnionFn" ? set : text.str());
    }
    if (matched && first) break;
    std::size_t k = n;
    while (k > 0 && ++pick[k - 1] == sizes[k - 1]) pick[--k] = 0;
    if (k == 0) break;
  }
}

std::string Key(const NumericFunction& f) { return f.className + "::" + f.name; }

// The numeric functions an object's class has, its library bases' included
// (a derived type sends its base's equations too), its own first.
std::vector<const NumericFunction*> FunctionsOf(KX_Type& object,
                                                const std::map<std::string, std::vector<NumericFunction>>& functions) {
  std::vector<const NumericFunction*> out;
  for (const std::type_info* t = &typeid(object); t;) {
    auto found = functions.find(Demangled(t->name()));
    if (found != functions.end())
      for (const NumericFunction& f : found->second) out.push_back(&f);
    auto* single = dynamic_cast<const abi::__si_class_type_info*>(t);
    t = single ? single->__base_type : nullptr;
  }
  return out;
}

// Calls every numeric function of the objects' classes: first at the state
// the drive left (a function called for an assigned value must equal a
// member's value; a UnionFn a set member's), then, with distinct values
// given to the reals the trees read, each other Sigma, Prod, Min and Max
// against the runs its own object sent, noting the places it reaches.
void CheckFunctions(const kvt::DriveReport& report,
                    const std::map<std::string, std::vector<NumericFunction>>& functions,
                    std::map<std::string, Outcome>& outcomes, Places& places) {
  struct Object {
    void* self;
    std::string className;
    std::vector<const NumericFunction*> functions;
    std::vector<std::string> texts;
    std::vector<int> ints;
    std::set<std::string> setElements;
  };
  std::vector<KX_ModelType*> models;
  for (const auto& r : report.objects)
    if (r.model) models.push_back(r.model);
  std::vector<Object> called;
  const std::set<int> indices = SentIndices(models);
  // The calls clear the host's diagnostics (TryElements): those of the drive
  // are given back after them.
  const std::vector<std::string> diagnostics = kvt::Diagnostics();
  for (const auto& r : report.objects) {
    Object o{dynamic_cast<void*>(r.object),
             Demangled(typeid(*r.object).name()),
             FunctionsOf(*r.object, functions),
             {},
             {},
             {}};
    if (o.functions.empty()) continue;
    LoopElements(*r.object, indices, o.texts, o.ints, o.setElements);
    const MemberValues members(*r.object);
    for (const NumericFunction* f : o.functions) {
      if (f->kind != "UnionFn" && !kCalledForAValue.count(Key(*f))) continue;
      TryElements(*f, o.self, o.texts, o.ints, outcomes[Key(*f)], true,
                  [&](double value, const std::string& set, const std::vector<std::string>&) {
                    if (f->kind == "UnionFn") return value > 0 && members.sets.count(set) > 0;
                    return !Trivial(value) && members.Holds(value);
                  });
    }
    called.push_back(std::move(o));
  }
  // Values between 0.5 and 1.5 first; a function that reached no place
  // there and gave a value that is not finite (a negative base of a power
  // with a real exponent, such as S - 1) is called again with values
  // between 1.5 and 2.5, where such a difference stays positive.
  for (double from : {0.5, 1.5}) {
    const auto retried = [&](const NumericFunction& f) {
      const Outcome& outcome = outcomes[Key(f)];
      const bool runs = f.kind != "UnionFn" && (!kCalledForAValue.count(Key(f)) || kNoRunSent.count(Key(f)));
      return runs && (from < 1.0 || (!outcome.passed && outcome.nonFinite));
    };
    bool any = false;
    for (const Object& o : called)
      for (const NumericFunction* f : o.functions) any = any || retried(*f);
    if (!any) break;
    GiveDistinctValues(models, from);
    // The runs of every model of the drive, each place under the class of
    // the model that sent it (a submodel's runs may be sent by the model
    // that holds it).
    SentRuns runs;
    LeafKeys leafKeys;
    PlaceElements keyed;
    for (const auto& r : report.objects) {
      if (!r.model) continue;
      const std::string sender = Demangled(typeid(*r.object).name());
      auto& reached = places.reached[sender];
      for (auto& k : ReadRuns(*r.model, leafKeys))
        for (auto& run : k.second) {
          reached[k.first][run.place];
          runs[k.first].push_back(SentRun{run.value, sender + " " + run.place, run.elements});
          keyed[sender + " " + run.place].insert(run.elements->begin(), run.elements->end());
        }
    }
    for (auto& k : runs) std::sort(k.second.begin(), k.second.end());
    for (const Object& o : called)
      for (const NumericFunction* f : o.functions) {
        if (!retried(*f)) continue;
        auto kind = runs.find(f->kind);
        if (kind == runs.end()) continue;
        TryElements(*f, o.self, o.texts, o.ints, outcomes[Key(*f)], false,
                    [&](double value, const std::string&, const std::vector<std::string>& elements) {
                      if (Trivial(value)) return false;
                      bool matched = false;
                      PlacesOf(kind->second, keyed, o.setElements, value, elements, [&](const std::string& place) {
                        const std::size_t space = place.find(' ');
                        places.reached[place.substr(0, space)][f->kind][place.substr(space + 1)].insert(Key(*f));
                        matched = true;
                      });
                      return matched;
                    });
      }
  }
  kvt::ClearDiagnostics();
  for (const std::string& d : diagnostics) kvt::Diagnose(d);
}

// One function to each place of a class's runs of one kind: a maximum
// matching by augmenting paths. Gives the function matched to each place.
std::map<std::string, std::string> MatchPlaces(const std::map<std::string, std::set<std::string>>& reached) {
  std::map<std::string, std::string> placeOf;  // function -> place
  std::function<bool(const std::string&, std::set<std::string>&)> augment = [&](const std::string& place,
                                                                                std::set<std::string>& visited) {
    for (const std::string& f : reached.at(place)) {
      if (!visited.insert(f).second) continue;
      auto held = placeOf.find(f);
      if (held == placeOf.end() || augment(held->second, visited)) {
        placeOf[f] = place;
        return true;
      }
    }
    return false;
  };
  for (const auto& p : reached) {
    std::set<std::string> visited;
    augment(p.first, visited);
  }
  std::map<std::string, std::string> out;
  for (const auto& m : placeOf) out[m.second] = m.first;
  return out;
}

// Fills the sets a type's runs walk that a flowsheet gives: every multiport
// connected under two names, and every string-set member the type's
// container may set (none of the type's internal index sets) given the same
// two names at the user's level, so that the sums over connections, feeds
// and draws have terms.
void Populate(KX_Type& object, kvt::DriveOptions& options) {
  auto* c = dynamic_cast<KX_Container*>(&object);
  if (!c) return;
  for (KX_Containable* m : c->Properties()) {
    if (auto* port = dynamic_cast<KX_MULTIPORT_BaseType*>(m)) {
      port->Connect("F1");
      port->Connect("F2");
    } else if (dynamic_cast<KX_STRINGSET*>(m) && m->Name().compare(0, 3, "KX_") != 0) {
      // A configuration's own value of the set stands.
      bool given = false;
      for (const auto& setting : options.settings) given = given || setting.first == m->Name();
      if (!given) options.settings.emplace_back(m->Name(), "F1,F2");
    }
  }
}

// Drives one configuration (with the flowsheet's sets filled when
// `populated`) and checks the functions of every object it creates, whose
// classes it adds to `classes`; the faults the host reports come back as
// text.
std::string DriveAndCheck(KX_Type* (*factory)(), kvt::DriveOptions options, bool populated,
                          const std::map<std::string, std::vector<NumericFunction>>& functions,
                          std::map<std::string, Outcome>& outcomes, Places& places, std::set<std::string>& classes) {
  kvt::ResetSession();
  inspect::DefineNamedComponentLists();
  sweep::DefineComponentLists();
  sweep::TakeListSettings(options);
  KX_Type* object = factory();
  if (!object) return "factory returned null";
  if (populated) Populate(*object, options);
  std::string faults;
  {
    inspect::ExternalsHolder holder;
    if (holder.Hold(*object, faults)) {
      const kvt::DriveReport report = holder.Drive(*object, options);
      for (const auto& r : report.objects) classes.insert(Demangled(typeid(*r.object).name()));
      CheckFunctions(report, functions, outcomes, places);
    }
    object->Release();
  }
  return faults;
}

TEST(NumericFunctionsTest, EveryExportedFunctionGivesTheValueOfItsOwnRun) {
  void* handle = dlopen(KX_MODEL_LIBRARY, RTLD_NOW);
  ASSERT_NE(handle, nullptr) << dlerror();
  const auto functions = ExportedNumericFunctions(KX_MODEL_LIBRARY, handle);
  std::map<std::string, Outcome> outcomes;
  std::size_t exported = 0;
  for (const auto& c : functions) {
    exported += c.second.size();
    for (const auto& f : c.second) outcomes[Key(f)];
  }
  // The library's functions were all found: the reading of the symbols
  // missed none of the kinds.
  std::set<std::string> kinds;
  for (const auto& c : functions)
    for (const auto& f : c.second) kinds.insert(f.kind);
  EXPECT_EQ(kinds, (std::set<std::string>{"Max", "Min", "Prod", "Sigma", "UnionFn"}));
  Places places;
  for (const auto& type : inspect::ExportedTypes(KX_MODEL_LIBRARY)) {
    auto factory = reinterpret_cast<KX_Type* (*)()>(dlsym(handle, (type + "Factory").c_str()));
    ASSERT_NE(factory, nullptr) << type;
    // The run settings first: they reach the most runs at once.
    std::vector<std::pair<std::string, kvt::DriveOptions>> configurations;
    for (const auto& c : sweep::RunConfigurations(type)) configurations.emplace_back("its run settings", c);
    configurations.emplace_back("its defaults", sweep::ContainerSettings(type));
    for (const auto& c : sweep::OptionConfigurations(type, factory)) configurations.push_back(c);
    // Populated first; the drives of a type end once every function of the
    // classes its drives create has matched.
    std::set<std::string> classes;
    auto done = [&] {
      for (const auto& c : classes) {
        auto found = functions.find(c);
        if (found == functions.end()) continue;
        for (const auto& f : found->second)
          if (!outcomes[Key(f)].passed && !kNoRunSent.count(Key(f)) && !kRunNotSent.count(Key(f))) return false;
      }
      return !classes.empty();
    };
    for (bool populated : {true, false})
      for (const auto& configuration : configurations) {
        if (done()) break;
        EXPECT_EQ(DriveAndCheck(factory, configuration.second, populated, functions, outcomes, places, classes), "")
            << type << " with " << configuration.first;
      }
  }
  // Functions with no run of their own.
  std::string failed;
  for (const auto& o : outcomes) {
    auto unsent = kNoRunSent.find(o.first);
    if (unsent != kNoRunSent.end()) {
      EXPECT_FALSE(o.second.passed) << o.first << " matches a run sent: take it off kNoRunSent";
      EXPECT_TRUE(o.second.nonTrivial) << o.first << " (" << unsent->second << ") gave nothing but trivial values";
      continue;
    }
    const bool member = o.first.find("::UnionFn") != std::string::npos || kCalledForAValue.count(o.first);
    if (!member || o.second.passed) continue;
    failed += "  " + o.first + " equals no member's value; it gave";
    for (const auto& v : o.second.seen) failed += " " + v;
    failed += "\n";
  }
  // Each place its own function, and each function the value of some run.
  // The places listed as having none are left out of the matching; one of
  // them that a function left over by the others reaches has a function.
  for (const auto& c : places.reached)
    for (const auto& k : c.second) {
      std::map<std::string, std::set<std::string>> matchable;
      for (const auto& p : k.second)
        if (!kRunWithoutAFunction.count(c.first + " " + p.first)) matchable.insert(p);
      const std::map<std::string, std::string> matched = MatchPlaces(matchable);
      std::set<std::string> taken;
      for (const auto& m : matched) taken.insert(m.second);
      for (const auto& p : k.second) {
        const std::string place = c.first + " " + p.first;
        if (kRunWithoutAFunction.count(place)) {
          for (const auto& f : p.second)
            EXPECT_TRUE(taken.count(f)) << place << " has a function, " << f << ": take it off kRunWithoutAFunction";
          continue;
        }
        if (matched.count(p.first)) continue;
        failed +=
            "  " + c.first + ": the " + k.first + " run at " + p.first + " has no function of its own; reached by";
        for (const auto& f : p.second) failed += " " + f;
        if (p.second.empty()) failed += " none";
        failed += "\n";
      }
    }
  for (const auto& c : functions)
    for (const auto& f : c.second) {
      const std::string key = Key(f);
      if (kRunNotSent.count(key)) {
        EXPECT_FALSE(outcomes[key].passed) << key << " matches a run sent: take it off kRunNotSent";
        continue;
      }
      if (f.kind == "UnionFn" || kCalledForAValue.count(key) || kNoRunSent.count(key) || outcomes[key].passed) continue;
      failed += "  " + key + " gives the value of no run its drive sent; it gave";
      for (const auto& v : outcomes[key].seen) failed += " " + v;
      failed += "\n";
    }
  EXPECT_EQ(failed, "") << "of " << exported << " functions:\n" << failed;
  dlclose(handle);
}

}  // namespace

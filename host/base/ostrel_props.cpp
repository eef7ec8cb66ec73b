#include "ostrel_props.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "kvt_cast.h"
#include "kvt_diag.h"
#include "kvt_messages.h"
#include "kvt_session.h"
#include "kvt_settings.h"

namespace thermo = kvt::thermo;
using kvt::PhaseRefs;
using kvt::Sym;

namespace {
constexpr double kGJ = 1e-6;  // GJ per kJ

KX_VarParam* Element(KX_BASE_S* array, const std::string& name) {
  return array ? kvt::TypeCast<KX_VarParam>(array->Find(name.c_str())) : nullptr;
}

// Which components a phase can hold: a free-water liquid water alone, the
// other liquid of a flash with free water everything but water.
bool Holds(const PhaseRefs& phase, const thermo::Component& c, bool freeWater) {
  switch (phase.kind) {
    case PhaseRefs::FreeWater:
      return thermo::IsWater(c);
    case PhaseRefs::Liquid:
      return !(freeWater && thermo::IsWater(c));
    default:
      return true;
  }
}

// The phase's K-value: 1 for the vapour, Psat/P for a liquid.
Sym KValue(const PhaseRefs& phase, const thermo::Component& c, const Sym& kelvin, const Sym& bar) {
  if (phase.kind == PhaseRefs::Vapour) return 1.0;
  return thermo::VapourPressure(c, kelvin) / bar;
}

// The runtime learns the table's names of the components when the host is
// loaded, so that a setting's index that names a listed component by
// another of them (N2 for NITROGEN) is told which component it names, and a
// name the table lacks is told the nearest of them and the components.
[[maybe_unused]] const bool kComponentNamesTold = (kvt::SetComponentNameLookup([](const std::string& name) {
                                                     const thermo::Component* c = thermo::FindComponent(name);
                                                     return c ? std::string(c->name) : std::string();
                                                   }),
                                                   true);
[[maybe_unused]] const bool kComponentTableTold = [] {
  std::vector<std::string> names, listed;
  for (const thermo::Component& c : thermo::Components()) {
    listed.push_back(c.name);
    names.push_back(c.name);
    for (std::string aliases = c.aliases ? c.aliases : ""; !aliases.empty();) {
      const std::size_t bar = aliases.find('|');
      if (bar != 0) names.push_back(aliases.substr(0, bar));
      aliases = bar == std::string::npos ? "" : aliases.substr(bar + 1);
    }
  }
  kvt::SetComponentNames(std::move(names), std::move(listed));
  return true;
}();

bool Mentions(const char* text, const char* word) { return std::string(text).find(word) != std::string::npos; }

// The phases a valid-phases option admits: the vapour with "Vapor", the
// (first) liquid with "Liquid", a second liquid with "Liquid-Liquid" or
// "FreeWater".
void ApplyValidPhases(std::vector<PhaseRefs>& phases, KX_STRINGPARAMETER& option) {
  const char* text = option.v();
  for (PhaseRefs& p : phases) {
    if (p.kind == PhaseRefs::Vapour)
      p.allowed = Mentions(text, "Vapor");
    else if (p.kind == PhaseRefs::FreeWater)
      p.allowed = Mentions(text, "Liquid-Liquid") || Mentions(text, "FreeWater");
    else
      p.allowed = Mentions(text, "Liquid");
  }
}

// a >= 0, b >= 0 and a b = 0 as one smooth equation (the Fischer-Burmeister
// function, smoothed so that it has derivatives where a = b = 0; a b then
// comes to kComplementarity^2 / 2 instead of 0): a + b - sqrt(a^2 + b^2 +
// kComplementarity^2) = 0. Unlike min(a, b) it has derivatives in both
// arguments away from the solution, so the phase fractions stay determined
// while Newton's method decides which phases are present.
//
// Written as the same function's quotient, (2 a b - c^2) / (a + b +
// sqrt(a^2 + b^2 + c^2)), where nothing cancels but the numerator's two
// terms at the root: with a trace fraction a (1e-10) the difference form's
// b and its root cancel to about a, and a residual of a beside terms of 2 b
// (at the start b = 0.1) passed for met, at a factor far above its root
// c^2 / (2 a). The quotient's size is its value there, and the factor is
// stepped to its root from any start.
//
// At the root the factor is c^2 / (2 a) = 5e-15 / a: a phase held at a
// trace a moves the flash's point by that factor, its temperature below
// the bubble point (above the dew point) by about 5e-15 / (a S), S the
// relative slope of the sum of K-values in T (some 0.03 / K for benzene and
// toluene at 1 atm): 1.67 mK at a = 1e-10, 0.17 mK at 1e-9, 0.2 uK at 1e-6.
constexpr double kComplementarity = 1e-7;
Sym Complementary(const Sym& a, const Sym& b) {
  const double c2 = kComplementarity * kComplementarity;
  return (2.0 * a * b - c2) / (a + b + kvt::Sqrt(a * a + b * b + c2));
}

PhaseRefs Phase(PhaseRefs::Kind kind, const char* tag, KX_VarParam* fraction, KX_BASE_S* x, KX_VarParam* factor) {
  PhaseRefs p;
  p.kind = kind;
  p.tag = tag;
  p.fraction = fraction;
  p.x = x;
  p.factor = factor;
  return p;
}
}  // namespace

// a + b = sqrt(a^2 + b^2 + c^2) holds where 2 a b = c^2.
double kvt::PresentPhaseFactor(double fraction) { return kComplementarity * kComplementarity / (2.0 * fraction); }

// ---------------------------------------------------------------- the shared equations

namespace {
// The members a statement's trees can hold, in a fixed order: the
// temperature and pressure, each phase's fraction, factor and properties,
// the split's enthalpy and entropy, then each element looked up.
constexpr std::size_t kPhaseSlots = 7;
void PhaseMembers(const PhaseRefs& p, KX_VarParam* (&out)[kPhaseSlots]) {
  KX_VarParam* const members[kPhaseSlots] = {p.fraction, p.factor,      p.enthalpy,   p.entropy,
                                             p.density,  p.molarWeight, p.massDensity};
  std::copy(members, members + kPhaseSlots, out);
}

// What a statement reads of a submodel's description besides its members'
// identities: which members there are, with their names (labels carry
// some), each phase's kind, tag and validity, whether a feed is given and
// whether the holder balances the split.
struct Shape {
  struct Member {
    bool present = false;
    std::string name;
    bool Is(const KX_VarParam* m) const { return present == (m != nullptr) && (!m || m->Name() == name); }
  };
  struct Phase {
    PhaseRefs::Kind kind;
    std::string tag;
    bool allowed;
    Member members[kPhaseSlots];
  };
  bool feed = false;
  bool holderBalances = false;
  std::vector<Phase> phases;
  Member enthalpy, entropy;

  static Member Of(const KX_VarParam* m) { return m ? Member{true, m->Name()} : Member{}; }
  Shape() = default;
  explicit Shape(const kvt::SubmodelRefs& r) : feed(r.feed != nullptr), holderBalances(r.holderBalances) {
    for (const PhaseRefs& p : r.phases) {
      KX_VarParam* members[kPhaseSlots];
      PhaseMembers(p, members);
      Phase phase{p.kind, p.tag, p.allowed, {}};
      for (std::size_t k = 0; k < kPhaseSlots; ++k) phase.members[k] = Of(members[k]);
      phases.push_back(std::move(phase));
    }
    enthalpy = Of(r.enthalpy);
    entropy = Of(r.entropy);
  }
  bool Is(const kvt::SubmodelRefs& r) const {
    if ((r.feed != nullptr) != feed || r.holderBalances != holderBalances || r.phases.size() != phases.size() ||
        !enthalpy.Is(r.enthalpy) || !entropy.Is(r.entropy))
      return false;
    for (std::size_t j = 0; j < phases.size(); ++j) {
      const PhaseRefs& p = r.phases[j];
      const Phase& q = phases[j];
      if (p.kind != q.kind || p.tag != q.tag || p.allowed != q.allowed) return false;
      KX_VarParam* members[kPhaseSlots];
      PhaseMembers(p, members);
      for (std::size_t k = 0; k < kPhaseSlots; ++k)
        if (!q.members[k].Is(members[k])) return false;
    }
    return true;
  }
};

// A statement's equations: each one's label, from `labels` (each closed by
// a null), and the place of its residual's prefix tree among the
// statement's nodes, the nodes [begin, end).
//
// A complete statement's form is also what every submodel whose description
// has its shape and whose components have its names states, on its own
// members: a statement depends on nothing else of the submodel (the
// package's data and the constants do not change), so such a submodel's
// trees are the form's nodes with its own member in each member leaf's
// slot. Such a submodel shares the form, labels and all.
struct Form {
  struct Equation {
    std::size_t label;
    std::size_t begin, end;
  };
  std::vector<Equation> equations;
  std::string labels;

  // What the form is shared by (set when it is made one to share).
  std::vector<std::string> names;
  Shape shape;
  kvt::Tree nodes;  // member leaves left empty
  // Each member leaf: its place in nodes and its slot.
  std::vector<std::pair<std::size_t, std::size_t>> leaves;

  bool Fits(const kvt::SubmodelRefs& refs, const std::vector<std::string>& n) const {
    return n == names && shape.Is(refs);
  }
  // Makes a complete statement's form one to share, unless its trees cannot
  // be told apart by slot: a member in two slots, or a leaf in none.
  bool Share(const std::vector<KX_VarParam*>& slots, const std::vector<std::string>& n, const kvt::SubmodelRefs& refs,
             const kvt::Tree& stated) {
    std::vector<std::pair<const KX_VarParam*, std::size_t>> bySlot;
    bySlot.reserve(slots.size());
    for (std::size_t k = 0; k < slots.size(); ++k)
      if (slots[k]) bySlot.emplace_back(slots[k], k);
    std::sort(bySlot.begin(), bySlot.end());
    for (std::size_t k = 1; k < bySlot.size(); ++k)
      if (bySlot[k].first == bySlot[k - 1].first) return false;
    std::vector<std::pair<std::size_t, std::size_t>> found;
    for (std::size_t i = 0; i < stated.size(); ++i) {
      if (stated[i].kind != kvt::TreeNode::Var) continue;
      const std::pair<const KX_VarParam*, std::size_t> key(stated[i].var, 0);
      auto at = std::lower_bound(bySlot.begin(), bySlot.end(), key);
      if (at == bySlot.end() || at->first != stated[i].var) return false;
      found.emplace_back(i, at->second);
    }
    nodes = stated;
    for (const auto& leaf : found) nodes[leaf.first].var = nullptr;
    leaves = std::move(found);
    names = n;
    shape = Shape(refs);
    return true;
  }
};

// The forms shared by the statements that live in the session, the latest
// first: the submodels of one flowsheet's stages are alike, and a few forms
// serve the others. A form goes with the last statement on it.
struct Forms {
  static constexpr std::size_t kKept = 8;
  std::vector<std::weak_ptr<const Form>> latest;

  std::shared_ptr<const Form> Find(const kvt::SubmodelRefs& refs, const std::vector<std::string>& names) {
    for (std::size_t k = 0; k < latest.size();) {
      std::shared_ptr<const Form> form = latest[k].lock();
      if (!form) {
        latest.erase(latest.begin() + static_cast<std::ptrdiff_t>(k));
        continue;
      }
      if (form->Fits(refs, names)) {
        std::rotate(latest.begin(), latest.begin() + static_cast<std::ptrdiff_t>(k),
                    latest.begin() + static_cast<std::ptrdiff_t>(k) + 1);
        return form;
      }
      ++k;
    }
    return nullptr;
  }
  void Keep(const std::shared_ptr<const Form>& form) {
    if (latest.size() == kKept) latest.pop_back();
    latest.insert(latest.begin(), form);
  }
};
}  // namespace

// The phase equations as stated, with what they were stated from.
struct KX_PropertySubmodel::Statement {
  bool described = false;
  kvt::SubmodelRefs refs;
  std::vector<std::string> names;
  // Each element looked up, in the order of the lookups: the array, the
  // place of the index in names, and what was found (null ended the
  // statement).
  struct Lookup {
    KX_BASE_S* array;
    std::size_t name;
    KX_VarParam* found;
  };
  std::vector<Lookup> lookups;
  // A component the package lacks was reported: stating again reports it
  // again, as every statement does.
  bool reported = false;
  // The statement reached its end: the further equations follow.
  bool complete = false;
  // The equations' labels and places, laid out once (the form, shared by
  // the statements alike to this one), and their residuals' prefix trees:
  // announced and sent from there.
  std::shared_ptr<const Form> form;
  kvt::Tree nodes;
  Form* listing = nullptr;  // the form while the statement lays it out

  // The label is given in pieces, joined in place.
  void Eq(std::initializer_list<std::string_view> label, const Sym& residual) {
    const std::size_t at = listing->labels.size();
    for (std::string_view piece : label) listing->labels.append(piece);
    listing->labels.push_back('\0');
    const std::size_t begin = nodes.size();
    residual.AppendPrefix(nodes);
    listing->equations.push_back({at, begin, nodes.size()});
  }

  // The members the trees can hold, in the order of their slots.
  std::vector<KX_VarParam*> Slots() const {
    std::vector<KX_VarParam*> slots;
    slots.reserve(4 + kPhaseSlots * refs.phases.size() + lookups.size());
    slots.push_back(refs.temperature);
    slots.push_back(refs.pressure);
    for (const PhaseRefs& p : refs.phases) {
      KX_VarParam* members[kPhaseSlots];
      PhaseMembers(p, members);
      slots.insert(slots.end(), members, members + kPhaseSlots);
    }
    slots.push_back(refs.enthalpy);
    slots.push_back(refs.entropy);
    for (const Lookup& l : lookups) slots.push_back(l.found);
    return slots;
  }
};

KX_OSTREL_DEFINE(KX_PropertySubmodel, "Model", "PROPERTYSUBMODEL")
KX_OSTREL_PLAIN_DIMS(KX_PropertySubmodel)
void KX_PropertySubmodel::Construct() { OstrelBase::Construct(); }
long KX_PropertySubmodel::ExecuteAssignments(int level, int tag) {
  long status = OstrelBase::ExecuteAssignments(level - 1, tag);
  EstimateCompositions(level, tag);
  return status;
}

const KX_PropertySubmodel::Selection& KX_PropertySubmodel::Selected() {
  Selection& s = m_selection;
  if (s.stamp == Names().Stamp()) return s;
  s.stamp = Names().Stamp();
  s.names.clear();
  for (KX_StringSetIter it(Names().v()); it.Next();) s.names.push_back(it.v());
  s.rows = thermo::SelectComponents(s.names, s.missing);
  return s;
}

void KX_PropertySubmodel::EstimateCompositions(int level, int tag) {
  kvt::SubmodelRefs refs;
  if (!Describe(refs) || !(refs.feed || refs.holderBalances) || !refs.temperature || !refs.pressure) return;
  const Selection& selected = Selected();
  const std::vector<std::string>& names = selected.names;
  const thermo::ComponentList& cs = selected.rows;
  if (!selected.missing.empty()) return;  // reported with the equations
  bool freeWater = false;
  for (const PhaseRefs& p : refs.phases) freeWater = freeWater || p.kind == PhaseRefs::FreeWater;
  const double kelvin = refs.temperature->NumericValue() + thermo::kKelvinOffset;
  const double bar = refs.pressure->NumericValue();
  // Each component's K-value, the same for every phase.
  std::vector<double> k(cs.size());
  for (std::size_t i = 0; i < cs.size(); ++i) k[i] = bar > 0.0 ? thermo::VapourPressure(*cs[i], kelvin) / bar : 1.0;
  kvt::LevelAssigner a(level, tag);
  std::vector<double> x(cs.size());
  for (const PhaseRefs& p : refs.phases) {
    x.assign(cs.size(), 0.0);
    double sum = 0.0;
    for (std::size_t i = 0; i < cs.size(); ++i) {
      if (!Holds(p, *cs[i], freeWater)) continue;
      x[i] = p.kind == PhaseRefs::Vapour ? k[i] : 1.0 / k[i];
      if (!std::isfinite(x[i])) x[i] = 0.0;
      sum += x[i];
    }
    for (std::size_t i = 0; i < cs.size(); ++i)
      if (KX_VarParam* e = Element(p.x, names[i])) a(*e, sum > 0.0 ? x[i] / sum : 0.0);
  }
}

bool kvt::operator==(const PhaseRefs& a, const PhaseRefs& b) {
  return a.kind == b.kind && a.tag == b.tag && a.fraction == b.fraction && a.x == b.x && a.factor == b.factor &&
         a.allowed == b.allowed && a.enthalpy == b.enthalpy && a.entropy == b.entropy && a.density == b.density &&
         a.molarWeight == b.molarWeight && a.massDensity == b.massDensity;
}

bool kvt::operator==(const SubmodelRefs& a, const SubmodelRefs& b) {
  return a.temperature == b.temperature && a.pressure == b.pressure && a.feed == b.feed && a.phases == b.phases &&
         a.enthalpy == b.enthalpy && a.entropy == b.entropy && a.usesPackage == b.usesPackage &&
         a.holderBalances == b.holderBalances;
}

int KX_PropertySubmodel::SetUpEquations() {
  int count = OstrelBase::SetUpEquations();
  if (count < 0) return count;
  m_groupBase = m_stLastGroup;
  kvt::PlatformEquations eqs(*this, m_groupBase, count);
  m_stated = State();
  Send(*m_stated, eqs);
  return SetLocalEqnCount(eqs.Count());
}

int KX_PropertySubmodel::JacPattern(int*& first, int*& second, KX_EquationType** types) {
  ResetExpressions();
  int count = OstrelBase::JacPattern(first, second, types);
  kvt::PlatformEquations eqs(*this, first, second, m_groupBase, count);
  std::unique_ptr<Statement> stated = std::move(m_stated);
  if (!stated || !Stands(*stated)) stated = State();
  Send(*stated, eqs);
  return eqs.Count();
}

void KX_PropertySubmodel::Send(const Statement& stated, kvt::PlatformEquations& eqs) {
  const kvt::TreeNode* nodes = stated.nodes.data();
  if (const Form* form = stated.form.get())
    for (const Form::Equation& e : form->equations)
      eqs.Eq(form->labels.c_str() + e.label, nodes + e.begin, nodes + e.end);
  if (stated.complete) MoreEquations(eqs, stated.names);
}

// Describes the submodel and reads its names and elements again, as a
// statement would: the same phases and members, names and elements state
// the same equations (the package's data and the constants do not change).
bool KX_PropertySubmodel::Stands(const Statement& stated) {
  if (stated.reported) return false;
  kvt::SubmodelRefs refs;
  if (Describe(refs) != stated.described || !(refs == stated.refs)) return false;
  if (Selected().names != stated.names) return false;
  for (const Statement::Lookup& l : stated.lookups)
    if (Element(l.array, stated.names[l.name]) != l.found) return false;
  return true;
}

std::unique_ptr<KX_PropertySubmodel::Statement> KX_PropertySubmodel::State() {
  kvt::SymArena arena;  // made first: outlives every expression stated here
  auto stated = std::make_unique<Statement>();
  Statement& s = *stated;
  kvt::SubmodelRefs& refs = s.refs;
  s.described = Describe(refs);
  if (!s.described) return stated;
  const Selection& selected = Selected();
  const std::vector<std::string>& names = s.names = selected.names;
  if (!refs.usesPackage) {
    s.complete = true;
    return stated;
  }
  const std::vector<std::string>& missing = selected.missing;
  const thermo::ComponentList& cs = selected.rows;
  for (const std::string& m : missing) kvt::Diagnose(FullName() + ": " + kvt::NoComponentData(m));
  s.reported = !missing.empty();
  if (s.reported) return stated;
  if (refs.phases.empty()) {
    s.complete = true;
    return stated;
  }
  if (!refs.temperature || !refs.pressure) return stated;
  auto element = [&s](KX_BASE_S* array, std::size_t name) {
    KX_VarParam* e = Element(array, s.names[name]);
    s.lookups.push_back({array, name, e});
    return e;
  };

  const std::size_t n = cs.size();
  const std::size_t phases = refs.phases.size();
  // Each phase's composition, then the feed's; a missing element ends the
  // statement (reported by the array) after the balances of the feed's
  // elements found before it.
  for (std::size_t j = 0; j < phases; ++j)
    for (std::size_t i = 0; i < n; ++i)
      if (!element(refs.phases[j].x, i)) return stated;
  std::size_t fed = 0;
  if (refs.feed)
    while (fed < n && element(refs.feed, fed)) ++fed;
  const bool whole = fed == n || !refs.feed;

  // A submodel alike to one stated before (the stages of a column) takes
  // that statement's form on its own members.
  Forms& forms = kvt::CurrentSession().Get<Forms>();
  if (whole)
    if (std::shared_ptr<const Form> form = forms.Find(refs, names)) {
      s.nodes = form->nodes;
      const std::vector<KX_VarParam*> slots = s.Slots();
      for (const auto& [at, slot] : form->leaves) s.nodes[at].var = slots[slot];
      s.form = std::move(form);
      s.complete = true;
      return stated;
    }

  auto form = std::make_shared<Form>();
  s.form = form;
  s.listing = form.get();
  // A split lays out some 70 to 80 tree nodes for each component in each
  // phase (equilibrium, balances, properties): room for them at once spares
  // growing the layout node by node.
  s.nodes.reserve(96 * n * phases);
  const Sym kelvin = Sym(*refs.temperature) + thermo::kKelvinOffset;
  const Sym bar(*refs.pressure);
  bool freeWater = false;
  for (const PhaseRefs& p : refs.phases) freeWater = freeWater || p.kind == PhaseRefs::FreeWater;

  // Each phase's composition as expressions.
  std::vector<std::vector<Sym>> x(phases);
  for (std::size_t j = 0; j < phases; ++j)
    for (std::size_t i = 0; i < n; ++i) x[j].push_back(Sym(*s.lookups[j * n + i].found));

  if (refs.feed || refs.holderBalances) {
    if (refs.feed) {
      // Component balances.
      for (std::size_t i = 0; i < fed; ++i) {
        KX_VarParam* z = s.lookups[phases * n + i].found;
        std::vector<Sym> amounts;
        for (std::size_t j = 0; j < refs.phases.size(); ++j) amounts.push_back(Sym(*refs.phases[j].fraction) * x[j][i]);
        s.Eq({"BALANCE(", names[i], ")"}, Sym(*z) - kvt::Sum(amounts));
      }
      if (!whole) return stated;
    } else {
      // The holder's balances fix the split; its fractions add to one.
      std::vector<Sym> fractions;
      for (const PhaseRefs& p : refs.phases) fractions.push_back(Sym(*p.fraction));
      s.Eq({"CLOSURE"}, kvt::Sum(fractions) - 1.0);
    }
    // Equilibrium with each component's first phase, or no amount in a phase
    // that cannot hold it. Each phase's (1 - f) is one expression for all
    // its components.
    std::vector<Sym> unfactored;
    for (const PhaseRefs& p : refs.phases) unfactored.push_back(p.factor ? 1.0 - Sym(*p.factor) : Sym(0.0));
    for (std::size_t i = 0; i < n; ++i) {
      int reference = -1;
      for (std::size_t j = 0; j < refs.phases.size(); ++j) {
        const PhaseRefs& p = refs.phases[j];
        if (!Holds(p, *cs[i], freeWater)) {
          s.Eq({"ABSENT(", p.tag, ",", names[i], ")"}, x[j][i]);
          continue;
        }
        if (reference < 0) {
          reference = static_cast<int>(j);
          continue;
        }
        const PhaseRefs& r = refs.phases[static_cast<std::size_t>(reference)];
        if (!p.factor || !r.factor) continue;  // a split without equilibrium
        s.Eq({"EQUILIBRIUM(", p.tag, ",", names[i], ")"}, x[j][i] * KValue(p, *cs[i], kelvin, bar) * unfactored[j] -
                                                              x[static_cast<std::size_t>(reference)][i] *
                                                                  KValue(r, *cs[i], kelvin, bar) *
                                                                  unfactored[static_cast<std::size_t>(reference)]);
      }
    }
    // Each phase's fractions add to one (with a feed) or to the first
    // phase's sum (on the holder's holdups); it is present or not.
    for (std::size_t j = 0; j < refs.phases.size(); ++j) {
      const PhaseRefs& p = refs.phases[j];
      if (!refs.holderBalances)
        s.Eq({"SUM(", p.tag, ")"}, kvt::Sum(x[j]) - 1.0);
      else if (j > 0)
        s.Eq({"SUMS(", p.tag, ")"}, kvt::Sum(x[j]) - kvt::Sum(x[0]));
      if (!p.factor) continue;
      if (p.allowed)
        s.Eq({"PRESENCE(", p.tag, ")"}, Complementary(Sym(*p.fraction), Sym(*p.factor)));
      else
        s.Eq({"EXCLUDED(", p.tag, ")"}, Sym(*p.fraction));
    }
  }

  // Each phase's properties.
  for (std::size_t j = 0; j < refs.phases.size(); ++j) {
    const PhaseRefs& p = refs.phases[j];
    const bool vapour = p.kind == PhaseRefs::Vapour;
    if (p.enthalpy) {
      Sym h =
          vapour ? thermo::MixtureVapourEnthalpy(cs, x[j], kelvin) : thermo::MixtureLiquidEnthalpy(cs, x[j], kelvin);
      s.Eq({p.enthalpy->Name()}, Sym(*p.enthalpy) - kGJ * h);
    }
    if (p.entropy) {
      Sym entropy =
          vapour ? thermo::MixtureVapourEntropy(cs, x[j], kelvin, bar) : thermo::MixtureLiquidEntropy(cs, x[j], kelvin);
      s.Eq({p.entropy->Name()}, Sym(*p.entropy) - entropy);
    }
    // A condensed phase over no component has no molar density (its molar
    // volumes add up to none): no equation for it.
    if (p.density && (vapour || n > 0)) {
      Sym rho = vapour ? thermo::VapourDensity(kelvin, bar) : thermo::LiquidDensity(cs, x[j]);
      s.Eq({p.density->Name()}, Sym(*p.density) - rho);
    }
    if (p.molarWeight) s.Eq({p.molarWeight->Name()}, Sym(*p.molarWeight) - thermo::MixtureMolarWeight(cs, x[j]));
    if (p.massDensity && p.density && p.molarWeight)
      s.Eq({p.massDensity->Name()}, Sym(*p.massDensity) - Sym(*p.density) * Sym(*p.molarWeight));
  }

  // The split's overall enthalpy and entropy.
  auto weighted = [&](KX_VarParam* PhaseRefs::*member) {
    std::vector<Sym> terms;
    for (const PhaseRefs& p : refs.phases) terms.push_back(Sym(*p.fraction) * Sym(*(p.*member)));
    return kvt::Sum(terms);
  };
  if (refs.enthalpy) s.Eq({refs.enthalpy->Name()}, Sym(*refs.enthalpy) - weighted(&PhaseRefs::enthalpy));
  if (refs.entropy) s.Eq({refs.entropy->Name()}, Sym(*refs.entropy) - weighted(&PhaseRefs::entropy));
  s.complete = true;
  if (form->Share(s.Slots(), names, refs, s.nodes)) forms.Keep(form);
  return stated;
}

// ---------------------------------------------------------------- single phases

void KX_PolymerAttributes::Register(kvt::OwnerRegistrar& r) {
  r(POLYMERPROP, "POLYMERPROP", "Polymer attributes carried");
  r(SEGMENTS, "SEGMENTS", "Polymer segments");
  r(ZMOM, "ZMOM", "Polymer zeroth moment");
  r(SFLOW, "SFLOW", "Segment flows");
  r(SMOM, "SMOM", "Polymer second moment");
  r(POLYMER_SWITCH, "POLYMER_SWITCH", "Polymer attributes carried");
  r(SEGMENT_SET, "SEGMENT_SET", "Polymer segments");
  r(ZMOMC, "ZMOMC", "Polymer zeroth moment");
  r(SFLOWC, "SFLOWC", "Segment flows");
  r(SMOMC, "SMOMC", "Polymer second moment");
  r(POLYMERS, "POLYMERS", "Polymer attributes carried");
}
KX_STRINGSET& KX_PolymerAttributes::Segments() { return SEGMENT_SET.v().SetSize() > 0 ? SEGMENT_SET : SEGMENTS; }
void KX_PolymerAttributes::SetDims() {
  KX_STRINGSET& segments = Segments();
  SFLOW.SetDim(segments);
  SFLOWC.SetDim(segments);
}
bool KX_PolymerAttributes::Carried() {
  for (KX_YESNO* s : {&POLYMERPROP, &POLYMER_SWITCH, &POLYMERS})
    if (RQValue::CompareCI(s->v(), "yes") == 0) return true;
  return false;
}
void KX_PolymerAttributes::Tie(kvt::PlatformEquations& eqs) {
  if (!Carried()) return;
  eqs.Eq("ZMOMC", Sym(ZMOMC) - Sym(ZMOM));
  for (KX_StringSetIter s(Segments().v()); s.Next();) {
    KX_VarParam* second = Element(&SFLOWC, s.v());
    KX_VarParam* first = Element(&SFLOW, s.v());
    if (second && first) eqs.Eq(std::string("SFLOWC(") + s.v() + ")", Sym(*second) - Sym(*first));
  }
  eqs.Eq("SMOMC", Sym(SMOMC) - Sym(SMOM));
}

namespace {
// The single-phase submodels (vapour, liquid, solid) differ only in their
// phase and in the names of their members: one description of each, read by
// one Construct, SetDims, Describe and MoreEquations.
struct SinglePhase {
  PhaseRefs::Kind kind;
  const char* tag;
  KX_TEMPERATURE& T;
  KX_PRESSURE& P;
  // The mixture names: the same values as the phase's.
  KX_OstrelArray<KX_MOLEFRACTION>& z;
  KX_VarParam& mixtureEnthalpy;
  KX_VarParam& mixtureDensity;
  KX_VarParam& mixtureMolarWeight;
  // The phase's names, on which the package states its properties.
  KX_OstrelArray<KX_MOLEFRACTION>& x;
  KX_VarParam& enthalpy;
  KX_VarParam& density;
  KX_VarParam& molarWeight;
  KX_VarParam* massDensity;    // none for a solid
  KX_PolymerAttributes* poly;  // none for a solid
  // Names and descriptions of the composition, the enthalpy, the molar
  // density, the molar weight and the mass density, in that order.
  const char* const* names;
  const char* const* descriptions;

  // Registration in the order T, P, the mixture names Z, H, RHO and MW, the
  // phase's composition, enthalpy, molar density, molar weight, mass
  // density, polymer attributes.
  void Register(kvt::OwnerRegistrar r) const {
    r(T, "T", "Temperature");
    r(P, "P", "Pressure");
    r(z, "Z", "Mixture mole fractions");
    r(mixtureEnthalpy, "H", "Mixture molar enthalpy");
    r(mixtureDensity, "RHO", "Mixture molar density");
    r(mixtureMolarWeight, "MW", "Mixture molecular weight");
    KX_Type* members[] = {&x, &enthalpy, &density, &molarWeight, massDensity};
    for (int k = 0; k < 5; ++k)
      if (members[k]) r(*members[k], names[k], descriptions[k]);
    if (poly) poly->Register(r);
  }
  void SetDims(KX_STRINGSET& components) const {
    z.SetDim(components);
    x.SetDim(components);
    if (poly) poly->SetDims();
  }
  bool Describe(kvt::SubmodelRefs& refs) const {
    refs.temperature = &T;
    refs.pressure = &P;
    PhaseRefs p = Phase(kind, tag, nullptr, &x, nullptr);
    p.enthalpy = &enthalpy;
    p.density = &density;
    p.molarWeight = &molarWeight;
    p.massDensity = massDensity;
    refs.phases = {p};
    return true;
  }
  // Each mixture name the phase's value.
  void Tie(kvt::PlatformEquations& eqs, const std::vector<std::string>& components) const {
    for (const std::string& c : components) {
      KX_VarParam* mixture = Element(&z, c);
      KX_VarParam* phase = Element(&x, c);
      if (mixture && phase) eqs.Eq("Z(" + c + ")", Sym(*mixture) - Sym(*phase));
    }
    eqs.Eq("H", Sym(mixtureEnthalpy) - Sym(enthalpy));
    eqs.Eq("RHO", Sym(mixtureDensity) - Sym(density));
    eqs.Eq("MW", Sym(mixtureMolarWeight) - Sym(molarWeight));
    if (poly) poly->Tie(eqs);
  }
};

const char* const kVapourNames[] = {"Y", "HV", "RHOV", "MWV", "RHOMV"};
const char* const kVapourDescriptions[] = {"Vapor mole fractions", "Vapor molar enthalpy", "Vapor molar density",
                                           "Vapor molecular weight", "Vapor mass density"};
const char* const kLiquidNames[] = {"X", "HL", "RHOL", "MWL", "RHOML"};
const char* const kLiquidDescriptions[] = {"Liquid mole fractions", "Liquid molar enthalpy", "Liquid molar density",
                                           "Liquid molecular weight", "Liquid mass density"};
const char* const kSolidNames[] = {"X", "HS", "RHOS", "MWS", nullptr};
const char* const kSolidDescriptions[] = {"Solid mole fractions", "Solid molar enthalpy", "Solid molar density",
                                          "Solid molecular weight", nullptr};

SinglePhase Layout(KX_PROPS_VAPOR& m) {
  return {PhaseRefs::Vapour,
          "V",
          m.T,
          m.P,
          m.Z,
          m.H,
          m.RHO,
          m.MW,
          m.Y,
          m.HV,
          m.RHOV,
          m.MWV,
          &m.RHOMV,
          &m.POLY,
          kVapourNames,
          kVapourDescriptions};
}
SinglePhase Layout(KX_PROPS_LIQUID& m) {
  return {PhaseRefs::Liquid,
          "L",
          m.T,
          m.P,
          m.Z,
          m.H,
          m.RHO,
          m.MW,
          m.X,
          m.HL,
          m.RHOL,
          m.MWL,
          &m.RHOML,
          &m.POLY,
          kLiquidNames,
          kLiquidDescriptions};
}
SinglePhase Layout(KX_PROPS_SOLID& m) {
  return {
      PhaseRefs::Solid,  "S", m.T, m.P, m.Z, m.H, m.RHO, m.MW, m.X, m.HS, m.RHOS, m.MWS, nullptr, nullptr, kSolidNames,
      kSolidDescriptions};
}
}  // namespace

// The definitions of a single-phase submodel, from its Layout.
#define KX_SINGLE_PHASE_SUBMODEL(Class, Name)                                                     \
  KX_OSTREL_DEFINE(Class, "Model", Name)                                                          \
  KX_OSTREL_PLAIN_ASSIGNMENTS(Class)                                                              \
  void Class::Construct() {                                                                       \
    OstrelBase::Construct();                                                                      \
    Layout(*this).Register(kvt::OwnerRegistrar(*this, GenericContainer()));                       \
  }                                                                                               \
  void Class::SetDims() {                                                                         \
    Layout(*this).SetDims(Names());                                                               \
    OstrelBase::SetDims();                                                                        \
  }                                                                                               \
  bool Class::Describe(kvt::SubmodelRefs& refs) { return Layout(*this).Describe(refs); }          \
  void Class::MoreEquations(kvt::PlatformEquations& eqs, const std::vector<std::string>& names) { \
    Layout(*this).Tie(eqs, names);                                                                \
  }

KX_SINGLE_PHASE_SUBMODEL(KX_PROPS_VAPOR, "PROPS_VAPOR")
KX_SINGLE_PHASE_SUBMODEL(KX_PROPS_LIQUID, "PROPS_LIQUID")
KX_SINGLE_PHASE_SUBMODEL(KX_PROPS_SOLID, "PROPS_SOLID")

// The entropy forms: the phase of their base with its molar entropy.
KX_OSTREL_DEFINE_PLAIN(KX_PROPS_VAP_ENTR, "Model", "PROPS_VAP_ENTR")
void KX_PROPS_VAP_ENTR::Construct() {
  OstrelBase::Construct();
  kvt::OwnerRegistrar(*this, GenericContainer())(SV, "SV", "Vapor molar entropy");
}
bool KX_PROPS_VAP_ENTR::Describe(kvt::SubmodelRefs& refs) {
  OstrelBase::Describe(refs);
  refs.phases[0].entropy = &SV;
  return true;
}

KX_OSTREL_DEFINE_PLAIN(KX_PROPS_LIQ_ENTR, "Model", "PROPS_LIQ_ENTR")
void KX_PROPS_LIQ_ENTR::Construct() {
  OstrelBase::Construct();
  kvt::OwnerRegistrar(*this, GenericContainer())(SL, "SL", "Liquid molar entropy");
}
bool KX_PROPS_LIQ_ENTR::Describe(kvt::SubmodelRefs& refs) {
  OstrelBase::Describe(refs);
  refs.phases[0].entropy = &SL;
  return true;
}

// ---------------------------------------------------------------- liquid-liquid

KX_OSTREL_DEFINE(KX_PROPS_LLE, "Model", "PROPS_LLE")
KX_OSTREL_PLAIN_ASSIGNMENTS(KX_PROPS_LLE)
void KX_PROPS_LLE::Construct() {
  OstrelBase::Construct();
  kvt::OwnerRegistrar r(*this, GenericContainer());
  r(T, "T", "Temperature");
  r(P, "P", "Pressure");
  r(X, "X", "Liquid mole fractions");
  r(X1, "X1", "Liquid 1 mole fractions");
  r(X2, "X2", "Liquid 2 mole fractions");
  r(LF1, "LF1", "Liquid 1 fraction");
  r(LF2, "LF2", "Liquid 2 fraction");
  r(HL1, "HL1", "Liquid 1 molar enthalpy");
  r(HL2, "HL2", "Liquid 2 molar enthalpy");
  r(RHOL1, "RHOL1", "Liquid 1 molar density");
  r(RHOL2, "RHOL2", "Liquid 2 molar density");
  r(MWL1, "MWL1", "Liquid 1 molecular weight");
  r(MWL2, "MWL2", "Liquid 2 molecular weight");
  r(RHOML1, "RHOML1", "Liquid 1 mass density");
  r(RHOML2, "RHOML2", "Liquid 2 mass density");
  r(Z, "Z", "Mixture mole fractions");
}
void KX_PROPS_LLE::SetDims() {
  X.SetDim(Names());
  X1.SetDim(Names());
  X2.SetDim(Names());
  Z.SetDim(Names());
  OstrelBase::SetDims();
}
bool KX_PROPS_LLE::Describe(kvt::SubmodelRefs& refs) {
  refs.temperature = &T;
  refs.pressure = &P;
  refs.feed = &X;
  PhaseRefs l1 = Phase(PhaseRefs::Liquid, "L1", &LF1, &X1, nullptr);
  l1.enthalpy = &HL1;
  l1.density = &RHOL1;
  l1.molarWeight = &MWL1;
  l1.massDensity = &RHOML1;
  PhaseRefs l2 = Phase(PhaseRefs::FreeWater, "L2", &LF2, &X2, nullptr);
  l2.enthalpy = &HL2;
  l2.density = &RHOL2;
  l2.molarWeight = &MWL2;
  l2.massDensity = &RHOML2;
  refs.phases = {l1, l2};
  return true;
}
void KX_PROPS_LLE::MoreEquations(kvt::PlatformEquations& eqs, const std::vector<std::string>& names) {
  for (const std::string& c : names) {
    KX_VarParam* mixture = Element(&Z, c);
    KX_VarParam* liquid = Element(&X, c);
    if (mixture && liquid) eqs.Eq("Z(" + c + ")", Sym(*mixture) - Sym(*liquid));
  }
}

KX_OSTREL_DEFINE(KX_PROPS_LWE, "Model", "PROPS_LWE")
KX_OSTREL_PLAIN_ASSIGNMENTS(KX_PROPS_LWE)
void KX_PROPS_LWE::Construct() {
  OstrelBase::Construct();
  kvt::OwnerRegistrar r(*this, GenericContainer());
  r(H, "H", "Mixture molar enthalpy");
  POLY.Register(r);
}
void KX_PROPS_LWE::SetDims() {
  POLY.SetDims();
  OstrelBase::SetDims();
}
bool KX_PROPS_LWE::Describe(kvt::SubmodelRefs& refs) {
  OstrelBase::Describe(refs);
  refs.enthalpy = &H;
  return true;
}
// The split's own ties, and the polymer attributes' second names.
void KX_PROPS_LWE::MoreEquations(kvt::PlatformEquations& eqs, const std::vector<std::string>& names) {
  KX_PROPS_LLE::MoreEquations(eqs, names);
  POLY.Tie(eqs);
}

// ---------------------------------------------------------------- flashes

namespace {
// The phase factors start just above 0: every phase present, and each
// presence condition with derivatives in both its arguments.
void StartFactors(int level, int tag, std::initializer_list<KX_REALVARIABLE*> factors) {
  kvt::LevelAssigner a(level, tag);
  for (KX_REALVARIABLE* f : factors) a(*f, 0.1);
}
// A composition array the ideal package does not use is fixed.
void FixComposition(int level, int tag, KX_BASE_S& array, KX_STRINGSET& names) {
  kvt::LevelAssigner a(level, tag);
  for (KX_StringSetIter it(names.v()); it.Next();)
    if (auto* v = kvt::TypeCast<KX_Variable>(array.Find(it.v()))) a.Spec(*v, KX_FIXED);
}
}  // namespace

template <class LF, class VF, class HL, class RHOL>
void KX_Flash2Members<LF, VF, HL, RHOL>::Register(kvt::OwnerRegistrar& r) {
  r(T, "T", "Temperature");
  r(P, "P", "Pressure");
  r(X, "X", "Liquid mole fractions");
  r(Y, "Y", "Vapor mole fractions");
  r(Z, "Z", "Mixture mole fractions");
  r(this->LF, "LF", "Liquid fraction");
  r(this->VF, "VF", "Vapor fraction");
  r(VFWIDE, "VFWIDE", "Unbounded vapor fraction");
  r(H, "H", "Mixture molar enthalpy");
  r(this->HL, "HL", "Liquid molar enthalpy");
  r(HV, "HV", "Vapor molar enthalpy");
  r(this->RHOL, "RHOL", "Liquid molar density");
  r(RHOV, "RHOV", "Vapor molar density");
  r(MWL, "MWL", "Liquid molecular weight");
  r(MWV, "MWV", "Vapor molecular weight");
  r(RHOML, "RHOML", "Liquid mass density");
  r(YIN, "YIN", "Inlet vapor mole fractions");
  r(EFFTYPE, "EFFTYPE", "Efficiency type");
  r(VFACTOR, "VFACTOR", "Vapor phase factor");
  r(LFACTOR, "LFACTOR", "Liquid phase factor");
  POLY.Register(r);
}
template <class LF, class VF, class HL, class RHOL>
void KX_Flash2Members<LF, VF, HL, RHOL>::SetDims(KX_STRINGSET& components) {
  POLY.SetDims();
  X.SetDim(components);
  Y.SetDim(components);
  Z.SetDim(components);
  YIN.SetDim(components);
}
template <class LF, class VF, class HL, class RHOL>
void KX_Flash2Members<LF, VF, HL, RHOL>::Assign(int level, int tag, KX_STRINGSET& components) {
  StartFactors(level, tag, {&VFACTOR, &LFACTOR});
  FixComposition(level, tag, YIN, components);
}
template <class LF, class VF, class HL, class RHOL>
void KX_Flash2Members<LF, VF, HL, RHOL>::Describe(kvt::SubmodelRefs& refs) {
  refs.temperature = &T;
  refs.pressure = &P;
  refs.feed = &Z;
  PhaseRefs v = Phase(PhaseRefs::Vapour, "V", &this->VF, &Y, &VFACTOR);
  v.enthalpy = &HV;
  v.density = &RHOV;
  v.molarWeight = &MWV;
  PhaseRefs l = Phase(PhaseRefs::Liquid, "L", &this->LF, &X, &LFACTOR);
  l.enthalpy = &this->HL;
  l.density = &this->RHOL;
  l.molarWeight = &MWL;
  l.massDensity = &RHOML;
  refs.phases = {v, l};
  refs.enthalpy = &H;
}
template <class LF, class VF, class HL, class RHOL>
void KX_Flash2Members<LF, VF, HL, RHOL>::MoreEquations(kvt::PlatformEquations& eqs) {
  eqs.Eq("VFWIDE", Sym(VFWIDE) - Sym(this->VF));
  POLY.Tie(eqs);
}
template struct KX_Flash2Members<KX_LIQFRACTION, KX_VAPFRACTION, KX_ENTH_MOL_LIQ, KX_DENS_MOL_LIQ>;
template struct KX_Flash2Members<KX_NOTYPE, KX_NOTYPE, KX_ENTH_MOL, KX_DENS_MOL>;

void KX_Flash2Entropies::Register(kvt::OwnerRegistrar& r) {
  r(S, "S", "Mixture molar entropy");
  r(SL, "SL", "Liquid molar entropy");
  r(SV, "SV", "Vapor molar entropy");
  r(VALIDPHASES, "VALIDPHASES", "Valid phases");
  r(CHEMID, "CHEMID", "Chemistry ID");
  r(RIVIDUVIV, "RIVIDUVIV", "Flash uses True Components");
}
void KX_Flash2Entropies::Describe(kvt::SubmodelRefs& refs) {
  refs.phases[0].entropy = &SV;
  refs.phases[1].entropy = &SL;
  refs.entropy = &S;
  ApplyValidPhases(refs.phases, VALIDPHASES);
}

KX_OSTREL_DEFINE(KX_PROPS_FLASH2, "Model", "PROPS_FLASH2")
void KX_PROPS_FLASH2::Construct() {
  OstrelBase::Construct();
  kvt::OwnerRegistrar r(*this, GenericContainer());
  KX_Flash2Members::Register(r);
}
void KX_PROPS_FLASH2::SetDims() {
  KX_Flash2Members::SetDims(Names());
  OstrelBase::SetDims();
}
long KX_PROPS_FLASH2::ExecuteAssignments(int level, int tag) {
  long status = OstrelBase::ExecuteAssignments(level - 1, tag);
  KX_Flash2Members::Assign(level, tag, Names());
  return status;
}
bool KX_PROPS_FLASH2::Describe(kvt::SubmodelRefs& refs) {
  KX_Flash2Members::Describe(refs);
  return true;
}
void KX_PROPS_FLASH2::MoreEquations(kvt::PlatformEquations& eqs, const std::vector<std::string>&) {
  KX_Flash2Members::MoreEquations(eqs);
}

KX_OSTREL_DEFINE(KX_PROPS_FLASH2_ENTR, "Model", "PROPS_FLASH2_ENTR")
KX_OSTREL_PLAIN_ASSIGNMENTS(KX_PROPS_FLASH2_ENTR)
void KX_PROPS_FLASH2_ENTR::SetDims() { OstrelBase::SetDims(); }
void KX_PROPS_FLASH2_ENTR::Construct() {
  OstrelBase::Construct();
  kvt::OwnerRegistrar r(*this, GenericContainer());
  KX_Flash2Entropies::Register(r);
}
bool KX_PROPS_FLASH2_ENTR::Describe(kvt::SubmodelRefs& refs) {
  OstrelBase::Describe(refs);
  KX_Flash2Entropies::Describe(refs);
  return true;
}

KX_OSTREL_DEFINE(KX_PROPS_EFLASH, "Model", "PROPS_EFLASH")
void KX_PROPS_EFLASH::Construct() {
  OstrelBase::Construct();
  kvt::OwnerRegistrar r(*this, GenericContainer());
  KX_Flash2Members::Register(r);
  KX_Flash2Entropies::Register(r);
  r(ZT, "ZT", "True-component mixture mole fractions");
  r(GEN, "GEN", "Generation by the electrolyte chemistry");
  r(RATE, "RATE", "Generation rate by the electrolyte chemistry");
  r(HT, "HT", "True-component mixture molar enthalpy");
  r(TRUEPROPS, "TRUEPROPS", "Properties from the true components");
  r(SALTSOLIDS, "SALTSOLIDS", "Salts of the chemistry may form solids");
  r(HSOL, "HSOL", "Solid molar enthalpies");
}
void KX_PROPS_EFLASH::SetDims() {
  KX_Flash2Members::SetDims(Names());
  ZT.SetDim(Names());
  GEN.SetDim(Names());
  RATE.SetDim(Names());
  HSOL.SetDim(SolidSet());
  OstrelBase::SetDims();
}
long KX_PROPS_EFLASH::ExecuteAssignments(int level, int tag) {
  long status = OstrelBase::ExecuteAssignments(level - 1, tag);
  KX_Flash2Members::Assign(level, tag, Names());
  return status;
}
bool KX_PROPS_EFLASH::Describe(kvt::SubmodelRefs& refs) {
  KX_Flash2Members::Describe(refs);
  KX_Flash2Entropies::Describe(refs);
  return true;
}
void KX_PROPS_EFLASH::MoreEquations(kvt::PlatformEquations& eqs, const std::vector<std::string>& names) {
  KX_Flash2Members::MoreEquations(eqs);
  for (const std::string& c : names) {
    KX_VarParam* gen = Element(&GEN, c);
    KX_VarParam* zt = Element(&ZT, c);
    KX_VarParam* z = Element(&Z, c);
    if (!gen || !zt || !z) return;
    eqs.Eq("GEN(" + c + ")", Sym(*gen));
    if (KX_VarParam* rate = Element(&RATE, c)) eqs.Eq("RATE(" + c + ")", Sym(*rate) - Sym(*gen));
    eqs.Eq("ZT(" + c + ")", Sym(*zt) - Sym(*z));
  }
  eqs.Eq("HT", Sym(HT) - Sym(H));
}

KX_OSTREL_DEFINE(KX_PROPS_FLASH2W, "Model", "PROPS_FLASH2W")
void KX_PROPS_FLASH2W::Construct() {
  OstrelBase::Construct();
  kvt::OwnerRegistrar r(*this, GenericContainer());
  r(T, "T", "Temperature");
  r(P, "P", "Pressure");
  r(X1, "X1", "Liquid 1 mole fractions");
  r(X2, "X2", "Liquid 2 mole fractions");
  r(Y, "Y", "Vapor mole fractions");
  r(Z, "Z", "Mixture mole fractions");
  r(LF1, "LF1", "Liquid 1 fraction");
  r(LF2, "LF2", "Liquid 2 fraction");
  r(VF, "VF", "Vapor fraction");
  r(VFWIDE, "VFWIDE", "Unbounded vapor fraction");
  r(H, "H", "Mixture molar enthalpy");
  r(HL1, "HL1", "Liquid 1 molar enthalpy");
  r(HL2, "HL2", "Liquid 2 molar enthalpy");
  r(HV, "HV", "Vapor molar enthalpy");
  r(RHOL1, "RHOL1", "Liquid 1 molar density");
  r(RHOL2, "RHOL2", "Liquid 2 molar density");
  r(RHOV, "RHOV", "Vapor molar density");
  r(MWL1, "MWL1", "Liquid 1 molecular weight");
  r(MWL2, "MWL2", "Liquid 2 molecular weight");
  r(MWV, "MWV", "Vapor molecular weight");
  r(RHOML1, "RHOML1", "Liquid 1 mass density");
  r(RHOML2, "RHOML2", "Liquid 2 mass density");
  r(YIN, "YIN", "Inlet vapor mole fractions");
  r(EFFTYPE, "EFFTYPE", "Efficiency type");
  r(VFACTOR, "VFACTOR", "Vapor phase factor");
  r(L1FACTOR, "L1FACTOR", "Liquid 1 phase factor");
  r(L2FACTOR, "L2FACTOR", "Liquid 2 phase factor");
  POLY.Register(r);
}
void KX_PROPS_FLASH2W::SetDims() {
  POLY.SetDims();
  X1.SetDim(Names());
  X2.SetDim(Names());
  Y.SetDim(Names());
  Z.SetDim(Names());
  YIN.SetDim(Names());
  OstrelBase::SetDims();
}
long KX_PROPS_FLASH2W::ExecuteAssignments(int level, int tag) {
  long status = OstrelBase::ExecuteAssignments(level - 1, tag);
  StartFactors(level, tag, {&VFACTOR, &L1FACTOR, &L2FACTOR});
  FixComposition(level, tag, YIN, Names());
  return status;
}
void KX_PROPS_FLASH2W::MoreEquations(kvt::PlatformEquations& eqs, const std::vector<std::string>&) {
  eqs.Eq("VFWIDE", Sym(VFWIDE) - Sym(VF));
  POLY.Tie(eqs);
}
bool KX_PROPS_FLASH2W::Describe(kvt::SubmodelRefs& refs) {
  refs.temperature = &T;
  refs.pressure = &P;
  refs.feed = &Z;
  PhaseRefs v = Phase(PhaseRefs::Vapour, "V", &VF, &Y, &VFACTOR);
  v.enthalpy = &HV;
  v.density = &RHOV;
  v.molarWeight = &MWV;
  PhaseRefs l1 = Phase(PhaseRefs::Liquid, "L1", &LF1, &X1, &L1FACTOR);
  l1.enthalpy = &HL1;
  l1.density = &RHOL1;
  l1.molarWeight = &MWL1;
  l1.massDensity = &RHOML1;
  PhaseRefs l2 = Phase(PhaseRefs::FreeWater, "L2", &LF2, &X2, &L2FACTOR);
  l2.enthalpy = &HL2;
  l2.density = &RHOL2;
  l2.molarWeight = &MWL2;
  l2.massDensity = &RHOML2;
  refs.phases = {v, l1, l2};
  refs.enthalpy = &H;
  return true;
}

KX_OSTREL_DEFINE_PLAIN(KX_PROPS_FLASH3, "Model", "PROPS_FLASH3")
void KX_PROPS_FLASH3::Construct() {
  OstrelBase::Construct();
  kvt::OwnerRegistrar r(*this, GenericContainer());
  r(LIQIDMETHOD, "LIQIDMETHOD", "Liquid phase identification method");
  r(KEYCOMPS, "KEYCOMPS", "Key components");
}

KX_OSTREL_DEFINE(KX_PROPS_FLASH3_ENTR, "Model", "PROPS_FLASH3_ENTR")
void KX_PROPS_FLASH3_ENTR::SetDims() { OstrelBase::SetDims(); }
void KX_PROPS_FLASH3_ENTR::Construct() {
  OstrelBase::Construct();
  kvt::OwnerRegistrar r(*this, GenericContainer());
  r(S, "S", "Mixture molar entropy");
  r(SL1, "SL1", "Liquid 1 molar entropy");
  r(SL2, "SL2", "Liquid 2 molar entropy");
  r(SV, "SV", "Vapor molar entropy");
  r(VALIDPHASES, "VALIDPHASES", "Valid phases");
  r(CHEMID, "CHEMID", "Chemistry ID");
  r(RIVIDUVIV, "RIVIDUVIV", "Flash uses True Components");
}
long KX_PROPS_FLASH3_ENTR::ExecuteAssignments(int level, int tag) {
  long status = OstrelBase::ExecuteAssignments(level - 1, tag);
  kvt::LevelAssigner(level, tag)(VALIDPHASES, "Vapor-Liquid-Liquid");
  return status;
}
bool KX_PROPS_FLASH3_ENTR::Describe(kvt::SubmodelRefs& refs) {
  OstrelBase::Describe(refs);
  refs.phases[0].entropy = &SV;
  refs.phases[1].entropy = &SL1;
  refs.phases[2].entropy = &SL2;
  refs.entropy = &S;
  ApplyValidPhases(refs.phases, VALIDPHASES);
  return true;
}

KX_OSTREL_DEFINE_PLAIN(KX_PROPS_FLASH4, "Model", "PROPS_FLASH4")
void KX_PROPS_FLASH4::Construct() { OstrelBase::Construct(); }

// ---------------------------------------------------------------- on the holder's state

KX_OSTREL_DEFINE(KX_PROPS_FLASH2_EXT, "Model", "PROPS_FLASH2_EXT")
void KX_PROPS_FLASH2_EXT::Construct() {
  OstrelBase::Construct();
  kvt::OwnerRegistrar r(*this, GenericContainer());
  // External members first, in ascending order of their names.
  r(HL, "HL");
  r(HV, "HV");
  r(LF, "LF");
  r(MC, "MC");
  MC.MakeOptional();
  r(MWV, "MWV");
  MWV.MakeOptional();
  r(P, "P");
  r(RHOV, "RHOV");
  RHOV.MakeOptional();
  r(T, "T");
  r(VF, "VF");
  r(X, "X");
  r(Y, "Y");
  r(Z, "Z", "Mixture mole fractions");
  r(RHOL, "RHOL", "Liquid molar density");
  r(MWL, "MWL", "Liquid molecular weight");
  r(RHOML, "RHOML", "Liquid mass density");
  r(YIN, "YIN", "Inlet vapor mole fractions");
  r(EFFTYPE, "EFFTYPE", "Efficiency type");
  r(VFACTOR, "VFACTOR", "Vapor phase factor");
  r(LFACTOR, "LFACTOR", "Liquid phase factor");
}
void KX_PROPS_FLASH2_EXT::SetDims() {
  Z.SetDim(Names());
  YIN.SetDim(Names());
  OstrelBase::SetDims();
}
long KX_PROPS_FLASH2_EXT::ExecuteAssignments(int level, int tag) {
  long status = OstrelBase::ExecuteAssignments(level - 1, tag);
  StartFactors(level, tag, {&VFACTOR, &LFACTOR});
  FixComposition(level, tag, YIN, Names());
  return status;
}
bool KX_PROPS_FLASH2_EXT::Describe(kvt::SubmodelRefs& refs) {
  refs.temperature = T.Get();
  refs.pressure = P.Get();
  refs.feed = MC.Get() ? nullptr : &Z;
  PhaseRefs v = Phase(PhaseRefs::Vapour, "V", VF.Get(), Y.Get(), &VFACTOR);
  v.enthalpy = HV.Get();
  v.density = RHOV.Get();
  v.molarWeight = MWV.Get();
  PhaseRefs l = Phase(PhaseRefs::Liquid, "L", LF.Get(), X.Get(), &LFACTOR);
  l.enthalpy = HL.Get();
  l.density = &RHOL;
  l.molarWeight = &MWL;
  l.massDensity = &RHOML;
  refs.phases = {v, l};
  refs.holderBalances = !refs.feed;
  return v.fraction && v.x && v.enthalpy && l.fraction && l.x && l.enthalpy;
}

KX_OSTREL_DEFINE(KX_PROPS_EFLASH_EXT, "Model", "PROPS_EFLASH_EXT")
KX_OSTREL_PLAIN_ASSIGNMENTS(KX_PROPS_EFLASH_EXT)
void KX_PROPS_EFLASH_EXT::Construct() {
  OstrelBase::Construct();
  kvt::OwnerRegistrar r(*this, GenericContainer());
  r(H, "H", "Mixture molar enthalpy");
  r(GEN, "GEN", "Generation by the electrolyte chemistry");
  r(VALIDPHASES, "VALIDPHASES", "Valid phases");
  r(CHEMID, "CHEMID", "Chemistry ID");
  r(RIVIDUVIV, "RIVIDUVIV", "Flash uses True Components");
}
void KX_PROPS_EFLASH_EXT::SetDims() {
  GEN.SetDim(Names());
  OstrelBase::SetDims();
}
bool KX_PROPS_EFLASH_EXT::Describe(kvt::SubmodelRefs& refs) {
  if (!OstrelBase::Describe(refs)) return false;
  refs.enthalpy = &H;
  ApplyValidPhases(refs.phases, VALIDPHASES);
  return true;
}
void KX_PROPS_EFLASH_EXT::MoreEquations(kvt::PlatformEquations& eqs, const std::vector<std::string>& names) {
  for (const std::string& c : names)
    if (KX_VarParam* gen = Element(&GEN, c)) eqs.Eq("GEN(" + c + ")", Sym(*gen));
}

KX_OSTREL_DEFINE(KX_PROPS_FLASH2W_EXT, "Model", "PROPS_FLASH2W_EXT")
void KX_PROPS_FLASH2W_EXT::Construct() {
  OstrelBase::Construct();
  kvt::OwnerRegistrar r(*this, GenericContainer());
  // External members first, in ascending order of their names.
  r(HL1, "HL1");
  r(HL2, "HL2");
  r(HV, "HV");
  r(LF1, "LF1");
  r(LF2, "LF2");
  r(MC, "MC");
  MC.MakeOptional();
  r(MWV, "MWV");
  MWV.MakeOptional();
  r(P, "P");
  r(RHOV, "RHOV");
  RHOV.MakeOptional();
  r(T, "T");
  r(VF, "VF");
  r(X1, "X1");
  r(X2, "X2");
  r(Y, "Y");
  r(Z, "Z", "Mixture mole fractions");
  r(RHOL1, "RHOL1", "Liquid 1 molar density");
  r(RHOL2, "RHOL2", "Liquid 2 molar density");
  r(MWL1, "MWL1", "Liquid 1 molecular weight");
  r(MWL2, "MWL2", "Liquid 2 molecular weight");
  r(RHOML1, "RHOML1", "Liquid 1 mass density");
  r(RHOML2, "RHOML2", "Liquid 2 mass density");
  r(YIN, "YIN", "Inlet vapor mole fractions");
  r(EFFTYPE, "EFFTYPE", "Efficiency type");
  r(VFACTOR, "VFACTOR", "Vapor phase factor");
  r(L1FACTOR, "L1FACTOR", "Liquid 1 phase factor");
  r(L2FACTOR, "L2FACTOR", "Liquid 2 phase factor");
}
void KX_PROPS_FLASH2W_EXT::SetDims() {
  Z.SetDim(Names());
  YIN.SetDim(Names());
  OstrelBase::SetDims();
}
long KX_PROPS_FLASH2W_EXT::ExecuteAssignments(int level, int tag) {
  long status = OstrelBase::ExecuteAssignments(level - 1, tag);
  StartFactors(level, tag, {&VFACTOR, &L1FACTOR, &L2FACTOR});
  FixComposition(level, tag, YIN, Names());
  return status;
}
bool KX_PROPS_FLASH2W_EXT::Describe(kvt::SubmodelRefs& refs) {
  refs.temperature = T.Get();
  refs.pressure = P.Get();
  refs.feed = MC.Get() ? nullptr : &Z;
  PhaseRefs v = Phase(PhaseRefs::Vapour, "V", VF.Get(), Y.Get(), &VFACTOR);
  v.enthalpy = HV.Get();
  v.density = RHOV.Get();
  v.molarWeight = MWV.Get();
  PhaseRefs l1 = Phase(PhaseRefs::Liquid, "L1", LF1.Get(), X1.Get(), &L1FACTOR);
  l1.enthalpy = HL1.Get();
  l1.density = &RHOL1;
  l1.molarWeight = &MWL1;
  l1.massDensity = &RHOML1;
  PhaseRefs l2 = Phase(PhaseRefs::FreeWater, "L2", LF2.Get(), X2.Get(), &L2FACTOR);
  l2.enthalpy = HL2.Get();
  l2.density = &RHOL2;
  l2.molarWeight = &MWL2;
  l2.massDensity = &RHOML2;
  refs.phases = {v, l1, l2};
  for (const PhaseRefs& p : refs.phases)
    if (!p.fraction || !p.x || !p.enthalpy) return false;
  refs.holderBalances = !refs.feed;
  return true;
}

KX_OSTREL_DEFINE_PLAIN(KX_PROPS_FLASH3_EXT, "Model", "PROPS_FLASH3_EXT")
void KX_PROPS_FLASH3_EXT::Construct() { OstrelBase::Construct(); }

// The reactor's two phase kinetics: FR_M(1) for the monomer phase, FR_P(1)
// for the polymer phase. The polymer phase holds the kinetic data; the
// monomer phase's kinetic parameters are freed by the assignments and tied
// to the polymer phase's by one equation per element the two phases share.
// The reactor hands the polymer phase its polymer mass fraction, its
// initiators' efficiency and the database initiators' decomposition data,
// and takes back the phases' rates and instantaneous distributions.
#include <vector>

#include "models/polymers/pvc.h"
#include "models/polymers/pvc_common.h"

namespace kx::pvc {

namespace {

using Phase = KX_PVC_FREERADICAL;
using Tuple = std::vector<const char*>;
using SetOfPhase = const KX_SetValue& (*)(Phase&);
using ElementOfPhase = KX_VarParam& (*)(Phase&, const Tuple&);

// A set of a phase: one of its own code sets, or a role set it reaches
// through an external of the same name.
const KX_SetValue& SetOf(KX_STRINGSET& set) { return set.v(); }
const KX_SetValue& SetOf(KX_External<KX_STRINGSET>& set) { return (*set).v(); }

template <class E>
KX_VarParam& At(KX_ARRAY_SS<E>& array, const Tuple& t) {
  return array(t[0], t[1]);
}
template <class E>
KX_VarParam& At(KX_ARRAY_SSS<E>& array, const Tuple& t) {
  return array(t[0], t[1], t[2]);
}

// Every tuple of the sets, outer set first: each set the monomer phase's,
// intersected with the polymer phase's when one is given (formed anew for
// each element of the enclosing set).
void Tuples(const std::vector<SetOfPhase>& sets, Phase& m, Phase* p, Tuple& tuple,
            const std::function<void(const Tuple&)>& body) {
  if (tuple.size() == sets.size()) return body(tuple);
  const SetOfPhase set = sets[tuple.size()];
  KX_StrSetValue walk(set(m));
  if (p) walk *= set(*p);
  for (KX_StringSetIter i(walk); i.Next();) {
    tuple.push_back(i.v());
    Tuples(sets, m, p, tuple, body);
    tuple.pop_back();
  }
}
void Tuples(const std::vector<SetOfPhase>& sets, Phase& m, Phase* p, const std::function<void(const Tuple&)>& body) {
  Tuple tuple;
  Tuples(sets, m, p, tuple, body);
}

// The reaction types' index sets, as the phase kinetics states them, and
// their four parameter arrays.
#define KX_PVC_PHASE_ROLE(set) KX_PVC_PHASE_ROLE_##set
#define KX_PVC_PHASE_ROLE_INISET INISET
#define KX_PVC_PHASE_ROLE_CINISET CINISET
#define KX_PVC_PHASE_ROLE_MONSET MONSET
#define KX_PVC_PHASE_ROLE_MONSISET MONSET
#define KX_PVC_PHASE_ROLE_AGSET AGSET
#define KX_PVC_PHASE_ROLE_INHSET INHSET
#define KX_PVC_PHASE_ROLE_CATSET CATSET
#define KX_PVC_PHASE_ROLE_SOLSET SOLSET
#define KX_PVC_PHASE_SET(s) +[](Phase& f) -> const KX_SetValue& { return SetOf(f.s); }
#define KX_PVC_PHASE_SETS_PICK(a, b, c, name, ...) name
#define KX_PVC_PHASE_SETS2(a, b) \
  { KX_PVC_PHASE_SET(a), KX_PVC_PHASE_SET(b) }
#define KX_PVC_PHASE_SETS3(a, b, c) \
  { KX_PVC_PHASE_SET(a), KX_PVC_PHASE_SET(b), KX_PVC_PHASE_SET(c) }
#define KX_PVC_PHASE_SETS(...) \
  KX_PVC_PHASE_SETS_PICK(__VA_ARGS__, KX_PVC_PHASE_SETS3, KX_PVC_PHASE_SETS2, _)(__VA_ARGS__)
#define KX_PVC_PHASE_ARRAY(Array) +[](Phase& f, const Tuple& t) -> KX_VarParam& { return At(f.Array, t); }
#define KX_PVC_PHASE_RATE_BLOCK(visit, Code, Name, Kind, Sets, Prefix, Suffix)                        \
  visit(std::vector<SetOfPhase> KX_PVC_PHASE_SETS Sets,                                               \
        {KX_PVC_PHASE_ARRAY(K0_##Code), KX_PVC_PHASE_ARRAY(AE_##Code), KX_PVC_PHASE_ARRAY(AV_##Code), \
         KX_PVC_PHASE_ARRAY(TR_##Code)});

// The rate blocks of the reaction types before and after the radiation term
// of special initiation, in the order of the statements and equations.
template <class Visit>
void RateBlocksBeforeRadiation(Visit&& visit) {
  KX_FR_REACTION_ID(KX_PVC_PHASE_RATE_BLOCK, visit, KX_PVC_PHASE_ROLE)
  KX_FR_REACTION_SI(KX_PVC_PHASE_RATE_BLOCK, visit, KX_PVC_PHASE_ROLE)
}
template <class Visit>
void RateBlocksAfterRadiation(Visit&& visit) {
  KX_FR_REACTIONS_CHAIN(KX_PVC_PHASE_RATE_BLOCK, visit, KX_PVC_PHASE_ROLE)
}

// "KX_Eqn13" to "KX_Eqn69", the labels of the links.
const char* LinkLabel(int number) {
  static const std::vector<std::string> labels = [] {
    std::vector<std::string> all(70);
    for (std::size_t k = 0; k < all.size(); ++k) all[k] = "KX_Eqn" + std::to_string(k);
    return all;
  }();
  return labels.at(static_cast<std::size_t>(number)).c_str();
}

}  // namespace

void PhaseKineticsIndexSets(KX_PVC& m, Assigner& a) {
  a.IndexSet(25, m.KX_FR_M_SET1, KX_IntSetValue("1\""));
  a.IndexSet(26, m.KX_FR_P_SET1, KX_IntSetValue("1\""));
}

// Statements 169 to 230: the monomer phase takes the polymer phase's
// radicals per initiator and special-initiation exponents, and every one of
// its kinetic parameters is freed for the links.
void PhaseKineticsAssignments(KX_PVC& reactor, Assigner& a) {
  Phase& m = (*reactor.FR_M)(1);
  Phase& p = (*reactor.FR_P)(1);
  {
    KX_StrSetValue shared((*m.INISET).v());
    shared *= (*p.INISET).v();
    for (KX_StringSetIter i(shared); i.Next();) a(169, (*m.NRAD)(i.v()), (*p.NRAD)(i.v()).v());
  }
  for (KX_StringSetIter i((*m.INISET).v()); i.Next();) a(170, (*m.EFF)(i.v()).SPEC(), KX_FREE);
  int statement = 171;
  auto free = [&](std::vector<SetOfPhase> sets, std::initializer_list<ElementOfPhase> arrays) {
    for (ElementOfPhase array : arrays) {
      Tuples(sets, m, nullptr, [&](const Tuple& t) {
        a(statement, static_cast<KX_VarParamProp&>(static_cast<KX_Variable&>(array(m, t)).SPEC()), KX_FREE);
      });
      ++statement;
    }
  };
  RateBlocksBeforeRadiation(free);
  a(179, m.A_SI, p.A_SI.v());
  a(180, m.B_SI, p.B_SI.v());
  a(181, m.C_SI, p.C_SI.v());
  a(182, m.HNU_SI.SPEC(), KX_FREE);
  statement = 183;
  RateBlocksAfterRadiation(free);
}

// Statement 233: the polymer phase's initiator efficiencies are free (the
// reactor's radical efficiency gives them).
void PhaseEfficienciesFree(KX_PVC& reactor, Assigner& a) {
  Phase& p = (*reactor.FR_P)(1);
  for (KX_StringSetIter i((*p.INISET).v()); i.Next();) a(233, (*p.EFF)(i.v()).SPEC(), KX_FREE);
}

// The reactor's initiators whose decomposition data the polymer phase
// holds: none while its initiator decomposition ("INIT-DEC") is switched
// off, otherwise those of its own INISET.
namespace {
KX_StrSetValue DecomposingInitiators(const KX_SetValue& initiators, const KX_SetValue& phaseCodes,
                                     const KX_SetValue& phaseInitiators) {
  if (!(phaseCodes >= "ID")) return KX_StrSetValue("");
  KX_StrSetValue set(initiators);
  set *= phaseInitiators;
  return set;
}
}  // namespace

// Statements 431 to 434: a custom initiator's decomposition data in the
// polymer phase are the user's; a database initiator's come from the table.
// With the phase's initiator decomposition switched off there are no such
// data to fix or free.
void PhaseDecompositionData(KX_PVC& reactor, Assigner& a) {
  Phase& p = (*reactor.FR_P)(1);
  for (KX_StringSetIter i(DecomposingInitiators(reactor.INISET.v(), p.IDSET.v(), (*p.INISET).v())); i.Next();) {
    const bool custom = Is((*reactor.INITYPE)(i.v()), "Custom");
    const KX_SpecType code = custom ? KX_FIXED : KX_FREE;
    a(custom ? 431 : 433, (*p.K0_ID)("ID", i.v()).SPEC(), code);
    a(custom ? 432 : 434, (*p.AE_ID)("ID", i.v()).SPEC(), code);
  }
}

// Statements 4 and 5: the polymer phase's polymer mass fraction, and the
// reactor's termination constant from the monomer phase's combination
// constant of vinyl chloride.
void PhaseKineticsInputs(KX_PVC& reactor, EqnSink& s) {
  const KX_SetValue& polymer = s.val(reactor.POLYMER);
  for (KX_IntegerSetIter k(KX_IntSetValue("1\"")); k.Next();)
    for (KX_StringSetIter c(polymer); c.Next();)
      s.Eq(4, "KX_Eqn10", (*reactor.FR_P)(k.v()).XP - Ex((*reactor.XMP)(c.v())));
  Phase& m = (*reactor.FR_M)(1);
  KX_PVC_FRMECH& frm = m.FRM;
  // That element exists only while the monomer phase's termination by
  // combination is on (by default it is off) and "VCM" is one of its
  // monomers; without it KTC is held at the value it stands at.
  if (s.val(m.TCSET) >= "TC" && s.val(*m.MONSET) >= "VCM")
    s.Eq(5, "KX_Eqn11", 1e-12 * Ex(reactor.KTC) - 1e-12 * Ex((*frm.K_TC)("TC", "VCM", "VCM")));
  else
    s.Eq(5, "KX_Eqn11", 1e-12 * Ex(reactor.KTC) - 1e-12 * Ex(s.val(reactor.KTC)));
}

// Statements 6 to 63: each kinetic parameter of the monomer phase equals
// the polymer phase's, element by element over the sets the phases share.
void PhaseKineticsLinks(KX_PVC& reactor, EqnSink& s) {
  Phase& m = (*reactor.FR_M)(1);
  Phase& p = (*reactor.FR_P)(1);
  KX_StrSetValue initiators(s.val(*m.INISET));
  initiators *= s.val(*p.INISET);
  for (KX_StringSetIter i(initiators); i.Next();) s.Eq(6, "KX_Eqn12", (*m.EFF)(i.v()) - Ex((*p.EFF)(i.v())));
  int label = 13;
  auto link = [&](std::vector<SetOfPhase> sets, std::initializer_list<ElementOfPhase> arrays) {
    for (ElementOfPhase array : arrays) {
      Tuples(sets, m, &p, [&](const Tuple& t) { s.Eq(label - 6, LinkLabel(label), array(m, t) - Ex(array(p, t))); });
      ++label;
    }
  };
  RateBlocksBeforeRadiation(link);
  s.Eq(15, "KX_Eqn21", m.HNU_SI - p.HNU_SI);
  label = 22;
  RateBlocksAfterRadiation(link);
}

// Statement 64: the polymer phase's initiators decompose with the reactor's
// radical efficiency; statement 79: a database initiator's decomposition
// data in the polymer phase are the table's.
void PhaseInitiatorData(KX_PVC& reactor, EqnSink& s, int group) {
  Phase& p = (*reactor.FR_P)(1);
  const KX_SetValue& initiators = s.val(reactor.INISET);
  if (group == 64) {
    for (KX_StringSetIter i(initiators); i.Next();)
      s.Eq(64, "KX_Eqn70", (*p.EFF)(i.v()) - Ex(reactor.RADICALEFFICIENCY));
    return;
  }
  // Only the initiators whose decomposition the polymer phase models.
  for (KX_StringSetIter i(DecomposingInitiators(initiators, s.val(p.IDSET), s.val(*p.INISET))); i.Next();) {
    KX_VALIDSTRING& type = (*reactor.INITYPE)(i.v());
    if (s.Is(type, "Custom")) continue;
    const char* name = s.Option(type).text;
    s.Eq(79, "KX_Eqn92", (*p.K0_ID)("ID", i.v()) - Ex((*reactor.DBAINI)(name)));
    s.Eq(79, "KX_Eqn93", (*p.AE_ID)("ID", i.v()) - Ex((*reactor.DBEINI)(name)));
  }
}

// The dynamic run's rates from the phase kinetics (rates per unit volume of
// each phase, times the phase's volume) and, while DISTRIBUTION is "On",
// the instantaneous chain-length distributions of the two phases' polymer
// and the reactor's accumulated distribution.
void PhaseRates(KX_PVC& r, EqnSink& s) {
  Phase& m = (*r.FR_M)(1);
  Phase& p = (*r.FR_P)(1);
  const int g = 84;
  auto shared = [&](const KX_SetValue& own, const KX_SetValue& mine, const KX_SetValue& theirs) {
    KX_StrSetValue set(own);
    set *= mine;
    set *= theirs;
    return set;
  };
  const KX_SetValue& polymer = s.val(r.POLYMER);
  const KX_StrSetValue components =
      shared(s.val(NamesOf(*r.ComponentList)), s.val(NamesOf(*m.ComponentList)), s.val(NamesOf(*p.ComponentList)));
  for (KX_StringSetIter c(components); c.Next();)
    s.Eq(g, "KX_Eqn265",
         Ex((*r.RATES)(c.v())) - (Ex((*m.RATES)(c.v())) * r.VL1 + Ex((*p.RATES)(c.v())) * r.VP + (*r.RATEOVK)(c.v())));
  const KX_StrSetValue atts = shared(s.val(r.ATTS), s.val(*m.ATTS), s.val(*p.ATTS));
  for (KX_StringSetIter a(atts); a.Next();)
    s.Eq(g, "KX_Eqn266", Ex((*r.RSC)(a.v())) - (Ex((*m.RSCALAR)(a.v())) * r.VL1 + Ex((*p.RSCALAR)(a.v())) * r.VP));
  const KX_StrSetValue segments = shared(s.val(r.SEGMENTS), s.val(*m.SEGMENTS), s.val(*p.SEGMENTS));
  for (KX_StringSetIter sg(segments); sg.Next();) {
    const KX_StrSetValue segatts = shared(s.val(r.SEGATTS), s.val(*m.SEGATTS), s.val(*p.SEGATTS));
    for (KX_StringSetIter a(segatts); a.Next();)
      s.Eq(g, "KX_Eqn267",
           Ex((*r.RSG)(sg.v(), a.v())) - (Ex((*m.RSEG)(sg.v(), a.v())) * r.VL1 + Ex((*p.RSEG)(sg.v(), a.v())) * r.VP));
  }
  for (KX_StringSetIter c(polymer); c.Next();)
    s.Eq(g, "KX_Eqn268", Ex(r.MASS_POL_MON.DERIVATIVE()) / (*r.MWC)(c.v()) - Ex((*m.RATES)(c.v())) * r.VL1);
  for (KX_StringSetIter c(polymer); c.Next();)
    s.Eq(g, "KX_Eqn269", Ex(r.MASS_POL_POL.DERIVATIVE()) / (*r.MWC)(c.v()) - Ex((*p.RATES)(c.v())) * r.VP);
  if (!s.Is(*r.DISTRIBUTION, "On")) return;

  // The monomer phase's share of the polymer made now.
  s.Eq(g, "KX_Eqn270",
       r.INSTMONFRAC -
           Ex(r.MASS_POL_MON.DERIVATIVE()) / (Ex(r.MASS_POL_MON.DERIVATIVE()) + r.MASS_POL_POL.DERIVATIVE()));
  {
    KX_IntSetValue points(s.val(r.OUT_L.MWDSET));
    points *= s.val(r.RSET);
    for (KX_IntegerSetIter n(points); n.Next();) s.Eq(g, "KX_Eqn271", r.OUT_L.MWD(n.v()) - Ex((*r.W)(n.v())));
  }
  const bool gpc = s.Is(*r.GPC, "On");
  // The weight distribution of chain length n made in a phase by
  // termination (tau) and transfer and combination (beta), its share being
  // `share`; GPC "On" weights it once more by n.
  auto instantaneous = [&](Phase& f, Ex share, const KX_IntegerSetIter& n) {
    auto tb = [&] { return f.TAU + Ex(f.BETA); };
    Ex last = gpc ? Ex::Index(n) * Exp(-(tb() * Ex::Index(n))) : Exp(-(tb() * Ex::Index(n)));
    return std::move(share) * tb() *
           ((f.TAU + 0.5 * (f.BETA * tb() * (Ex(-1) + Ex::Index(n)))) * Ex::Index(n) * std::move(last));
  };
  for (KX_IntegerSetIter n(s.val(r.RSET)); n.Next();) {
    s.Eq(g, gpc ? "KX_Eqn272" : "KX_Eqn274",
         10000.0 * Ex((*r.WINST_M)(n.v())) - 10000.0 * instantaneous(m, Ex(r.INSTMONFRAC), n));
    s.Eq(g, gpc ? "KX_Eqn273" : "KX_Eqn275",
         10000.0 * Ex((*r.WINST_P)(n.v())) - 10000.0 * instantaneous(p, Ex(1) - r.INSTMONFRAC, n));
    s.Eq(g, "KX_Eqn276", 1000.0 * Ex((*r.WC_INST)(n.v())) - 1000.0 * ((*r.WINST_M)(n.v()) + Ex((*r.WINST_P)(n.v()))));
    for (KX_StringSetIter c(polymer); c.Next();)
      s.Eq(g, "KX_Eqn277",
           1000.0 * Ex((*r.WM)(n.v()).DERIVATIVE()) - 1000.0 * (Ex((*r.WC_INST)(n.v())) * (*r.RATES)(c.v())));
    for (KX_StringSetIter c(polymer); c.Next();)
      s.Eq(g, "KX_Eqn278", 1000.0 * Ex((*r.WM)(n.v())) - 1000.0 * (Ex((*r.W)(n.v())) * (*r.MC)(c.v())));
  }
}

}  // namespace kx::pvc

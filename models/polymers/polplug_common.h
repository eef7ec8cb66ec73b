// What the two plug-flow polymer kinetics models (KX_POLPLUG, with a liquid
// volume, over a KX_FRGLOBAL scheme; KX_POLPLUGPDE, without one, over a
// KX_FRGLOBAL2 scheme) state alike: their members, their assignments, and
// the rates of their group 2, taken from a reaction procedure of the base
// library or from the open-equation submodel their options choose (the
// free-radical kinetics FR(1) or the Ziegler-Natta kinetics ZN(1)).
#pragma once
#include <string>
#include <type_traits>

#include "frame/frame.h"
#include "frame/report.h"
#include "members/arrays.h"
#include "members/links.h"
#include "models/polymers/zieglernatta4.h"
#include "procedures/base_library_procedures.h"
#include "procedures/call_sites.h"

// The members, in declaration order (each internal index set registered
// just before its array); AfterMws and AfterZ are the members that follow
// MWS and Z in the one model and not in the other, FrScheme and FrModel the
// free-radical scheme and kinetics.
// clang-format off
#define KX_POL_PLUG_MEMBERS(x, AfterMws, AfterZ, FrScheme, FrModel)                                 \
  x(Global, KX_REALPARAMETER, T_MAX)                                                                \
  x(Global, KX_REALPARAMETER, T_MIN)                                                                \
  x(Member, KX_External<KX_STRINGSET>, ATTS)                                                        \
  x(Member, KX_External<KX_STRINGSET>, CATALYST)                                                    \
  x(Member, KX_External<KX_STRINGSET>, CATATTS)                                                     \
  x(Member, KX_External<KX_STRINGSET>, CATSITEATTS)                                                 \
  x(Member, KX_External<KX_ARRAY_S<KX_MOLWEIGHT>>, MWS)                                             \
  AfterMws(x)                                                                                       \
  x(Member, KX_External<KX_POLKINETICSTYPE>, POLKINETICS)                                           \
  x(Member, KX_External<KX_POLKINETICSMETHOD>, POLMETHOD)                                           \
  x(Member, KX_External<KX_STRINGSET>, POLYMER)                                                     \
  x(Member, KX_External<KX_ARRAY_I<KX_STRINGPARAMETER>>, REACTIONS)                                 \
  x(Member, KX_External<KX_INTEGERSET>, REACTIONSET)                                                \
  x(Member, KX_External<KX_STRINGSET>, SEGATTS)                                                     \
  x(Member, KX_External<KX_STRINGSET>, SEGMENTS)                                                    \
  x(Member, KX_External<KX_STRINGSET>, SITEATTS)                                                    \
  x(Member, KX_External<KX_INTEGERSET>, SITES)                                                      \
  x(Member, KX_External<KX_STRINGSET>, SITESEGATTS)                                                 \
  x(Array, KX_ARRAY_S<KX_POLATTRIBUTES>, POLSCALAR, (*ATTS))                                        \
  x(Array, KX_ARRAY_S<KX_POLATTRATES>, RSCALAR, (*ATTS))                                            \
  x(Array, KX_ARRAY_SS<KX_POLATTRIBUTES>, POLSEG, (*SEGMENTS, *SEGATTS))                            \
  x(Array, KX_ARRAY_SS<KX_POLATTRATES>, RSEG, (*SEGMENTS, *SEGATTS))                                \
  x(Array, KX_ARRAY_S<KX_REACTION_MASS>, RI, (*ComponentList))                                      \
  x(Array, KX_ARRAY_IS<KX_POLATTRIBUTES>, POLSITE, (*SITES, *SITEATTS))                             \
  x(Array, KX_ARRAY_IS<KX_POLATTRATES>, RSITE, (*SITES, *SITEATTS))                                 \
  x(Array, KX_ARRAY_SIS<KX_POLATTRIBUTES>, POLSITESEG, (*SEGMENTS, *SITES, *SITESEGATTS))           \
  x(Array, KX_ARRAY_SIS<KX_POLATTRATES>, RSITESEG, (*SEGMENTS, *SITES, *SITESEGATTS))               \
  x(Array, KX_ARRAY_S<KX_POLATTRIBUTES>, CATSCALAR, (*CATATTS))                                     \
  x(Array, KX_ARRAY_S<KX_POLATTRATES>, RCATSCALAR, (*CATATTS))                                      \
  x(Array, KX_ARRAY_IS<KX_POLATTRIBUTES>, CATSITE, (*SITES, *CATSITEATTS))                          \
  x(Array, KX_ARRAY_IS<KX_POLATTRATES>, RCATSITE, (*SITES, *CATSITEATTS))                           \
  x(Array, KX_ARRAY_S<KX_FLOW_MOL_>, RATEPOL, (*ComponentList), "Polymer rates of reactions")       \
  x(Member, KX_TEMPERATURE, T, "Temperature")                                                       \
  x(Member, KX_PRESSURE, P, "Pressure")                                                             \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Z, (*ComponentList), "Mixture mole fraction")               \
  AfterZ(x)                                                                                         \
  x(Member, KX_DENS_MOL_LIQ, RHOL, "Liquid molar density")                                          \
  x(Member, KX_MOLWEIGHT, MW)                                                                       \
  x(Member, KX_GLOBALSTRUCTUREREFNAME<KX_ZNGLOBAL>, OPENZN)                                         \
  x(Member, KX_GLOBALSTRUCTUREREFNAME<FrScheme>, OPENFR)                                            \
  x(IndexedArray, KX_ARRAY_I<KX_ZIEGLERNATTA4>, ZN)                                                 \
  x(IndexedArray, KX_ARRAY_I<FrModel>, FR)
// clang-format on

namespace kx {

// The model's component-name set.
template <class M>
KX_STRINGSET& ComponentNames(M& m) {
  return static_cast<KX_STRINGSET&>(*m.ComponentList);
}

// The number of open-equation submodels of a kind the options ask for: 1
// when the kinetics are `kinetics` and written as equations, else 0 (both
// compared ignoring case).
template <class M>
int PolPlugSubmodels(M& m, const char* kinetics) {
  const bool chosen = RQValue::CompareCI((*m.POLKINETICS).v(), kinetics) == 0 &&
                      RQValue::CompareCI((*m.POLMETHOD).v(), "Equation") == 0;
  return chosen ? 1 : 0;
}

// Statements 3-9 (the globals' defaults are 1 and 2): the submodels' index
// sets, the temperature's bounds from the temperature limits, an even
// starting composition, and each submodel's scheme, the one the model's
// reference names.
template <class M>
void AssignPolPlug(Assigner& a, M& m) {
  a.IndexSets([&] {
    a.IndexSet(3, m.KX_ZN_SET1, KX_IntSetValue(1, PolPlugSubmodels(m, "Zeigler Natta")));
    a.IndexSet(4, m.KX_FR_SET1, KX_IntSetValue(1, PolPlugSubmodels(m, "Free-Radical")));
  });
  a(5, m.T.UPPER(), (*m.T_MAX).v());
  a(6, m.T.LOWER(), (*m.T_MIN).v());
  const KX_SetValue components = ComponentNames(m).v();
  for (KX_StringSetIter c(components); c.Next();) a(7, (*m.Z)(c.v()), 1.0 / SetSize(components));
  const auto schemeOf = [](auto& reference) { return static_cast<KX_StructureType&>(*reference).v().v(); };
  const std::string zn = schemeOf(m.OPENZN);
  for (KX_IntegerSetIter i(1, PolPlugSubmodels(m, "Zeigler Natta")); i.Next();)
    a(8, static_cast<KX_StructureType&>(*(*m.ZN)(i.v()).ZN), zn.c_str());
  const std::string fr = schemeOf(m.OPENFR);
  for (KX_IntegerSetIter i(1, PolPlugSubmodels(m, "Free-Radical")); i.Next();)
    a(9, static_cast<KX_StructureType&>(*(*m.FR)(i.v()).FR), fr.c_str());
}

// Passing the arguments of a procedure call: an array argument declares the
// size of each of its index sets in index order and passes its elements
// with the first index varying fastest.
class PolPlugArguments {
 public:
  using Args = KX_DynamicProcExtensions;
  PolPlugArguments(EqnSink& s, Args& a) : m_s(s), m_a(a) {}

  template <class Array>
  void Strings(Array& array, KX_STRINGSET& set) {
    const KX_SetValue first = m_s.val(set);
    Sized({&first});
    for (KX_StringSetIter i(first); i.Next();) m_a.Element(array(i.v()));
  }
  template <class Array>
  void Numbers(Array& array, KX_INTEGERSET& set) {
    const KX_SetValue first = m_s.val(set);
    Sized({&first});
    for (KX_IntegerSetIter i(first); i.Next();) m_a.Element(array(i.v()));
  }
  template <class Array, class Set1>
  void Pairs(Array& array, Set1& set1, KX_STRINGSET& set2) {
    const KX_SetValue first = m_s.val(set1), second = m_s.val(set2);
    Sized({&first, &second});
    using FirstIter = std::conditional_t<std::is_same_v<Set1, KX_INTEGERSET>, KX_IntegerSetIter, KX_StringSetIter>;
    for (KX_StringSetIter j(second); j.Next();)
      for (FirstIter i(first); i.Next();) m_a.Element(array(i.v(), j.v()));
  }
  template <class Array>
  void Triples(Array& array, KX_STRINGSET& segments, KX_INTEGERSET& sites, KX_STRINGSET& attributes) {
    const KX_SetValue first = m_s.val(segments), second = m_s.val(sites), third = m_s.val(attributes);
    Sized({&first, &second, &third});
    for (KX_StringSetIter k(third); k.Next();)
      for (KX_IntegerSetIter j(second); j.Next();)
        for (KX_StringSetIter i(first); i.Next();) m_a.Element(array(i.v(), j.v(), k.v()));
  }

 private:
  void Sized(std::initializer_list<const KX_SetValue*> sets) {
    m_a.Argument();
    for (const KX_SetValue* set : sets) m_a.SetDimensionSize(SetSize(*set));
  }
  EqnSink& m_s;
  Args& m_a;
};

// The reaction procedure of the model's sites: no sites, scalar and segment
// attributes (KX_Eqn2); sites with catalyst attributes, Ziegler-Natta sites
// (KX_Eqn3); else ionic sites (KX_Eqn4).
template <class M>
void PolPlugProcedure(EqnSink& s, M& m) {
  using Args = KX_DynamicProcExtensions;
  // T, P and the mole fractions, the inputs every procedure starts with.
  const auto state = [&](PolPlugArguments& p, Args& a) {
    a.Argument(m.T);
    a.Argument(m.P);
    p.Strings(*m.Z, ComponentNames(m));
  };
  const auto sites = [&](PolPlugArguments& p, auto& scalar, auto& segment) {
    p.Pairs(*scalar, *m.SITES, *m.SITEATTS);
    p.Triples(*segment, *m.SEGMENTS, *m.SITES, *m.SITESEGATTS);
  };
  const auto reactions = [&](PolPlugArguments& p) { p.Numbers(*m.REACTIONS, *m.REACTIONSET); };
  if (SetSize(s.val(*m.SITES)) == 0) {
    Procedure<KXProc_PREACTIONP_MOL>(
        s, M::CallSite("KX_Eqn2"),
        [&](Args& a) {
          PolPlugArguments p(s, a);
          state(p, a);
          p.Strings(*m.POLSCALAR, *m.ATTS);
          p.Pairs(*m.POLSEG, *m.SEGMENTS, *m.SEGATTS);
          reactions(p);
          p.Strings(*m.RI, ComponentNames(m));
          p.Strings(*m.RSCALAR, *m.ATTS);
          p.Pairs(*m.RSEG, *m.SEGMENTS, *m.SEGATTS);
        },
        &m.ComponentList);
  } else if (SetSize(s.val(*m.CATATTS)) != 0) {
    Procedure<KXProc_PREACTIONPZN_MOL>(
        s, M::CallSite("KX_Eqn3"),
        [&](Args& a) {
          PolPlugArguments p(s, a);
          state(p, a);
          sites(p, m.POLSITE, m.POLSITESEG);
          p.Strings(*m.CATSCALAR, *m.CATATTS);
          p.Pairs(*m.CATSITE, *m.SITES, *m.CATSITEATTS);
          reactions(p);
          p.Strings(*m.RI, ComponentNames(m));
          sites(p, m.RSITE, m.RSITESEG);
          p.Strings(*m.RCATSCALAR, *m.CATATTS);
          p.Pairs(*m.RCATSITE, *m.SITES, *m.CATSITEATTS);
        },
        &m.ComponentList);
  } else {
    Procedure<KXProc_PREACTIONPIO_MOL>(
        s, M::CallSite("KX_Eqn4"),
        [&](Args& a) {
          PolPlugArguments p(s, a);
          state(p, a);
          sites(p, m.POLSITE, m.POLSITESEG);
          p.Pairs(*m.CATSITE, *m.SITES, *m.CATSITEATTS);
          reactions(p);
          p.Strings(*m.RI, ComponentNames(m));
          sites(p, m.RSITE, m.RSITESEG);
          p.Pairs(*m.RCATSITE, *m.SITES, *m.CATSITEATTS);
        },
        &m.ComponentList);
  }
}

// The components the submodel's list and the model's share, in the order
// the intersection yields.
template <class Sub, class M>
KX_SetValue SharedComponents(EqnSink& s, Sub& sub, M& m) {
  RQValue both = KX_StrSetValue(s.val(ComponentNames(sub)));
  both *= s.val(ComponentNames(m));
  return KX_SetValue(both);
}

// The submodel the options chose exists only when its index set holds 1
// (the assignments make it so for the options they saw): a model whose
// options name no existing submodel (values outside their option types, or
// changed since the assignments ran) sends no linking equations rather than
// reaching a missing element.
template <class M>
bool PolPlugHasSubmodel(EqnSink& s, M& m, KX_INTEGERSET& set, const char* kind) {
  if ((1 <= s.val(set)) != 0) return true;
  if (!s.Sending())
    ReportFault(std::string(M::kClassName) + " " + m.FullName() + ": POLKINETICS \"" + s.val(*m.POLKINETICS) +
                "\" with POLMETHOD \"" + s.val(*m.POLMETHOD) + "\" has no " + kind +
                " submodel: its linking equations are left out");
  return false;
}

// Group 2: the reaction procedure, else the links to the free-radical
// submodel FR(1), else the links to the Ziegler-Natta submodel ZN(1).
template <class M>
void PolPlugRates(EqnSink& s, M& m) {
  using Args = KX_DynamicProcExtensions;
  if (s.Is(*m.POLMETHOD, "Procedure")) {
    PolPlugProcedure(s, m);
  } else if (s.Is(*m.POLKINETICS, "Free-Radical")) {
    if (!PolPlugHasSubmodel(s, m, m.KX_FR_SET1, "free-radical")) return;
    auto& fr = (*m.FR)(1);
    // The mixture's molecular weight, for the polymer mass fraction.
    Procedure<KXProc_PMOLWEIGHT>(
        s, M::CallSite("KX_Eqn5"),
        [&](Args& a) {
          PolPlugArguments(s, a).Strings(*m.Z, ComponentNames(m));
          a.Argument(m.MW);
        },
        &m.ComponentList);
    for (KX_StringSetIter p(s.val(*m.POLYMER)); p.Next();)
      s.Eq(2, "KX_Eqn6", Ex(fr.XP) * Ex(m.MW) - Ex((*m.Z)(p.v())) * Ex((*m.MWS)(p.v())));
    for (KX_StringSetIter c(SharedComponents(s, fr, m)); c.Next();)
      s.Eq(2, "KX_Eqn7", Ex((*fr.X)(c.v())) - Ex((*m.Z)(c.v())));
    s.Eq(2, "KX_Eqn8", Ex(fr.RHOL) - Ex(m.RHOL));
  } else {
    if (!PolPlugHasSubmodel(s, m, m.KX_ZN_SET1, "Ziegler-Natta")) return;
    auto& zn = (*m.ZN)(1);
    for (KX_StringSetIter c(SharedComponents(s, zn, m)); c.Next();)
      s.Eq(2, "KX_Eqn9", Ex((*zn.X)(c.v())) - Ex((*m.Z)(c.v())));
    s.Eq(2, "KX_Eqn10", Ex(zn.RHOL) - Ex(m.RHOL));
    const KX_SetValue catalysts = s.val(*m.CATALYST);
    // One equation per catalyst for each attribute, as the scheme gives them.
    const auto perCatalyst = [&](const char* label, KX_VarParam& own, auto element) {
      for (KX_StringSetIter k(catalysts); k.Next();) s.Eq(2, label, Ex(own) - Ex(element(k.v())));
    };
    for (KX_IntegerSetIter i(s.val(*m.SITES)); i.Next();)
      for (KX_StringSetIter a(s.val(*m.CATSITEATTS)); a.Next();) {
        perCatalyst("KX_Eqn11", (*m.CATSITE)(i.v(), a.v()),
                    [&](const char* k) -> KX_VarParam& { return (*zn.CATSITE)(k, i.v(), a.v()); });
        perCatalyst("KX_Eqn12", (*m.RCATSITE)(i.v(), a.v()),
                    [&](const char* k) -> KX_VarParam& { return (*zn.RCATSITE)(k, i.v(), a.v()); });
      }
    for (KX_StringSetIter a(s.val(*m.CATATTS)); a.Next();) {
      perCatalyst("KX_Eqn13", (*m.CATSCALAR)(a.v()),
                  [&](const char* k) -> KX_VarParam& { return (*zn.CATSCALAR)(k, a.v()); });
      perCatalyst("KX_Eqn14", (*m.RCATSCALAR)(a.v()),
                  [&](const char* k) -> KX_VarParam& { return (*zn.RCATSCALAR)(k, a.v()); });
    }
  }
}

}  // namespace kx

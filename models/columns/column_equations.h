// Helpers the column stages share in their equation sections: set
// intersections walked in the runtime's order, loops over a submodel array's
// one element, per-component bindings, sums over multiport connections and
// named array elements, and array arguments of procedure calls.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "frame/frame.h"
#include "procedures/base_library_procedures.h"
#include "procedures/call_sites.h"
#include "procedures/vessel_procedures.h"

namespace kx::columns {

// A copy of set `a` intersected in place with `b`, walked in its own order.
inline KX_SetValue Intersection(const RQValue& a, const RQValue& b) {
  KX_SetValue both(a);
  both *= b;
  return both;
}

// The component set of a model's or port's own component list.
template <class M>
const KX_SetValue& ComponentsOf(EqnSink& s, M& model) {
  return s.val(static_cast<KX_STRINGSET&>(model.ComponentList));
}

// The loop over a submodel array's internal range, 1 to 1 when the submodel
// exists and empty otherwise: the body runs for element 1 or not at all, so
// a submodel that does not exist is never addressed.
template <class Array, class Body>
void ForSubmodel(bool exists, Array& array, Body body) {
  for (KX_IntegerSetIter i(KX_IntSetValue(1, exists ? 1 : 0)); i.Next();) body((*array)(i.v()));
}

// One binding equation per component of `components`: member(c) - stage(c).
template <class Member, class Stage>
void BindComposition(EqnSink& s, int g, const char* label, const KX_SetValue& components, Member& member,
                     Stage& stage) {
  for (KX_StringSetIter c(components); c.Next();) s.Eq(g, label, Ex(member(c.v())) - (*stage)(c.v()));
}

// A sum over the connections of a multiport named by `names`, one term per
// connection port.
template <class Multiport, class Term>
Ex OverConnections(const KX_SetValue& names, Multiport& multiport, Term term) {
  return Sum<KX_StringSetIter>(names, [&](KX_StringSetIter& j) { return term(multiport.CONNECTION(j.v())); });
}

// A sum of one array element per name.
template <class Array>
Ex OverNames(const KX_SetValue& names, Array& array) {
  return Sum<KX_StringSetIter>(names, [&](KX_StringSetIter& j) { return Ex((*array)(j.v())); });
}

// An array argument of a procedure over one set.
template <class Element>
void ArrayArgument(KX_DynamicProcExtensions& a, const KX_SetValue& set, Element element) {
  a.Argument();
  a.SetDimensionSize(set.SetSize());
  for (KX_StringSetIter c(set); c.Next();) a.Element(element(c.v()));
}

// "KX_Eqn" followed by a number, for the statements whose label follows
// from a count (panels, feed flash forms, runs of links).
inline const char* EqnLabel(int number) {
  static const std::vector<std::string> labels = [] {
    std::vector<std::string> all(600);
    for (std::size_t k = 0; k < all.size(); ++k) all[k] = "KX_Eqn" + std::to_string(k);
    return all;
  }();
  return labels.at(static_cast<std::size_t>(number)).c_str();
}

// A run of links of a submodel's members to the stage's (submodel member =
// stage member), one statement each, in consecutive groups and labels from
// the first given.
using MemberLink = std::pair<KX_VarParam*, KX_VarParam*>;
inline void LinkRun(EqnSink& s, int group, int label, std::initializer_list<MemberLink> links) {
  for (const MemberLink& link : links) s.Eq(group++, EqnLabel(label++), Ex(*link.first) - *link.second);
}

// ---- calls the stages make alike

// The liquid volume of a stage held as a vessel, from its liquid level, its
// height and diameter, its orientation and its head type.
template <class Stage>
void VesselVolume(EqnSink& s, const CallSiteName& site, Stage& st, KX_LENGTH& level, KX_VOLUME& volume) {
  Procedure<KXProc_PLEVVES>(s, site, [&](KX_DynamicProcExtensions& a) {
    a.Argument(level);
    a.Argument(st.HT);
    a.Argument(st.DIAM);
    a.Argument(st.ORIENTATION);
    a.Argument(st.H_TYPE);
    a.Argument(volume);
  });
}

// The stage liquid's viscosity at the stage's temperature and pressure.
template <class Stage>
void LiquidViscosity(EqnSink& s, const CallSiteName& site, Stage& st, const KX_SetValue& components) {
  Procedure<KXProc_PVISC_LIQ>(
      s, site,
      [&](KX_DynamicProcExtensions& a) {
        a.Argument(st.T);
        a.Argument(st.P);
        ArrayArgument(a, components, [&](const char* c) -> KX_VarParam& { return (*st.X)(c); });
        a.Argument(st.VISCL);
      },
      &st.ComponentList);
}

// The stage liquid's surface tension from the liquid and vapour compositions.
template <class Stage>
void SurfaceTension(EqnSink& s, const CallSiteName& site, Stage& st, const KX_SetValue& components) {
  Procedure<KXProc_PSURF_TENSY>(
      s, site,
      [&](KX_DynamicProcExtensions& a) {
        a.Argument(st.T);
        a.Argument(st.P);
        ArrayArgument(a, components, [&](const char* c) -> KX_VarParam& { return (*st.X)(c); });
        ArrayArgument(a, components, [&](const char* c) -> KX_VarParam& { return (*st.Y)(c); });
        a.Argument(st.SURFL);
      },
      &st.ComponentList);
}

// The liquid flow over a weir (Francis): UEC7 L (max((level - weir) UCF2, 0))^1.5,
// m3/hr with the crest in mm.
inline Ex FrancisWeir(Ex uec7, Ex length, Ex level, Ex weir, Ex ucf2) {
  return std::move(uec7) * std::move(length) *
         Pow(Max((std::move(level) - std::move(weir)) * std::move(ucf2), Ex(0)), Ex(1.5));
}

}  // namespace kx::columns

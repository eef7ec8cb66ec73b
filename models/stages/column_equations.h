// Helpers the column stages and the vessels held as stages (the column's
// drums and reboilers, the PVC reactor) share in their equation sections: set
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
#include "procedures/phase_characteristic_procedures.h"
#include "procedures/vessel_procedures.h"

namespace kx::columns {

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

// Group 25 of the VOS stages: holdups and volumes from label k on; with free
// water the liquid is the mix of liquid 1 (share BETA) and the water, and
// `volume` is the free-water form's last relation (V against its phases).
template <class Stage>
void HoldupsAndVolumes(EqnSink& s, Stage& st, bool freeWater, int k, const KX_SetValue& components, Ex volume) {
  if (!freeWater) {
    s.Eq(25, EqnLabel(k), st.M - (st.ML + st.MV));
    s.Eq(25, EqnLabel(k + 1), st.ML - st.LF * st.M);
    s.Eq(25, EqnLabel(k + 2), st.ML - st.VL * st.RHOL);
    s.Eq(25, EqnLabel(k + 3), st.MV - st.VV * st.RHOV);
    s.Eq(25, EqnLabel(k + 4), st.V - (st.VL + st.VV));
    return;
  }
  k += 5;
  // BETA = 1 - LF2 / (LF1 + LF2 + 1e-10): the constant guards an empty liquid.
  s.Eq(25, EqnLabel(k), st.BETA + (-1.0 + st.LF2 / (1e-10 + (st.LF1 + st.LF2))));
  for (KX_StringSetIter c(components); c.Next();)
    s.Eq(25, EqnLabel(k + 1), (*st.X)(c.v()) - (st.BETA * (*st.X1)(c.v()) + (1 - st.BETA) * (*st.X2)(c.v())));
  s.Eq(25, EqnLabel(k + 2), st.HL - (st.BETA * st.HL1 + (1 - st.BETA) * st.HL2));
  s.Eq(25, EqnLabel(k + 3), st.M - (st.ML1 + st.ML2 + st.MV));
  s.Eq(25, EqnLabel(k + 4), st.ML - (st.ML1 + st.ML2));
  s.Eq(25, EqnLabel(k + 5), st.ML - st.LF * st.M);
  s.Eq(25, EqnLabel(k + 6), st.ML1 - st.LF1 * st.M);
  s.Eq(25, EqnLabel(k + 7), st.ML2 - st.LF2 * st.M);
  s.Eq(25, EqnLabel(k + 8), st.MWL - (st.BETA * st.MWL1 + (1 - st.BETA) * st.MWL2));
  s.Eq(25, EqnLabel(k + 9), st.ML1 - st.VL1 * st.RHOL1);
  s.Eq(25, EqnLabel(k + 10), st.ML2 - st.VL2 * st.RHOL2);
  s.Eq(25, EqnLabel(k + 11), 1.0 - st.RHOL * (st.BETA / st.RHOL1 + (1 - st.BETA) / st.RHOL2));
  s.Eq(25, EqnLabel(k + 12), st.RHOML - st.RHOL * st.MWL);
  s.Eq(25, EqnLabel(k + 13), st.MV - st.VV * st.RHOV);
  s.Eq(25, EqnLabel(k + 14), st.VL - (st.VL1 + st.VL2));
  s.Eq(25, EqnLabel(k + 15), st.V - volume);
}

// The relief streams of a VOS stage carry its vapour at stage conditions:
// the port's untyped value (`untyped`, the name the stage reaches it by)
// and share 1, the vapour's composition, T, P and HV, and (with
// `molarVolume`) the vapour's molar volume; one group per relation from g
// and one label per relation from k, each label's loop ending before the
// next begins.
template <class Stage>
void ReliefStreams(EqnSink& s, Stage& st, int g, int k, const KX_SetValue& components, bool molarVolume,
                   KX_NOTYPE KX_MATERIALPORTR::*untyped) {
  const KX_SetValue& reliefs = s.val(st.RELIEF.ConnectionSet());
  auto eachRelief = [&](auto statement) {
    for (KX_StringSetIter r(reliefs); r.Next();) statement(st.RELIEF.CONNECTION(r.v()));
  };
  eachRelief([&](KX_MATERIALPORTR& r) { s.Eq(g, EqnLabel(k), -1.0 + Ex(r.*untyped)); });
  eachRelief([&](KX_MATERIALPORTR& r) { s.Eq(g + 1, EqnLabel(k + 1), -1.0 + Ex(r.FRAC)); });
  eachRelief([&](KX_MATERIALPORTR& r) {
    for (KX_StringSetIter c(Intersection(ComponentsOf(s, r), components)); c.Next();)
      s.Eq(g + 2, EqnLabel(k + 2), r.Z(c.v()) - (*st.Y)(c.v()));
  });
  eachRelief([&](KX_MATERIALPORTR& r) { s.Eq(g + 3, EqnLabel(k + 3), r.T - st.T); });
  eachRelief([&](KX_MATERIALPORTR& r) { s.Eq(g + 4, EqnLabel(k + 4), r.P - st.P); });
  eachRelief([&](KX_MATERIALPORTR& r) { s.Eq(g + 5, EqnLabel(k + 5), r.H - st.HV); });
  if (molarVolume) eachRelief([&](KX_MATERIALPORTR& r) { s.Eq(g + 6, EqnLabel(k + 6), 1.0 - r.V * st.RHOV); });
}

// The liquid that enters a VOS stage, as runs: with the feeds onto it (the
// names in `ons`), from the stages above (`aboves`) and through the
// connections of FON named in `direct`; flow times enthalpy and flow times
// the mole fraction of component i.
template <class Stage>
Ex OnLiquidEnthalpy(Stage& st, const KX_SetValue& ons) {
  return Sum<KX_StringSetIter>(ons, [&](KX_StringSetIter& o) { return Ex((*st.FL_ON)(o.v())) * (*st.HL_ON)(o.v()); });
}
template <class Stage>
Ex OnLiquidComponent(Stage& st, const KX_SetValue& ons, const char* i) {
  return Sum<KX_StringSetIter>(ons, [&](KX_StringSetIter& o) { return Ex((*st.FL_ON)(o.v())) * (*st.X_ON)(i, o.v()); });
}
template <class Stage>
Ex AboveLiquidEnthalpy(Stage& st, const KX_SetValue& aboves) {
  return Sum<KX_StringSetIter>(aboves,
                               [&](KX_StringSetIter& a) { return Ex((*st.FL_AB)(a.v())) * (*st.HL_AB)(a.v()); });
}
template <class Stage>
Ex AboveLiquidComponent(Stage& st, const KX_SetValue& aboves, const char* i) {
  return Sum<KX_StringSetIter>(aboves,
                               [&](KX_StringSetIter& a) { return Ex((*st.FL_AB)(a.v())) * (*st.X_AB)(i, a.v()); });
}
template <class Stage>
Ex FeedEnthalpy(Stage& st, const KX_SetValue& direct) {
  return OverConnections(direct, st.FON, [&](KX_MATERIALPORT& f) { return Ex(f.F) * f.H; });
}
template <class Stage>
Ex FeedComponent(Stage& st, const KX_SetValue& direct, const char* i) {
  return OverConnections(direct, st.FON, [&](KX_MATERIALPORT& f) { return Ex(f.F) * f.Z(i); });
}

// The liquid leaving a stage under a liquid thermal efficiency: the
// equilibrium liquid plus the share 1 - EFF_THERMAL_LIQ of every liquid that
// comes in and bypasses it (the feeds named in `ons`, the liquids from the
// stages in `aboves`, the connections of FON in `direct`, the inlet liquid).
// Flow, enthalpy and per-component composition, labels k to k + 2, group g.
template <class Stage>
void ThermalLiquidBypass(EqnSink& s, Stage& st, int g, int k, const KX_SetValue& ons, const KX_SetValue& aboves,
                         const KX_SetValue& direct, const KX_SetValue& components) {
  s.Eq(g, EqnLabel(k), st.FL_OUT - (st.FL_OUT_EQ + st.FL_BYPASS));
  s.Eq(g, EqnLabel(k + 1),
       (st.FL_OUT + *st.EPS) * st.HL -
           ((st.FL_OUT_EQ + *st.EPS) * st.HL_EQ +
            (1 - st.EFF_THERMAL_LIQ) * (OnLiquidEnthalpy(st, ons) + AboveLiquidEnthalpy(st, aboves) +
                                        (FeedEnthalpy(st, direct) + Ex(st.IN_LIQ.F) * st.IN_LIQ.H))));
  for (KX_StringSetIter c(components); c.Next();) {
    const char* i = c.v();
    s.Eq(g, EqnLabel(k + 2),
         (st.FL_OUT + *st.EPS) * (*st.X)(i) -
             ((st.FL_OUT_EQ + *st.EPS) * (*st.X_EQ)(i) +
              (1 - st.EFF_THERMAL_LIQ) * (OnLiquidComponent(st, ons, i) + AboveLiquidComponent(st, aboves, i) +
                                          (FeedComponent(st, direct, i) + Ex(st.IN_LIQ.F) * st.IN_LIQ.Z(i)))));
  }
}

// A run of links of a submodel's members to the stage's (submodel member =
// stage member), one statement each, in consecutive groups and labels from
// the first given.
using MemberLink = std::pair<KX_VarParam*, KX_VarParam*>;
inline void LinkRun(EqnSink& s, int group, int label, std::initializer_list<MemberLink> links) {
  for (const MemberLink& link : links) s.Eq(group++, EqnLabel(label++), Ex(*link.first) - *link.second);
}
// The same links all in one group, in consecutive labels from the first.
inline void LinkGroup(EqnSink& s, int group, int label, std::initializer_list<MemberLink> links) {
  for (const MemberLink& link : links) s.Eq(group, EqnLabel(label++), Ex(*link.first) - *link.second);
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

// The share (FRAC) and overflow of a liquid drawn from a stage held as a
// vessel, from its liquid volume against the vessel's (one liquid).
template <class Stage>
void LiquidCharacteristic(EqnSink& s, const CallSiteName& site, Stage& st, KX_VarParam& share, KX_VarParam& overflow) {
  Procedure<KXProc_PCHAIRX>(s, site, [&](KX_DynamicProcExtensions& a) {
    a.Argument(1.0);
    for (KX_VarParam* in : {&static_cast<KX_VarParam&>(st.VL), static_cast<KX_VarParam*>(&*st.F_MAX),
                            static_cast<KX_VarParam*>(&*st.V_HEEL), static_cast<KX_VarParam*>(&st.V),
                            static_cast<KX_VarParam*>(&*st.DEL_VL), static_cast<KX_VarParam*>(&*st.DEL_VU)})
      a.Argument(*in);
    a.Argument(1);
    a.Argument(share);
    a.Argument(overflow);
  });
}

// The same with two liquids: the liquid drawn first (its volume `drawn`,
// its lower limit `limit`), the other second.
template <class Stage>
void TwoLiquidCharacteristic(EqnSink& s, const CallSiteName& site, Stage& st, KX_VarParam& drawn, KX_VarParam& other,
                             KX_VarParam& limit, KX_VarParam& share, KX_VarParam& overflow) {
  Procedure<KXProc_PL12CHAIRX>(s, site, [&](KX_DynamicProcExtensions& a) {
    a.Argument(1.0);
    for (KX_VarParam* in : {&drawn, &other, static_cast<KX_VarParam*>(&*st.F_MAX), static_cast<KX_VarParam*>(&st.V),
                            &limit, static_cast<KX_VarParam*>(&*st.DEL_VU)})
      a.Argument(*in);
    a.Argument(share);
    a.Argument(overflow);
  });
}

// The share and overflow of a vapour draw, from the stage's pressure
// against the pressure limits.
template <class Stage>
void VapourCharacteristic(EqnSink& s, const CallSiteName& site, Stage& st, KX_VarParam& share, KX_VarParam& overflow) {
  Procedure<KXProc_PCHAIRX>(s, site, [&](KX_DynamicProcExtensions& a) {
    a.Argument(1.0);
    for (KX_VarParam* in : {&static_cast<KX_VarParam&>(st.P), static_cast<KX_VarParam*>(&*st.F_MAX),
                            static_cast<KX_VarParam*>(&*st.P_MIN), static_cast<KX_VarParam*>(&*st.P_MAX),
                            static_cast<KX_VarParam*>(&*st.DEL_PL), static_cast<KX_VarParam*>(&*st.DEL_PU)})
      a.Argument(*in);
    a.Argument(0);
    a.Argument(share);
    a.Argument(overflow);
  });
}

// The free water drawn through OUT_WD (equations k to k + 5, the first a
// call): its share and overflow from the two liquid volumes, liquid 2 at
// the stage's temperature and pressure (without the head).
template <class Stage>
void FreeWaterDraw(EqnSink& s, Stage& st, int g, int k, const CallSiteName& site, const KX_SetValue& components) {
  TwoLiquidCharacteristic(s, site, st, st.VL2, st.VL1, st.DEL_VL2, st.OUT_WD.FRAC, st.WD_OVER);
  for (KX_StringSetIter c(Intersection(ComponentsOf(s, st.OUT_WD), components)); c.Next();)
    s.Eq(g, EqnLabel(k + 1), st.OUT_WD.Z(c.v()) - (*st.X2)(c.v()));
  LinkGroup(s, g, k + 2, {{&st.OUT_WD.T, &st.T}, {&st.OUT_WD.P, &st.P}, {&st.OUT_WD.H, &st.HL2}});
  s.Eq(g, EqnLabel(k + 5), 1.0 - st.OUT_WD.V * st.RHOL2);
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

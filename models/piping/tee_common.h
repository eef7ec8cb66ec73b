// What the two tees share: the tee splitter and the tee mixer hold the same
// property submodels, leg hydraulics, polymer and catalyst sets and
// attribute arrays under the same member names, so their statements on them
// are written once here, as templates over the tee's class. Each function
// takes the statement numbers or labels that differ between the two tees.
// Units: m, m/s, bar, C, kmol/m3, kg/m3, flows per hour.
#pragma once
#include <cmath>
#include <functional>
#include <string>

#include "frame/frame.h"
#include "frame/run_value.h"
#include "members/arrays.h"
#include "models/streams/polymer_sets.h"
#include "models/streams/stream_links.h"

namespace kx::tee {

// The splitter's two outlets, as the index sets of its flow and split arrays
// hold them.
constexpr const char* kSplitterOutlets = "leg\"product\"";

inline std::string Numbered(int g) { return "KX_Eqn" + std::to_string(g); }

// The component names of the tee's own list (the assignments read them
// with v).
template <class Tee>
const KX_SetValue& OwnComponents(Tee& t) {
  return static_cast<KX_STRINGSET&>(*t.ComponentList).v();
}

// ---------------------------------------------------------------- numeric functions

// The runs the numeric functions evaluate, as the equations send them (the
// sets read through s): the tee's components' Z(i) and Z(i) VLSTDC(i);
// POLSITE_IN(j, name) over the sites, and POLSITESEG_IN(segment, j,
// "SSFLOW").
template <class Tee>
Ex FractionSum(EqnSink& s, Tee& t) {
  return Sum<KX_StringSetIter>(NamesOf(s, t), [&](KX_StringSetIter& c) { return Ex((*t.Z)(c.v())); });
}
template <class Tee>
Ex VolumeSum(EqnSink& s, Tee& t) {
  return Sum<KX_StringSetIter>(NamesOf(s, t),
                               [&](KX_StringSetIter& c) { return Ex((*t.Z)(c.v())) * (*t.VLSTDC)(c.v()); });
}
template <class Tee>
Ex SiteSum(EqnSink& s, Tee& t, const char* name) {
  return Sum<KX_IntegerSetIter>(s.val(t.SITES), [&](KX_IntegerSetIter& j) { return Ex((*t.POLSITE_IN)(j.v(), name)); });
}
template <class Tee>
Ex SegmentSiteSum(EqnSink& s, Tee& t, const char* segment) {
  return Sum<KX_IntegerSetIter>(s.val(t.SITES),
                                [&](KX_IntegerSetIter& j) { return Ex((*t.POLSITESEG_IN)(segment, j.v(), "SSFLOW")); });
}
// The distinct values of RARRAY(1) ... RARRAY(n), in the one result object.
template <class Tee>
KX_SetValue& DistinctPoints(Tee& t, KX_SetValue& result, int n) {
  return polymer::DistinctPoints(t, result, n);
}

// ---------------------------------------------------------------- assignments

// One pair of property submodels for the valid phases: statements first to
// first + 7 (straight line or product, then leg).
template <class Tee>
void PhaseIndexSets(Assigner& a, Tee& t, int first) {
  auto phase = [&](const char* phases) { return KX_IntSetValue(1, Is(t.VALIDPHASES, phases) ? 1 : 0); };
  a.IndexSet(first, t.KX_PVAP_SET1, phase("Vapor-Only"));
  a.IndexSet(first + 1, t.KX_PLIQ_SET1, phase("Liquid-Only"));
  a.IndexSet(first + 2, t.KX_PFLASH2_SET1, phase("Vapor-Liquid"));
  a.IndexSet(first + 3, t.KX_PFLASH3_SET1, phase("Vapor-Liquid-Liquid"));
  a.IndexSet(first + 4, t.KX_PVAPLEG_SET1, phase("Vapor-Only"));
  a.IndexSet(first + 5, t.KX_PLIQLEG_SET1, phase("Liquid-Only"));
  a.IndexSet(first + 6, t.KX_PFLASH2LEG_SET1, phase("Vapor-Liquid"));
  a.IndexSet(first + 7, t.KX_PFLASH3LEG_SET1, phase("Vapor-Liquid-Liquid"));
}

// Component volumes fixed (first), compositions even (first + 1 to first + 6).
template <class Tee>
void CompositionDefaults(Assigner& a, Tee& t, int first) {
  const KX_SetValue& components = OwnComponents(t);
  for (KX_StringSetIter c(components); c.Next();) a(first, (*t.VLSTDC)(c.v()).SPEC(), KX_FIXED);
  int statement = first + 1;
  for (KX_ARRAY_S<KX_MOLEFRACTION>* x : {&t.X, &t.X1, &t.X2, &t.Y, &t.Z, &t.Z_IN}) {
    for (KX_StringSetIter c(components); c.Next();) a(statement, (**x)(c.v()), 1.0 / SetSize(components));
    ++statement;
  }
}

// The leg's diameter and its velocity heads for flow in each direction,
// each fixed: statements first to first + 5.
template <class Tee>
void LegDefaults(Assigner& a, Tee& t, int first, double forward, double reverse) {
  a(first, t.DIAM.SPEC(), KX_FIXED);
  a(first + 1, t.DIAM.VALUE(), 0.1);
  a(first + 2, t.KHEAD.SPEC(), KX_FIXED);
  a(first + 3, t.KHEAD.VALUE(), forward);
  a(first + 4, t.KHEADREV.SPEC(), KX_FIXED);
  a(first + 5, t.KHEADREV.VALUE(), reverse);
}

// A feed port's backward stream fixed where it is matched: temperature,
// enthalpy, availability, then each mole fraction, under the four numbers.
template <class Tee>
void FixBackwardStream(Assigner& a, Tee& t, KX_MATERIALPORTRPREV& port, const int (&statements)[4]) {
  if (port.TREV.ISMATCHED().v()) a(statements[0], port.TREV.SPEC(), KX_FIXED);
  if (port.HREV.ISMATCHED().v()) a(statements[1], port.HREV.SPEC(), KX_FIXED);
  if (port.AVREV.ISMATCHED().v()) a(statements[2], port.AVREV.SPEC(), KX_FIXED);
  // Only the components the port's list holds: it has no element for another.
  const KX_SetValue components = Intersection(OwnComponents(t), static_cast<KX_STRINGSET&>(*port.ComponentList).v());
  for (KX_StringSetIter c(components); c.Next();)
    if (port.ZREV(c.v()).ISMATCHED().v()) a(statements[3], port.ZREV(c.v()).SPEC(), KX_FIXED);
}

// 92-111: the polymer and catalyst sets from the component list's options,
// the attributes selected from the flowsheet's attribute lists, and the
// scales of the scaled moments the tee carries.
template <class Tee>
void PolymerSets(Assigner& a, Tee& t) {
  polymer::Sets(a, t, 92);
}

// 112-115: the n sample points of the distribution, growing geometrically
// from near 1 to UPPER, each once in RSET (distinct gives the set of their
// values), and W free down to -1 at each.
template <class Tee>
void DistributionPoints(Assigner& a, Tee& t, int n, const std::function<KX_SetValue&()>& distinct) {
  polymer::SamplePoints(a, t, 112, n, distinct);
  for (KX_IntegerSetIter r(t.RSET.v()); r.Next();) a(115, (*t.W)(r.v()).LOWER(), -1);
}

// A port's polymer sets are the tee's: segments, distribution points,
// sites, the four polymer attribute sets and, where asked, the two catalyst
// attribute sets, from statement first on.
template <class Tee>
void PortPolymerSets(Assigner& a, Tee& t, int first, KX_MATERIALPORTRPREV& port, bool withCatalyst) {
  polymer::PortSets(a, t, first, port, withCatalyst);
}
// A feed's catalyst sets: sites, catalyst attributes, catalyst site attributes.
template <class Tee>
void FeedCatalystSets(Assigner& a, Tee& t, int first, KX_MATERIALPORTRPREV& port) {
  polymer::FeedCatalystSets(a, t, first, port);
}
// A product's catalyst sets: catalyst attributes, sites, catalyst site attributes.
template <class Tee>
void ProductCatalystSets(Assigner& a, Tee& t, int first, KX_MATERIALPORTRPREV& port) {
  polymer::ProductCatalystSets(a, t, first, port);
}

// The product's property submodel of the valid phases carries the polymer:
// its switch (by the name the tee gives it: the splitter's POLYMERS, the
// mixer's POLYMERPROP) and its segments, two statements each from first on
// in the order Vapor-Only, Vapor-Liquid, Vapor-Liquid-Liquid, Liquid-Only.
template <class Tee>
void PolymerPhase(Assigner& a, Tee& t, int first, KX_YESNO KX_PolymerAttributes::*polymerSwitch) {
  auto carry = [&](int n, auto& submodel) {
    a(n, submodel.POLY.*polymerSwitch, "yes");
    a(n + 1, submodel.POLY.SEGMENTS, t.SEGMENTS.v());
  };
  if (Is(t.VALIDPHASES, "Vapor-Only"))
    carry(first, (*t.PVAP)(1));
  else if (Is(t.VALIDPHASES, "Vapor-Liquid"))
    carry(first + 2, (*t.PFLASH2)(1));
  else if (Is(t.VALIDPHASES, "Vapor-Liquid-Liquid"))
    carry(first + 4, (*t.PFLASH3)(1));
  else if (Is(t.VALIDPHASES, "Liquid-Only"))
    carry(first + 6, (*t.PLIQ)(1));
}

// ---------------------------------------------------------------- equations

// An element accessor of a tee or port array by component or attribute name.
template <class A>
auto Of(A& x) {
  return [&x](const char* c) -> KX_VarParam& { return x(c); };
}
template <class T>
auto Of(KX_ARRAY_S<T>& x) {
  return [&x](const char* c) -> KX_VarParam& { return (*x)(c); };
}

// A port's mole fraction x (its stream's or its reverse-flow stream's) of
// component c as a term of an equation over the tee's components: the
// element where the port's list holds c; else the constant 0.0, since a
// component the port's list lacks is not in its stream (and the port has no
// element for it).
template <class A>
Ex FractionIn(EqnSink& s, KX_MATERIALPORTRPREV& port, A& x, const char* c) {
  if (c <= NamesOf(s, port)) return Ex(x(c));
  return Ex(0.0);
}

// 1-76: the pair of property submodels of the valid phases tied to the
// tee's state. The product (straight line) side takes the tee's pressure
// `pressure`, the leg side the pressure of the leg's port `legPressure`.
// A single phase's submodel is tied by its mixture names (Z, H, RHO, MW),
// a flash's by its phases' own.
template <class Tee>
void PhaseBindings(EqnSink& s, Tee& t, KX_VarParam& pressure, KX_VarParam& legPressure) {
  const KX_SetValue& own = NamesOf(s, t);
  auto bind = [&](int g, const Ex& residual) { s.Eq(g, Numbered(g).c_str(), residual); };
  // A composition binding over the submodel's and the tee's common components.
  auto bindAll = [&](int g, auto& submodel, auto sub, auto tee) {
    ComponentLinks(s, g, Numbered(g).c_str(), NamesOf(s, submodel), own, sub, tee);
  };

  if (s.Is(t.VALIDPHASES, "Vapor-Only")) {
    KX_PROPS_VAPOR& p = (*t.PVAP)(1);
    bind(1, p.H - t.H);
    bind(2, p.P - pressure);
    bindAll(3, p, Of(p.Z), Of(t.Z));
    bind(4, p.T - t.T);
    bind(5, p.RHO - t.RHOV);
    bind(6, p.MW - t.MWV);
  }
  if (s.Is(t.VALIDPHASES, "Liquid-Only")) {
    KX_PROPS_LIQUID& p = (*t.PLIQ)(1);
    bind(7, p.H - t.H);
    bind(8, p.P - pressure);
    bindAll(9, p, Of(p.Z), Of(t.Z));
    bind(10, p.T - t.T);
    bind(11, p.RHO - t.RHOL);
    bind(12, p.MW - t.MWL);
  }
  if (s.Is(t.VALIDPHASES, "Vapor-Liquid")) {
    KX_PROPS_FLASH2& p = (*t.PFLASH2)(1);
    bind(13, p.H - t.H);
    bind(14, p.P - pressure);
    bindAll(15, p, Of(p.Z), Of(t.Z));
    bindAll(16, p, Of(p.X), Of(t.X));
    bindAll(17, p, Of(p.Y), Of(t.Y));
    bind(18, p.LF - t.LF);
    bind(19, p.VF - t.VF);
    bind(20, p.T - t.T);
    bind(21, p.HL - t.HL);
    bind(22, p.RHOL - t.RHOL);
    bind(23, p.MWL - t.MWL);
    bind(24, p.HV - t.HV);
    bind(25, p.RHOV - t.RHOV);
    bind(26, p.MWV - t.MWV);
  }
  if (s.Is(t.VALIDPHASES, "Vapor-Liquid-Liquid")) {
    KX_PROPS_FLASH3& p = (*t.PFLASH3)(1);
    bind(27, p.H - t.H);
    bind(28, p.P - pressure);
    bindAll(29, p, Of(p.Z), Of(t.Z));
    bindAll(30, p, Of(p.X1), Of(t.X1));
    bindAll(31, p, Of(p.X2), Of(t.X2));
    bindAll(32, p, Of(p.Y), Of(t.Y));
    bind(33, p.LF1 - t.LF1);
    bind(34, p.LF2 - t.LF2);
    bind(35, p.VF - t.VF);
    bind(36, p.T - t.T);
    bind(37, p.HL1 - t.HL1);
    bind(38, p.HL2 - t.HL2);
    bind(39, p.RHOL1 - t.RHOL1);
    bind(40, p.RHOL2 - t.RHOL2);
    bind(41, p.MWL1 - t.MWL1);
    bind(42, p.MWL2 - t.MWL2);
    bind(43, p.HV - t.HV);
    bind(44, p.RHOV - t.RHOV);
    bind(45, p.MWV - t.MWV);
  }

  // The leg's submodel: no temperature or phase compositions of its own.
  if (s.Is(t.VALIDPHASES, "Vapor-Only")) {
    KX_PROPS_VAPOR& p = (*t.PVAPLEG)(1);
    bind(46, p.H - t.HLEG);
    bind(47, p.P - legPressure);
    bindAll(48, p, Of(p.Z), Of(t.ZLEG));
    bind(49, p.RHO - t.RHOV_LEG);
    bind(50, p.MW - t.MWV_LEG);
  }
  if (s.Is(t.VALIDPHASES, "Liquid-Only")) {
    KX_PROPS_LIQUID& p = (*t.PLIQLEG)(1);
    bind(51, p.H - t.HLEG);
    bind(52, p.P - legPressure);
    bindAll(53, p, Of(p.Z), Of(t.ZLEG));
    bind(54, p.RHO - t.RHOL_LEG);
    bind(55, p.MW - t.MWL_LEG);
  }
  if (s.Is(t.VALIDPHASES, "Vapor-Liquid")) {
    KX_PROPS_FLASH2& p = (*t.PFLASH2LEG)(1);
    bind(56, p.H - t.HLEG);
    bind(57, p.P - legPressure);
    bindAll(58, p, Of(p.Z), Of(t.ZLEG));
    bind(59, p.LF - t.LF_LEG);
    bind(60, p.VF - t.VF_LEG);
    bind(61, p.RHOL - t.RHOL_LEG);
    bind(62, p.RHOV - t.RHOV_LEG);
    bind(63, p.MWL - t.MWL_LEG);
    bind(64, p.MWV - t.MWV_LEG);
  }
  if (s.Is(t.VALIDPHASES, "Vapor-Liquid-Liquid")) {
    KX_PROPS_FLASH3& p = (*t.PFLASH3LEG)(1);
    bind(65, p.H - t.HLEG);
    bind(66, p.P - legPressure);
    bindAll(67, p, Of(p.Z), Of(t.ZLEG));
    bind(68, p.LF1 - t.LF1_LEG);
    bind(69, p.LF2 - t.LF2_LEG);
    bind(70, p.VF - t.VF_LEG);
    bind(71, p.RHOL1 - t.RHOL1_LEG);
    bind(72, p.RHOL2 - t.RHOL2_LEG);
    bind(73, p.RHOV - t.RHOV_LEG);
    bind(74, p.MWL1 - t.MWL1_LEG);
    bind(75, p.MWL2 - t.MWL2_LEG);
    bind(76, p.MWV - t.MWV_LEG);
  }
}

// The labels of one side's mixture equations, by phase case.
struct MixtureLabels {
  const char *rhoVL, *mwVL, *rhomlVL;                  // Vapor-Liquid
  const char *rhoVLL, *mwVLL, *rhoml1VLL, *rhoml2VLL;  // Vapor-Liquid-Liquid
  const char *mwL, *rhoL, *rhomlL;                     // Liquid-Only
  const char *mwV, *rhoV;                              // Vapor-Only
};

// The mixture molar density, molar weight and liquid mass densities of the
// product side (group g) and of the leg side (group g + 1) from the phase
// quantities of the valid phases.
template <class Tee>
void MixtureProperties(EqnSink& s, Tee& t, int g, const MixtureLabels& product, const MixtureLabels& leg) {
  struct Mixture {
    KX_VarParam &RHO, &RHOL, &RHOL1, &RHOL2, &RHOV, &LF, &LF1, &LF2, &VF, &MW, &MWL, &MWL1, &MWL2, &MWV, &RHOML,
        &RHOML1, &RHOML2;
    const MixtureLabels& labels;
  };
  const Mixture mixtures[2] = {
      {t.RHO, t.RHOL, t.RHOL1, t.RHOL2, t.RHOV, t.LF, t.LF1, t.LF2, t.VF, t.MW, t.MWL, t.MWL1, t.MWL2, t.MWV, t.RHOML,
       t.RHOML1, t.RHOML2, product},
      {t.RHO_LEG, t.RHOL_LEG, t.RHOL1_LEG, t.RHOL2_LEG, t.RHOV_LEG, t.LF_LEG, t.LF1_LEG, t.LF2_LEG, t.VF_LEG, t.MW_LEG,
       t.MWL_LEG, t.MWL1_LEG, t.MWL2_LEG, t.MWV_LEG, t.RHOML_LEG, t.RHOML1_LEG, t.RHOML2_LEG, leg},
  };
  for (int k = 0; k < 2; ++k) {
    const Mixture& m = mixtures[k];
    const MixtureLabels& l = m.labels;
    if (s.Is(t.VALIDPHASES, "Vapor-Only")) {
      s.Eq(g + k, l.mwV, Ex(m.MW) - m.MWV);
      s.Eq(g + k, l.rhoV, Ex(m.RHO) - m.RHOV);
    } else if (s.Is(t.VALIDPHASES, "Liquid-Only")) {
      s.Eq(g + k, l.mwL, Ex(m.MW) - m.MWL);
      s.Eq(g + k, l.rhoL, Ex(m.RHO) - m.RHOL);
      s.Eq(g + k, l.rhomlL, Ex(m.RHOML) - Ex(m.RHOL) * m.MWL);
    } else if (s.Is(t.VALIDPHASES, "Vapor-Liquid")) {
      s.Eq(g + k, l.rhoVL, Ex(1.0) - Ex(m.RHO) * ((Ex(m.LF) / m.RHOL) + (Ex(m.VF) / m.RHOV)));
      s.Eq(g + k, l.mwVL, Ex(m.MW) - ((Ex(m.LF) * m.MWL) + (Ex(m.VF) * m.MWV)));
      s.Eq(g + k, l.rhomlVL, Ex(m.RHOML) - Ex(m.RHOL) * m.MWL);
    } else if (s.Is(t.VALIDPHASES, "Vapor-Liquid-Liquid")) {
      s.Eq(g + k, l.rhoVLL,
           Ex(1.0) - Ex(m.RHO) * (((Ex(m.LF1) / m.RHOL1) + (Ex(m.LF2) / m.RHOL2)) + (Ex(m.VF) / m.RHOV)));
      s.Eq(g + k, l.mwVLL, Ex(m.MW) - (((Ex(m.LF1) * m.MWL1) + (Ex(m.LF2) * m.MWL2)) + (Ex(m.VF) * m.MWV)));
      s.Eq(g + k, l.rhoml1VLL, Ex(m.RHOML1) - Ex(m.RHOL1) * m.MWL1);
      s.Eq(g + k, l.rhoml2VLL, Ex(m.RHOML2) - Ex(m.RHOL2) * m.MWL2);
    }
  }
}

// Standard liquid volume per mole of the tee's mixture: sum Z VLSTDC / sum Z.
template <class Tee>
Ex StandardVolume(EqnSink& s, Tee& t) {
  Ex szv = VolumeSum(s, t);
  Ex sz = FractionSum(s, t);
  return szv / sz;
}

// The leg's loss coefficient and the state of the fluid in the leg, from
// the leg's port read forwards (its stream) or backwards (its reverse-flow
// stream), in group g.
template <class Tee>
void LegState(EqnSink& s, Tee& t, int g, KX_MATERIALPORTRPREV& leg, const char* khLabel, KX_CONSTANT& heads,
              const char* zLabel, const char* hLabel, bool backwards) {
  s.Eq(g, khLabel, Ex(t.KH) - heads);
  KX_StrSetValue names(Intersection(NamesOf(s, t), NamesOf(s, leg)));
  for (KX_StringSetIter c(names); c.Next();)
    s.Eq(g, zLabel, Ex((*t.ZLEG)(c.v())) - (backwards ? leg.ZREV(c.v()) : leg.Z(c.v())));
  s.Eq(g, hLabel, Ex(t.HLEG) - (backwards ? leg.HREV : leg.H));
}

// The leg's flow area, velocity and velocity-head loss, groups g to g + 2,
// the leg's flow being that of its port.
template <class Tee>
void LegHydraulics(EqnSink& s, Tee& t, int g, KX_MATERIALPORTRPREV& leg) {
  s.Eq(g, "Area", Ex(t.A) - 0.25 * (Ex(*t.PI) * Sqr(t.DIAM)));
  // kmol/h = m/s * m2 * kmol/m3 * s/h
  s.Eq(g + 1, "Vel_eq", Ex(leg.F) - (Ex(t.VEL) * t.A) * (Ex(t.RHO_LEG) * *t.UCF1));
  // 2 dp = K rho_m v (|v| + EPS), in bar through UCF8 (Pa to bar): signed
  // with the velocity and with a slope at rest.
  s.Eq(g + 2, "Pdrop_corr",
       Ex(2) * t.P_DROPC - (Ex(t.RHO_LEG) * t.MW_LEG) * ((Ex(t.KH) * t.VEL) * ((Abs(t.VEL) + *t.EPS) * *t.UCF8)));
}

// ---- the polymer and catalyst attributes (all in one group g)

class Attributes {
 public:
  Attributes(EqnSink& s, int g) : m_s(s), m_g(g) {}
  template <class M>
  const KX_SetValue& set(M& member) const {
    return m_s.val(member);
  }
  // FOR a IN names: left(a) = right(a).
  template <class L, class R>
  void ByName(const char* label, const KX_SetValue& names, L left, R right) {
    for (KX_StringSetIter a(names); a.Next();) m_s.Eq(m_g, label, Ex(left(a.v())) - right(a.v()));
  }
  // FOR j IN sites; a IN names: left(j, a) = right(j, a).
  template <class L, class R>
  void BySiteName(const char* label, const KX_SetValue& sites, const KX_SetValue& names, L left, R right) {
    for (KX_IntegerSetIter j(sites); j.Next();)
      for (KX_StringSetIter a(names); a.Next();) m_s.Eq(m_g, label, Ex(left(j.v(), a.v())) - right(j.v(), a.v()));
  }
  // FOR t IN segments; a IN names: left(t, a) = right(t, a).
  template <class L, class R>
  void BySegmentName(const char* label, const KX_SetValue& segments, const KX_SetValue& names, L left, R right) {
    for (KX_StringSetIter t(segments); t.Next();)
      for (KX_StringSetIter a(names); a.Next();) m_s.Eq(m_g, label, Ex(left(t.v(), a.v())) - right(t.v(), a.v()));
  }
  // FOR t IN segments; j IN sites; a IN names: left(t, j, a) = right(t, j, a).
  template <class L, class R>
  void BySegmentSiteName(const char* label, const KX_SetValue& segments, const KX_SetValue& sites,
                         const KX_SetValue& names, L left, R right) {
    for (KX_StringSetIter t(segments); t.Next();)
      for (KX_IntegerSetIter j(sites); j.Next();)
        for (KX_StringSetIter a(names); a.Next();)
          m_s.Eq(m_g, label, Ex(left(t.v(), j.v(), a.v())) - right(t.v(), j.v(), a.v()));
  }
  EqnSink& sink() { return m_s; }
  int group() const { return m_g; }

 private:
  EqnSink& m_s;
  int m_g;
};

// Accessors of the tee's attribute arrays and of a port's.
template <class A>
auto Scalar(A& array) {
  return [&array](const char* a) -> KX_VarParam& { return (*array)(a); };
}
template <class A>
auto PortScalar(A& array) {
  return [&array](const char* a) -> KX_VarParam& { return array(a); };
}
template <class A>
auto Site(A& array) {
  return [&array](int j, const char* a) -> KX_VarParam& { return (*array)(j, a); };
}
template <class A>
auto PortSite(A& array) {
  return [&array](int j, const char* a) -> KX_VarParam& { return array(j, a); };
}
template <class A>
auto Segment(A& array) {
  return [&array](const char* t, const char* a) -> KX_VarParam& { return (*array)(t, a); };
}
template <class A>
auto PortSegment(A& array) {
  return [&array](const char* t, const char* a) -> KX_VarParam& { return array(t, a); };
}
template <class A>
auto SiteSegment(A& array) {
  return [&array](const char* t, int j, const char* a) -> KX_VarParam& { return (*array)(t, j, a); };
}
template <class A>
auto PortSiteSegment(A& array) {
  return [&array](const char* t, int j, const char* a) -> KX_VarParam& { return array(t, j, a); };
}

// The moments of the product's property submodel of the valid phases are
// the tee's: zeroth moment, segment flows, second moment; labels from first
// on, three each in the order Vapor-Only, Vapor-Liquid, Vapor-Liquid-Liquid,
// Liquid-Only.
template <class Tee>
void SubmodelMoments(Attributes& at, Tee& t, int first) {
  EqnSink& s = at.sink();
  auto moments = [&](auto& p, int label) {
    s.Eq(at.group(), Numbered(label).c_str(), Ex(p.POLY.ZMOM) - t.ZMOMC);
    KX_StrSetValue segments(Intersection(s.val(p.POLY.SEGMENTS), at.set(t.SEGMENTS)));
    for (KX_StringSetIter g(segments); g.Next();)
      s.Eq(at.group(), Numbered(label + 1).c_str(), Ex(p.POLY.SFLOW(g.v())) - (*t.SFLOWC)(g.v()));
    s.Eq(at.group(), Numbered(label + 2).c_str(), Ex(p.POLY.SMOM) - t.SMOMC);
  };
  if (s.Is(t.VALIDPHASES, "Vapor-Only"))
    moments((*t.PVAP)(1), first);
  else if (s.Is(t.VALIDPHASES, "Vapor-Liquid"))
    moments((*t.PFLASH2)(1), first + 3);
  else if (s.Is(t.VALIDPHASES, "Vapor-Liquid-Liquid"))
    moments((*t.PFLASH3)(1), first + 6);
  else if (s.Is(t.VALIDPHASES, "Liquid-Only"))
    moments((*t.PLIQ)(1), first + 9);
}

// The attributes of one feed port are the tee's combined inlet attributes,
// over what both carry: without sites the scalar then the segment
// attributes, with sites the site then the site-segment attributes.
template <class Tee>
void FromOneFeed(Attributes& at, Tee& t, KX_MATERIALPORTRPREV& feed, bool sites, const char* first,
                 const char* second) {
  if (!sites) {
    at.ByName(first, Intersection(at.set(t.ATTS), at.set(feed.ATTS)), Scalar(t.POLSCALAR_IN),
              PortScalar(feed.POLSCALAR));
    at.BySegmentName(second, Intersection(at.set(t.SEGMENTS), at.set(feed.SEGMENTS)),
                     Intersection(at.set(t.SEGATTS), at.set(feed.SEGATTS)), Segment(t.POLSEG_IN),
                     PortSegment(feed.POLSEG));
  } else {
    at.BySiteName(first, Intersection(at.set(t.SITES), at.set(feed.SITES)),
                  Intersection(at.set(t.SITEATTS), at.set(feed.SITEATTS)), Site(t.POLSITE_IN), PortSite(feed.POLSITE));
    at.BySegmentSiteName(second, Intersection(at.set(t.SEGMENTS), at.set(feed.SEGMENTS)),
                         Intersection(at.set(t.SITES), at.set(feed.SITES)),
                         Intersection(at.set(t.SITESEGATTS), at.set(feed.SITESEGATTS)), SiteSegment(t.POLSITESEG_IN),
                         PortSiteSegment(feed.POLSITESEG));
  }
}
// The catalyst attributes of one feed port, by site then scalar.
template <class Tee>
void CatalystFromOneFeed(Attributes& at, Tee& t, KX_MATERIALPORTRPREV& feed, const char* siteLabel,
                         const char* scalarLabel) {
  at.BySiteName(siteLabel, Intersection(at.set(t.SITES), at.set(feed.SITES)),
                Intersection(at.set(t.CATSITEATTS), at.set(feed.CATSITEATTS)), Site(t.CATSITE_IN),
                PortSite(feed.CATSITE));
  at.ByName(scalarLabel, Intersection(at.set(t.CATATTS), at.set(feed.CATATTS)), Scalar(t.CATSCALAR_IN),
            PortScalar(feed.CATSCALAR));
}

// A product port's attributes are the tee's combined inlet attributes, over
// what both carry: without sites the segment then the scalar attributes,
// with sites the site then the site-segment attributes.
template <class Tee>
void ToProduct(Attributes& at, Tee& t, KX_MATERIALPORTRPREV& port, bool sites, const char* first, const char* second) {
  if (!sites) {
    at.BySegmentName(first, Intersection(at.set(port.SEGMENTS), at.set(t.SEGMENTS)),
                     Intersection(at.set(port.SEGATTS), at.set(t.SEGATTS)), PortSegment(port.POLSEG),
                     Segment(t.POLSEG_IN));
    at.ByName(second, Intersection(at.set(port.ATTS), at.set(t.ATTS)), PortScalar(port.POLSCALAR),
              Scalar(t.POLSCALAR_IN));
  } else {
    at.BySiteName(first, Intersection(at.set(port.SITES), at.set(t.SITES)),
                  Intersection(at.set(port.SITEATTS), at.set(t.SITEATTS)), PortSite(port.POLSITE), Site(t.POLSITE_IN));
    at.BySegmentSiteName(second, Intersection(at.set(port.SEGMENTS), at.set(t.SEGMENTS)),
                         Intersection(at.set(port.SITES), at.set(t.SITES)),
                         Intersection(at.set(port.SITESEGATTS), at.set(t.SITESEGATTS)),
                         PortSiteSegment(port.POLSITESEG), SiteSegment(t.POLSITESEG_IN));
  }
}
// A product port's catalyst attributes, by site then scalar.
template <class Tee>
void CatalystToProduct(Attributes& at, Tee& t, KX_MATERIALPORTRPREV& port, const char* siteLabel,
                       const char* scalarLabel) {
  at.BySiteName(siteLabel, Intersection(at.set(port.SITES), at.set(t.SITES)),
                Intersection(at.set(port.CATSITEATTS), at.set(t.CATSITEATTS)), PortSite(port.CATSITE),
                Site(t.CATSITE_IN));
  at.ByName(scalarLabel, Intersection(at.set(port.CATATTS), at.set(t.CATATTS)), PortScalar(port.CATSCALAR),
            Scalar(t.CATSCALAR_IN));
}

// The scaled moments of the product are the moment attributes of the
// combined inlet: (0.001 x moment) / scale for the zeroth moment and the
// segment flows, moment / scale for the second moment; with sites each
// attribute summed over the sites. Labels first to first + 3 (zeroth
// moment, segment flows, second moment, second moment held at zero).
//
// An attribute these equations read must be one the tee carries, with its
// scale: otherwise the elements named are not there, and the moment is
// held at zero (unary plus), as the second moment is without its attribute.
template <class Tee>
void MomentClosure(Attributes& at, Tee& t, bool sites, int first) {
  EqnSink& s = at.sink();
  const int g = at.group();
  auto carries = [&](const char* name, KX_STRINGSET& attributes) {
    return (name <= at.set(attributes)) && (name <= at.set(t.POLSCALESET));
  };
  auto scaled = [&](const char* label, bool carried, KX_VarParam& moment, const char* scale,
                    const std::function<Ex()>& attribute) {
    if (carried)
      s.Eq(g, label, (Ex(0.001) * moment) / (*t.POLSCALES)(scale)-attribute());
    else
      s.Eq(g, label, +Ex(moment));
  };
  const std::string zeroth = Numbered(first), segment = Numbered(first + 1), second = Numbered(first + 2),
                    held = Numbered(first + 3);
  if (!sites) {
    scaled(zeroth.c_str(), carries("ZMOM", t.ATTS), t.ZMOMC, "ZMOM", [&] { return Ex((*t.POLSCALAR_IN)("ZMOM")); });
    for (KX_StringSetIter r(at.set(t.SEGMENTS)); r.Next();)
      scaled(segment.c_str(), carries("SFLOW", t.SEGATTS), (*t.SFLOWC)(r.v()), "SFLOW",
             [&] { return Ex((*t.POLSEG_IN)(r.v(), "SFLOW")); });
    if (carries("SMOM", t.ATTS))
      s.Eq(g, second.c_str(), Ex(t.SMOMC) / (*t.POLSCALES)("SMOM") - (*t.POLSCALAR_IN)("SMOM"));
    else
      s.Eq(g, held.c_str(), +Ex(t.SMOMC));
  } else {
    scaled(zeroth.c_str(), carries("SZMOM", t.SITEATTS), t.ZMOMC, "SZMOM", [&] { return SiteSum(s, t, "SZMOM"); });
    for (KX_StringSetIter r(at.set(t.SEGMENTS)); r.Next();)
      scaled(segment.c_str(), carries("SSFLOW", t.SITESEGATTS), (*t.SFLOWC)(r.v()), "SSFLOW",
             [&] { return SegmentSiteSum(s, t, r.v()); });
    if (carries("SSMOM", t.SITEATTS))
      s.Eq(g, second.c_str(), Ex(t.SMOMC) / (*t.POLSCALES)("SSMOM") - SiteSum(s, t, "SSMOM"));
    else
      s.Eq(g, held.c_str(), +Ex(t.SMOMC));
  }
}

}  // namespace kx::tee

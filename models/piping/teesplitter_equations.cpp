// The equation section of the tee splitter, groups 1 to 108.
#include <functional>
#include <string>

#include "models/piping/stream_links.h"
#include "models/piping/teesplitter.h"
#include "procedures/call_sites.h"
#include "procedures/utility_procedures.h"

using namespace kx;

namespace {

constexpr const char* kOutlets = "leg\"product\"";

std::string Numbered(int g) { return "KX_Eqn" + std::to_string(g); }

// A member array of the tee over the component list, addressed by name.
auto Of(KX_ARRAY_S<KX_MOLEFRACTION>& x) {
  return [&x](const char* c) -> KX_VarParam& { return (*x)(c); };
}
template <class A>
auto Of(A& x) {
  return [&x](const char* c) -> KX_VarParam& { return x(c); };
}

}  // namespace

void KX_TEESPLITTER::Equations(EqnSink& s) {
  const KX_SetValue& own = NamesOf(s, *this);
  // A binding of statement g: one equation labelled after the statement.
  auto bind = [&](int g, const Ex& residual) { s.Eq(g, Numbered(g).c_str(), residual); };
  // A composition binding of statement g over the submodel's and the tee's
  // common components.
  auto bindAll = [&](int g, auto& submodel, auto sub, auto tee) {
    ComponentLinks(s, g, Numbered(g).c_str(), NamesOf(s, submodel), own, sub, tee);
  };

  // ---- 1-45: the straight line's property submodel
  if (s.Is(VALIDPHASES, "Vapor-Only")) {
    KX_PROPS_VAPOR& p = (*PVAP)(1);
    bind(1, p.HV - H);
    bind(2, p.P - OUT_P.P);
    bindAll(3, p, Of(p.Y), Of(Z));
    bind(4, p.T - T);
    bind(5, p.RHOV - RHOV);
    bind(6, p.MWV - MWV);
  }
  if (s.Is(VALIDPHASES, "Liquid-Only")) {
    KX_PROPS_LIQUID& p = (*PLIQ)(1);
    bind(7, p.HL - H);
    bind(8, p.P - OUT_P.P);
    bindAll(9, p, Of(p.X), Of(Z));
    bind(10, p.T - T);
    bind(11, p.RHOL - RHOL);
    bind(12, p.MWL - MWL);
  }
  if (s.Is(VALIDPHASES, "Vapor-Liquid")) {
    KX_PROPS_FLASH2& p = (*PFLASH2)(1);
    bind(13, p.H - H);
    bind(14, p.P - OUT_P.P);
    bindAll(15, p, Of(p.Z), Of(Z));
    bindAll(16, p, Of(p.X), Of(X));
    bindAll(17, p, Of(p.Y), Of(Y));
    bind(18, p.LF - LF);
    bind(19, p.VF - VF);
    bind(20, p.T - T);
    bind(21, p.HL - HL);
    bind(22, p.RHOL - RHOL);
    bind(23, p.MWL - MWL);
    bind(24, p.HV - HV);
    bind(25, p.RHOV - RHOV);
    bind(26, p.MWV - MWV);
  }
  if (s.Is(VALIDPHASES, "Vapor-Liquid-Liquid")) {
    KX_PROPS_FLASH3& p = (*PFLASH3)(1);
    bind(27, p.H - H);
    bind(28, p.P - OUT_P.P);
    bindAll(29, p, Of(p.Z), Of(Z));
    bindAll(30, p, Of(p.X1), Of(X1));
    bindAll(31, p, Of(p.X2), Of(X2));
    bindAll(32, p, Of(p.Y), Of(Y));
    bind(33, p.LF1 - LF1);
    bind(34, p.LF2 - LF2);
    bind(35, p.VF - VF);
    bind(36, p.T - T);
    bind(37, p.HL1 - HL1);
    bind(38, p.HL2 - HL2);
    bind(39, p.RHOL1 - RHOL1);
    bind(40, p.RHOL2 - RHOL2);
    bind(41, p.MWL1 - MWL1);
    bind(42, p.MWL2 - MWL2);
    bind(43, p.HV - HV);
    bind(44, p.RHOV - RHOV);
    bind(45, p.MWV - MWV);
  }

  // ---- 46-76: the leg's property submodel (no temperature or phase
  // compositions of its own)
  if (s.Is(VALIDPHASES, "Vapor-Only")) {
    KX_PROPS_VAPOR& p = (*PVAPLEG)(1);
    bind(46, p.HV - HLEG);
    bind(47, p.P - OUT_LEG.P);
    bindAll(48, p, Of(p.Y), Of(ZLEG));
    bind(49, p.RHOV - RHOV_LEG);
    bind(50, p.MWV - MWV_LEG);
  }
  if (s.Is(VALIDPHASES, "Liquid-Only")) {
    KX_PROPS_LIQUID& p = (*PLIQLEG)(1);
    bind(51, p.HL - HLEG);
    bind(52, p.P - OUT_LEG.P);
    bindAll(53, p, Of(p.X), Of(ZLEG));
    bind(54, p.RHOL - RHOL_LEG);
    bind(55, p.MWL - MWL_LEG);
  }
  if (s.Is(VALIDPHASES, "Vapor-Liquid")) {
    KX_PROPS_FLASH2& p = (*PFLASH2LEG)(1);
    bind(56, p.H - HLEG);
    bind(57, p.P - OUT_LEG.P);
    bindAll(58, p, Of(p.Z), Of(ZLEG));
    bind(59, p.LF - LF_LEG);
    bind(60, p.VF - VF_LEG);
    bind(61, p.RHOL - RHOL_LEG);
    bind(62, p.RHOV - RHOV_LEG);
    bind(63, p.MWL - MWL_LEG);
    bind(64, p.MWV - MWV_LEG);
  }
  if (s.Is(VALIDPHASES, "Vapor-Liquid-Liquid")) {
    KX_PROPS_FLASH3& p = (*PFLASH3LEG)(1);
    bind(65, p.H - HLEG);
    bind(66, p.P - OUT_LEG.P);
    bindAll(67, p, Of(p.Z), Of(ZLEG));
    bind(68, p.LF1 - LF1_LEG);
    bind(69, p.LF2 - LF2_LEG);
    bind(70, p.VF - VF_LEG);
    bind(71, p.RHOL1 - RHOL1_LEG);
    bind(72, p.RHOL2 - RHOL2_LEG);
    bind(73, p.RHOV - RHOV_LEG);
    bind(74, p.MWL1 - MWL1_LEG);
    bind(75, p.MWL2 - MWL2_LEG);
    bind(76, p.MWV - MWV_LEG);
  }

  // ---- 77-81: balances, split fractions, AV and SLIP
  const bool reverseFlow = static_cast<bool>(s.val(*GLOBALRFLOW)) && static_cast<bool>(s.val(PDRIVEN));
  const bool pressureDriven = static_cast<bool>(s.val(PDRIVEN));
  const KX_SetValue& inF = NamesOf(s, IN_F);
  const KX_SetValue& outP = NamesOf(s, OUT_P);
  const KX_SetValue& outLeg = NamesOf(s, OUT_LEG);
  // Each flow term at least EPS / NS in magnitude (kmol/h), so that the mix
  // keeps a coefficient on the tee's state when no port carries flow.
  auto eps = [&] { return Ex(*EPS) / Ex(NS); };
  auto in = [&](KX_MATERIALPORTRPREV& port) { return Max(eps(), port.F); };
  auto out = [&](KX_MATERIALPORTRPREV& port) { return Min(-eps(), port.F); };
  // SF("leg") + SF("product").
  auto splitSum = [&] {
    return Sum<KX_StringSetIter>(KX_StrSetValue(kOutlets), [&](KX_StringSetIter& o) { return Ex((*SF)(o.v())); });
  };
  auto totalInflow = [&] { return (in(IN_F)-out(OUT_P)) - out(OUT_LEG); };
  if (reverseFlow) {
    // Z times all that enters = forward feed + each product flowing back.
    for (KX_StringSetIter c(own); c.Next();)
      s.Eq(77, "KX_Eqn77",
           (Ex((*Z)(c.v())) * totalInflow()) +
               ((out(OUT_LEG) * OUT_LEG.ZREV(c.v())) + ((out(OUT_P) * OUT_P.ZREV(c.v())) - (in(IN_F)*IN_F.Z(c.v())))));
    s.Eq(77, "overallbal", Ex(IN_F.F) - (Ex(OUT_P.F) + OUT_LEG.F));
    ComponentLinks(s, 77, "outPz", outP, own, Of(OUT_P.Z), Of(Z));
    ComponentLinks(s, 77, "inFzrev", inF, own, Of(IN_F.ZREV), Of(Z));
    ComponentLinks(s, 77, "OutLegz", outLeg, own, Of(OUT_LEG.Z), Of(Z));
  } else {
    s.Eq(77, "Fineq", Ex(F_IN) - IN_F.F);
    ComponentLinks(s, 77, "zineq", own, own, Of(Z_IN), Of(IN_F.Z));
    if (pressureDriven) {
      s.Eq(77, "sfPPD", (Ex(OUT_P.F) * splitSum()) - (Ex((*SF)("PRODUCT")) * F_IN));
      s.Eq(77, "sflegPD", (Ex(OUT_LEG.F) * splitSum()) - (Ex((*SF)("LEG")) * F_IN));
    } else {
      s.Eq(77, "sfPFD", Ex(OUT_P.F) - (Ex((*SF)("PRODUCT")) * F_IN));
      s.Eq(77, "sflegFD", Ex(OUT_LEG.F) - (Ex((*SF)("LEG")) * F_IN));
    }
    s.Eq(77, "sigmasf", Ex(-1.0) + splitSum());
    ComponentLinks(s, 77, "zin", own, own, Of(Z), Of(Z_IN));
    ComponentLinks(s, 77, "outPzin", outP, own, Of(OUT_P.Z), Of(Z_IN));
    ComponentLinks(s, 77, "outlegzin", outLeg, own, Of(OUT_LEG.Z), Of(Z_IN));
  }
  if (reverseFlow) {
    s.Eq(78, "meanh",
         (Ex(H) * totalInflow()) + ((out(OUT_LEG) * OUT_LEG.HREV) + ((out(OUT_P) * OUT_P.HREV) - (in(IN_F)*IN_F.H))));
    s.Eq(78, "OUthPD", Ex(OUT_P.H) - H);
    s.Eq(78, "OutlegPD", Ex(OUT_LEG.H) - H);
    s.Eq(78, "InfhrevPD", Ex(IN_F.HREV) - H);
    s.Eq(79, "InAvPD", Ex(IN_F_AV) - IN_F.AV);
    s.Eq(79, "OutPAvrevPD", Ex(OUT_P_AVREV) - OUT_P.AVREV);
    s.Eq(79, "OutlegAvrevPD", Ex(OUT_LEG_AVREV) - OUT_LEG.AVREV);
    s.Eq(79, "AvPD", Ex(AV) - Max(Max(IN_F_AV, OUT_P_AVREV), OUT_LEG_AVREV));
    s.Eq(79, "InAvrevPD", Ex(IN_F.AVREV) - AV);
    s.Eq(79, "OutPAvPD", Ex(OUT_P.AV) - AV);
    s.Eq(79, "OutlegAvPD", Ex(OUT_LEG.AV) - AV);
  } else {
    s.Eq(78, "hinFD", Ex(H_IN) - IN_F.H);
    s.Eq(78, "hinFD2", Ex(H_IN) - H);
    s.Eq(78, "outPh", Ex(OUT_P.H) - H_IN);
    s.Eq(78, "outlegH", Ex(OUT_LEG.H) - H_IN);
    s.Eq(79, "OutPAvFD", Ex(OUT_P.AV) - IN_F.AV);
    s.Eq(79, "OutlegAvFD", Ex(OUT_LEG.AV) - IN_F.AV);
  }
  s.Eq(80, "OutPslip", Ex(-1.0) + OUT_P.SLIP);
  s.Eq(81, "Outlegslip", Ex(-1.0) + OUT_LEG.SLIP);

  // ---- 82-83: mixture density, molar weight and liquid mass densities
  struct Mixture {
    KX_VarParam &RHO, &RHOL, &RHOL1, &RHOL2, &RHOV, &LF, &LF1, &LF2, &VF, &MW, &MWL, &MWL1, &MWL2, &MWV, &RHOML,
        &RHOML1, &RHOML2;
    const char* labels[12];
  };
  const Mixture mixtures[2] = {
      {RHO,
       RHOL,
       RHOL1,
       RHOL2,
       RHOV,
       LF,
       LF1,
       LF2,
       VF,
       MW,
       MWL,
       MWL1,
       MWL2,
       MWV,
       RHOML,
       RHOML1,
       RHOML2,
       {"RhoVLeq", "MwVLeq", "RhomlVLeq", "RhoVLLeq", "MwVLLeq", "Rhoml1VLLeq", "Rhoml2VLLeq", "MwLeq", "RhoLeq",
        "RhomlLeq", "MwVeq", "RhoVeq"}},
      {RHO_LEG,
       RHOL_LEG,
       RHOL1_LEG,
       RHOL2_LEG,
       RHOV_LEG,
       LF_LEG,
       LF1_LEG,
       LF2_LEG,
       VF_LEG,
       MW_LEG,
       MWL_LEG,
       MWL1_LEG,
       MWL2_LEG,
       MWV_LEG,
       RHOML_LEG,
       RHOML1_LEG,
       RHOML2_LEG,
       {"RHolegVLeq", "MwlegVLeq", "RhomllegVLeq", "RholegVLLeq", "MwlegVLLeq", "Rhoml1legVLLeq", "Rhoml2legVLLeq",
        "MwlegLeq", "RholegLeq", "RhomllegLeq", "MwlegVeq", "RholegVeq"}},
  };
  for (int k = 0; k < 2; ++k) {
    const Mixture& m = mixtures[k];
    const int g = 82 + k;
    if (s.Is(VALIDPHASES, "Vapor-Only")) {
      s.Eq(g, m.labels[10], Ex(m.MW) - m.MWV);
      s.Eq(g, m.labels[11], Ex(m.RHO) - m.RHOV);
    } else if (s.Is(VALIDPHASES, "Liquid-Only")) {
      s.Eq(g, m.labels[7], Ex(m.MW) - m.MWL);
      s.Eq(g, m.labels[8], Ex(m.RHO) - m.RHOL);
      s.Eq(g, m.labels[9], Ex(m.RHOML) - Ex(m.RHOL) * m.MWL);
    } else if (s.Is(VALIDPHASES, "Vapor-Liquid")) {
      s.Eq(g, m.labels[0], Ex(1.0) - Ex(m.RHO) * ((Ex(m.LF) / m.RHOL) + (Ex(m.VF) / m.RHOV)));
      s.Eq(g, m.labels[1], Ex(m.MW) - ((Ex(m.LF) * m.MWL) + (Ex(m.VF) * m.MWV)));
      s.Eq(g, m.labels[2], Ex(m.RHOML) - Ex(m.RHOL) * m.MWL);
    } else if (s.Is(VALIDPHASES, "Vapor-Liquid-Liquid")) {
      s.Eq(g, m.labels[3],
           Ex(1.0) - Ex(m.RHO) * (((Ex(m.LF1) / m.RHOL1) + (Ex(m.LF2) / m.RHOL2)) + (Ex(m.VF) / m.RHOV)));
      s.Eq(g, m.labels[4], Ex(m.MW) - (((Ex(m.LF1) * m.MWL1) + (Ex(m.LF2) * m.MWL2)) + (Ex(m.VF) * m.MWV)));
      s.Eq(g, m.labels[5], Ex(m.RHOML1) - Ex(m.RHOL1) * m.MWL1);
      s.Eq(g, m.labels[6], Ex(m.RHOML2) - Ex(m.RHOL2) * m.MWL2);
    }
  }

  // ---- 84-97: flows of both products by basis; pressures
  // Standard liquid volume per mole of the tee's mixture: sum Z VLSTDC / sum Z.
  auto standardVolume = [&] {
    Ex szv = Sum<KX_StringSetIter>(own, [&](KX_StringSetIter& c) { return Ex((*Z)(c.v())) * (*VLSTDC)(c.v()); });
    Ex sz = Sum<KX_StringSetIter>(own, [&](KX_StringSetIter& c) { return Ex((*Z)(c.v())); });
    return szv / sz;
  };
  s.Eq(84, "OutPFvol", Ex(OUT_P.F) - Ex((*FVOL)("PRODUCT")) * RHO);
  s.Eq(85, "OutlegFvol", Ex(OUT_LEG.F) - Ex((*FVOL)("LEG")) * RHO);
  s.Eq(86, "OutPFout", Ex(OUT_P.F) - (*FOUT)("PRODUCT"));
  s.Eq(87, "OutlegFout", Ex(OUT_LEG.F) - (*FOUT)("LEG"));
  s.Eq(88, "OutPFmass", Ex(OUT_P.F) * MW - (*FMASS)("PRODUCT"));
  s.Eq(89, "OutlefFmass", Ex(OUT_LEG.F) * MW - (*FMASS)("LEG"));
  s.Eq(90, "FvlPFmass", Ex((*FVLSTD)("product")) - Ex((*FOUT)("product")) * standardVolume());
  s.Eq(91, "FvllegFmass", Ex((*FVLSTD)("leg")) - Ex((*FOUT)("leg")) * standardVolume());
  s.Eq(92, "FvlPRho", Ex((*FVLSTD)("PRODUCT")) * (*RHOML_STD)("PRODUCT") - (*FMASS)("PRODUCT"));
  s.Eq(93, "FvllegRho", Ex((*FVLSTD)("LEG")) * (*RHOML_STD)("LEG") - (*FMASS)("LEG"));
  s.Eq(94, "InFP", Ex(IN_F.P) - P_IN);
  s.Eq(95, "OutPP", Ex(OUT_P.P) - P);
  s.Eq(96, "OutlegP", Ex(OUT_LEG.P) + (Ex(P_DROP) - P_IN));
  s.Eq(97, "Pin", Ex(P) - P_IN);

  // ---- 98: velocity heads and the leg's state by the leg's flow direction
  auto common = [&] { return Common(own, outLeg); };
  auto legState = [&](const char* khLabel, KX_CONSTANT& heads, const char* zLabel, const char* hLabel, bool backwards) {
    s.Eq(98, khLabel, Ex(KH) - heads);
    KX_StrSetValue names(common());
    for (KX_StringSetIter c(names); c.Next();)
      s.Eq(98, zLabel, Ex((*ZLEG)(c.v())) - (backwards ? OUT_LEG.ZREV(c.v()) : OUT_LEG.Z(c.v())));
    s.Eq(98, hLabel, Ex(HLEG) - (backwards ? OUT_LEG.HREV : OUT_LEG.H));
  };
  if (reverseFlow) {
    // Code 11 of the operator table: the forward branch holds at zero flow too.
    s.If(
        98, "KX_If20", Ge(OUT_LEG.F, 0), [&] { legState("Khforw", KHEAD, "KX_Eqn150", "KX_Eqn151", false); },
        [&] { legState("Khrev", KHEADREV, "KX_Eqn153", "KX_Eqn154", true); });
  } else {
    legState("khflow", KHEAD, "KX_Eqn156", "KX_Eqn157", false);
  }

  // ---- 99-102: leg area, velocity and velocity-head loss
  s.Eq(99, "Area", Ex(A) - 0.25 * (Ex(*PI) * Sqr(DIAM)));
  // kmol/h = m/s * m2 * kmol/m3 * s/h
  s.Eq(100, "Vel_eq", Ex(OUT_LEG.F) - (Ex(VEL) * A) * (Ex(RHO_LEG) * *UCF1));
  // 2 dp = K rho_m v (|v| + EPS), in bar through UCF8 (Pa to bar)
  s.Eq(101, "Pdrop_corr", Ex(2) * P_DROPC - (Ex(RHO_LEG) * MW_LEG) * ((Ex(KH) * VEL) * ((Abs(VEL) + *EPS) * *UCF8)));
  if (reverseFlow) {
    s.Eq(102, "PdropC", Ex(P_DROP) - P_DROPC);
  } else {
    // The drop granted against the lowest pressure the flowsheet allows.
    Procedure<KXProc_PMINRAMP>(s, CallSite("Pdropramp"), [&](KX_DynamicProcExtensions& a) {
      a.Argument(P_DROPC);
      a.Argument(P);
      a.Argument(*P_MIN);
      a.Argument(P_DROP);
    });
  }

  // ---- 103-107: outlet temperatures and molar volumes
  s.Eq(103, "outPT", Ex(OUT_P.T) - T);
  s.Eq(104, "OutlegT", Ex(OUT_LEG.T) - T);
  if (reverseFlow) s.Eq(105, "InFTrev", Ex(IN_F.TREV) - T);
  s.Eq(106, "OutPvol", Ex(1.0) - Ex(OUT_P.V) * RHO);
  s.Eq(107, "OutlegVol", Ex(1.0) - Ex(OUT_LEG.V) * RHO);

  PolymerEquations(s);
}

// ---- 108: polymer moments, distribution and attributes of the feed, handed
// to both products.
void KX_TEESPLITTER::PolymerEquations(EqnSink& s) {
  const int g = 108;
  auto set = [&](auto& member) -> const KX_SetValue& { return s.val(member); };
  // FOR a IN first * second: left(a) = right(a), over attribute names.
  auto byName = [&](const char* label, const RQValue& first, const RQValue& second, auto left, auto right) {
    KX_StrSetValue names(Common(first, second));
    for (KX_StringSetIter a(names); a.Next();) s.Eq(g, label, Ex(left(a.v())) - right(a.v()));
  };
  // FOR j IN sites; a IN names: left(j, a) = right(j, a).
  auto bySiteName = [&](const char* label, const KX_SetValue& sites, const KX_SetValue& names, auto left, auto right) {
    for (KX_IntegerSetIter j(sites); j.Next();)
      for (KX_StringSetIter a(names); a.Next();) s.Eq(g, label, Ex(left(j.v(), a.v())) - right(j.v(), a.v()));
  };
  // FOR t IN segments; a IN names: left(t, a) = right(t, a).
  auto bySegmentName = [&](const char* label, const KX_SetValue& segments, const KX_SetValue& names, auto left,
                           auto right) {
    for (KX_StringSetIter t(segments); t.Next();)
      for (KX_StringSetIter a(names); a.Next();) s.Eq(g, label, Ex(left(t.v(), a.v())) - right(t.v(), a.v()));
  };
  // FOR t IN segments; j IN sites; a IN names: left(t, j, a) = right(t, j, a).
  auto bySegmentSiteName = [&](const char* label, const KX_SetValue& segments, const KX_SetValue& sites,
                               const KX_SetValue& names, auto left, auto right) {
    for (KX_StringSetIter t(segments); t.Next();)
      for (KX_IntegerSetIter j(sites); j.Next();)
        for (KX_StringSetIter a(names); a.Next();)
          s.Eq(g, label, Ex(left(t.v(), j.v(), a.v())) - right(t.v(), j.v(), a.v()));
  };
  // An attribute the scaling equations read must be one the tee carries,
  // and have its scale: otherwise the element named is not there.
  auto carries = [&](const char* name, KX_STRINGSET& attributes) {
    return (name <= set(attributes)) && (name <= set(POLSCALESET));
  };
  auto scalar = [](auto& array) { return [&array](const char* a) -> KX_VarParam& { return (*array)(a); }; };
  auto portScalar = [](auto& array) { return [&array](const char* a) -> KX_VarParam& { return array(a); }; };
  auto siteArray = [](auto& array) {
    return [&array](int j, const char* a) -> KX_VarParam& { return (*array)(j, a); };
  };
  auto portSite = [](auto& array) { return [&array](int j, const char* a) -> KX_VarParam& { return array(j, a); }; };
  // The catalyst attributes of one product: KX_Eqn205/206, 209/210, 168-171.
  auto catalystOut = [&](KX_MATERIALPORTRPREV& port, const char* siteLabel, const char* scalarLabel) {
    bySiteName(siteLabel, Common(set(port.SITES), set(SITES)), Common(set(port.CATSITEATTS), set(CATSITEATTS)),
               portSite(port.CATSITE), siteArray(CATSITE_IN));
    byName(scalarLabel, set(port.CATATTS), set(CATATTS), portScalar(port.CATSCALAR), scalar(CATSCALAR_IN));
  };
  auto catalystIn = [&](const char* siteLabel, const char* scalarLabel) {
    bySiteName(siteLabel, Common(set(SITES), set(IN_F.SITES)), Common(set(CATSITEATTS), set(IN_F.CATSITEATTS)),
               siteArray(CATSITE_IN), portSite(IN_F.CATSITE));
    byName(scalarLabel, set(CATATTS), set(IN_F.CATATTS), scalar(CATSCALAR_IN), portScalar(IN_F.CATSCALAR));
  };

  if (!s.Is(POLYMER_IN_FEED, "No")) {
    // Table A: the moments of the straight line's property submodel.
    auto moments = [&](auto& p, int first) {
      s.Eq(g, Numbered(first).c_str(), Ex(p.POLY.ZMOM) - ZMOMC);
      KX_StrSetValue segments(Common(s.val(p.POLY.SEGMENTS), set(SEGMENTS)));
      for (KX_StringSetIter t(segments); t.Next();)
        s.Eq(g, Numbered(first + 1).c_str(), Ex(p.POLY.SFLOW(t.v())) - (*SFLOWC)(t.v()));
      s.Eq(g, Numbered(first + 2).c_str(), Ex(p.POLY.SMOM) - SMOMC);
    };
    if (s.Is(VALIDPHASES, "Vapor-Only"))
      moments((*PVAP)(1), 174);
    else if (s.Is(VALIDPHASES, "Vapor-Liquid"))
      moments((*PFLASH2)(1), 177);
    else if (s.Is(VALIDPHASES, "Vapor-Liquid-Liquid"))
      moments((*PFLASH3)(1), 180);
    else if (s.Is(VALIDPHASES, "Liquid-Only"))
      moments((*PLIQ)(1), 183);

    // Table B: the distribution passes through.
    if (s.Is(*DISTRIBUTION, "On")) {
      auto points = [&](const char* label, const KX_SetValue& points, auto left, auto right) {
        for (KX_IntegerSetIter i(points); i.Next();) s.Eq(g, label, Ex(left(i.v())) - right(i.v()));
      };
      auto w = [&](int i) -> KX_VarParam& { return (*W)(i); };
      points(
          "KX_Eqn186", Common(set(OUT_P.RSET), set(RSET)), [&](int i) -> KX_VarParam& { return OUT_P.W(i); }, w);
      points(
          "KX_Eqn187", Common(set(OUT_LEG.RSET), set(RSET)), [&](int i) -> KX_VarParam& { return OUT_LEG.W(i); }, w);
      points("KX_Eqn188", Common(set(RSET), set(IN_F.RSET)), w, [&](int i) -> KX_VarParam& { return IN_F.W(i); });
    }

    auto segmentArray = [](auto& array) {
      return [&array](const char* t, const char* a) -> KX_VarParam& { return (*array)(t, a); };
    };
    auto portSegment = [](auto& array) {
      return [&array](const char* t, const char* a) -> KX_VarParam& { return array(t, a); };
    };
    // (0.001 x moment) / scale = the attribute it scales; where the tee
    // does not carry the attribute (or its scale), the moment is held at
    // zero (unary plus), as SMOMC is without "SMOM".
    auto scaledMoment = [&](const char* label, bool carried, KX_VarParam& moment, const char* scale,
                            const std::function<Ex()>& attribute) {
      if (carried)
        s.Eq(g, label, (Ex(0.001) * moment) / (*POLSCALES)(scale)-attribute());
      else
        s.Eq(g, label, +Ex(moment));
    };
    if (set(SITES) == KX_SetValue(static_cast<unsigned short>(8))) {
      // Table C: attributes without sites.
      byName("KX_Eqn189", set(ATTS), set(IN_F.ATTS), scalar(POLSCALAR_IN), portScalar(IN_F.POLSCALAR));
      bySegmentName("KX_Eqn190", Common(set(SEGMENTS), set(IN_F.SEGMENTS)), Common(set(SEGATTS), set(IN_F.SEGATTS)),
                    segmentArray(POLSEG_IN), portSegment(IN_F.POLSEG));
      for (KX_MATERIALPORTRPREV* port : {&OUT_P, &OUT_LEG}) {
        const bool straight = port == &OUT_P;
        bySegmentName(straight ? "KX_Eqn191" : "KX_Eqn193", Common(set(port->SEGMENTS), set(SEGMENTS)),
                      Common(set(port->SEGATTS), set(SEGATTS)), portSegment(port->POLSEG), segmentArray(POLSEG_IN));
        byName(straight ? "KX_Eqn192" : "KX_Eqn194", set(port->ATTS), set(ATTS), portScalar(port->POLSCALAR),
               scalar(POLSCALAR_IN));
      }
      scaledMoment("KX_Eqn195", carries("ZMOM", ATTS), ZMOMC, "ZMOM", [&] { return Ex((*POLSCALAR_IN)("ZMOM")); });
      for (KX_StringSetIter t(set(SEGMENTS)); t.Next();)
        scaledMoment("KX_Eqn196", carries("SFLOW", SEGATTS), (*SFLOWC)(t.v()), "SFLOW",
                     [&] { return Ex((*POLSEG_IN)(t.v(), "SFLOW")); });
      if (carries("SMOM", ATTS))
        s.Eq(g, "KX_Eqn197", Ex(SMOMC) / (*POLSCALES)("SMOM") - (*POLSCALAR_IN)("SMOM"));
      else
        s.Eq(g, "KX_Eqn198", +Ex(SMOMC));
    } else {
      // Table D: attributes by site.
      bySiteName("KX_Eqn199", Common(set(SITES), set(IN_F.SITES)), Common(set(SITEATTS), set(IN_F.SITEATTS)),
                 siteArray(POLSITE_IN), portSite(IN_F.POLSITE));
      bySegmentSiteName(
          "KX_Eqn200", Common(set(SEGMENTS), set(IN_F.SEGMENTS)), Common(set(SITES), set(IN_F.SITES)),
          Common(set(SITESEGATTS), set(IN_F.SITESEGATTS)),
          [&](const char* t, int j, const char* a) -> KX_VarParam& { return (*POLSITESEG_IN)(t, j, a); },
          [&](const char* t, int j, const char* a) -> KX_VarParam& { return IN_F.POLSITESEG(t, j, a); });
      if (s.Is(CATALYST_IN_FEED, "Yes")) catalystIn("KX_Eqn201", "KX_Eqn202");
      for (KX_MATERIALPORTRPREV* port : {&OUT_P, &OUT_LEG}) {
        const bool straight = port == &OUT_P;
        bySiteName(straight ? "KX_Eqn203" : "KX_Eqn207", Common(set(port->SITES), set(SITES)),
                   Common(set(port->SITEATTS), set(SITEATTS)), portSite(port->POLSITE), siteArray(POLSITE_IN));
        bySegmentSiteName(
            straight ? "KX_Eqn204" : "KX_Eqn208", Common(set(port->SEGMENTS), set(SEGMENTS)),
            Common(set(port->SITES), set(SITES)), Common(set(port->SITESEGATTS), set(SITESEGATTS)),
            [port](const char* t, int j, const char* a) -> KX_VarParam& { return port->POLSITESEG(t, j, a); },
            [&](const char* t, int j, const char* a) -> KX_VarParam& { return (*POLSITESEG_IN)(t, j, a); });
        catalystOut(*port, straight ? "KX_Eqn205" : "KX_Eqn209", straight ? "KX_Eqn206" : "KX_Eqn210");
      }
      // Sums over all sites of the site attribute.
      auto overSites = [&](auto term) {
        return Sum<KX_IntegerSetIter>(set(SITES), [&](KX_IntegerSetIter& j) { return term(j.v()); });
      };
      scaledMoment("KX_Eqn211", carries("SZMOM", SITEATTS), ZMOMC, "SZMOM",
                   [&] { return overSites([&](int j) { return Ex((*POLSITE_IN)(j, "SZMOM")); }); });
      for (KX_StringSetIter t(set(SEGMENTS)); t.Next();)
        scaledMoment("KX_Eqn212", carries("SSFLOW", SITESEGATTS), (*SFLOWC)(t.v()), "SSFLOW",
                     [&] { return overSites([&](int j) { return Ex((*POLSITESEG_IN)(t.v(), j, "SSFLOW")); }); });
      if (carries("SSMOM", SITEATTS))
        s.Eq(g, "KX_Eqn213",
             Ex(SMOMC) / (*POLSCALES)("SSMOM") - overSites([&](int j) { return Ex((*POLSITE_IN)(j, "SSMOM")); }));
      else
        s.Eq(g, "KX_Eqn214", +Ex(SMOMC));
    }
  } else if (s.Is(CATALYST_IN_FEED, "Yes")) {
    // Table E: catalyst without polymer.
    catalystOut(OUT_P, "KX_Eqn168", "KX_Eqn169");
    catalystOut(OUT_LEG, "KX_Eqn170", "KX_Eqn171");
    catalystIn("KX_Eqn172", "KX_Eqn173");
  }
}

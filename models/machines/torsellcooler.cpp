#include "models/machines/torsellcooler.h"

#include <string>

#include "frame/run_value.h"
#include "models/flashes/flash_links.h"
#include "models/streams/stream_links.h"
#include "procedures/call_sites.h"
#include "procedures/utility_procedures.h"

using namespace kx;

KX_FRAME_DEFINE(KX_TORSELLCOOLER, Model, "TORSELLCOOLER")

namespace {

// Element 1 of a case's array, or none.
KX_IntSetValue CaseRange(bool holds) { return KX_IntSetValue(1, holds ? 1 : 0); }

}  // namespace

KX_TORSELLCOOLER::Cases KX_TORSELLCOOLER::PhaseCases(const OptionText& phases, const OptionText& eflash,
                                                     const OptionText& trueComponents) {
  const bool vapour = Is(phases, "Vapor-Only"), twoPhase = Is(phases, "Vapor-Liquid");
  return {vapour && Is(eflash, "No"), vapour && Is(eflash, "Yes"), twoPhase && Is(trueComponents, "No"),
          twoPhase && Is(trueComponents, "Yes"), Is(phases, "Vapor-Liquid-Liquid")};
}

// Statements 1 to 5: the defaults of the linked globals (the mixer's run
// before, one level down).
void KX_TORSELLCOOLER::Assignments(Assigner& a) {
  auto cases = [&] { return PhaseCases(VALIDPHASES, EFLASH, RIVIDUVIV); };
  // Statements 6 to 10: the property submodel of the phase case, from the
  // options as they stand (before statements 11 to 39 in the first pass).
  // Run again after the last statement, when this function has returned:
  // the cases are read through a copy of their reader.
  a.IndexSets([&, cases] {
    const Cases now = cases();
    a.IndexSet(6, KX_PVAP_SET1, CaseRange(now.vapour));
    a.IndexSet(7, KX_PEVAP_SET1, CaseRange(now.vapourTrue));
    a.IndexSet(8, KX_PFLASH2_SET1, CaseRange(now.twoPhase));
    a.IndexSet(9, KX_PEFLASH2_SET1, CaseRange(now.twoPhaseTrue));
    a.IndexSet(10, KX_PFLASH3_SET1, CaseRange(now.threePhase));
  });
  a(11, VALIDPHASES, "Vapor-Liquid");
  a(12, PRESOPT, "Fixed");
  a(13, FRAC_MIN, 0.001);
  a(14, C0.SPEC(), KX_FIXED);
  a.ValueFixed(15, PDROPR, 0.0);
  a(17, QR, 0.0);
  a(18, T.UPPER(), (*T_MAX).v());
  a(19, T.LOWER(), (*T_MIN).v());
  a.ValueFixed(20, LK_PDROP, 0.0);
  a(22, AVIN, 1.0);
  // Every composition starts even over the components.
  const KX_SetValue& components = static_cast<KX_STRINGSET&>(*ComponentList).v();
  int statement = 23;
  for (auto* z : {&Y, &X, &X1, &X2}) {
    for (KX_StringSetIter c(components); c.Next();) a(statement, (**z)(c.v()), 1.0 / SetSize(components));
    ++statement;
  }
  for (KX_StringSetIter c(components); c.Next();) a(27, (*GEN)(c.v()), 0.0);

  // Electrolyte chemistry, from the component list's options: the flash
  // uses true components when the list asks for them and names a chemistry.
  KX_ComponentListOptionArray& options = *ComponentList;
  a(28, GLOBALCHEM, options("CHEMISTRY").v());
  a(29, SIMAPP, options("TRUE-COMP").v());
  a(30, RIVIDUVIV, "No");
  a(31, EFLASH, "No");
  for (KX_StringSetIter g(GLOBALCHEM.v()); g.Next();)
    a(32, CHEMID, static_cast<const char*>(KX_Concat("Chemistry.", g.v())));
  KX_StructureType& chemistry = static_cast<KX_StructureType&>(*CHEMISTRYNAME);
  a(33, chemistry, CHEMID.v());
  for (KX_StringSetIter s(SIMAPP.v()); s.Next();) a(34, SSIMAPP, s.v());
  bool electrolytes = Is(SSIMAPP.v(), "Yes");
  if (electrolytes) electrolytes = GLOBALCHEM.v() != KX_StrSetValue("<none>\"");
  if (electrolytes) electrolytes = GLOBALCHEM.v() != KX_SetValue(static_cast<unsigned short>(8));
  if (electrolytes) {
    a(35, EFLASH, "Yes");
    bool twoPhase;
    {
      const KX_StrSetValue vapourLiquid("Vapor-Liquid\"");
      twoPhase = VALIDPHASES.v() <= vapourLiquid;
    }
    if (twoPhase)
      a(36, RIVIDUVIV, "Yes");
    else
      a(37, RIVIDUVIV, "No");
  } else {
    a(38, EFLASH, "No");
    a(39, RIVIDUVIV, "No");
  }
  // The true-component submodel takes the cooler's valid phases and the
  // chemistry's name. Statements 35 to 39 may have changed EFLASH and
  // RIVIDUVIV since the first pass sized the arrays: the runtime then
  // provides the element addressed.
  const Cases now = cases();
  a.ProvideFirstElement(KX_PEVAP_SET1, now.vapourTrue);
  a.ProvideFirstElement(KX_PEFLASH2_SET1, now.twoPhaseTrue);
  for (KX_IntegerSetIter i(CaseRange(now.vapourTrue)); i.Next();) {
    a(40, (*PEVAP)(i.v()).VALIDPHASES, VALIDPHASES.v());
    a(41, (*PEVAP)(i.v()).CHEMID, chemistry.v());
  }
  for (KX_IntegerSetIter i(CaseRange(now.twoPhaseTrue)); i.Next();) {
    a(42, (*PEFLASH2)(i.v()).VALIDPHASES, VALIDPHASES.v());
    a(43, (*PEFLASH2)(i.v()).CHEMID, chemistry.v());
  }
  // A pressure-driven cooler with a knock-out takes its liquid's pressure
  // drop from the flowsheet.
  if (OUT_LK.IsConnected.v() && PDRIVEN.v()) a(44, LK_PDROP.SPEC(), KX_FREE);
}

void KX_TORSELLCOOLER::Equations(EqnSink& s) {
  const KX_SetValue& components = NamesOf(s, *this);
  const OptionText phases = s.Option(VALIDPHASES);
  const OptionText trueComponents = s.Option(RIVIDUVIV);
  const Cases cases = PhaseCases(phases, s.Option(EFLASH), trueComponents);

  // ---- statements 1 to 57: the property submodel's members are the
  // cooler's (label g + 9, group g; element member first).
  auto tie = [&](int g, KX_VarParam& element, KX_VarParam& own) {
    s.Eq(g, EqnLabel(g + 9).c_str(), Ex(element) - own);
  };
  // One link per component the element's list shares with the second set.
  auto tieEach = [&](int g, KX_GENERICMODEL& element, auto& elementArray, const KX_SetValue& second, auto own) {
    ComponentLinks(
        s, g, EqnLabel(g + 9).c_str(), NamesOf(s, element), second,
        [&](const char* c) -> KX_VarParam& { return elementArray(c); }, own);
  };
  auto zin = [&](const char* c) -> KX_VarParam& { return (*ZIN)(c); };

  for (KX_IntegerSetIter i(CaseRange(cases.vapour)); i.Next();) {
    KX_PROPS_VAPOR& e = (*PVAP)(i.v());
    tie(1, e.T, T);
    tie(2, e.P, P);
    tieEach(3, e, e.Y, components, zin);
    tie(4, e.HV, OUT_P.H);
    tie(5, e.RHOV, RHOV);
    tie(6, e.MWV, MWV);
  }
  for (KX_IntegerSetIter i(CaseRange(cases.vapourTrue)); i.Next();) {
    KX_PROPS_EFLASH& e = (*PEVAP)(i.v());
    tie(7, e.T, T);
    tie(8, e.P, P);
    tieEach(9, e, e.Y, components, zin);
    tie(10, e.HV, OUT_P.H);
    tie(11, e.RHOV, RHOV);
    tie(12, e.MWV, MWV);
  }
  for (KX_IntegerSetIter i(CaseRange(cases.twoPhase)); i.Next();) {
    KX_PROPS_FLASH2& e = (*PFLASH2)(i.v());
    tie(13, e.T, T);
    tie(14, e.P, P);
    tieEach(15, e, e.Z, components, zin);
    tie(16, e.LF, LF);
    tie(17, e.VF, VF);
    tieEach(18, e, e.X, components, [&](const char* c) -> KX_VarParam& { return (*X)(c); });
    tieEach(19, e, e.Y, components, [&](const char* c) -> KX_VarParam& { return (*Y)(c); });
    tie(20, e.HV, HV);
    tie(21, e.HL, HL);
    tie(22, e.RHOV, RHOV);
    tie(23, e.RHOL, RHOL);
    tie(24, e.MWV, MWV);
    tie(25, e.MWL, MWL);
  }
  for (KX_IntegerSetIter i(CaseRange(cases.twoPhaseTrue)); i.Next();) {
    KX_PROPS_EFLASH& e = (*PEFLASH2)(i.v());
    tie(26, e.T, T);
    tie(27, e.P, P);
    // The true-component feed is the outlet's composition, over the
    // element's and the outlet's lists.
    tieEach(28, e, e.Z, NamesOf(s, OUT_P), [&](const char* c) -> KX_VarParam& { return OUT_P.Z(c); });
    tie(29, e.LF, LF);
    tie(30, e.VF, VF);
    tieEach(31, e, e.X, components, [&](const char* c) -> KX_VarParam& { return (*X)(c); });
    tieEach(32, e, e.Y, components, [&](const char* c) -> KX_VarParam& { return (*Y)(c); });
    tie(33, e.HV, HV);
    tie(34, e.HL, HL);
    tie(35, e.RHOV, RHOV);
    tie(36, e.RHOL, RHOL);
    tie(37, e.MWV, MWV);
    tie(38, e.MWL, MWL);
    tieEach(39, e, e.GEN, components, [&](const char* c) -> KX_VarParam& { return (*GEN)(c); });
  }
  for (KX_IntegerSetIter i(CaseRange(cases.threePhase)); i.Next();) {
    KX_PROPS_FLASH3& e = (*PFLASH3)(i.v());
    tie(40, e.T, T);
    tie(41, e.P, P);
    tieEach(42, e, e.Z, components, zin);
    tie(43, e.LF1, LF1);
    tie(44, e.LF2, LF2);
    tie(45, e.VF, VF);
    tieEach(46, e, e.Y, components, [&](const char* c) -> KX_VarParam& { return (*Y)(c); });
    tieEach(47, e, e.X1, components, [&](const char* c) -> KX_VarParam& { return (*X1)(c); });
    tieEach(48, e, e.X2, components, [&](const char* c) -> KX_VarParam& { return (*X2)(c); });
    tie(49, e.HV, HV);
    tie(50, e.HL1, HL1);
    tie(51, e.HL2, HL2);
    tie(52, e.RHOV, RHOV);
    tie(53, e.RHOL1, RHOL1);
    tie(54, e.RHOL2, RHOL2);
    tie(55, e.MWL1, MWL1);
    tie(56, e.MWL2, MWL2);
    tie(57, e.MWV, MWV);
  }

  // ---- statement 58: the outlets
  const bool generation = Is(trueComponents, "Yes");
  const bool calculated = s.Is(PRESOPT, "Calculated");
  const bool knockOut = s.val(OUT_LK.IsConnected);
  // 1 - the sum of the generation rates: the outlet flows exceed FIN by
  // their total times that sum.
  auto lessGeneration = [&] { return 1.0 - Generation(s); };
  auto eq = [&](int g, int k, const Ex& residual) { s.Eq(g, EqnLabel(k).c_str(), residual); };
  const KX_SetValue& outletNames = NamesOf(s, OUT_P);
  if (!knockOut) {
    // All of the cooled stream through OUT_P.
    if (generation)
      eq(58, 67, (FIN * HIN - OUT_P.F * OUT_P.H) + Q);
    else
      eq(58, 68, (HIN - OUT_P.H) + HDIFF);
    if (generation) {
      eq(58, 69, FIN - OUT_P.F * lessGeneration());
      KX_StrSetValue common(components);
      common *= outletNames;
      common *= components;
      for (KX_StringSetIter c(common); c.Next();)
        eq(58, 70, FIN * (*ZIN)(c.v()) - OUT_P.F * (OUT_P.Z(c.v()) - (*GEN)(c.v())));
    } else {
      eq(58, 71, OUT_P.F - FIN);
      ComponentLinks(
          s, 58, "KX_Eqn72", outletNames, components, [&](const char* c) -> KX_VarParam& { return OUT_P.Z(c); }, zin);
    }
    eq(58, 73, OUT_P.FRAC - inlet::LargestFeedFraction(s, IN_F));
    eq(58, 74, OUT_P.T - T);
    eq(58, 75, OUT_P.P - P);
    if (calculated) eq(58, 76, OUT_P.F - F * OUT_P.FRAC);
    if (Is(phases, {"Vapor-Liquid", "Vapor-Liquid-Liquid"})) eq(58, 77, OUT_P.H - (VF * HV + LF * HL));
  } else {
    // Vapour through OUT_P, liquid through OUT_LK.
    if (generation)
      eq(58, 78, ((FIN * HIN - OUT_P.F * OUT_P.H) - OUT_LK.F * OUT_LK.H) + Q);
    else
      eq(58, 79, ((HIN - VF * OUT_P.H) - LF * OUT_LK.H) + HDIFF);
    eq(58, 80, AVIN - inlet::LargestFeedFraction(s, IN_F));
    // Each outlet's flow fraction: the feeds' while its phase is present.
    Procedure<KXProc_PMINRAMP>(s, CallSite("KX_Eqn81"), [&](KX_DynamicProcExtensions& p) {
      p.Argument(AVIN);
      p.Argument(VF);
      p.Argument(FRAC_MIN);
      p.Argument(OUT_P.FRAC);
    });
    Procedure<KXProc_PMINRAMP>(s, CallSite("KX_Eqn82"), [&](KX_DynamicProcExtensions& p) {
      p.Argument(AVIN);
      p.Argument(LF);
      p.Argument(FRAC_MIN);
      p.Argument(OUT_LK.FRAC);
    });
    if (generation) {
      eq(58, 83, FIN - (OUT_P.F + OUT_LK.F) * lessGeneration());
      KX_StrSetValue common(components);
      common *= components;
      common *= outletNames;
      common *= NamesOf(s, OUT_LK);
      for (KX_StringSetIter c(common); c.Next();)
        eq(58, 84,
           FIN * (*ZIN)(c.v()) +
               ((OUT_P.F + OUT_LK.F) * (*GEN)(c.v()) - (OUT_P.F * OUT_P.Z(c.v()) + OUT_LK.F * OUT_LK.Z(c.v()))));
    } else {
      eq(58, 85, OUT_P.F - FIN * VF);
      eq(58, 86, OUT_LK.F - FIN * LF);
    }
    ComponentLinks(
        s, 58, "KX_Eqn87", outletNames, components, [&](const char* c) -> KX_VarParam& { return OUT_P.Z(c); },
        [&](const char* c) -> KX_VarParam& { return (*Y)(c); });
    eq(58, 88, OUT_P.T - T);
    eq(58, 89, OUT_P.P - P);
    eq(58, 90, OUT_P.H - HV);
    ComponentLinks(
        s, 58, "KX_Eqn91", NamesOf(s, OUT_LK), components, [&](const char* c) -> KX_VarParam& { return OUT_LK.Z(c); },
        [&](const char* c) -> KX_VarParam& { return (*X)(c); });
    eq(58, 92, OUT_LK.T - T);
    eq(58, 93, OUT_LK.P + (LK_PDROP - P));
    eq(58, 94, OUT_LK.H - HL);
    if (calculated) {
      eq(58, 95, OUT_P.F - F * VF * OUT_P.FRAC);
      eq(58, 96, OUT_LK.F - F * LF * OUT_LK.FRAC);
    }
  }

  // ---- statement 59: the duty per mole of feed, for the flash without
  // true components.
  if (Is(trueComponents, "No")) {
    Procedure<KXProc_PDIVIDE>(s, CallSite("KX_Eqn97"), [&](KX_DynamicProcExtensions& p) {
      p.Argument(Q);
      p.Argument(FIN);
      p.Argument(HDIFF);
    });
  }

  // ---- statements 60 and 61: the pressure drop from the inlet
  eq(60, 98, OUT_P.P + (PDROP - PIN));
  if (s.Is(PRESOPT, "Fixed")) {
    // The specified drop, granted while the pressure stays above P_MIN.
    Procedure<KXProc_PMINRAMP>(s, CallSite("KX_Eqn99"), [&](KX_DynamicProcExtensions& p) {
      p.Argument(PDROPR);
      p.Argument(P);
      p.Argument(*P_MIN);
      p.Argument(PDROP);
    });
  } else if (calculated && Is(phases, "Vapor-Only")) {
    // Quadratic in the volumetric flow, the mass density its factor.
    eq(61, 100, PDROP - (C0 * RHOV) * ((MWV * FVOL_OUT) * (FVOL_OUT + *EPS)));
    eq(61, 101, FVOL_OUT * RHOV - F);
  } else if (calculated) {
    eq(61, 104,
       PDROP -
           C0 * ((RHOL * MWL) * (FVOLL_OUT * (FVOLL_OUT + *EPS)) + (RHOV * MWV) * (FVOLV_OUT * (FVOLV_OUT + *EPS))));
    eq(61, 105, FVOLL_OUT * RHOL - LF * F);
    eq(61, 106, FVOLV_OUT * RHOV - VF * F);
  }

  // ---- statement 62: the liquid as liquid 1 (share BETA) and liquid 2
  if (Is(phases, "Vapor-Liquid-Liquid")) {
    auto rest = [&] { return 1.0 - Ex(BETA); };
    eq(62, 107, 1.0 - RHOL * (BETA / RHOL1 + rest() / RHOL2));
    eq(62, 108, MWL - (BETA * MWL1 + rest() * MWL2));
    eq(62, 109, HL - (BETA * HL1 + rest() * HL2));
    eq(62, 110, LF - (LF1 + LF2));
    for (KX_StringSetIter c(components); c.Next();)
      eq(62, 111, (*X)(c.v()) - (BETA * (*X1)(c.v()) + rest() * (*X2)(c.v())));
    Procedure<KXProc_PDIVIDE>(s, CallSite("KX_Eqn112"), [&](KX_DynamicProcExtensions& p) {
      p.Argument(LF1);
      p.Argument(LF);
      p.Argument(BETA);
    });
  }

  // ---- statements 63 to 65: the duty and the heat streams
  Procedure<KXProc_PQSPEC>(s, CallSite("KX_Eqn113"), [&](KX_DynamicProcExtensions& p) {
    p.Argument(QR);
    p.Argument(T);
    p.Argument(*T_MIN);
    p.Argument(*T_MAX);
    p.Argument(*DELTA_T);
    p.Argument(Q);
  });
  eq(64, 114, OUT_HS.Q + (QR - inlet::HeatStreamDuties(s, IN_HS)));
  if (inlet::HeatStreamsGiveDuty(s.val((*IN_HS).ConnectionSet()), s.val(OUT_HS.IsConnected)))
    eq(65, 115, +Ex(OUT_HS.Q));

  // ---- statement 66: the density of the cooled stream, the outlets'
  // molar volumes
  if (Is(phases, "Vapor-Only")) {
    eq(66, 117, RHO - RHOV);
    eq(66, 118, 1.0 - OUT_P.V * RHO);
  } else if (Is(phases, "Vapor-Liquid")) {
    if (knockOut) {
      eq(66, 119, 1.0 - OUT_P.V * RHOV);
      eq(66, 120, 1.0 - OUT_LK.V * RHOL);
    } else {
      eq(66, 121, 1.0 - RHO * (VF / RHOV + LF / RHOL));
      eq(66, 122, 1.0 - OUT_P.V * RHO);
    }
  } else if (Is(phases, "Vapor-Liquid-Liquid")) {
    if (knockOut) {
      eq(66, 123, 1.0 - OUT_P.V * RHOV);
      eq(66, 124, 1.0 - OUT_LK.V * RHOL);
    } else {
      eq(66, 125, 1.0 - RHO * ((VF / RHOV + LF1 / RHOL1) + LF2 / RHOL2));
      eq(66, 126, 1.0 - OUT_P.V * RHO);
    }
  }
}

double KX_TORSELLCOOLER::Max144793864(int n, double x) { return inlet::FeedFractionMaximum(*this, IN_F, n, x); }
double KX_TORSELLCOOLER::Max144794440(int n, double x) { return inlet::FeedFractionMaximum(*this, IN_F, n, x); }

double KX_TORSELLCOOLER::Sigma144792552() {
  return kx::RunValue(*this, [&](EqnSink& s) { return Generation(s); });
}
double KX_TORSELLCOOLER::Sigma144796712() { return Sigma144792552(); }
Ex KX_TORSELLCOOLER::Generation(EqnSink& s) {
  return Sum<KX_StringSetIter>(NamesOf(s, *this), [&](KX_StringSetIter& c) { return Ex((*GEN)(c.v())); });
}

double KX_TORSELLCOOLER::Sigma144804328() {
  return kx::RunValue(*this, [&](EqnSink& s) { return inlet::HeatStreamDuties(s, IN_HS); });
}

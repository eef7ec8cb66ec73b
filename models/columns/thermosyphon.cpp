#include "models/columns/thermosyphon.h"

#include "frame/run_value.h"
#include "models/flashes/flashed_heater.h"
#include "procedures/utility_procedures.h"

using namespace kx;

KX_FRAME_DEFINE(KX_THERMOSYPHON, Model, "THERMOSYPHON")

void KX_THERMOSYPHON::Assignments(Assigner& a) {
  // Statements 12 to 15: at most one flash submodel, chosen by the valid
  // phases and, for a vapour and one liquid, by the true components.
  a.IndexSets([&] {
    const bool vl = Is(OptionText(VALIDPHASES), "Vapor-Liquid");
    a.IndexSet(12, KX_PFLASH2_SET1, OneIf(vl && Is(OptionText(RIVIDUVIV), "No")));
    a.IndexSet(13, KX_PEFLASH2_SET1, OneIf(vl && Is(OptionText(RIVIDUVIV), "Yes")));
    a.IndexSet(14, KX_PFLASH3_SET1, OneIf(Is(OptionText(VALIDPHASES), "Vapor-Liquid-Liquid")));
    a.IndexSet(15, KX_PFLASH2W_SET1, OneIf(Is(OptionText(VALIDPHASES), "Vapor-Liquid-FreeWater")));
  });

  // Statements 16 to 66: options, the specified pressure drop and duty, the
  // heating medium and the heat-transfer data.
  a(16, TIMESCALER, (*GLOBALTIMESCALER).v());
  a(17, MJ_TO_GJ, 0.001);
  a(18, VALIDPHASES, "Vapor-Liquid");
  a(19, HEATOPT, "Constant duty");
  a(20, LMTDFLOWDIR, "Countercurrent");
  a.ValueFixed(21, P_DROPR, 0.0);
  a.ValueFixed(23, QR, 0.0);
  a(25, QHT.LOWER(), -10000000000.0);
  a(26, QHT.UPPER(), 10000000000.0);
  MediumDefaults(a, *this, 27);

  // Statements 67 to 78: true components, for one liquid with or without a
  // vapour. The electrolyte flash exists for "Vapor-Liquid" only.
  a(67, RIVIDUVIV, "No");
  const KX_SetValue comps = NamesOf(*ComponentList).v();
  EachComponent(a, 68, comps, GEN, 0.0);
  EachComponent(a, 69, comps, ZT, Share(comps));
  TrueComponentChoice(a, *this, 70, {"Liquid-Only", "Vapor-Liquid"});
  ElectrolyteFlashSettings(a, *this, 77, PEFLASH2, KX_PEFLASH2_SET1,
                           Is(OptionText(VALIDPHASES), "Vapor-Liquid") && Is(OptionText(RIVIDUVIV), "Yes"),
                           VALIDPHASES.v());

  // Statements 79 to 85: the duty is specified only under "Constant duty"
  // and while a heat stream that comes in has somewhere to go.
  const OptionText heatopt(HEATOPT);
  if (Is(heatopt, "Constant duty")) {
    a(79, QR.SPEC(), KX_FIXED);
  } else if (Is(heatopt, "Constant temperature")) {
    a(80, QR.SPEC(), KX_FREE);
  } else if (Is(heatopt, "LMTD")) {
    a(81, QR.SPEC(), KX_FREE);
  } else if (Is(heatopt, "Condensing")) {
    a(82, QR.SPEC(), KX_FREE);
  } else if (Is(heatopt, "Dynamic")) {
    a(83, QR.SPEC(), KX_FREE);
    a(84, TMED_OUT.SPEC(), KX_INITIAL);
  }
  if (IN_HS.IsConnected.v() && Not(OUT_HS.IsConnected.v())) a(85, QR.SPEC(), KX_FREE);

  // Statements 86 to 98: the heat-transfer coefficient's specification.
  CoefficientSpecifications(a, *this, PUMPIN, 86);
}

void KX_THERMOSYPHON::FlashLinks(EqnSink& s) {
  using R = PropRole;
  KX_STRINGSET& feed = NamesOf(PUMPIN.ComponentList);
  // The vapour-liquid links: the flash's feed is PUMPIN, the electrolyte
  // flash's the true-component feed ZT with its generation terms.
  auto vapourLiquid = [&](FlashLink feedLink) {
    std::vector<FlashLink> links = {{R::Temperature, &T},
                                    {R::Pressure, &P},
                                    {R::Vapor, &Y},
                                    {R::Liquid, &X},
                                    feedLink,
                                    {R::LiquidEnthalpy, &HL},
                                    {R::VaporEnthalpy, &HV},
                                    {R::LiquidFraction, &LF},
                                    {R::VaporFraction, &VF},
                                    {R::VaporMolarWeight, &MWV},
                                    {R::LiquidMolarWeight, &MWL},
                                    {R::VaporDensity, &RHOV},
                                    {R::LiquidDensity, &RHOL}};
    return links;
  };
  std::vector<FlashLink> electrolyte = vapourLiquid({R::TrueMixture, &ZT});
  electrolyte.push_back({R::Generation, &GEN});
  const std::vector<FlashLink> twoLiquids = {{R::Temperature, &T},
                                             {R::Pressure, &P},
                                             {R::Vapor, &Y},
                                             {R::Liquid1, &X1},
                                             {R::Liquid2, &X2},
                                             {R::Mixture, &PUMPIN.Z, &feed},
                                             {R::Liquid1Enthalpy, &HL1},
                                             {R::Liquid2Enthalpy, &HL2},
                                             {R::VaporEnthalpy, &HV},
                                             {R::Liquid1Fraction, &LF1},
                                             {R::Liquid2Fraction, &LF2},
                                             {R::VaporFraction, &VF},
                                             {R::VaporMolarWeight, &MWV},
                                             {R::Liquid1MolarWeight, &MWL1},
                                             {R::Liquid2MolarWeight, &MWL2},
                                             {R::VaporDensity, &RHOV},
                                             {R::Liquid1Density, &RHOL1},
                                             {R::Liquid2Density, &RHOL2}};
  const FlashCases cases = {
      {"Vapor-Liquid", "No", &PFLASH2, &KX_PFLASH2_SET1, {}, vapourLiquid({R::Mixture, &PUMPIN.Z, &feed})},
      {"Vapor-Liquid", "Yes", &PEFLASH2, &KX_PEFLASH2_SET1, {}, electrolyte},
      {"Vapor-Liquid-Liquid", nullptr, &PFLASH3, &KX_PFLASH3_SET1, {}, twoLiquids},
      {"Vapor-Liquid-FreeWater", nullptr, &PFLASH2W, &KX_PFLASH2W_SET1, {}, twoLiquids},
  };
  const Reading read{s.Sending()};
  int first = 1;  // "KX_Eqn1" to "KX_Eqn63"
  for (const FlashCase& c : cases) {
    LinkEquations(s, NamesOf(*ComponentList), c, CaseSelected(c, VALIDPHASES, RIVIDUVIV, read), first);
    first += static_cast<int>(c.links.size());
  }
}

void KX_THERMOSYPHON::HeatOption(EqnSink& s) {
  const int g = 71;
  // The heat leaving through OUT_HS: the heat coming in less the duty.
  auto heatOut = [&](KX_VarParam& duty) { return OUT_HS.Q + (duty - IN_HS.Q); };
  if (s.Is(HEATOPT, "Constant duty")) {
    // The specified duty, held back near the temperature limits and by the
    // liquid volume.
    DutyWithinTemperatureLimits(s, *this, "KX_Eqn100", QRT);
    Procedure<KXProc_PMINRAMPA>(s, CallSite("KX_Eqn101"), [&](KX_DynamicProcExtensions& a) {
      a.Argument(QRT);
      a.Argument(VL);
      a.Argument(*DEL_VL);
      a.Argument(V);
      a.Argument(Q);
    });
    s.Eq(g, "KX_Eqn102", heatOut(QR));
  } else if (s.Is(HEATOPT, "Constant temperature")) {
    ConstantTemperatureDuty(s, *this, g, 103, heatOut);
  } else if (s.Is(HEATOPT, "LMTD")) {
    LmtdDuty(s, *this, g, 106, PUMPIN.T, heatOut);
  } else if (s.Is(HEATOPT, "Condensing")) {
    PhaseChangeDuty(s, *this, g, 111, true, heatOut);
  } else if (s.Is(HEATOPT, "Dynamic")) {
    DynamicMediumDuty(s, *this, g, 116, heatOut);
  }
}

void KX_THERMOSYPHON::Equations(EqnSink& s) {
  FlashLinks(s);
  TotalFlow(s, *this, 64, 64);
  // 65: outlets and mixture properties, the molar weights mixed by phase.
  if (s.Is(VALIDPHASES, "Vapor-Liquid")) {
    VapourLiquidOutlets(s, *this, 65, 67);
    s.Eq(65, "KX_Eqn79", MW - (VF * MWV + LF * MWL));
  } else if (s.Is(VALIDPHASES, "Vapor-Liquid-Liquid") || s.Is(VALIDPHASES, "Vapor-Liquid-FreeWater")) {
    MixedLiquidOutlet(s, *this, 65, 80);
    LiquidVolumeAndVapourOutlet(s, *this, 65, 86);
    s.Eq(65, "KX_Eqn92", MWL - (BETA * MWL1 + (Ex(1.0) - BETA) * MWL2));
    MixedLiquidDensity(s, *this, 65, 93);
    s.Eq(65, "KX_Eqn94", MW - (VF * MWV + LF * MWL));
  }
  OutletConditions(s, *this, 66, 95);
  HeatOption(s);
  UnconnectedHeatPort(s, *this, 72, 120);
  DutyPerMoleAndPressureDrop(s, *this, 122);
  CoefficientEquations(s, *this, 75, PUMPIN, true);
}

double KX_THERMOSYPHON::Sigma145373072() {
  return SigmaOf(*this, [&](EqnSink& s) { return GenerationSum(s, *this); });
}

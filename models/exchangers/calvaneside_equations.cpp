// The equations of the exchanger side: the inlet and outlet flash links
// (statements 1 to 177), then its own physics around them (groups 178 to
// 189). Flows in kmol/h, pressures in bar, molar enthalpies in GJ/kmol,
// duties in GJ/h (Q is the heat the side gives off).
#include <cstdlib>

#include "models/exchangers/calvaneside.h"
#include "models/exchangers/exchanger_laws.h"
#include "procedures/base_library_procedures.h"
#include "procedures/call_sites.h"
#include "procedures/utility_procedures.h"

using namespace kx;

namespace {
using Args = KX_DynamicProcExtensions;
}  // namespace

void KX_CALVANESIDE::Equations(EqnSink& s) {
  const Reading read{s.Sending()};
  KX_STRINGSET& names = *ComponentList;
  const std::vector<PhaseCase> cases = PhaseCases();

  // Statements 1 to 95 tie the inlet submodel in use to the inlet state,
  // 96 to 177 the outlet submodel of the valid phases to the outlet state.
  int k = 1;
  for (const PhaseCase& c : cases) {
    LinkEquations(s, names, c.inlet, InletActive(c.inlet, read), k);
    k += static_cast<int>(c.inlet.links.size());
  }
  for (const PhaseCase& c : cases) {
    LinkEquations(s, names, c.outlet, CaseSelected(c.outlet, VALIDPHASES, RIVIDUVIV, read), k);
    k += static_cast<int>(c.outlet.links.size());
  }

  const bool reverse = ReverseFlow(read);
  const bool decant = read(DECANT);
  const bool liquidWater = s.Is(VALIDPHASES, "Liquid-FreeWater");
  const bool vaporLiquidWater = !liquidWater && s.Is(VALIDPHASES, "Vapor-Liquid-FreeWater");
  const KX_SetValue& all = read(names);

  // One equation per name of a set, all under one label.
  auto perName = [&](int g, const char* label, const KX_SetValue& set, const std::function<Ex(const char*)>& residual) {
    for (KX_StringSetIter c(set); c.Next();) s.Eq(g, label, residual(c.v()));
  };
  auto x = [](KX_ARRAY_S<KX_MOLEFRACTION>& a, const char* c) { return Ex((*a)(c)); };

  // Group 178: when decanting, the phase compositions and enthalpies of the
  // free-water outlet submodel (the side's variable first).
  if (decant) {
    auto tie = [&](KX_BASE_I& array, KX_INTEGERSET& set, int label,
                   std::initializer_list<std::pair<KX_Type*, PropRole>> rows) {
      KX_Type* element = FirstElement(array, read(set));
      if (!element) return;
      const KX_StrSetValue shared = SharedNames(names, ComponentNames(*element), read);
      // A pair with a side missing (a component either array holds no
      // element for, which the array reports) is left out.
      auto tieOne = [&](const std::string& l, KX_VarParam* mine, KX_VarParam* theirs) {
        if (mine && theirs) s.Eq(178, l.c_str(), Ex(*mine) - Ex(*theirs));
      };
      for (const auto& [own, role] : rows) {
        const std::string l = EqnLabel(label++);
        KX_Type* member = RoleMember(*element, role);
        if (dynamic_cast<KX_BASE_S*>(own)) {
          for (KX_StringSetIter c(shared); c.Next();) tieOne(l, NamedElement(own, c.v()), NamedElement(member, c.v()));
        } else {
          tieOne(l, dynamic_cast<KX_VarParam*>(own), dynamic_cast<KX_VarParam*>(member));
        }
      }
    };
    if (liquidWater)
      tie(PLIQW, KX_PLIQW_SET1, 178,
          {{&X1, PropRole::Liquid1},
           {&X2, PropRole::Liquid2},
           {&HL1, PropRole::Liquid1Enthalpy},
           {&HL2, PropRole::Liquid2Enthalpy}});
    else if (vaporLiquidWater)
      tie(PFLASH2W, KX_PFLASH2W_SET1, 182,
          {{&Y, PropRole::Vapor},
           {&X1, PropRole::Liquid1},
           {&X2, PropRole::Liquid2},
           {&HV, PropRole::VaporEnthalpy},
           {&HL1, PropRole::Liquid1Enthalpy},
           {&HL2, PropRole::Liquid2Enthalpy}});
  }

  // Group 179: the port values. With reverse flow the sign of F chooses
  // whether the inlet port carries the inlet state (forward) or the outlet
  // state (reverse).
  if (reverse) {
    s.If(
        179, "KX_If7", Ge(Ex(F), Ex(0)),
        [&] {
          s.Eq(179, "KX_Eqn188", Ex(IN_F_P) - Ex(P_IN));
          perName(179, "KX_Eqn189", all, [&](const char* c) { return x(IN_F_Z, c) - x(Z_IN, c); });
          s.Eq(179, "KX_Eqn190", Ex(IN_F_H) - Ex(H_IN));
          s.Eq(179, "KX_Eqn191", Ex(IN_F_T) - Ex(TIN));
          s.Eq(179, "KX_Eqn192", Ex(OUT_P_P) - Ex(P));
          s.Eq(179, "KX_Eqn193", Ex(OUT_P_T) - Ex(T));
          perName(179, "KX_Eqn194", all, [&](const char* c) { return x(OUT_P_Z, c) - x(Z, c); });
          s.Eq(179, "KX_Eqn195", Ex(OUT_P_H) - Ex(H));
          s.Eq(179, "KX_Eqn196", Ex(IN_F_TREV) - Ex(TIN));
          s.Eq(179, "KX_Eqn197", Ex(IN_F_HREV) - Ex(H_IN));
          perName(179, "KX_Eqn198", all, [&](const char* c) { return x(IN_F_ZREV, c) - x(Z_IN, c); });
        },
        [&] {
          s.Eq(179, "KX_Eqn199", Ex(OUT_P_P) - Ex(P_IN));
          perName(179, "KX_Eqn200", all, [&](const char* c) { return x(OUT_P_ZREV, c) - x(Z_IN, c); });
          s.Eq(179, "KX_Eqn201", Ex(OUT_P_HREV) - Ex(H_IN));
          s.Eq(179, "KX_Eqn202", Ex(OUT_P_TREV) - Ex(TIN));
          s.Eq(179, "KX_Eqn203", Ex(IN_F_P) - Ex(P));
          s.Eq(179, "KX_Eqn204", Ex(IN_F_TREV) - Ex(T));
          perName(179, "KX_Eqn205", all, [&](const char* c) { return x(IN_F_ZREV, c) - x(Z, c); });
          s.Eq(179, "KX_Eqn206", Ex(IN_F_HREV) - Ex(H));
          s.Eq(179, "KX_Eqn207", Ex(OUT_P_T) - Ex(TIN));
          s.Eq(179, "KX_Eqn208", Ex(OUT_P_H) - Ex(H_IN));
          perName(179, "KX_Eqn209", all, [&](const char* c) { return x(OUT_P_Z, c) - x(Z_IN, c); });
        });
  } else {
    s.Eq(179, "KX_Eqn210", Ex(IN_F_P) - Ex(P_IN));
    perName(179, "KX_Eqn211", all, [&](const char* c) { return x(IN_F_Z, c) - x(Z_IN, c); });
    s.Eq(179, "KX_Eqn212", Ex(IN_F_H) - Ex(H_IN));
    s.Eq(179, "KX_Eqn213", Ex(IN_F_T) - Ex(TIN));
    s.Eq(179, "KX_Eqn214", Ex(OUT_P_P) - Ex(P));
    s.Eq(179, "KX_Eqn215", Ex(OUT_P_T) - Ex(T));
    if (decant) {
      // The product carries liquid 1 (and the vapour), the draw liquid 2.
      if (liquidWater) {
        perName(179, "KX_Eqn216", all, [&](const char* c) { return x(OUT_P_Z, c) - x(X1, c); });
        s.Eq(179, "KX_Eqn217", Ex(OUT_P_H) - Ex(HL1));
      } else if (vaporLiquidWater) {
        perName(179, "KX_Eqn218", all, [&](const char* c) {
          return x(OUT_P_Z, c) * (Ex(VF) + Ex(LF1)) - (Ex(VF) * x(Y, c) + Ex(LF1) * x(X1, c));
        });
        s.Eq(179, "KX_Eqn219", Ex(OUT_P_H) * (Ex(VF) + Ex(LF1)) - (Ex(VF) * Ex(HV) + Ex(LF1) * Ex(HL1)));
      }
      s.Eq(179, "KX_Eqn220", Ex(OUT_WD_P) - Ex(P));
      s.Eq(179, "KX_Eqn221", Ex(OUT_WD_T) - Ex(T));
      perName(179, "KX_Eqn222", all, [&](const char* c) { return x(OUT_WD_Z, c) - x(X2, c); });
      s.Eq(179, "KX_Eqn223", Ex(OUT_WD_H) - Ex(HL2));
    } else {
      perName(179, "KX_Eqn224", all, [&](const char* c) { return x(OUT_P_Z, c) - x(Z, c); });
      s.Eq(179, "KX_Eqn225", Ex(OUT_P_H) - Ex(H));
    }
  }

  // Group 180: flow and composition through the side; with true components
  // the electrolyte chemistry generates or consumes components.
  if (s.Is(RIVIDUVIV, "Yes")) {
    s.Eq(180, "KX_Eqn226", Ex(IN_F_F) - Ex(F_T) * (Ex(1.0) - Generation(read)));
    perName(180, "KX_Eqn227", all,
            [&](const char* c) { return Ex(IN_F_F) * x(Z_IN, c) - Ex(F_T) * (x(Z, c) - Ex((*GEN)(c))); });
    s.Eq(180, "KX_Eqn228", Ex(F) - Ex(F_T));
  } else {
    s.Eq(180, "KX_Eqn229", Ex(IN_F_F) - Ex(F));
    perName(180, "KX_Eqn230", all, [&](const char* c) { return x(Z_IN, c) - x(Z, c); });
  }

  // Group 181: the product and the free-water draw share F.
  if (decant) {
    s.Eq(181, "KX_Eqn231", Ex(F) - (Ex(OUT_P_F) + Ex(OUT_WD_F)));
    s.Eq(181, "KX_Eqn232", Ex(OUT_WD_F) - Ex(F) * Ex(LF2));
  } else {
    s.Eq(181, "KX_Eqn233", Ex(F) - Ex(OUT_P_F));
  }

  // Group 182: the duty. With solids or true components a balance over the
  // solid enthalpy flows (NC solids: kg/h x kJ/kg, hence 0.001); else the
  // two-stream form (without flow the outlet takes the other side's outlet
  // temperature) or the multi-stream form.
  if (s.Is(RIVIDUVIV, "Yes") || s.Is(SOLIDSPRESENT, "Yes")) {
    auto nc = [&](KX_ARRAY_I<KX_FLOW_MASS>& flow, KX_ARRAY_I<KX_ENTH_MASS>& enthalpy) {
      return NcEnthalpyFlow(read, flow, enthalpy);
    };
    auto ci = [&](KX_ARRAY_I<KX_FLOW_MOL>& flow, KX_ARRAY_I<KX_ENTH_MOL>& enthalpy) {
      return CiEnthalpyFlow(read, flow, enthalpy);
    };
    s.Eq(182, "KX_Eqn234",
         (nc(OUT_F_FM_NC, OUT_F_HM_NC) + ci(OUT_F_F_CI, OUT_F_H_CI) + Ex(Q) - Ex(H_IN) * Ex(IN_F_F) -
          nc(IN_F_FM_NC, IN_F_HM_NC) - ci(IN_F_F_CI, IN_F_H_CI)) +
             Ex(H) * Abs(Ex(F)));
  } else if (s.Is(MAINMODEL, "Calvane")) {
    s.If(
        182, "KX_If15", Gt(Abs(Ex(F)), Ex(*EPS)),
        [&] { s.Eq(182, "KX_Eqn235", Ex(Q) / Abs(Ex(F)) - Ex(H_IN) + Ex(H)); },
        [&] { s.Eq(182, "KX_Eqn236", Ex(OTHERSIDEOUTT) - Ex(T)); });
  } else if (s.Is(MAINMODEL, "Plenvane")) {
    s.Eq(182, "KX_Eqn237", Ex(Q) / Max(Abs(Ex(F)), Ex(*EPS)) + (Ex(H) - Ex(H_IN)));
  }

  // Group 183: the fractions of the product and the draw, ramped down with
  // their phase when decanting.
  auto minRamp = [&](const char* label, KX_VarParam& in1, KX_VarParam& in2, KX_VarParam& in3, KX_VarParam& out) {
    Procedure<KXProc_PMINRAMP>(s, CallSite(label), [&](Args& a) {
      a.Argument(in1);
      a.Argument(in2);
      a.Argument(in3);
      a.Argument(out);
    });
  };
  if (decant) {
    if (liquidWater) {
      minRamp("KX_Eqn238", IN_F_AV, LF1, FRAC_MIN, OUT_P_AV);
    } else if (vaporLiquidWater) {
      s.Eq(183, "KX_Eqn239", Ex(VL1F) - (Ex(LF1) + Ex(VF)));
      minRamp("KX_Eqn240", IN_F_AV, VL1F, FRAC_MIN, OUT_P_AV);
    }
    minRamp("KX_Eqn241", IN_F_AV, LF2, FRAC_MIN, OUT_WD_AV);
  } else {
    s.Eq(183, "KX_Eqn242", Ex(OUT_P_AV) - Ex(IN_F_AV));
  }
  if (reverse) s.Eq(184, "KX_Eqn243", Ex(OUT_P_AVREV) - Ex(IN_F_AVREV));
  s.Eq(185, "KX_Eqn244", Ex(OUT_P_P) + (Ex(PDROP) - Ex(IN_F_P)));

  PressureChange(s, read);
  MixtureProperties(s, read);

  // Group 188: molar volumes of the product and the draw.
  if (decant) {
    s.Eq(188, "KX_Eqn283", Ex(1.0) - Ex(OUT_WD_V) * Ex(RHOL2));
    if (liquidWater)
      s.Eq(188, "KX_Eqn284", Ex(1.0) - Ex(OUT_P_V) * Ex(RHOL1));
    else if (vaporLiquidWater)
      s.Eq(188, "KX_Eqn285", Ex(OUT_P_V) * (Ex(VF) + Ex(LF1)) - (Ex(VF) / Ex(RHOV) + Ex(LF1) / Ex(RHOL1)));
  } else {
    s.Eq(188, "KX_Eqn286", Ex(1.0) - Ex(OUT_P_V) * Ex(RHO));
  }

  // Group 189: the polymer attributes of the outlet submodel and, while
  // the inlet is flashed, of the inlet submodel. An element its array does
  // not hold (the liquid and vapour-liquid cases with true components, an
  // inlet not re-flashed) is skipped.
  if (read(POLYMERPROP)) {
    const PolymerRefs own{nullptr, &ZMOMC, &SEGMENTS, &SFLOWC, &SMOMC};
    const bool calculated = s.Is(PRESOPT, "Calculated");
    const bool calculatedInlet = calculated && (ReverseFlow(read) || TextIs("Yes", read(*FEEDFLASH)));
    auto carry = [&](int label, KX_BASE_I* array, KX_INTEGERSET* set) {
      if (KX_Type* element = FirstElement(*array, read(*set))) PolymerLinks(s, 189, label, PolymerOf(*element), own);
    };
    int label = 287;
    for (const PolymerCase& r : PolymerCases(calculated, calculatedInlet)) {
      if (s.Is(VALIDPHASES, r.phases)) {
        carry(label, r.outlet, r.outletSet);
        if (r.inletTest) carry(label + 3, r.inlet, r.inletSet);
        break;
      }
      label += 6;
    }
  }
}

// Group 186: the pressure change, fixed or calculated. The calculated one
// follows a quadratic law dP = C0 * MW * F * |F| / rho (mass flow F * MW,
// mass density rho * MW), clipped or ramped by procedures.
void KX_CALVANESIDE::PressureChange(EqnSink& s, const Reading& read) {
  const bool reverse = ReverseFlow(read);
  auto ramp = [&](const char* label, KX_VarParam& requested) {
    Procedure<KXProc_PMINRAMP>(s, CallSite(label), [&](Args& a) {
      a.Argument(requested);
      a.Argument(P);
      a.Argument(*P_MIN);
      a.Argument(PDROP);
    });
  };
  if (s.Is(PRESOPT, "Fixed")) {
    if (!reverse)
      ramp("KX_Eqn245", PDROPR);
    else
      s.Eq(186, "KX_Eqn246", Ex(PDROP) - Ex(PDROPR));
    return;
  }
  if (!s.Is(PRESOPT, "Calculated")) return;
  if (read(PDRIVEN)) {
    if (ReverseFlow(read))
      s.Eq(186, "KX_Eqn247", Ex(PDROP) - Ex(PDROPC));
    else
      Procedure<KXProc_PLIMIT>(s, CallSite("KX_Eqn248"), [&](Args& a) {
        a.Argument(PDROP);
        a.Argument(*DPMIN);
        a.Argument(*DPMAX);
        a.Argument(PDROPC);
      });
  } else {
    ramp("KX_Eqn249", PDROPC);
  }
  const bool liquid = s.Is(VALIDPHASES, {"Liquid-Only", "Liquid-FreeWater"});
  // The vapour's mean density over the side, inlet over outlet pressure.
  auto vaporDensity = [&] { return Ex(0.5) * (Ex(RHOV_IN) * (Ex(1.0) + Ex(P_IN) / Ex(P))); };
  if (std::atoi(read(BLOCKVERSION)) > 19) {
    // Every density that divides is shifted by EPS.
    if (Not(reverse) && TextIs("No", read(*FEEDFLASH))) {
      Procedure<KXProc_PMOLWEIGHT>(
          s, CallSite("KX_Eqn250"),
          [&](Args& a) {
            a.Argument();
            a.SetDimensionSize(SetSize(read(names())));
            for (KX_StringSetIter c(read(names())); c.Next();) a.Element((*Z_IN)(c.v()));
            a.Argument(MW_IN);
          },
          &ComponentList);
      s.Eq(186, "KX_Eqn251", VolumeLaw(PDROPC, C0, MW_IN, IN_F_F, *EPS, IN_F_V));
    } else if (s.Is(VALIDPHASES, "Solid-Only")) {
      s.Eq(186, "KX_Eqn252", QuadraticLaw(PDROPC, C0, MW_IN, IN_F_F, RHO_IN, *EPS));
    } else if (s.Is(VALIDPHASES, "Vapor-Only")) {
      s.Eq(186, "KX_Eqn253", QuadraticLaw(PDROPC, C0, MWV_IN, F, RHOV_IN, *EPS));
    } else if (liquid) {
      s.Eq(186, "KX_Eqn254", QuadraticLaw(PDROPC, C0, MWL_IN, IN_F_F, RHOL_IN, *EPS));
    } else {
      s.Eq(186, "KX_Eqn255", TwoPhaseLaw(PDROPC, C0, IN_F_F, *EPS, MWL_IN, LF_IN, MWV_IN, VF_IN, RHOL_IN, RHOV_IN));
    }
    return;
  }
  // Below version 20 only |F| is shifted by EPS.
  if (s.Is(VALIDPHASES, "Vapor-Only")) {
    s.Eq(186, "KX_Eqn256", Ex(PDROPC) / (Abs(Ex(F)) + Ex(*EPS)) - Ex(C0) * Ex(MWV_IN) * Ex(F) / vaporDensity());
  } else if (liquid) {
    s.Eq(186, "KX_Eqn257", Ex(PDROPC) * Ex(RHOL_IN) / (Abs(Ex(F)) + Ex(*EPS)) - Ex(C0) * Ex(MWL_IN) * Ex(F));
  } else {
    s.Eq(186, "KX_Eqn258",
         Ex(PDROPC) / (Abs(Ex(F)) + Ex(*EPS)) -
             Ex(C0) * (Ex(MWL_IN) * Ex(LF_IN) * (Ex(F) * Ex(LF_IN)) / Ex(RHOL_IN) +
                       Ex(MWV_IN) * Ex(VF_IN) * (Ex(F) * Ex(VF_IN)) / vaporDensity()));
  }
}

// Group 187: mixture molar weight and density from the phases, and the
// liquid split fraction BETA (liquid 1 in the liquid); with two liquids the
// inlet's too while the inlet is re-flashed.
void KX_CALVANESIDE::MixtureProperties(EqnSink& s, const Reading& read) {
  // The inlet's mixing rules follow the same test as the inlet flash that
  // gives their phase values.
  const bool inletMixing = s.Is(PRESOPT, "Calculated") && InletFlash(read);
  auto liquidDensity = [&](const char* label, KX_VarParam& rhol, KX_VarParam& beta, KX_VarParam& rhol1,
                           KX_VarParam& rhol2) { s.Eq(187, label, LiquidDensityRule(rhol, beta, rhol1, rhol2)); };
  auto liquidWeight = [&](const char* label, KX_VarParam& mwl, KX_VarParam& beta, KX_VarParam& mwl1,
                          KX_VarParam& mwl2) { s.Eq(187, label, LiquidWeightRule(mwl, beta, mwl1, mwl2)); };
  auto weight = [&](const char* label) { s.Eq(187, label, Ex(MW) - (Ex(VF) * Ex(MWV) + Ex(LF) * Ex(MWL))); };
  auto divide = [&](const char* label, KX_VarParam& num, KX_VarParam& den, KX_VarParam& out) {
    Procedure<KXProc_PDIVIDE>(s, CallSite(label), [&](Args& a) {
      a.Argument(num);
      a.Argument(den);
      a.Argument(out);
    });
  };
  if (s.Is(VALIDPHASES, "Solid-Only")) return;
  if (s.Is(VALIDPHASES, "Vapor-Only")) {
    s.Eq(187, "KX_Eqn259", Ex(MW) - Ex(MWV));
    s.Eq(187, "KX_Eqn260", Ex(RHO) - Ex(RHOV));
  } else if (s.Is(VALIDPHASES, "Liquid-Only")) {
    s.Eq(187, "KX_Eqn261", Ex(MW) - Ex(MWL));
    s.Eq(187, "KX_Eqn262", Ex(RHO) - Ex(RHOL));
  } else if (s.Is(VALIDPHASES, "Liquid-FreeWater")) {
    liquidDensity("KX_Eqn263", RHOL, BETA, RHOL1, RHOL2);
    s.Eq(187, "KX_Eqn264", Ex(RHO) - Ex(RHOL));
    liquidWeight("KX_Eqn265", MWL, BETA, MWL1, MWL2);
    s.Eq(187, "KX_Eqn266", Ex(BETA) - Ex(LF1));
    s.Eq(187, "KX_Eqn267", Ex(MW) - Ex(MWL));
    if (inletMixing) {
      liquidDensity("KX_Eqn268", RHOL_IN, BETA_IN, RHOL1_IN, RHOL2_IN);
      liquidWeight("KX_Eqn269", MWL_IN, BETA_IN, MWL1_IN, MWL2_IN);
      s.Eq(187, "KX_Eqn270", Ex(BETA_IN) - Ex(LF1_IN));
    }
  } else if (s.Is(VALIDPHASES, "Vapor-Liquid")) {
    weight("KX_Eqn271");
    s.Eq(187, "KX_Eqn272", Ex(1.0) - Ex(RHO) * (Ex(LF) / Ex(RHOL) + Ex(VF) / Ex(RHOV)));
  } else if (s.Is(VALIDPHASES, {"Vapor-Liquid-Liquid", "Vapor-Liquid-FreeWater"})) {
    s.Eq(187, "KX_Eqn273", Ex(1.0) - Ex(RHO) * (Ex(VF) / Ex(RHOV) + Ex(LF1) / Ex(RHOL1) + Ex(LF2) / Ex(RHOL2)));
    liquidDensity("KX_Eqn274", RHOL, BETA, RHOL1, RHOL2);
    liquidWeight("KX_Eqn275", MWL, BETA, MWL1, MWL2);
    s.Eq(187, "KX_Eqn276", Ex(LF) - (Ex(LF1) + Ex(LF2)));
    divide("KX_Eqn277", LF1, LF, BETA);
    weight("KX_Eqn278");
    if (inletMixing) {
      liquidDensity("KX_Eqn279", RHOL_IN, BETA_IN, RHOL1_IN, RHOL2_IN);
      liquidWeight("KX_Eqn280", MWL_IN, BETA_IN, MWL1_IN, MWL2_IN);
      s.Eq(187, "KX_Eqn281", Ex(LF_IN) - (Ex(LF1_IN) + Ex(LF2_IN)));
      divide("KX_Eqn282", LF1_IN, LF_IN, BETA_IN);
    }
  }
}

// The runs the numeric functions evaluate, built here once (read: v while
// announcing, fv while sending): the generation over the components and
// the solids' enthalpy flows (NC solids: kg/h x kJ/kg, hence 0.001).
Ex KX_CALVANESIDE::Generation(const Reading& read) {
  return Sum<KX_StringSetIter>(read(static_cast<KX_STRINGSET&>(*ComponentList)),
                               [&](KX_StringSetIter& c) { return Ex((*GEN)(c.v())); });
}
Ex KX_CALVANESIDE::NcEnthalpyFlow(const Reading& read, KX_ARRAY_I<KX_FLOW_MASS>& flow,
                                  KX_ARRAY_I<KX_ENTH_MASS>& enthalpy) {
  return Sum<KX_IntegerSetIter>(
      read(NCSOLID), [&](KX_IntegerSetIter& j) { return Ex(0.001) * (Ex((*flow)(j.v())) * Ex((*enthalpy)(j.v()))); });
}
Ex KX_CALVANESIDE::CiEnthalpyFlow(const Reading& read, KX_ARRAY_I<KX_FLOW_MOL>& flow,
                                  KX_ARRAY_I<KX_ENTH_MOL>& enthalpy) {
  return Sum<KX_IntegerSetIter>(read(CISOLID),
                                [&](KX_IntegerSetIter& j) { return Ex((*flow)(j.v())) * Ex((*enthalpy)(j.v())); });
}

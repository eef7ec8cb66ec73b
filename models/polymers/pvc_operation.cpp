// The dynamic model (statement 84, INIT_MODE not "Yes"): charge basis,
// component balances and phase split, outlets and vent, the energy balance
// with its heat-duty options, the polymer attribute holdups, the reaction
// rates of the two reacting phases and the polymer property outputs.
#include "models/polymers/pvc.h"
#include "models/polymers/pvc_common.h"
#include "procedures/base_library_procedures.h"
#include "procedures/call_sites.h"
#include "procedures/utility_procedures.h"

using namespace kx;

namespace {

void Each(const RQValue& set, const std::function<void(const char*)>& body) {
  for (KX_StringSetIter i(set); i.Next();) body(i.v());
}

// A two-index array argument: both sizes, then the elements with the first
// index running fastest.
template <class Element>
void PairArgument(KX_DynamicProcExtensions& a, const KX_SetValue& first, const KX_SetValue& second, Element element) {
  a.Argument();
  a.SetDimensionSize(first.SetSize());
  a.SetDimensionSize(second.SetSize());
  for (KX_StringSetIter j(second); j.Next();)
    for (KX_StringSetIter i(first); i.Next();) a.Element(element(i.v(), j.v()));
}

}  // namespace

void KX_PVC::OperationEquations(EqnSink& s) {
  const KX_SetValue& components = s.val(NamesOf(*ComponentList));
  const KX_SetValue& polymer = s.val(POLYMER);
  const KX_SetValue& segments = s.val(SEGMENTS);
  const KX_SetValue& atts = s.val(ATTS);
  const KX_SetValue& segatts = s.val(SEGATTS);
  const int g = 84;
  auto shared = [&](KX_COMPONENTLISTNAME& list) {
    RQValue set = KX_StrSetValue(s.val(NamesOf(list)));
    set *= components;
    return KX_StrSetValue(set);
  };
  auto sumOver = [&](const KX_SetValue& set, const std::function<Ex(const char*)>& term) {
    return Sum<KX_StringSetIter>(set, [&](KX_StringSetIter& i) { return term(i.v()); });
  };
  // The liquid phases' holdup (kmol): liquid 1, liquid 2 and polymer.
  auto slurry = [&] { return ML1 + ML2 + Ex(MLP); };

  // ---- charge basis and the vapour outlet's state
  if (s.Is(CHARGESPEC, "Holdups"))
    s.Eq(g, "KX_Eqn166", MM - sumOver(components, [&](const char* c) { return Ex((*MMC)(c)); }));
  else
    s.Eq(g, "KX_Eqn167", -1.0 + sumOver(components, [&](const char* c) { return Ex((*ZM)(c)); }));
  s.Eq(g, "OutVT_eq", OUT_V.T - T);
  Each(shared(OUT_V.ComponentList), [&](const char* c) { s.Eq(g, "KX_Eqn169", Ex(OUT_V.Z(c)) - (*Y)(c)); });
  s.Eq(g, "KX_Eqn170", OUT_V.H - HV);
  s.Eq(g, "KX_Eqn171", -1.0 + Ex(OUT_V.FRAC));

  // ---- component balances (kmol/hr, each side over SC_MC) and the split
  // of each component over the four phases
  Each(components, [&](const char* c) {
    KX_VarParam& scale = (*SC_MC)(c);
    Ex fed = FeedFlow(s, c);
    s.Eq(g, "D_MC_eq",
         Ex((*MC)(c).DERIVATIVE()) / scale -
             (std::move(fed) - OUT_V.F * Ex((*Y)(c)) - OUT_L.F * Ex(OUT_L.Z(c)) + (*RATES)(c)) / scale);
  });
  Each(components, [&](const char* c) {
    KX_VarParam& scale = (*SC_MC)(c);
    s.Eq(g, "Mc_eq",
         Ex((*MC)(c)) / scale -
             (MV * Ex((*Y)(c)) + ML1 * Ex((*X1)(c)) + (ML2 * Ex((*X2)(c)) + MLP * Ex((*XP)(c)))) / scale);
  });
  s.Eq(g, "MTot_eq", M - (ML1 + ML2 + (MLP + Ex(MV))));
  s.Eq(g, "lf_eq", LF - (LF1 + Ex(LF2)));
  Procedure<KXProc_PDIVIDE>(s, CallSite("Beta_pr"), [&](KX_DynamicProcExtensions& a) {
    a.Argument(LF1);
    a.Argument(LF);
    a.Argument(BETA);
  });
  // Phase volumes (m3) from holdups and molar densities.
  s.Eq(g, "V_eq", V - (VSLURRY + Ex(VV)));
  s.Eq(g, "Vv_eq", MV - VV * Ex(RHOV));
  s.Eq(g, "vf_eq", MV - (M - Ex(MLP)) * VF);
  s.Eq(g, "Vslurry_eq", VSLURRY - (VL1 + VL2 + Ex(VP)));
  s.Eq(g, "Vp_eq", 1000.0 * Ex(MLP) / RHOLP - 1000.0 * Ex(VP));
  s.Eq(g, "Vl1_eq", ML1 - VL1 * Ex(RHOL1));
  s.Eq(g, "Vl2_eq", ML2 - VL2 * Ex(RHOL2));
  s.Eq(g, "lf1_eq", ML1 - (M - Ex(MLP)) * LF1);
  s.Eq(g, "lfp_eq", MLP - slurry() * LFP);
  Each(components, [&](const char* c) { s.Eq(g, "Mcm_eq", Ex((*MCM)(c)) - ML1 * Ex((*X1)(c))); });
  Each(components, [&](const char* c) { s.Eq(g, "xmm_eq", Ex((*XMM)(c)) * MWL1 - Ex((*X1)(c)) * (*MWC)(c)); });
  // The slurry outlet carries the three liquid phases mixed by holdup.
  Each(shared(OUT_L.ComponentList), [&](const char* c) {
    s.Eq(g, "OutLz_eq", Ex(OUT_L.Z(c)) * slurry() - (ML1 * Ex((*X1)(c)) + ML2 * Ex((*X2)(c)) + MLP * Ex((*XP)(c))));
  });
  s.Eq(g, "OutLh_eq", OUT_L.H * slurry() - (ML1 * Ex(HL1) + ML2 * Ex(HL2) + MLP * Ex(HLP)));

  // ---- the vent: a valve over the signed or the limited pressure
  // difference, or only the reactor's pressure at the vapour outlet
  if (s.Is(VENT_VALVE, "Yes")) {
    if (s.Is(REVERSE_VENT, "Yes")) {
      s.Eq(g, "KX_Eqn190", OUT_V.F - CV * (P - Ex(OUT_V.P)));
    } else {
      s.Eq(g, "KX_Eqn191", PDROPR + (OUT_V.P - Ex(P)));
      Procedure<KXProc_PLIMIT>(s, CallSite("KX_Eqn192"), [&](KX_DynamicProcExtensions& a) {
        a.Argument(PDROPR);
        a.Argument(0.0);
        a.Argument(10.0);
        a.Argument(PDROP);
      });
      s.Eq(g, "KX_Eqn193", OUT_V.F - CV * Ex(PDROP));
    }
  } else {
    s.Eq(g, "KX_Eqn194", OUT_V.P - P);
  }
  Each(components, [&](const char* c) { s.Eq(g, "Mca_eq", Ex((*MCA)(c)) - ML2 * Ex((*X2)(c))); });
  Each(components, [&](const char* c) { s.Eq(g, "Mcp_eq", Ex((*MCP)(c)) - MLP * Ex((*XP)(c))); });
  Each(components, [&](const char* c) { s.Eq(g, "xmp_eq", Ex((*XMP)(c)) * MWP - Ex((*XP)(c)) * (*MWC)(c)); });
  Each(components, [&](const char* c) { s.Eq(g, "xma_eq", Ex((*XMA)(c)) * MWL2 - Ex((*X2)(c)) * (*MWC)(c)); });

  // ---- energy balance (GJ) and the heat-duty options
  if (s.Is(HEATTRANSFERMODEL, "Constant T")) {
    s.Eq(g, "KX_Eqn199", T_J - T);
  } else {
    Ex fed = FeedEnthalpy(s);
    s.Eq(g, "D_E_eq", Ex(E.DERIVATIVE()) + (OUT_L.F * Ex(OUT_L.H) + (OUT_V.F * Ex(HV) - (Q + std::move(fed)))));
    // Internal energy: the phases' enthalpies less P V (bar m3 to GJ).
    s.Eq(g, "E_eq", E + (0.0001 * (P * Ex(V)) - (MV * Ex(HV) + ML1 * Ex(HL1) + (ML2 * Ex(HL2) + MLP * Ex(HLP)))));
    if (s.Is(HEATTRANSFERMODEL, {"Duty Only", "Calc Fmin"})) {
      s.Eq(g, "KX_Eqn202", T_J - T);
      if (s.Is(HEATTRANSFERMODEL, "Calc Fmin")) {
        // The cooling water's molar enthalpy rise is -QMAX over its molar
        // flow FMIN / MW_WATER.
        s.Eq(g, "KX_Eqn203", QMAX / (FMIN / MW_WATER + Ex(EPS)) + (OUT_J.H - Ex(IN_J.H)));
        s.Eq(g, "KX_Eqn204", OUT_J.T - (TCOLD + Ex(TAPPROACH)));
        s.Eq(g, "KX_Eqn205", -1.0 + Ex(OUT_J.P));
        const KX_SetValue& water = s.val(NamesOf(OUT_J.ComponentList));
        Each(water, [&](const char* c) { s.Eq(g, "KX_Eqn206", -1.0 + Ex(OUT_J.Z(c))); });
        auto enthalpy = [&](const char* label, KX_VarParam& temperature, KX_VarParam& result) {
          Procedure<KXProc_PENTH_MOL_LIQ>(
              s, CallSite(label),
              [&](KX_DynamicProcExtensions& a) {
                a.Argument(temperature);
                a.Argument(OUT_J.P);
                ArrayArgument(a, water, [&](const char* c) -> KX_VarParam& { return OUT_J.Z(c); });
                a.Argument(result);
              },
              &COOLING);
        };
        enthalpy("KX_Eqn207", OUT_J.T, OUT_J.H);
        enthalpy("KX_Eqn208", TCOLD, IN_J.H);
      }
    } else {
      HeatTransferEquations(s);
    }
  }

  // ---- polymer attribute holdups, tied to the slurry outlet's attributes
  // per unit of polymer charge
  Each(atts, [&](const char* a) {
    s.Eq(g, "D_MSc_eq", 0.001 * Ex((*MSC)(a).DERIVATIVE()) - 0.001 * Ex((*RSC)(a)));
    Each(polymer,
         [&](const char* p) { s.Eq(g, "PolScalar_eq", Ex((*MSC)(a)) - OUT_L.POLSCALAR(a) * (1e-05 + Ex((*MMC)(p)))); });
  });
  Each(segments, [&](const char* sg) {
    Each(segatts, [&](const char* a) {
      s.Eq(g, "D_MSg_eq", 0.001 * Ex((*MSG)(sg, a).DERIVATIVE()) - 0.001 * Ex((*RSG)(sg, a)));
      Each(polymer, [&](const char* p) {
        s.Eq(g, "PolSeg_eq", Ex((*MSG)(sg, a)) - OUT_L.POLSEG(sg, a) * (1e-05 + Ex((*MMC)(p))));
      });
    });
  });

  // ---- reaction rates: the base library's polymer reaction procedure per
  // phase (mass rates per unit volume), or the phase kinetics
  if (s.Is(POLMETHOD, "procedure")) {
    auto phaseRates = [&](const char* label, KX_ARRAY_S<KX_MOLEFRACTION>& x, KX_ARRAY_I<KX_STRINGPARAMETER>& name,
                          KX_ARRAY_S<KX_REACTION_MASS>& ri, KX_ARRAY_S<KX_POLATTRATES>& rsc,
                          KX_ARRAY_SS<KX_POLATTRATES>& rsg) {
      Procedure<KXProc_PREACTIONP_MOL>(
          s, CallSite(label),
          [&](KX_DynamicProcExtensions& a) {
            a.Argument(T);
            a.Argument(P);
            ArrayArgument(a, components, [&](const char* c) -> KX_VarParam& { return x(c); });
            ArrayArgument(a, s.val(OUT_L.ATTS), [&](const char* at) -> KX_VarParam& { return OUT_L.POLSCALAR(at); });
            PairArgument(a, s.val(OUT_L.SEGMENTS), s.val(OUT_L.SEGATTS),
                         [&](const char* sg, const char* at) -> KX_VarParam& { return OUT_L.POLSEG(sg, at); });
            a.Argument();
            const KX_IntSetValue one("1\"");
            a.SetDimensionSize(one.SetSize());
            for (KX_IntegerSetIter r(one); r.Next();) a.Element(name(r.v()));
            ArrayArgument(a, components, [&](const char* c) -> KX_VarParam& { return ri(c); });
            ArrayArgument(a, atts, [&](const char* at) -> KX_VarParam& { return rsc(at); });
            PairArgument(a, segments, segatts,
                         [&](const char* sg, const char* at) -> KX_VarParam& { return rsg(sg, at); });
          },
          &ComponentList);
    };
    phaseRates("KX_Eqn258", X1, RXNSM, RIM, RSCM, RSGM);
    phaseRates("KX_Eqn259", XP, RXNSP, RIP, RSCP, RSGP);
    Each(components, [&](const char* c) {
      s.Eq(g, "KX_Eqn260", Ex((*RATES)(c)) - ((Ex((*RIM)(c)) * VL1 + Ex((*RIP)(c)) * VP) / (*MWC)(c) + (*RATEOVK)(c)));
    });
    Each(atts,
         [&](const char* a) { s.Eq(g, "KX_Eqn261", Ex((*RSC)(a)) - (Ex((*RSCM)(a)) * VL1 + Ex((*RSCP)(a)) * VP)); });
    Each(segments, [&](const char* sg) {
      Each(segatts, [&](const char* a) {
        s.Eq(g, "KX_Eqn262", Ex((*RSG)(sg, a)) - (Ex((*RSGM)(sg, a)) * VL1 + Ex((*RSGP)(sg, a)) * VP));
      });
    });
    Each(polymer, [&](const char* c) { s.Eq(g, "KX_Eqn263", Ex(MASS_POL_MON.DERIVATIVE()) - Ex((*RIM)(c)) * VL1); });
    Each(polymer, [&](const char* c) { s.Eq(g, "KX_Eqn264", Ex(MASS_POL_POL.DERIVATIVE()) - Ex((*RIP)(c)) * VP); });
  } else {
    pvc::PhaseRates(*this, s);
  }

  PolymerOutputs(s);
}

// The conversion and the polymer's properties at the slurry outlet.
void KX_PVC::PolymerOutputs(EqnSink& s) {
  const KX_SetValue& segments = s.val(SEGMENTS);
  const KX_SetValue& atts = s.val(ATTS);
  const int g = 84;
  auto segmentMass = [&] { return SegmentFlows(s); };
  Each(s.val(POLYMER), [&](const char* c) {
    s.Eq(g, "cnvrsn_eq", CONVERSION * (Ex((*MMC)(c)) + (*MMC)("VCM")) - Ex(100) * (*MMC)(c));
  });
  // The zeroth moment and the segment flows from the outlet's attributes,
  // while the polymer has those attributes; without them (a component list
  // without a polymer has none) the outlet's elements are not there, and
  // the moment is held at zero (unary plus), as the second moment is.
  if ("ZMOM" <= atts && "ZMOM" <= s.val(POLYATTSEL))
    s.Eq(g, "KX_Eqn280", 0.001 * Ex(ZMOMC) / (*POLSCALES)("ZMOM") - OUT_L.POLSCALAR("ZMOM"));
  else
    s.Eq(g, "KX_Eqn280", +Ex(ZMOMC));
  const bool flows = "SFLOW" <= s.val(OUT_L.SEGATTS) && "SFLOW" <= s.val(POLYATTSEL);
  Each(segments, [&](const char* sg) {
    if (flows && sg <= s.val(OUT_L.SEGMENTS))
      s.Eq(g, "KX_Eqn281", 0.001 * Ex((*SFLOWC)(sg)) / (*POLSCALES)("SFLOW") - OUT_L.POLSEG(sg, "SFLOW"));
    else
      s.Eq(g, "KX_Eqn281", +Ex((*SFLOWC)(sg)));
  });
  Each(segments,
       [&](const char* sg) { s.Eq(g, "sfrac_eq", Ex((*SFRAC)(sg)) - Ex((*SFLOWC)(sg)) / (1e-10 + segmentMass())); });
  s.Eq(g, "KX_Eqn283", 0.001 * Ex(DPN) - 0.001 * segmentMass() / (1e-10 + Ex(ZMOMC)));
  s.Eq(g, "KX_Eqn284", MWSEG - OutletSegmentWeight(s));
  s.Eq(g, "KX_Eqn285", 0.001 * Ex(DPN) - 0.001 * Ex(MWN) / MWSEG);
  // The long-chain branching per segment flow, while the segments have
  // their flows.
  if ("LCB" <= atts && "SFLOW" <= s.val(SEGATTS)) {
    Ex flow = SegmentMassFlows(s);
    s.Eq(g, "KX_Eqn286", FLCB - 1000.0 * Ex((*MSC)("LCB")) / (1e-10 + std::move(flow)));
  }
  if ("SMOM" <= atts) {
    s.Eq(g, "KX_Eqn287", SMOMC / (*POLSCALES)("SMOM") - OUT_L.POLSCALAR("SMOM"));
    s.Eq(g, "KX_Eqn288", 0.001 * Ex(DPW) - SMOMC / (1e-10 + segmentMass()));
    s.Eq(g, "KX_Eqn289", 0.001 * Ex(DPW) - 0.001 * Ex(MWW) / MWSEG);
    s.Eq(g, "KX_Eqn290", 0.001 * (PDI * Ex(DPN)) - 0.001 * Ex(DPW));
  } else {
    s.Eq(g, "smomc0_eq", +Ex(SMOMC));
  }
  // Intrinsic viscosity from the weight-average molecular weight.
  s.Eq(g, "KX_Eqn292", IV - APRIME * Pow(MWW, KPRIME));
}

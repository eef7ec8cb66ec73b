// The reactor's equation section: statements 1 to 83 (densities, charge and
// holdup relations, geometry and level, equilibrium data, side reactions),
// then the one structural choice on INIT_MODE (statement 84) between the
// initialisation set and the dynamic model.
#include "models/polymers/pvc.h"
#include "models/polymers/pvc_common.h"
#include "procedures/base_library_procedures.h"
#include "procedures/call_sites.h"
#include "procedures/vessel_procedures.h"

using namespace kx;

void KX_PVC::Equations(EqnSink& s) {
  PropertyEquations(s);
  // Statement 84: every equation of either branch lies in group 84.
  if (s.Is(INIT_MODE, "Yes")) {
    InitialisationEquations(s);
  } else {
    OperationEquations(s);
  }
}

void KX_PVC::PropertyEquations(EqnSink& s) {
  const KX_SetValue& components = s.val(NamesOf(*ComponentList));
  const KX_SetValue& polymer = s.val(POLYMER);
  const KX_SetValue& monomers = s.val(MONSET);
  const KX_SetValue& segments = s.val(SEGMENTS);
  auto each = [](const RQValue& set, const std::function<void(const char*)>& body) {
    for (KX_StringSetIter i(set); i.Next();) body(i.v());
  };
  // T, P, a composition, the polymer's moments and segment amounts, then
  // the result: the arguments of the polymer property procedures.
  auto polymerProperty = [&](const char* label, KX_COMPONENTLISTNAME& list, const KX_SetValue& over,
                             const std::function<KX_VarParam&(const char*)>& x, KX_VarParam& result) {
    Procedure<KXProc_PDENS_MOL_LIQP>(
        s, CallSite(label),
        [&](KX_DynamicProcExtensions& a) {
          a.Argument(T);
          a.Argument(P);
          ArrayArgument(a, over, x);
          a.Argument(ZMOMC);
          ArrayArgument(a, segments, [&](const char* g) -> KX_VarParam& { return (*SFLOWC)(g); });
          a.Argument(SMOMC);
          a.Argument(result);
        },
        &list);
  };

  // 1: an identity of the data members.
  s.Eq(1, "KX_Eqn1", DUMMY - DATA);

  // 2: the molar densities of the dry polymer, liquid 1 and the polymer
  // phase (kmol/m3), by correlation (mass densities in kg/m3 over the
  // molecular weight; T in C) or by the property procedures.
  if (s.Is(PROPMETHOD, "Correlation")) {
    each(polymer, [&](const char* c) {
      s.Eq(2, "KX_Eqn2", RHOP - 1000.0 * Exp(0.4296 - 0.0003274 * (273.15 + Ex(T))) / (*MWC)(c));
    });
    each(monomers,
         [&](const char* m) { s.Eq(2, "KX_Eqn3", RHOL1 - (947.1 - 1.746 * Ex(T) - 0.00324 * Sqr(T)) / (*MWC)(m)); });
    // The polymer phase's molar volume: the phases' molar volumes by mole
    // fraction.
    each(monomers, [&](const char* m) {
      each(polymer,
           [&](const char* p) { s.Eq(2, "KX_Eqn4", RHOLP - Ex(1) / (Ex((*XP)(p)) / RHOP + Ex((*XP)(m)) / RHOL1)); });
    });
  } else {
    polymerProperty(
        "KX_Eqn5", DRYPOL, polymer, [&](const char* p) -> KX_VarParam& { return (*XPOL)(p); }, RHOP);
    if (s.Is(INIT_MODE, "Yes")) {
      Procedure<KXProc_PDENS_MOL_LIQ>(
          s, CallSite("KX_Eqn6"),
          [&](KX_DynamicProcExtensions& a) {
            a.Argument(T);
            a.Argument(P);
            ArrayArgument(a, components, [&](const char* c) -> KX_VarParam& { return (*X1)(c); });
            a.Argument(RHOL1);
          },
          &ComponentList);
    } else {
      s.Eq(2, "KX_Eqn7", RHOML1 / MWL1 - RHOL1);
    }
    polymerProperty(
        "KX_Eqn8", POLYNRTL, components, [&](const char* c) -> KX_VarParam& { return (*XP)(c); }, RHOLP);
  }

  // 3: the polymer's volume fraction in the polymer phase.
  each(polymer, [&](const char* c) { s.Eq(3, "KX_Eqn9", PHIP - Ex((*XP)(c)) * RHOLP / RHOP); });

  // 4 to 64: the phase kinetics' inputs, the links of the monomer phase's
  // kinetic parameters to the polymer phase's, the initiators' efficiency.
  pvc::PhaseKineticsInputs(*this, s);
  pvc::PhaseKineticsLinks(*this, s);
  pvc::PhaseInitiatorData(*this, s, 64);

  // 65: the baffles' cooling medium is pure.
  each(s.val(NamesOf(*COOLING)), [&](const char* c) { s.Eq(65, "KX_Eqn71", -1.0 + Ex((*Z_B)(c))); });
  // 66, 67: component and segment molecular weights.
  Procedure<KXProc_PMOLWEIGHTS>(
      s, CallSite("Mwc_pr"),
      [&](KX_DynamicProcExtensions& a) {
        ArrayArgument(a, components, [&](const char* c) -> KX_VarParam& { return (*MWC)(c); });
      },
      &ComponentList);
  Procedure<KXProc_PMOLWEIGHTS_SEG>(
      s, CallSite("Mwsg_pr"),
      [&](KX_DynamicProcExtensions& a) {
        ArrayArgument(a, segments, [&](const char* g) -> KX_VarParam& { return (*MWSG)(g); });
      },
      &ComponentList);
  // 68, 69: the component charge (kg) from the charge composition and from
  // the molar holdups.
  each(components, [&](const char* c) { s.Eq(68, "KX_Eqn74", Ex((*MMC)(c)) - Ex((*ZM)(c)) * MM); });
  each(components, [&](const char* c) { s.Eq(69, "Mmc_eq", Ex((*MMC)(c)) - Ex((*MC)(c)) * (*MWC)(c)); });
  // 70: initiators, inhibitors and agents in parts per hundred of monomer.
  {
    RQValue charged = pvc::Charged(*this);
    charged *= components;
    each(charged, [&](const char* c) {
      Ex monomerCharge = MonomerHoldups(s);
      s.Eq(70, "KX_Eqn76", Ex((*PHM)(c)) - Ex(100) * (*MMC)(c) / (Ex(EPS) + monomerCharge));
    });
  }
  // 71-74: total holdup, liquid volume fraction, the slurry outlet's state.
  s.Eq(71, "M_eq", M - ComponentTotal(s, MC));
  s.Eq(72, "KX_Eqn78", VLIQFRAC * V - VSLURRY);
  s.Eq(73, "OutLP_eq", OUT_L.P - P);
  s.Eq(74, "OutLT_eq", OUT_L.T - T);

  // 75: a standard size takes its geometry from the size tables (indexed by
  // the option's text); a custom one with the level calculated takes its
  // volume from the vessel geometry.
  if (!s.Is(REACTORSIZE, "Custom")) {
    const char* size = s.Option(REACTORSIZE).text;
    s.Eq(75, "KX_Eqn82", V - (*DBVSTD)(size));
    s.Eq(75, "KX_Eqn83", D - (*DBDSTD)(size));
    s.Eq(75, "KX_Eqn84", H - (*DBHSTD)(size));
    s.Eq(75, "KX_Eqn85", RPM - (*DBRPM)(size));
    s.Eq(75, "KX_Eqn86", DIMP - (*DBDIMP)(size));
    s.Eq(75, "KX_Eqn87", AMAX_J - JAREA);
  } else if (s.Is(LEVEL_CALC, "Yes")) {
    Procedure<KXProc_PVTVOL>(
        s, CallSite("KX_Eqn81"),
        [&](KX_DynamicProcExtensions& a) {
          a.Argument(L_TANK);
          a.Argument(D);
          a.Argument(H_TYPE);
          a.Argument(V);
        },
        &ComponentList);
  }
  // 76: the vessel length and the slurry volume below the level.
  if (s.Is(LEVEL_CALC, "yes")) {
    s.Eq(76, "KX_Eqn88", L_TANK + (0.5 * Ex(D) - H));
    Procedure<KXProc_PLEVVES>(s, CallSite("KX_Eqn89"), [&](KX_DynamicProcExtensions& a) {
      a.Argument(LEVEL);
      a.Argument(L_TANK);
      a.Argument(D);
      a.Argument(ORIENTATION);
      a.Argument(H_TYPE);
      a.Argument(VSLURRY);
    });
  }

  // 77: vapour pressures.
  Procedure<KXProc_PVAP_PRESSURES>(
      s, CallSite("KX_Eqn90"),
      [&](KX_DynamicProcExtensions& a) {
        a.Argument(T);
        ArrayArgument(a, components, [&](const char* c) -> KX_VarParam& { return (*PSAT)(c); });
      },
      &ComponentList);
  // 78: the Flory-Huggins interaction parameter against 1/T (K).
  if (!s.Is(FLORYCHI, "Fixed"))
    each(monomers, [&](const char* m) { s.Eq(78, "KX_Eqn91", Ex((*CHI)(m)) - (-3.02 + 1286.4 / (273.15 + Ex(T)))); });
  // 79: the database initiators' decomposition data.
  pvc::PhaseInitiatorData(*this, s, 79);
  // 80: the initiators' k-values on the liquid 2 basis by correlation.
  if (s.Is(INITIATORPARTITION, "Correlation"))
    each(s.val(INISET), [&](const char* i) { s.Eq(80, "KX_Eqn94", -73.41 + Ex((*KP2)(i))); });
  // 81: the critical polymer volume fraction, where the Flory-Huggins
  // activity of the monomer equals ALPHA_C.
  if (!s.Is(PHICRIT, "Fixed"))
    each(monomers, [&](const char* m) {
      s.Eq(81, "KX_Eqn95", Ln(ALPHA_C / (Ex(1) - PHIPC)) - (Ex(PHIPC) + Ex((*CHI)(m)) * Sqr(PHIPC)));
    });

  // 82: each side reaction's configuration and reaction models receive the
  // reactor's state and, for each phase the configuration names, the
  // phase's density, composition and share of the volume.
  struct PhaseState {
    const char* name;
    KX_VarParam& density;
    KX_ARRAY_S<KX_MOLEFRACTION>& composition;
    KX_VarParam& volume;
    const char* labels[3];
  };
  const PhaseState phases[] = {
      {"Vapor", RHOV, Y, VV, {"KX_Eqn101", "KX_Eqn102", "KX_Eqn103"}},
      {"Liquid", RHOLP, XP, VP, {"KX_Eqn104", "KX_Eqn105", "KX_Eqn106"}},
      {"Liquid1", RHOL1, X1, VL1, {"KX_Eqn107", "KX_Eqn108", "KX_Eqn109"}},
      {"Liquid2", RHOL2, X2, VL2, {"KX_Eqn110", "KX_Eqn111", "KX_Eqn112"}},
  };
  for (KX_IntegerSetIter r(KX_IntSetValue(1, s.val(NSIDERXNS))); r.Next();) {
    KX_OVKRXNCFGMODEL& cfg = (*IRXNCFGMODEL)(r.v());
    KX_OVKRXNMODEL& rxn = (*IRXNMODEL)(r.v());
    RQValue shared = KX_StrSetValue(s.val(NamesOf(cfg.ComponentList)));
    shared *= components;
    each(shared, [&](const char* c) { s.Eq(82, "KX_Eqn96", Ex(cfg.MWCOMP(c)) - (*MWC)(c)); });
    s.Eq(82, "KX_Eqn97", -1.0 + Ex(cfg.CATFRAC));
    s.Eq(82, "KX_Eqn98", -2000.0 + Ex(cfg.RHOSOLID));
    s.Eq(82, "KX_Eqn99", rxn.T_RXN - T);
    s.Eq(82, "KX_Eqn100", rxn.P_RXN - P);
    for (const PhaseState& phase : phases) {
      if (!(phase.name <= s.val((*SIDERXN)(r.v()).PHASESET))) continue;
      s.Eq(82, phase.labels[0], rxn.RHOPHASE(phase.name) - phase.density);
      each(components,
           [&](const char* c) { s.Eq(82, phase.labels[1], Ex(rxn.XPHASE(phase.name, c)) - (*phase.composition)(c)); });
      s.Eq(82, phase.labels[2], rxn.VFPHASE(phase.name) - phase.volume / V);
    }
  }
  // 83: the side reactions' component rates (kmol/hr): the reaction models'
  // rates per unit volume over every reaction and phase, times the volume.
  each(components, [&](const char* c) { s.Eq(83, "KX_Eqn113", Ex((*RATEOVK)(c)) - V * SideRates(s, c)); });
}

#include "models/columns/userreaction.h"

#include "procedures/kinetics_procedures.h"
#include "procedures/property_procedures.h"
#include "procedures/reaction_call_sites.h"

using namespace kx;

KX_FRAME_DEFINE_EXPLICIT(KX_USERREACTION, Model, "USERREACTION")

void KX_USERREACTION::Construct() {
  KX_GENERICMODEL::Construct();
  Registrar r(*this, m_kx.container);
  LinkGlobal(r, P_STD, "P_STD");
  LinkGlobal(r, T_MAX, "T_MAX");
  LinkGlobal(r, T_MIN, "T_MIN");
  LinkGlobal(r, T_STD, "T_STD");
  LinkGlobal(r, UCF1, "UCF1");
  r(ML, "ML");
  r(MV, "MV");
  r(MWL, "MWL");
  r(MWV, "MWV");
  r(RHOL, "RHOL");
  r(RHOV, "RHOV");
  r(UOM, "UOM");
  r(NR, "NR", "Number of reactions");
  r(REACTIONS, "REACTIONS");
  r(BLOCKID, "BLOCKID", "Name of block");
  r(RXID, "RXID", "Quillon Plus block reaction ID");
  r(MODTYPE, "MODTYPE", "Model type");
  r(NRTY, "NRTY", "Reactor phase type");
  r(RPHASE, "RPHASE", "Reaction phase");
  r(USERHOR, "USERHOR", "Heat of reaction defined by user");
  r(INTWRK, "INTWRK", "Size of reaction integer work space");
  r(RELWRK, "RELWRK", "Size of reaction real work space");
  r(USERV, "USERV", "Size of user value work space");
  r(INTWORK, "INTWORK", "Size of block reaction integer work space");
  r(RELWORK, "RELWORK", "Size of block reaction real work space");
  r(NINT, "NINT", "Vector size of reaction integer value");
  r(NREL, "NREL", "Vector size of reaction real values");
  r(NBINT, "NBINT", "Vector size of block reaction integer value");
  r(NBREL, "NBREL", "Vector size of block reaction real value");
  r(VALIDPHASES, "VALIDPHASES", "Process Phase type");
  r(IVALIDPHASES, "IVALIDPHASES", "Integer flag for process phase type");
  r(DOFLASH, "DOFLASH", "True to get additional flash(closed flash), False to skip the flash(open flash)");
  r(CTYPE, "CTYPE", "Tubrex Cooling type");
  r(NCTYPE, "NCTYPE", "Tubrex cooling type value");
  r(STAGENUMBER, "STAGENUMBER", "Strandel Stage number");
  r(DISTI_IHLBAS, "DISTI_IHLBAS", "Basis for liquid holdup specification");
  r(DISTI_IHVBAS, "DISTI_IHVBAS", "Basis for vapor holdup specification");
  r(CONC, "CONC");
  r(RATE, "RATE", "Component reaction rates");
  // An internal index set is registered right before its array.
  r(KX_DBLKREAL_SET1, "KX_DBLKREAL_SET1");
  r(DBLKREAL, "DBLKREAL", "Block real values");
  r(KX_DBLKINT_SET1, "KX_DBLKINT_SET1");
  r(DBLKINT, "DBLKINT", "Block integer values");
  r(KX_DRINT_SET1, "KX_DRINT_SET1");
  r(DRINT, "DRINT", "Reactions integer values");
  r(KX_DRREAL_SET1, "KX_DRREAL_SET1");
  r(DRREAL, "DRREAL", "Reactions real values");
  r(F, "F");
  r(Z, "Z");
  r(Y, "Y");
  r(X, "X");
  r(X1, "X1");
  r(X2, "X2");
  r(P, "P");
  r(T, "T");
  r(V, "V");
  r(VL, "VL");
  r(VV, "VV");
  r(BETA, "BETA");
  r(LF, "LF");
  r(VF, "VF");
  r(COEF, "COEF", "Component stoichiometric coefficient");
  r(RATEU, "RATEU", "Reaction rates");
  r(PROPCALC, "PROPCALC");
  r(V_REAC_FR, "V_REAC_FR", "Fraction of reaction volume");
  r(L, "L", "Reactor length");
  r(EL, "EL", "Reactor element length");
  r(XCURR, "XCURR", "Actual distance");
  r(DIAM, "DIAM", "Reactor diameter");
  r(NTUBE, "NTUBE");
  r(VOIDAGE, "VOIDAGE", "Reactor Bed Voidage");
  r(RHOM_CAT, "RHOM_CAT", "Catalyst Mass Density");
  r(TCOOL, "TCOOL", "Coolant Temperature");
  r(DISTR_TIMLIQ, "DISTR_TIMLIQ", "Liquid residence time in stage (hr)");
  r(DISTR_TIMVAP, "DISTR_TIMVAP", "Vapor residence time in stage (hr)");
  r(DISTR_HLDLIQ, "DISTR_HLDLIQ", "Liquid holdup in stage (units depend on DISTI_IHLBAS)");
  r(DISTR_HLDVAP, "DISTR_HLDVAP", "Vapor holdup in stage (units depend on DISTI_IHVBAS)");
  r(VAPHOLDRAT, "VAPHOLDRAT");
  r(LIQHOLDRAT, "LIQHOLDRAT");
  r(ISEXPORTEDSSMODEL, "ISEXPORTEDSSMODEL", "Is this an exported steady state model?");
  r(KBASE, "KBASE");
  r(QHR, "QHR", "Heat of reaction");
  r(QTOT, "QTOT", "Duty from heats of reaction");
  r(QH, "QH");
  r(QPROP, "QPROP");
  r(HL, "HL");
  r(HV, "HV");
}

void KX_USERREACTION::SetDims() {
  KX_STRINGSET& components = *ComponentList;
  (*RPHASE).SetDim(REACTIONS);
  (*USERHOR).SetDim(REACTIONS);
  (*CONC).SetDim(components, REACTIONS);
  (*RATE).SetDim(components);
  (*DBLKREAL).SetDim(KX_DBLKREAL_SET1);
  (*DBLKINT).SetDim(KX_DBLKINT_SET1);
  (*DRINT).SetDim(KX_DRINT_SET1);
  (*DRREAL).SetDim(KX_DRREAL_SET1);
  (*Z).SetDim(components);
  (*Y).SetDim(components);
  (*X).SetDim(components);
  (*X1).SetDim(components);
  (*X2).SetDim(components);
  (*COEF).SetDim(components, REACTIONS);
  (*RATEU).SetDim(REACTIONS);
  (*QHR).SetDim(REACTIONS);
  (*QH).SetDim(REACTIONS);
  (*QPROP).SetDim(REACTIONS);
  (*HL).SetDim(components);
  (*HV).SetDim(components);
  KX_GENERICMODEL::SetDims();
}

namespace {

bool Is(const char* value, const char* text) { return RQValue::CompareCI(value, text) == 0; }

// The elements 1 to size of a user vector that its array holds: the range the
// size parameter gives now, less any index the array's own index set (the
// same range, unless the set was given another value) does not hold.
KX_IntSetValue UserVectorRange(int size, const KX_SetValue& indexSet) {
  KX_IntSetValue range(1, size);
  range *= indexSet;
  return range;
}

}  // namespace

long KX_USERREACTION::ExecuteAssignments0(int level, int tag, long status) {
  status = KX_GENERICMODEL::ExecuteAssignments(level - 1, tag);
  Assigner a(*this, level, tag);
  AssignGlobalDefaults(a, P_STD, T_MAX, T_MIN, T_STD, UCF1);  // statements 1 to 5
  for (int pass = 0;; ++pass) {
    // The index sets of the four user vectors, in both passes.
    a.IndexSet(6, KX_DBLKREAL_SET1, KX_IntSetValue(1, NBREL.v()), pass);
    a.IndexSet(7, KX_DBLKINT_SET1, KX_IntSetValue(1, NBINT.v()), pass);
    a.IndexSet(8, KX_DRINT_SET1, KX_IntSetValue(1, NINT.v()), pass);
    a.IndexSet(9, KX_DRREAL_SET1, KX_IntSetValue(1, NREL.v()), pass);
    if (pass != 0) break;
    const KX_SetValue& components = static_cast<KX_STRINGSET&>(*ComponentList).v();
    a(10, UOM, 1);
    a(11, REACTIONS, KX_IntSetValue(1, NR.v()));
    const KX_SetValue& reactions = REACTIONS.v();
    a(12, BLOCKID.VALUE(), "Block_ID");
    for (KX_IntegerSetIter i(reactions); i.Next();) a(13, (*USERHOR)(i.v()).VALUE(), "No");
    a(14, STAGENUMBER, 1);
    // The user vectors are data for the routine: every element fixed.
    for (KX_IntegerSetIter k(UserVectorRange(NBREL.v(), KX_DBLKREAL_SET1.v())); k.Next();)
      a(15, (*DBLKREAL)(k.v()).SPEC(), KX_FIXED);
    for (KX_IntegerSetIter k(UserVectorRange(NBINT.v(), KX_DBLKINT_SET1.v())); k.Next();)
      a(16, (*DBLKINT)(k.v()).SPEC(), KX_FIXED);
    for (KX_IntegerSetIter k(UserVectorRange(NINT.v(), KX_DRINT_SET1.v())); k.Next();)
      a(17, (*DRINT)(k.v()).SPEC(), KX_FIXED);
    for (KX_IntegerSetIter k(UserVectorRange(NREL.v(), KX_DRREAL_SET1.v())); k.Next();)
      a(18, (*DRREAL)(k.v()).SPEC(), KX_FIXED);
    a(19, T.UPPER(), (*T_MAX).v());
    a(20, T.LOWER(), (*T_MIN).v());
    for (KX_StringSetIter c(components); c.Next();)
      for (KX_IntegerSetIter i(reactions); i.Next();) a(21, (*COEF)(c.v(), i.v()).SPEC(), KX_FIXED);
    for (KX_StringSetIter c(components); c.Next();)
      for (KX_IntegerSetIter i(reactions); i.Next();) a(22, (*COEF)(c.v(), i.v()), 0.0);
    a(23, PROPCALC, 1);
    a(24, V_REAC_FR, 1);
    a(25, VOIDAGE.SPEC(), KX_FIXED);
    a(26, VOIDAGE, 0.01);
    a(27, RHOM_CAT.SPEC(), KX_FIXED);
    a(28, RHOM_CAT, 1000);
    a(29, TCOOL.SPEC(), KX_FIXED);
    a(30, TCOOL, 25);
    a(31, DISTR_TIMLIQ.SPEC(), KX_FIXED);
    a(32, DISTR_TIMVAP.SPEC(), KX_FIXED);
    a(33, VAPHOLDRAT.SPEC(), KX_FIXED);
    a(34, VAPHOLDRAT, 1.0);
    a(35, LIQHOLDRAT.SPEC(), KX_FIXED);
    a(36, LIQHOLDRAT, 1.0);
    a(37, ISEXPORTEDSSMODEL.VALUE(), "No");
    KX_ComponentListOptionArray& options = *ComponentList;
    a(38, KBASE, IntegerValue(options("KBASE").v()));
    for (KX_IntegerSetIter i(reactions); i.Next();) a(39, (*QHR)(i.v()).SPEC(), KX_FIXED);
    for (KX_IntegerSetIter i(reactions); i.Next();) a(40, (*QHR)(i.v()), 0);
    // The phase code of a stirred tank without its own flash.
    if (Is(MODTYPE.v(), "VESSIX") && !DOFLASH.v()) {
      const char* phases = VALIDPHASES.v();
      if (Is(phases, "Vapor-Only"))
        a(41, IVALIDPHASES, 1);
      else if (Is(phases, "Liquid-Only"))
        a(42, IVALIDPHASES, 2);
      else if (phases <= KX_StrSetValue("Liquid-FreeWater\"Liquid-Liquid\""))
        a(43, IVALIDPHASES, 3);
      else if (Is(phases, "Vapor-Liquid"))
        a(44, IVALIDPHASES, 4);
      else if (phases <= KX_StrSetValue("Vapor-Liquid-FreeWater\"Vapor-Liquid-Liquid\""))
        a(45, IVALIDPHASES, 5);
    }
    if (Is(ISEXPORTEDSSMODEL.v(), "No")) {
      // With enthalpies from the component list (KBASE 1) the heat of a
      // reaction whose heat the user does not give comes from the enthalpies.
      if (KBASE.v() == 1)
        for (KX_IntegerSetIter i(reactions); i.Next();) {
          if (Is((*USERHOR)(i.v()).v(), "No"))
            a(46, (*QHR)(i.v()).SPEC(), KX_FREE);
          else
            a(47, (*QHR)(i.v()).SPEC(), KX_FIXED);
        }
      for (KX_IntegerSetIter i(reactions); i.Next();) a(48, (*QH)(i.v()).SPEC(), KX_FREE);
    }
  }
  return status;
}

void KX_USERREACTION::Equations(EqnSink& s) {
  using Args = KX_DynamicProcExtensions;
  const KX_SetValue& components = s.val(static_cast<KX_STRINGSET&>(*ComponentList));
  const KX_SetValue& reactions = s.val(REACTIONS);

  // The arguments of the routine calls. A vector over the components:
  auto byComponent = [&](Args& a, auto& vector) {
    a.Argument();
    a.SetDimensionSize(components.SetSize());
    for (KX_StringSetIter c(components); c.Next();) a.Element((*vector)(c.v()));
  };
  // A user vector over 1 to its size parameter (the elements its array holds).
  auto userVector = [&](Args& a, KX_ARRAY_I<KX_NOTYPE>& vector, const KX_INTEGERPARAMETER& size,
                        const KX_INTEGERSET& indexSet) {
    const KX_IntSetValue range = UserVectorRange(s.val(size), s.val(indexSet));
    a.Argument();
    a.SetDimensionSize(range.SetSize());
    for (KX_IntegerSetIter k(range); k.Next();) a.Element((*vector)(k.v()));
  };
  // What every kinetics call passes after its compositions: the flow, the
  // coefficients (component index fastest), the user vectors and sizes, the
  // reactor phase code and the phase fractions.
  auto core = [&](Args& a) {
    a.Argument(F);
    a.Argument();
    a.SetDimensionSize(components.SetSize());
    a.SetDimensionSize(reactions.SetSize());
    for (KX_IntegerSetIter i(reactions); i.Next();)
      for (KX_StringSetIter c(components); c.Next();) a.Element((*COEF)(c.v(), i.v()));
    userVector(a, DBLKINT, NBINT, KX_DBLKINT_SET1);
    userVector(a, DBLKREAL, NBREL, KX_DBLKREAL_SET1);
    a.Argument(INTWORK);
    a.Argument(RELWORK);
    a.Argument(USERV);
    userVector(a, DRINT, NINT, KX_DRINT_SET1);
    userVector(a, DRREAL, NREL, KX_DRREAL_SET1);
    a.Argument(INTWRK);
    a.Argument(RELWRK);
    a.Argument(NRTY);
    a.Argument(BETA);
    a.Argument(VF);
    a.Argument(LF);
  };
  // A stirred tank: its leading scalars (with the phase code and PROPCALC
  // unless it flashes), Z and the phase vectors, the core, then the volumes
  // and units, giving RATE.
  auto stirredTank = [&](Args& a, bool phaseCode, std::initializer_list<KX_ARRAY_S<KX_MOLEFRACTION>*> phases) {
    a.Argument(BLOCKID);
    a.Argument(RXID);
    if (phaseCode) {
      a.Argument(IVALIDPHASES);
      a.Argument(PROPCALC);
    }
    a.Argument(V);
    a.Argument(V_REAC_FR);
    a.Argument(T);
    a.Argument(P);
    byComponent(a, Z);
    for (auto* phase : phases) byComponent(a, *phase);
    core(a);
    a.Argument(VV);
    a.Argument(VL);
    a.Argument(UOM);
    byComponent(a, RATE);
  };

  // Statement 1: the user routine's rates, in the convention of the block. A
  // combination that makes no call is refused (RATE would have no equation).
  const reaction::Choice kinetics = reaction::UserReactionKinetics(s.val(MODTYPE), s.val(DOFLASH), s.val(VALIDPHASES));
  if (!reaction::RefuseCombination(s, kinetics) && kinetics.count > 0) {
    const ProcedureSite site = kinetics.Row(0).Procedure();
    switch (kinetics.sites[0]) {
      case reaction::Site::UserVessixFlash:
        Procedure<KXProc_PRKUSR>(s, site, [&](Args& a) { stirredTank(a, false, {}); }, &ComponentList);
        break;
      case reaction::Site::UserVessixVaporOnly:
      case reaction::Site::UserVessixLiquidOnly:
        Procedure<KXProc_PRKUSR1>(s, site, [&](Args& a) { stirredTank(a, true, {}); }, &ComponentList);
        break;
      case reaction::Site::UserVessixTwoLiquids:
        Procedure<KXProc_PRKUSR2>(s, site, [&](Args& a) { stirredTank(a, true, {&X1, &X2}); }, &ComponentList);
        break;
      case reaction::Site::UserVessixVaporLiquid:
        Procedure<KXProc_PRKUSR2>(s, site, [&](Args& a) { stirredTank(a, true, {&Y, &X}); }, &ComponentList);
        break;
      case reaction::Site::UserVessixThreePhases:
        Procedure<KXProc_PRKUSR3>(s, site, [&](Args& a) { stirredTank(a, true, {&Y, &X1, &X2}); }, &ComponentList);
        break;
      case reaction::Site::UserTubrex:
        // One plug-flow element as long as the reactor, at distance 0.
        s.Eq(1, "KX_Eqn7", EL - L);
        s.Eq(1, "KX_Eqn8", +XCURR);
        Procedure<KXProc_PIXOUSR>(
            s, site,
            [&](Args& a) {
              a.Argument(BLOCKID);
              a.Argument(RXID);
              a.Argument(NCTYPE);
              a.Argument(NTUBE);
              a.Argument(L);
              a.Argument(EL);
              a.Argument(XCURR);
              a.Argument(DIAM);
              a.Argument(VOIDAGE);
              a.Argument(RHOM_CAT);
              a.Argument(TCOOL);
              a.Argument(T);
              a.Argument(P);
              byComponent(a, Z);
              core(a);
              a.Argument(VV);
              a.Argument(VL);
              a.Argument(UOM);
              byComponent(a, RATE);
            },
            &ComponentList);
        break;
      case reaction::Site::UserStrandel:
        Procedure<KXProc_PZORKUSER>(
            s, site,
            [&](Args& a) {
              a.Argument(STAGENUMBER);
              a.Argument(BLOCKID);
              a.Argument(RXID);
              a.Argument(V);
              a.Argument(T);
              a.Argument(P);
              byComponent(a, Z);
              core(a);
              a.Argument(DISTI_IHLBAS);
              a.Argument(DISTI_IHVBAS);
              a.Argument(DISTR_HLDLIQ);
              a.Argument(DISTR_HLDVAP);
              a.Argument(DISTR_TIMLIQ);
              a.Argument(DISTR_TIMVAP);
              byComponent(a, RATE);
            },
            &ComponentList);
        // The holdups handed to the routine on their bases: 1 volume (moles /
        // molar density), 2 mass (moles x molecular weight), 3 moles.
        switch (s.val(DISTI_IHLBAS)) {
          case 1: s.Eq(1, "KX_Eqn11", DISTR_HLDLIQ - *ML / *RHOL * LIQHOLDRAT); break;
          case 2: s.Eq(1, "KX_Eqn12", DISTR_HLDLIQ - *ML * *MWL * LIQHOLDRAT); break;
          case 3: s.Eq(1, "KX_Eqn13", DISTR_HLDLIQ - *ML * LIQHOLDRAT); break;
          default: break;
        }
        switch (s.val(DISTI_IHVBAS)) {
          case 1: s.Eq(1, "KX_Eqn14", DISTR_HLDVAP - *MV / *RHOV * VAPHOLDRAT); break;
          case 2: s.Eq(1, "KX_Eqn15", DISTR_HLDVAP - *MV * *MWV * VAPHOLDRAT); break;
          case 3: s.Eq(1, "KX_Eqn16", DISTR_HLDVAP - *MV * VAPHOLDRAT); break;
          default: break;
        }
        break;
      default: break;
    }
  }

  // Statement 2: heats of reaction and the duty they release.
  if (Is(s.val(ISEXPORTEDSSMODEL), "No")) {
    // Every reaction's rate is the sum of the component rates.
    for (KX_IntegerSetIter i(reactions); i.Next();)
      s.Eq(2, "KX_Eqn17", (*RATEU)(i.v()) - Sum<KX_StringSetIter>(components, [&](KX_StringSetIter& c) {
                            return Ex((*RATE)(c.v()));
                          }));
    // With KBASE 1 the component enthalpies, liquid (HL) then vapour (HV),
    // at T_STD and P_STD.
    const reaction::Choice enthalpies = reaction::UserReactionEnthalpies(s.val(KBASE), s.val(ISEXPORTEDSSMODEL));
    for (int k = 0; k < enthalpies.count; ++k) {
      const bool vapour = enthalpies.sites[k] == reaction::Site::UserEnthalpyVapor;
      Procedure<KXProc_PENTH_MOLAR>(
          s, enthalpies.Row(k).Procedure(),
          [&](Args& a) {
            a.Argument(*T_STD);
            a.Argument(*P_STD);
            a.Argument(vapour ? 1 : 0);
            byComponent(a, vapour ? HV : HL);
          },
          &ComponentList);
    }
    if (s.val(KBASE) == 1) {
      for (KX_IntegerSetIter i(reactions); i.Next();) {
        const int n = i.v();
        // QPROP: the coefficient-weighted component enthalpies of the phase.
        auto& h = Is(s.val((*RPHASE)(n)), "V") ? HV : HL;
        Ex sum = Sum<KX_StringSetIter>(components, [&](KX_StringSetIter& c) { return (*h)(c.v()) * (*COEF)(c.v(), n); });
        s.Eq(2, &h == &HV ? "KX_Eqn20" : "KX_Eqn21", (*QPROP)(n) - sum);
        if (Is(s.val((*USERHOR)(n)), "No")) s.Eq(2, "KX_Eqn22", +(*QH)(n));
      }
      for (KX_IntegerSetIter i(reactions); i.Next();)
        s.Eq(2, "KX_Eqn23", (*QHR)(i.v()) - ((*QPROP)(i.v()) + (*QH)(i.v())));
    } else {
      for (KX_IntegerSetIter i(reactions); i.Next();) s.Eq(2, "KX_Eqn24", (*QHR)(i.v()) - (*QH)(i.v()));
    }
    s.Eq(2, "KX_Eqn25", QTOT - Sum<KX_IntegerSetIter>(reactions, [&](KX_IntegerSetIter& i) {
                          return (*QH)(i.v()) * (*RATEU)(i.v());
                        }));
  } else {
    s.Eq(2, "KX_Eqn26", +QTOT);
  }
}

double KX_USERREACTION::Sigma255519336(KX_IntegerSetIter& i) {
  SigmaAcc acc;
  const KX_SetValue& components = static_cast<KX_STRINGSET&>(*ComponentList).v();
  for (KX_StringSetIter c(components); c.Next();) acc.Add((*HV)(c.v()).v() * (*COEF)(c.v(), i.v()).v());
  return acc.Result();
}

double KX_USERREACTION::Sigma255520536(KX_IntegerSetIter& i) {
  SigmaAcc acc;
  const KX_SetValue& components = static_cast<KX_STRINGSET&>(*ComponentList).v();
  for (KX_StringSetIter c(components); c.Next();) acc.Add((*HL)(c.v()).v() * (*COEF)(c.v(), i.v()).v());
  return acc.Result();
}

double KX_USERREACTION::Sigma255520816() {
  SigmaAcc acc;
  for (KX_IntegerSetIter i(REACTIONS.v()); i.Next();) acc.Add((*QH)(i.v()).v() * (*RATEU)(i.v()).v());
  return acc.Result();
}

double KX_USERREACTION::Sigma256081224(KX_IntegerSetIter&) {
  SigmaAcc acc;
  const KX_SetValue& components = static_cast<KX_STRINGSET&>(*ComponentList).v();
  for (KX_StringSetIter c(components); c.Next();) acc.Add((*RATE)(c.v()).v());
  return acc.Result();
}

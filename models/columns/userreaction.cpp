#include "models/columns/userreaction.h"

#include "frame/run_value.h"
#include "frame/user_vector.h"
#include "procedures/kinetics_procedures.h"
#include "procedures/property_procedures.h"
#include "procedures/reaction_call_sites.h"

using namespace kx;

KX_FRAME_DEFINE(KX_USERREACTION, Model, "USERREACTION")

// Statements 1 to 5: the defaults of the linked globals.
void KX_USERREACTION::Assignments(Assigner& a) {
  // The index sets of the four user vectors.
  a.IndexSets([&] {
    a.IndexSet(6, KX_DBLKREAL_SET1, KX_IntSetValue(1, NBREL.v()));
    a.IndexSet(7, KX_DBLKINT_SET1, KX_IntSetValue(1, NBINT.v()));
    a.IndexSet(8, KX_DRINT_SET1, KX_IntSetValue(1, NINT.v()));
    a.IndexSet(9, KX_DRREAL_SET1, KX_IntSetValue(1, NREL.v()));
  });
  const KX_SetValue& components = static_cast<KX_STRINGSET&>(*ComponentList).v();
  a(10, UOM, 1);
  a(11, REACTIONS, KX_IntSetValue(1, NR.v()));
  const KX_SetValue& reactions = REACTIONS.v();
  a(12, BLOCKID.VALUE(), "Block_ID");
  for (KX_IntegerSetIter i(reactions); i.Next();) a(13, (*USERHOR)(i.v()).VALUE(), "No");
  a(14, STAGENUMBER, 1);
  // The user vectors are data for the routine: every element 1 to its size
  // fixed.
  for (KX_IntegerSetIter k(UserVector(a, NBREL.v(), KX_DBLKREAL_SET1).Elements()); k.Next();)
    a(15, (*DBLKREAL)(k.v()).SPEC(), KX_FIXED);
  for (KX_IntegerSetIter k(UserVector(a, NBINT.v(), KX_DBLKINT_SET1).Elements()); k.Next();)
    a(16, (*DBLKINT)(k.v()).SPEC(), KX_FIXED);
  for (KX_IntegerSetIter k(UserVector(a, NINT.v(), KX_DRINT_SET1).Elements()); k.Next();)
    a(17, (*DRINT)(k.v()).SPEC(), KX_FIXED);
  for (KX_IntegerSetIter k(UserVector(a, NREL.v(), KX_DRREAL_SET1).Elements()); k.Next();)
    a(18, (*DRREAL)(k.v()).SPEC(), KX_FIXED);
  a(19, T.UPPER(), (*T_MAX).v());
  a(20, T.LOWER(), (*T_MIN).v());
  for (KX_StringSetIter c(components); c.Next();)
    for (KX_IntegerSetIter i(reactions); i.Next();) a(21, (*COEF)(c.v(), i.v()).SPEC(), KX_FIXED);
  for (KX_StringSetIter c(components); c.Next();)
    for (KX_IntegerSetIter i(reactions); i.Next();) a(22, (*COEF)(c.v(), i.v()), 0.0);
  a(23, PROPCALC, 1);
  a(24, V_REAC_FR, 1);
  a.Fixed(25, VOIDAGE, 0.01);
  a.Fixed(27, RHOM_CAT, 1000);
  a.Fixed(29, TCOOL, 25);
  a(31, DISTR_TIMLIQ.SPEC(), KX_FIXED);
  a(32, DISTR_TIMVAP.SPEC(), KX_FIXED);
  a.Fixed(33, VAPHOLDRAT, 1.0);
  a.Fixed(35, LIQHOLDRAT, 1.0);
  a(37, ISEXPORTEDSSMODEL.VALUE(), "No");
  KX_ComponentListOptionArray& options = *ComponentList;
  a(38, KBASE, IntegerValue(options("KBASE").v()));
  for (KX_IntegerSetIter i(reactions); i.Next();) a(39, (*QHR)(i.v()).SPEC(), KX_FIXED);
  for (KX_IntegerSetIter i(reactions); i.Next();) a(40, (*QHR)(i.v()), 0);
  // The phase code of a stirred tank without its own flash.
  if (Is(MODTYPE, "VESSIX") && !DOFLASH.v()) {
    if (Is(VALIDPHASES, "Vapor-Only"))
      a(41, IVALIDPHASES, 1);
    else if (Is(VALIDPHASES, "Liquid-Only"))
      a(42, IVALIDPHASES, 2);
    else if (Is(VALIDPHASES, {"Liquid-FreeWater", "Liquid-Liquid"}))
      a(43, IVALIDPHASES, 3);
    else if (Is(VALIDPHASES, "Vapor-Liquid"))
      a(44, IVALIDPHASES, 4);
    else if (Is(VALIDPHASES, {"Vapor-Liquid-FreeWater", "Vapor-Liquid-Liquid"}))
      a(45, IVALIDPHASES, 5);
  }
  if (Is(ISEXPORTEDSSMODEL, "No")) {
    // With enthalpies from the component list (KBASE 1) the heat of a
    // reaction whose heat the user does not give comes from the enthalpies.
    if (KBASE.v() == 1)
      for (KX_IntegerSetIter i(reactions); i.Next();) {
        if (Is((*USERHOR)(i.v()), "No"))
          a(46, (*QHR)(i.v()).SPEC(), KX_FREE);
        else
          a(47, (*QHR)(i.v()).SPEC(), KX_FIXED);
      }
    for (KX_IntegerSetIter i(reactions); i.Next();) a(48, (*QH)(i.v()).SPEC(), KX_FREE);
  }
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
  // A user vector over 1 to its size parameter's current value.
  auto userVector = [&](Args& a, KX_ARRAY_I<KX_NOTYPE>& vector, const KX_INTEGERPARAMETER& size) {
    const UserVector range(s.val(size));
    a.Argument();
    a.SetDimensionSize(range.Elements().SetSize());
    for (KX_IntegerSetIter k(range.Elements()); k.Next();) a.Element((*vector)(k.v()));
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
    userVector(a, DBLKINT, NBINT);
    userVector(a, DBLKREAL, NBREL);
    a.Argument(INTWORK);
    a.Argument(RELWORK);
    a.Argument(USERV);
    userVector(a, DRINT, NINT);
    userVector(a, DRREAL, NREL);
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

  // Statement 1: the user routine's rates, in the convention of the block
  // (none for an option text outside those the choice tests).
  const reaction::Choice kinetics =
      reaction::UserReactionKinetics(s.Option(MODTYPE), s.val(DOFLASH), s.Option(VALIDPHASES));
  if (kinetics.count > 0) {
    const ProcedureSite site = kinetics.Row(0).Procedure();
    switch (kinetics.sites[0]) {
      case reaction::Site::UserVessixFlash:
        Procedure<KXProc_PRKUSR>(
            s, site, [&](Args& a) { stirredTank(a, false, {}); }, &ComponentList);
        break;
      case reaction::Site::UserVessixVaporOnly:
      case reaction::Site::UserVessixLiquidOnly:
        Procedure<KXProc_PRKUSR1>(
            s, site, [&](Args& a) { stirredTank(a, true, {}); }, &ComponentList);
        break;
      case reaction::Site::UserVessixTwoLiquids:
        Procedure<KXProc_PRKUSR2>(
            s, site,
            [&](Args& a) {
              stirredTank(a, true, {&X1, &X2});
            },
            &ComponentList);
        break;
      case reaction::Site::UserVessixVaporLiquid:
        Procedure<KXProc_PRKUSR2>(
            s, site,
            [&](Args& a) {
              stirredTank(a, true, {&Y, &X});
            },
            &ComponentList);
        break;
      case reaction::Site::UserVessixThreePhases:
        Procedure<KXProc_PRKUSR3>(
            s, site,
            [&](Args& a) {
              stirredTank(a, true, {&Y, &X1, &X2});
            },
            &ComponentList);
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
          case 1:
            s.Eq(1, "KX_Eqn11", DISTR_HLDLIQ - *ML / *RHOL * LIQHOLDRAT);
            break;
          case 2:
            s.Eq(1, "KX_Eqn12", DISTR_HLDLIQ - *ML * *MWL * LIQHOLDRAT);
            break;
          case 3:
            s.Eq(1, "KX_Eqn13", DISTR_HLDLIQ - *ML * LIQHOLDRAT);
            break;
          default:
            break;
        }
        switch (s.val(DISTI_IHVBAS)) {
          case 1:
            s.Eq(1, "KX_Eqn14", DISTR_HLDVAP - *MV / *RHOV * VAPHOLDRAT);
            break;
          case 2:
            s.Eq(1, "KX_Eqn15", DISTR_HLDVAP - *MV * *MWV * VAPHOLDRAT);
            break;
          case 3:
            s.Eq(1, "KX_Eqn16", DISTR_HLDVAP - *MV * VAPHOLDRAT);
            break;
          default:
            break;
        }
        break;
      default:
        break;
    }
  }

  // Statement 2: heats of reaction and the duty they release.
  if (s.Is(ISEXPORTEDSSMODEL, "No")) {
    // Every reaction's rate is the sum of the component rates.
    for (KX_IntegerSetIter i(reactions); i.Next();) s.Eq(2, "KX_Eqn17", (*RATEU)(i.v()) - ComponentRates(s));
    // With KBASE 1 the component enthalpies, liquid (HL) then vapour (HV),
    // at T_STD and P_STD.
    const reaction::Choice enthalpies = reaction::UserReactionEnthalpies(s.val(KBASE), s.Option(ISEXPORTEDSSMODEL));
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
        auto& h = s.Is((*RPHASE)(n), "V") ? HV : HL;
        s.Eq(2, &h == &HV ? "KX_Eqn20" : "KX_Eqn21", (*QPROP)(n)-ReactionEnthalpy(s, h, n));
        if (s.Is((*USERHOR)(n), "No")) s.Eq(2, "KX_Eqn22", +(*QH)(n));
      }
      for (KX_IntegerSetIter i(reactions); i.Next();)
        s.Eq(2, "KX_Eqn23", (*QHR)(i.v()) - ((*QPROP)(i.v()) + (*QH)(i.v())));
    } else {
      for (KX_IntegerSetIter i(reactions); i.Next();) s.Eq(2, "KX_Eqn24", (*QHR)(i.v()) - (*QH)(i.v()));
    }
    s.Eq(2, "KX_Eqn25", QTOT - Duty(s));
  } else {
    s.Eq(2, "KX_Eqn26", +QTOT);
  }
}

// The runs of the reaction rates, the heats of reaction and the duty, which
// the equations send and the numeric functions evaluate.
Ex KX_USERREACTION::ComponentRates(EqnSink& s) {
  return Sum<KX_StringSetIter>(s.val(static_cast<KX_STRINGSET&>(*ComponentList)),
                               [&](KX_StringSetIter& c) { return Ex((*RATE)(c.v())); });
}
Ex KX_USERREACTION::ReactionEnthalpy(EqnSink& s, decltype(HL)& h, int n) {
  return Sum<KX_StringSetIter>(s.val(static_cast<KX_STRINGSET&>(*ComponentList)),
                               [&](KX_StringSetIter& c) { return (*h)(c.v()) * (*COEF)(c.v(), n); });
}
Ex KX_USERREACTION::Duty(EqnSink& s) {
  return Sum<KX_IntegerSetIter>(s.val(REACTIONS), [&](KX_IntegerSetIter& i) { return (*QH)(i.v()) * (*RATEU)(i.v()); });
}

double KX_USERREACTION::Sigma255519336(KX_IntegerSetIter& i) {
  return SigmaOf(*this, [&](EqnSink& s) { return ReactionEnthalpy(s, HV, i.v()); });
}
double KX_USERREACTION::Sigma255520536(KX_IntegerSetIter& i) {
  return SigmaOf(*this, [&](EqnSink& s) { return ReactionEnthalpy(s, HL, i.v()); });
}
double KX_USERREACTION::Sigma255520816() {
  return SigmaOf(*this, [&](EqnSink& s) { return Duty(s); });
}
double KX_USERREACTION::Sigma256081224(KX_IntegerSetIter&) {
  return SigmaOf(*this, [&](EqnSink& s) { return ComponentRates(s); });
}

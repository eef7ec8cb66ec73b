#include "models/columns/powerlaw.h"

#include <cmath>

#include "procedures/crystallization_procedures.h"
#include "procedures/property_procedures.h"
#include "procedures/reaction_call_sites.h"

using namespace kx;

KX_FRAME_DEFINE_EXPLICIT(KX_POWERLAW, Model, "POWERLAW")

void KX_POWERLAW::Construct() {
  KX_GENERICMODEL::Construct();
  Registrar r(*this, m_kx.container);
  LinkGlobal(r, BAR_TO_N_M2, "BAR_TO_N_M2");
  LinkGlobal(r, C_TO_K, "C_TO_K");
  LinkGlobal(r, HR_TO_S, "HR_TO_S");
  LinkGlobal(r, KMOLE_TO_MOLE, "KMOLE_TO_MOLE");
  LinkGlobal(r, P_STD, "P_STD");
  LinkGlobal(r, R, "R");
  LinkGlobal(r, T_MAX, "T_MAX");
  LinkGlobal(r, T_MIN, "T_MIN");
  LinkGlobal(r, T_STD, "T_STD");
  LinkGlobal(r, WATERID, "WATERID");
  r(NR, "NR", "Number of reactions");
  r(REACTIONS, "REACTIONS");
  r(CBASIS, "CBASIS", "Reaction concentration basis");
  r(RPHASE, "RPHASE", "Reaction phase");
  r(TOTERM, "TOTERM", "Reference temperature switch");
  r(USERHOR, "USERHOR", "Heat of reaction defined by user");
  r(RTOL, "RTOL");
  r(ACT_ENERGY, "ACT_ENERGY", "Activation energy");
  r(PRE_EXP, "PRE_EXP", "Pre-exponential factor");
  r(COEF, "COEF", "Stoichiometric coefficient");
  r(TEMP_EXP, "TEMP_EXP", "Temperature exponent");
  r(TO, "TO", "Reference temperature");
  r(EXPONENT, "EXPONENT", "Exponent");
  r(RATE, "RATE", "Reaction rate");
  r(Z, "Z");
  r(P, "P");
  r(T, "T");
  r(CONC, "CONC");
  r(CONCA, "CONCA");
  r(GAMMA, "GAMMA");
  r(RHO, "RHO");
  r(RATEP, "RATEP");
  r(V, "V");
  r(MWS, "MWS");
  r(MW, "MW");
  r(QH, "QH");
  r(QHR, "QHR", "Heat of reaction");
  r(QPROP, "QPROP");
  r(QTOT, "QTOT", "Duty from heats of reaction");
  r(KBASE, "KBASE");
  r(HL, "HL");
  r(HV, "HV");
}

void KX_POWERLAW::SetDims() {
  KX_STRINGSET& components = *ComponentList;
  (*CBASIS).SetDim(REACTIONS);
  (*RPHASE).SetDim(REACTIONS);
  (*TOTERM).SetDim(REACTIONS);
  (*USERHOR).SetDim(REACTIONS);
  (*ACT_ENERGY).SetDim(REACTIONS);
  (*PRE_EXP).SetDim(REACTIONS);
  (*COEF).SetDim(components, REACTIONS);
  (*TEMP_EXP).SetDim(REACTIONS);
  (*TO).SetDim(REACTIONS);
  (*EXPONENT).SetDim(components, REACTIONS);
  (*RATE).SetDim(components);
  (*Z).SetDim(components, REACTIONS);
  (*CONC).SetDim(components, REACTIONS);
  (*CONCA).SetDim(components, REACTIONS);
  (*GAMMA).SetDim(components, REACTIONS);
  (*RHO).SetDim(REACTIONS);
  (*RATEP).SetDim(REACTIONS);
  (*V).SetDim(REACTIONS);
  (*MWS).SetDim(components);
  (*MW).SetDim(REACTIONS);
  (*QH).SetDim(REACTIONS);
  (*QHR).SetDim(REACTIONS);
  (*QPROP).SetDim(REACTIONS);
  (*HL).SetDim(components);
  (*HV).SetDim(components);
  KX_GENERICMODEL::SetDims();
}

long KX_POWERLAW::ExecuteAssignments0(int level, int tag, long status) {
  status = KX_GENERICMODEL::ExecuteAssignments(level - 1, tag);
  Assigner a(*this, level, tag);
  // Statements 1 to 10.
  AssignGlobalDefaults(a, BAR_TO_N_M2, C_TO_K, HR_TO_S, KMOLE_TO_MOLE, P_STD, R, T_MAX, T_MIN, T_STD, WATERID);
  for (int pass = 0;; ++pass) {
    if (pass != 0) break;
    const KX_SetValue& components = static_cast<KX_STRINGSET&>(*ComponentList).v();
    a(11, REACTIONS, KX_IntSetValue(1, NR.v()));
    const KX_SetValue& reactions = REACTIONS.v();
    for (KX_IntegerSetIter i(reactions); i.Next();) a(12, (*TOTERM)(i.v()).VALUE(), "No");
    for (KX_IntegerSetIter i(reactions); i.Next();) a(13, (*USERHOR)(i.v()).VALUE(), "No");
    a(14, RTOL, 1e-09);
    for (KX_IntegerSetIter i(reactions); i.Next();) a(15, (*ACT_ENERGY)(i.v()).SPEC(), KX_FIXED);
    for (KX_IntegerSetIter i(reactions); i.Next();) a(16, (*PRE_EXP)(i.v()).SPEC(), KX_FIXED);
    for (KX_StringSetIter c(components); c.Next();)
      for (KX_IntegerSetIter i(reactions); i.Next();) a(17, (*COEF)(c.v(), i.v()).SPEC(), KX_FIXED);
    for (KX_StringSetIter c(components); c.Next();)
      for (KX_IntegerSetIter i(reactions); i.Next();) a(18, (*COEF)(c.v(), i.v()), 0);
    for (KX_IntegerSetIter i(reactions); i.Next();) a(19, (*TEMP_EXP)(i.v()).SPEC(), KX_FIXED);
    for (KX_IntegerSetIter i(reactions); i.Next();) a(20, (*TEMP_EXP)(i.v()), 0);
    for (KX_IntegerSetIter i(reactions); i.Next();) a(21, (*TO)(i.v()).SPEC(), KX_FIXED);
    for (KX_IntegerSetIter i(reactions); i.Next();) a(22, (*TO)(i.v()), 0);
    for (KX_IntegerSetIter i(reactions); i.Next();) a(23, (*TO)(i.v()).UPPER(), (*T_MAX).v());
    for (KX_IntegerSetIter i(reactions); i.Next();) a(24, (*TO)(i.v()).LOWER(), (*T_MIN).v());
    for (KX_StringSetIter c(components); c.Next();)
      for (KX_IntegerSetIter i(reactions); i.Next();) a(25, (*EXPONENT)(c.v(), i.v()).SPEC(), KX_FIXED);
    for (KX_StringSetIter c(components); c.Next();)
      for (KX_IntegerSetIter i(reactions); i.Next();) a(26, (*EXPONENT)(c.v(), i.v()), 0);
    a(27, T.UPPER(), (*T_MAX).v());
    a(28, T.LOWER(), (*T_MIN).v());
    for (KX_IntegerSetIter i(reactions); i.Next();) a(29, (*QHR)(i.v()).SPEC(), KX_FIXED);
    for (KX_IntegerSetIter i(reactions); i.Next();) a(30, (*QHR)(i.v()), 0);
    KX_ComponentListOptionArray& options = *ComponentList;
    a(31, KBASE, IntegerValue(options("KBASE").v()));
    // The concentration term starts from the concentration.
    for (KX_IntegerSetIter i(reactions); i.Next();)
      for (KX_StringSetIter c(components); c.Next();)
        a(32, (*CONCA)(c.v(), i.v()).VALUE(), (*CONC)(c.v(), i.v()).v());
    // With enthalpies from the component list (KBASE 1) the heat of a
    // reaction whose heat the user does not give comes from the enthalpies.
    if (KBASE.v() == 1)
      for (KX_IntegerSetIter i(reactions); i.Next();) {
        if (RQValue::CompareCI((*USERHOR)(i.v()).v(), "No") == 0)
          a(33, (*QHR)(i.v()).SPEC(), KX_FREE);
        else
          a(34, (*QHR)(i.v()).SPEC(), KX_FIXED);
      }
    for (KX_IntegerSetIter i(reactions); i.Next();) a(35, (*QH)(i.v()).SPEC(), KX_FREE);
  }
  return status;
}

namespace {
bool Is(const char* value, const char* text) { return RQValue::CompareCI(value, text) == 0; }
bool GammaBasis(const char* basis) { return Is(basis, "Mole gamma") || Is(basis, "Molal gamma"); }
}  // namespace

void KX_POWERLAW::Equations(EqnSink& s) {
  const KX_SetValue& components = s.val(static_cast<KX_STRINGSET&>(*ComponentList));
  const KX_SetValue& reactions = s.val(REACTIONS);
  auto conc = [&](const char* c, int i) -> KX_VarParam& { return (*CONC)(c, i); };

  // Concentrations on each reaction's basis.
  for (KX_IntegerSetIter i(reactions); i.Next();) {
    const char* basis = s.val((*CBASIS)(i.v()));
    const char* water = s.val(*WATERID);
    for (KX_StringSetIter c(components); c.Next();) {
      KX_VarParam& z = (*Z)(c.v(), i.v());
      if (Is(basis, "Mole fraction") || Is(basis, "Mole gamma")) {
        s.Eq(1, "KX_Eqn1", conc(c.v(), i.v()) - z);
      } else if (Is(basis, "Mass fraction")) {
        s.Eq(1, "KX_Eqn2", conc(c.v(), i.v()) - z * (*MWS)(c.v()) / (*MW)(i.v()));
      } else if (Is(basis, "Molarity")) {
        s.Eq(1, "KX_Eqn3", conc(c.v(), i.v()) - z * (*RHO)(i.v()));
      } else if ((Is(basis, "Molality") || Is(basis, "Molal gamma")) && (water <= components)) {
        // mol of c per kg of water
        s.Eq(1, "KX_Eqn4",
             conc(c.v(), i.v()) - z * *KMOLE_TO_MOLE / ((*Z)(water, i.v()) * (*MWS)(water)));
      } else if (Is(basis, "Partial pressure")) {
        s.Eq(1, "KX_Eqn5", conc(c.v(), i.v()) - z * P * *BAR_TO_N_M2);  // N/m2
      } else if (Is(basis, "Mass concentration")) {
        s.Eq(1, "KX_Eqn6", conc(c.v(), i.v()) - z * (*RHO)(i.v()) * (*MWS)(c.v()));
      }
    }
  }

  // Liquid activity coefficients of the reactions on a gamma basis, at T and
  // P for the reaction's mole fractions.
  for (KX_IntegerSetIter i(reactions); i.Next();) {
    if (!GammaBasis(s.val((*CBASIS)(i.v())))) continue;
    const int n = i.v();
    Procedure<KXProc_PACT_COEFF_LIQ>(
        s, {2, 255178768, "KX_Eqn7", 0, 0},
        [&](KX_DynamicProcExtensions& a) {
          a.Argument(T);
          a.Argument(P);
          a.Argument();
          a.SetDimensionSize(components.SetSize());
          for (KX_StringSetIter c(components); c.Next();) a.Element((*Z)(c.v(), n));
          a.Argument();
          a.SetDimensionSize(components.SetSize());
          for (KX_StringSetIter c(components); c.Next();) a.Element((*GAMMA)(c.v(), n));
        },
        &ComponentList);
  }

  // Concentration terms and the rate of each reaction:
  // RATEP = HR_TO_S V k(T) PROD max(CONCA, 1e-35)^EXPONENT, with k(T) the
  // pre-exponential factor times the temperature power and the Arrhenius
  // term, relative to TO with TOTERM "Yes" (temperatures in K).
  for (KX_IntegerSetIter i(reactions); i.Next();) {
    const bool gamma = GammaBasis(s.val((*CBASIS)(i.v())));
    for (KX_StringSetIter c(components); c.Next();) {
      KX_VarParam& conca = (*CONCA)(c.v(), i.v());
      KX_VarParam& cc = conc(c.v(), i.v());
      Ex above = Gt((*EXPONENT)(c.v(), i.v()), RTOL);
      if (gamma) {
        KX_VarParam& g = (*GAMMA)(c.v(), i.v());
        s.If(3, "KX_If9", above, [&] { s.Eq(3, "KX_Eqn8", conca - cc * g); },
             [&] { s.Eq(3, "KX_Eqn9", conca - (cc * g + RTOL)); });
      } else {
        s.If(3, "KX_If10", above, [&] { s.Eq(3, "KX_Eqn10", conca - cc); },
             [&] { s.Eq(3, "KX_Eqn11", conca - (cc + RTOL)); });
      }
    }
    const int n = i.v();
    Ex product = Run<KX_StringSetIter>(OpProduct, components, [&](KX_StringSetIter& c) {
      return Pow(Max((*CONCA)(c.v(), n), 1e-35), (*EXPONENT)(c.v(), n));
    });
    Ex tk = T + *C_TO_K;
    Ex tok = (*TO)(n) + *C_TO_K;
    if (Is(s.val((*TOTERM)(n)), "Yes")) {
      s.Eq(3, "KX_Eqn12",
           (*RATEP)(n) - (*HR_TO_S * (*V)(n)) *
                             (((*PRE_EXP)(n) * Pow(tk / tok, (*TEMP_EXP)(n))) *
                              (Exp(-((1000000.0 * (*ACT_ENERGY)(n) / *R) * (1 / tk - 1 / tok))) * product)));
    } else {
      s.Eq(3, "KX_Eqn13",
           (*RATEP)(n) - (*HR_TO_S * (*V)(n)) * (((*PRE_EXP)(n) * Pow(tk, (*TEMP_EXP)(n))) *
                                                 (Exp(-(1000000.0 * (*ACT_ENERGY)(n) / (*R * tk))) * product)));
    }
  }

  // Net generation of each component.
  for (KX_StringSetIter c(components); c.Next();)
    s.Eq(4, "KX_Eqn14", (*RATE)(c.v()) - Sum<KX_IntegerSetIter>(reactions, [&](KX_IntegerSetIter& i) {
                          return (*RATEP)(i.v()) * (*COEF)(c.v(), i.v());
                        }));

  // Heats of reaction. With KBASE 1 they come from the component enthalpies,
  // liquid (HL) then vapour (HV), at T_STD and P_STD.
  const reaction::Choice enthalpies = reaction::PowerLawEnthalpies(s.val(KBASE));
  for (int k = 0; k < enthalpies.count; ++k) {
    const bool vapour = enthalpies.sites[k] == reaction::Site::PowerLawEnthalpyVapor;
    auto& h = vapour ? HV : HL;
    Procedure<KXProc_PENTH_MOLAR>(
        s, enthalpies.Row(k).Procedure(),
        [&](KX_DynamicProcExtensions& a) {
          a.Argument(*T_STD);
          a.Argument(*P_STD);
          a.Argument(vapour ? 1 : 0);
          a.Argument();
          a.SetDimensionSize(components.SetSize());
          for (KX_StringSetIter c(components); c.Next();) a.Element((*h)(c.v()));
        },
        &ComponentList);
  }
  if (s.val(KBASE) == 1) {
    for (KX_IntegerSetIter i(reactions); i.Next();) {
      const int n = i.v();
      auto& h = Is(s.val((*RPHASE)(n)), "V") ? HV : HL;
      Ex sum = Sum<KX_StringSetIter>(components, [&](KX_StringSetIter& c) { return (*h)(c.v()) * (*COEF)(c.v(), n); });
      s.Eq(5, &h == &HV ? "KX_Eqn17" : "KX_Eqn18", (*QPROP)(n) - sum);
      if (Is(s.val((*USERHOR)(n)), "No")) s.Eq(5, "KX_Eqn19", +(*QH)(n));
    }
    for (KX_IntegerSetIter i(reactions); i.Next();)
      s.Eq(5, "KX_Eqn20", (*QHR)(i.v()) - ((*QPROP)(i.v()) + (*QH)(i.v())));
  } else {
    for (KX_IntegerSetIter i(reactions); i.Next();) s.Eq(5, "KX_Eqn21", (*QHR)(i.v()) - (*QH)(i.v()));
  }

  // The duty released by the reactions.
  s.Eq(6, "KX_Eqn22",
       QTOT - Sum<KX_IntegerSetIter>(reactions, [&](KX_IntegerSetIter& i) { return (*QH)(i.v()) * (*RATEP)(i.v()); }));
}

double KX_POWERLAW::Prod255500056(KX_IntegerSetIter& i, int n) {
  ProdAcc acc(n);
  const KX_SetValue& components = static_cast<KX_STRINGSET&>(*ComponentList).v();
  for (KX_StringSetIter c(components); c.Next();)
    if (acc.Take()) acc.Add(std::pow(Max((*CONCA)(c.v(), i.v()).v(), 1e-35), (*EXPONENT)(c.v(), i.v()).v()));
  return acc.Result();
}

double KX_POWERLAW::Prod255502056(KX_IntegerSetIter& i, int n) { return Prod255500056(i, n); }

double KX_POWERLAW::Sigma255503216(KX_StringSetIter& c) {
  SigmaAcc acc;
  for (KX_IntegerSetIter i(REACTIONS.v()); i.Next();) acc.Add((*RATEP)(i.v()).v() * (*COEF)(c.v(), i.v()).v());
  return acc.Result();
}

double KX_POWERLAW::Sigma255503336(KX_IntegerSetIter& i) {
  SigmaAcc acc;
  const KX_SetValue& components = static_cast<KX_STRINGSET&>(*ComponentList).v();
  for (KX_StringSetIter c(components); c.Next();) acc.Add((*HV)(c.v()).v() * (*COEF)(c.v(), i.v()).v());
  return acc.Result();
}

double KX_POWERLAW::Sigma255503656(KX_IntegerSetIter& i) {
  SigmaAcc acc;
  const KX_SetValue& components = static_cast<KX_STRINGSET&>(*ComponentList).v();
  for (KX_StringSetIter c(components); c.Next();) acc.Add((*HL)(c.v()).v() * (*COEF)(c.v(), i.v()).v());
  return acc.Result();
}

double KX_POWERLAW::Sigma255504056() {
  SigmaAcc acc;
  for (KX_IntegerSetIter i(REACTIONS.v()); i.Next();) acc.Add((*QH)(i.v()).v() * (*RATEP)(i.v()).v());
  return acc.Result();
}

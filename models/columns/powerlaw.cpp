#include "models/columns/powerlaw.h"

#include "frame/run_value.h"
#include "procedures/call_sites.h"
#include "procedures/crystallization_procedures.h"
#include "procedures/reaction_call_sites.h"
#include "procedures/reaction_heats.h"

using namespace kx;

KX_FRAME_DEFINE(KX_POWERLAW, Model, "POWERLAW")

// Statements 1 to 10: the defaults of the linked globals.
void KX_POWERLAW::Assignments(Assigner& a) {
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
    for (KX_StringSetIter c(components); c.Next();) a(32, (*CONCA)(c.v(), i.v()).VALUE(), (*CONC)(c.v(), i.v()).v());
  // With enthalpies from the component list (KBASE 1) the heat of a
  // reaction whose heat the user does not give comes from the enthalpies.
  if (KBASE.v() == 1)
    for (KX_IntegerSetIter i(reactions); i.Next();) {
      if (Is((*USERHOR)(i.v()), "No"))
        a(33, (*QHR)(i.v()).SPEC(), KX_FREE);
      else
        a(34, (*QHR)(i.v()).SPEC(), KX_FIXED);
    }
  for (KX_IntegerSetIter i(reactions); i.Next();) a(35, (*QH)(i.v()).SPEC(), KX_FREE);
}

namespace {
bool GammaBasis(const OptionText& basis) { return Is(basis, {"Mole gamma", "Molal gamma"}); }
}  // namespace

void KX_POWERLAW::Equations(EqnSink& s) {
  const KX_SetValue& components = s.val(static_cast<KX_STRINGSET&>(*ComponentList));
  const KX_SetValue& reactions = s.val(REACTIONS);
  auto conc = [&](const char* c, int i) -> KX_VarParam& { return (*CONC)(c, i); };

  // Concentrations on each reaction's basis.
  for (KX_IntegerSetIter i(reactions); i.Next();) {
    const OptionText basis = s.Option((*CBASIS)(i.v()));
    const char* water = s.val(*WATERID);
    for (KX_StringSetIter c(components); c.Next();) {
      KX_VarParam& z = (*Z)(c.v(), i.v());
      if (Is(basis, {"Mole fraction", "Mole gamma"})) {
        s.Eq(1, "KX_Eqn1", conc(c.v(), i.v()) - z);
      } else if (Is(basis, "Mass fraction")) {
        s.Eq(1, "KX_Eqn2", conc(c.v(), i.v()) - z * (*MWS)(c.v()) / (*MW)(i.v()));
      } else if (Is(basis, "Molarity")) {
        s.Eq(1, "KX_Eqn3", conc(c.v(), i.v()) - z * (*RHO)(i.v()));
      } else if (Is(basis, {"Molality", "Molal gamma"}) && (water <= components)) {
        // mol of c per kg of water; without the water WATERID names among
        // the components there is no water to measure by: no equation on this basis
        s.Eq(1, "KX_Eqn4", conc(c.v(), i.v()) - z * *KMOLE_TO_MOLE / ((*Z)(water, i.v()) * (*MWS)(water)));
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
    if (!GammaBasis(s.Option((*CBASIS)(i.v())))) continue;
    const int n = i.v();
    Procedure<KXProc_PACT_COEFF_LIQ>(
        s, CallSite("KX_Eqn7"),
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
    const bool gamma = GammaBasis(s.Option((*CBASIS)(i.v())));
    for (KX_StringSetIter c(components); c.Next();) {
      KX_VarParam& conca = (*CONCA)(c.v(), i.v());
      KX_VarParam& cc = conc(c.v(), i.v());
      Ex above = Gt((*EXPONENT)(c.v(), i.v()), RTOL);
      if (gamma) {
        KX_VarParam& g = (*GAMMA)(c.v(), i.v());
        s.If(
            3, "KX_If9", above, [&] { s.Eq(3, "KX_Eqn8", conca - cc * g); },
            [&] { s.Eq(3, "KX_Eqn9", conca - (cc * g + RTOL)); });
      } else {
        s.If(
            3, "KX_If10", above, [&] { s.Eq(3, "KX_Eqn10", conca - cc); },
            [&] { s.Eq(3, "KX_Eqn11", conca - (cc + RTOL)); });
      }
    }
    const int n = i.v();
    Ex product = RateProduct(s, n);
    Ex tk = T + *C_TO_K;
    Ex tok = (*TO)(n) + *C_TO_K;
    if (s.Is((*TOTERM)(n), "Yes")) {
      s.Eq(3, "KX_Eqn12",
           (*RATEP)(n) -
               (*HR_TO_S * (*V)(n)) * (((*PRE_EXP)(n)*Pow(tk / tok, (*TEMP_EXP)(n))) *
                                       (Exp(-((1000000.0 * (*ACT_ENERGY)(n) / *R) * (1 / tk - 1 / tok))) * product)));
    } else {
      s.Eq(3, "KX_Eqn13",
           (*RATEP)(n) - (*HR_TO_S * (*V)(n)) * (((*PRE_EXP)(n)*Pow(tk, (*TEMP_EXP)(n))) *
                                                 (Exp(-(1000000.0 * (*ACT_ENERGY)(n) / (*R * tk))) * product)));
    }
  }

  // Net generation of each component.
  for (KX_StringSetIter c(components); c.Next();) s.Eq(4, "KX_Eqn14", (*RATE)(c.v()) - Generation(s, c.v()));

  // Heats of reaction. With KBASE 1 they come from the component enthalpies,
  // liquid (HL) then vapour (HV), at T_STD and P_STD.
  reaction::ReactionHeats(s, *this, reaction::PowerLawEnthalpies(s.val(KBASE)), reaction::Site::PowerLawEnthalpyVapor,
                          components, reactions, 5, 17,
                          [this](EqnSink& sink, decltype(HL)& h, int n) { return ReactionEnthalpy(sink, h, n); });

  // The duty released by the reactions.
  s.Eq(6, "KX_Eqn22", QTOT - Duty(s));
}

// The runs of the rates, the generation, the heats of reaction and the
// duty, which the equations send and the numeric functions evaluate.
Ex KX_POWERLAW::RateProduct(EqnSink& s, int n) {
  return Run<KX_StringSetIter>(OpProduct, s.val(static_cast<KX_STRINGSET&>(*ComponentList)), [&](KX_StringSetIter& c) {
    return Pow(Max((*CONCA)(c.v(), n), 1e-35), (*EXPONENT)(c.v(), n));
  });
}
Ex KX_POWERLAW::Generation(EqnSink& s, const char* c) {
  return Sum<KX_IntegerSetIter>(s.val(REACTIONS),
                                [&](KX_IntegerSetIter& i) { return (*RATEP)(i.v()) * (*COEF)(c, i.v()); });
}
Ex KX_POWERLAW::ReactionEnthalpy(EqnSink& s, decltype(HL)& h, int n) {
  return Sum<KX_StringSetIter>(s.val(static_cast<KX_STRINGSET&>(*ComponentList)),
                               [&](KX_StringSetIter& c) { return (*h)(c.v()) * (*COEF)(c.v(), n); });
}
Ex KX_POWERLAW::Duty(EqnSink& s) {
  return Sum<KX_IntegerSetIter>(s.val(REACTIONS), [&](KX_IntegerSetIter& i) { return (*QH)(i.v()) * (*RATEP)(i.v()); });
}

double KX_POWERLAW::Prod255500056(KX_IntegerSetIter& i, int n) {
  return ProdOf(*this, n, [&](EqnSink& s) { return RateProduct(s, i.v()); });
}
double KX_POWERLAW::Prod255502056(KX_IntegerSetIter& i, int n) {
  return ProdOf(*this, n, [&](EqnSink& s) { return RateProduct(s, i.v()); });
}
double KX_POWERLAW::Sigma255503216(KX_StringSetIter& c) {
  return SigmaOf(*this, [&](EqnSink& s) { return Generation(s, c.v()); });
}
double KX_POWERLAW::Sigma255503336(KX_IntegerSetIter& i) {
  return SigmaOf(*this, [&](EqnSink& s) { return ReactionEnthalpy(s, HV, i.v()); });
}
double KX_POWERLAW::Sigma255503656(KX_IntegerSetIter& i) {
  return SigmaOf(*this, [&](EqnSink& s) { return ReactionEnthalpy(s, HL, i.v()); });
}
double KX_POWERLAW::Sigma255504056() {
  return SigmaOf(*this, [&](EqnSink& s) { return Duty(s); });
}

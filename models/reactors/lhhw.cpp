/*
 * Sets the defaults of a group of reactions with adsorption and writes their equations.
 * Compositions become concentrations on each reaction's basis; these and the temperature-dependent
 * constants give a driving force and an adsorption expression, which give RATEL, and RATEL gives
 * the component rates and the duty. Assignments sets the scales from the values in force at that
 * moment, and Equations applies them so that they cancel in the rate. The sums and products of the
 * equations are written once as expression builders, which the numbered Sigma and Prod methods
 * evaluate; those that Assignments needs read plain values instead.
 */
#include "models/reactors/lhhw.h"

#include <cmath>

#include "frame/run_value.h"
#include "procedures/reaction_call_sites.h"
#include "procedures/reaction_heats.h"

using namespace kx;

KX_FRAME_DEFINE(KX_LHHW, Model, "LHHW")

namespace {

// The temperature coefficients' positions 1 to 4.
const char* const kCoefficients = "1\":4\"";

// The adsorption terms a reaction walks: 1 to NTERMS(r), none above NTERM.
// The term-indexed arrays hold the terms 1 to NTERM only, and an element
// outside their sets is not there to be addressed; a larger NTERMS(r) is
// taken as NTERM without a message, since NTERM bounds it.
int Terms(int given, int nterm) { return given < nterm ? given : nterm; }

}  // namespace

// Statements 1 to 10: the defaults of the linked globals.
void KX_LHHW::Assignments(Assigner& a) {
  // KAD, KDR1 and KDR2 take their last index from these three sets, so the sets are filled before
  // statements 30 to 35 address any element.
  a.IndexSets([&] {
    a.IndexSet(11, KX_KAD_SET3, KX_IntSetValue(kCoefficients));
    a.IndexSet(12, KX_KDR1_SET2, KX_IntSetValue(kCoefficients));
    a.IndexSet(13, KX_KDR2_SET2, KX_IntSetValue(kCoefficients));
  });
  const KX_SetValue& components = static_cast<KX_STRINGSET&>(*ComponentList).v();
  // REACTIONS here and NOTERMS at statement 16 are filled before anything loops over them; the
  // references reactions and terms are taken just after, so the loops walk the new sets.
  a(14, REACTIONS, KX_IntSetValue(1, NR.v()));
  const KX_SetValue& reactions = REACTIONS.v();
  // A reaction starts with the full NTERM terms; a smaller NTERMS shortens the adsorption sum of
  // that reaction alone.
  for (KX_IntegerSetIter r(reactions); r.Next();) a(15, (*NTERMS)(r.v()), static_cast<int>(NTERM.v()));
  a(16, NOTERMS, KX_IntSetValue(1, NTERM.v()));
  const KX_SetValue& terms = NOTERMS.v();
  const KX_IntSetValue coefficients(kCoefficients);
  for (KX_IntegerSetIter r(reactions); r.Next();) a(17, (*TOTERM)(r.v()).VALUE(), "No");
  for (KX_IntegerSetIter r(reactions); r.Next();) a(18, (*USERHOR)(r.v()).VALUE(), "No");
  a(19, RTOL, 1e-09);
  for (KX_IntegerSetIter r(reactions); r.Next();) a(20, (*ACT_ENERGY)(r.v()).SPEC(), KX_FIXED);
  for (KX_IntegerSetIter r(reactions); r.Next();) a(21, (*PRE_EXP)(r.v()).SPEC(), KX_FIXED);
  for (KX_StringSetIter c(components); c.Next();)
    for (KX_IntegerSetIter r(reactions); r.Next();) a(22, (*COEF)(c.v(), r.v()).SPEC(), KX_FIXED);
  // A component with coefficient 0 adds nothing to Generation or StandardHeat, so only the
  // components that take part need a coefficient.
  for (KX_StringSetIter c(components); c.Next();)
    for (KX_IntegerSetIter r(reactions); r.Next();) a(23, (*COEF)(c.v(), r.v()), 0);
  for (KX_IntegerSetIter r(reactions); r.Next();) a(24, (*TEMP_EXP)(r.v()).SPEC(), KX_FIXED);
  for (KX_IntegerSetIter r(reactions); r.Next();) a(25, (*TEMP_EXP)(r.v()), 0);
  for (KX_IntegerSetIter r(reactions); r.Next();) a(26, (*TO)(r.v()).SPEC(), KX_FIXED);
  for (KX_IntegerSetIter r(reactions); r.Next();) a(27, (*TO)(r.v()), 0);
  for (KX_IntegerSetIter r(reactions); r.Next();) a(28, (*TO)(r.v()).UPPER(), (*T_MAX).v());
  for (KX_IntegerSetIter r(reactions); r.Next();) a(29, (*TO)(r.v()).LOWER(), (*T_MIN).v());
  for (KX_IntegerSetIter r(reactions); r.Next();)
    for (KX_IntegerSetIter t(terms); t.Next();)
      for (KX_IntegerSetIter k(coefficients); k.Next();) a(30, (*KAD)(r.v(), t.v(), k.v()).SPEC(), KX_FIXED);
  // Four zero constants do not switch a term off: the temperature form is then 0 and KADTERM is
  // exp(0) = 1.
  for (KX_IntegerSetIter r(reactions); r.Next();)
    for (KX_IntegerSetIter t(terms); t.Next();)
      for (KX_IntegerSetIter k(coefficients); k.Next();) a(31, (*KAD)(r.v(), t.v(), k.v()), 0);
  // Each array takes two statements, 32 and 33 for KDR1, 34 and 35 for KDR2. Left at zero, both
  // constants are exp(0) = 1, and with zero exponents too the driving force is 1 - 1 = 0. To make
  // one side negligible its first constant must be strongly negative: -50 gives about 2e-22.
  for (auto* kdr : {&KDR1, &KDR2}) {
    const int statement = kdr == &KDR1 ? 32 : 34;
    for (KX_IntegerSetIter r(reactions); r.Next();)
      for (KX_IntegerSetIter k(coefficients); k.Next();) a(statement, (**kdr)(r.v(), k.v()).SPEC(), KX_FIXED);
    for (KX_IntegerSetIter r(reactions); r.Next();)
      for (KX_IntegerSetIter k(coefficients); k.Next();) a(statement + 1, (**kdr)(r.v(), k.v()), 0);
  }
  for (KX_IntegerSetIter r(reactions); r.Next();) a(36, (*KDR1_SCALE)(r.v()).SPEC(), KX_FIXED);
  for (KX_IntegerSetIter r(reactions); r.Next();) a(37, (*KDR1_SCALE)(r.v()), 1.0);
  for (KX_IntegerSetIter r(reactions); r.Next();) a(38, (*KDR2_SCALE)(r.v()).SPEC(), KX_FIXED);
  for (KX_IntegerSetIter r(reactions); r.Next();) a(39, (*KDR2_SCALE)(r.v()), 1.0);
  for (KX_IntegerSetIter r(reactions); r.Next();) a(40, (*ADS_POW)(r.v()).SPEC(), KX_FIXED);
  // With power 0 the adsorption sum has no effect, since any positive sum to the power 0 is 1.
  for (KX_IntegerSetIter r(reactions); r.Next();) a(41, (*ADS_POW)(r.v()), 0);
  for (KX_StringSetIter c(components); c.Next();)
    for (KX_IntegerSetIter r(reactions); r.Next();)
      for (KX_IntegerSetIter t(terms); t.Next();) a(42, (*AD_EXP)(c.v(), r.v(), t.v()).SPEC(), KX_FIXED);
  for (KX_StringSetIter c(components); c.Next();)
    for (KX_IntegerSetIter r(reactions); r.Next();)
      for (KX_IntegerSetIter t(terms); t.Next();) a(43, (*AD_EXP)(c.v(), r.v(), t.v()), 0);
  // An exponent of 0 turns the component's factor into 1, so it drops out of the product. The
  // numbers run 44 and 45 for DR_EXP1, 46 and 47 for DR_EXP2.
  for (auto* exponents : {&DR_EXP1, &DR_EXP2}) {
    const int statement = exponents == &DR_EXP1 ? 44 : 46;
    for (KX_StringSetIter c(components); c.Next();)
      for (KX_IntegerSetIter r(reactions); r.Next();) a(statement, (**exponents)(c.v(), r.v()).SPEC(), KX_FIXED);
    for (KX_StringSetIter c(components); c.Next();)
      for (KX_IntegerSetIter r(reactions); r.Next();) a(statement + 1, (**exponents)(c.v(), r.v()), 0);
  }
  for (KX_IntegerSetIter r(reactions); r.Next();)
    for (KX_IntegerSetIter t(terms); t.Next();) a(48, (*KADTERM1)(r.v(), t.v()), 0);
  for (KX_IntegerSetIter r(reactions); r.Next();) a(49, (*ADEXPRESS)(r.v()), 0);
  a(50, T.UPPER(), (*T_MAX).v());
  a(51, T.LOWER(), (*T_MIN).v());
  // Without further input a reaction has a given heat of 0; statement 64 below frees QHR again
  // where the heat is to be calculated.
  for (KX_IntegerSetIter r(reactions); r.Next();) a(52, (*QHR)(r.v()).SPEC(), KX_FIXED);
  for (KX_IntegerSetIter r(reactions); r.Next();) a(53, (*QHR)(r.v()), 0);
  KX_ComponentListOptionArray& options = *ComponentList;
  a(54, KBASE, IntegerValue(options("KBASE").v()));
  for (KX_IntegerSetIter r(reactions); r.Next();) a(55, (*DRVSCALE)(r.v()).SPEC(), KX_FIXED);
  for (KX_IntegerSetIter r(reactions); r.Next();) a(56, (*DRVSCALE)(r.v()), 1.0);
  for (KX_IntegerSetIter r(reactions); r.Next();) a(57, (*ADSSCALE)(r.v()).SPEC(), KX_FIXED);
  for (KX_IntegerSetIter r(reactions); r.Next();) a(58, (*ADSSCALE)(r.v()), 1.0);
  for (KX_IntegerSetIter r(reactions); r.Next();)
    for (KX_IntegerSetIter t(terms); t.Next();) a(59, (*KADTERMSCALE)(r.v(), t.v()).SPEC(), KX_FIXED);
  for (KX_IntegerSetIter r(reactions); r.Next();)
    for (KX_IntegerSetIter t(terms); t.Next();) a(60, (*KADTERMSCALE)(r.v(), t.v()), 1.0);

  // On a partial-pressure basis (concentrations in N/m2) the driving force
  // and the adsorption expression are scaled by their values at unit
  // partial pressures of 1 bar, from the values in force now.
  const double tk = T.v() + (*C_TO_K).v();
  // This loop comes after the plain defaults of 1.0, which stay in place on every other basis. The
  // scales are numbers worked out here, not equations, so they do not follow T or the constants if
  // those change later.
  for (KX_IntegerSetIter r(reactions); r.Next();) {
    if (!Is((*CBASIS)(r.v()), "Partial pressure")) continue;
    // The exponents of the first driving force add up because every component has the same base.
    // With 1e5 N/m2 to the bar and exponents 1 and 0.5, the scale is 1e5 ^ 1.5, about 3.2e7.
    a(61, (*DRVSCALE)(r.v()), std::pow((*BAR_TO_N_M2).v(), Sigma141268256(r)));
    const int n = r.v();
    for (KX_IntegerSetIter t(1, Terms((*NTERMS)(n).v(), NTERM.v())); t.Next();) {
      // Slot 0 stays null so that the index equals the coefficient's position, 1 to 4.
      KX_NOTYPE* k[5] = {nullptr};
      for (int j = 1; j <= 4; ++j) k[j] = &(*KAD)(n, t.v(), j);
      // The same temperature form as in KX_Eqn7 and KX_Eqn8, taken as a plain number. The values
      // must be in place before statement 63, whose sum reads them.
      a(62, (*KADTERMSCALE)(n, t.v()),
        std::exp(k[1]->v() + k[2]->v() / tk + k[3]->v() * std::log(tk) + k[4]->v() * tk));
    }
    // The floor of 1 matches the one in KX_Eqn10, so a weak adsorption sum leaves ADSSCALE at 1
    // and never enlarges ADEXPRESS.
    a(63, (*ADSSCALE)(n), Max(1.0, std::pow(Sigma141272936(r), (*ADS_POW)(n).v())));
  }

  // With the component list's standard enthalpies (KBASE 1) the heat of a
  // reaction whose heat the user does not give follows from them.
  if (KBASE.v() == 1)
    for (KX_IntegerSetIter r(reactions); r.Next();) {
      // USERHOR starts as "No", so with KBASE 1 the calculated heat is the default and a reaction
      // has to ask for its own.
      if (Is((*USERHOR)(r.v()), "No"))
        a(64, (*QHR)(r.v()).SPEC(), KX_FREE);
      else
        a(65, (*QHR)(r.v()).SPEC(), KX_FIXED);
    }
  for (KX_IntegerSetIter r(reactions); r.Next();) a(66, (*QH)(r.v()).SPEC(), KX_FREE);
}

// The options and counts read through the sink decide which equations exist: one of the
// concentration forms per reaction, one adsorption form and one rate form. Equations of the
// branches not taken are not written, so the equation numbers have gaps.
void KX_LHHW::Equations(EqnSink& s) {
  const KX_SetValue& components = s.val(static_cast<KX_STRINGSET&>(*ComponentList));
  const KX_SetValue& reactions = s.val(REACTIONS);
  const int nterm = s.val(NTERM);
  auto tk = [&] { return T + *C_TO_K; };  // K

  // Concentrations on each reaction's basis.
  const char* water = s.val(*WATERID);
  // The basis belongs to the reaction, not to the model, so the same component can have a mole
  // fraction in one reaction and a partial pressure in the next. CONC is therefore indexed by
  // both.
  for (KX_IntegerSetIter r(reactions); r.Next();) {
    const int n = r.v();
    const OptionText basis = s.Option((*CBASIS)(n));
    for (KX_StringSetIter c(components); c.Next();) {
      KX_VarParam& conc = (*CONC)(c.v(), n);
      KX_VarParam& z = (*Z)(c.v(), n);
      if (Is(basis, "Mole fraction")) {
        s.Eq(1, "KX_Eqn1", conc - z);
      } else if (Is(basis, "Mass fraction")) {
        // For example, mole fraction 0.2 of a component of weight 18 in a mixture of mean weight
        // 36 is a mass fraction of 0.2 * 18 / 36 = 0.1.
        s.Eq(1, "KX_Eqn2", conc - z * (*MWS)(c.v()) / (*MW)(n));
      } else if (Is(basis, "Molarity")) {
        s.Eq(1, "KX_Eqn3", conc - z * (*RHO)(n));
      } else if (Is(basis, "Molality")) {
        // mol of c per kg of water; without the water WATERID names among
        // the components there is no water to measure by: no equation on this basis
        if (water <= components) s.Eq(1, "KX_Eqn4", conc - z * *KMOLE_TO_MOLE / ((*Z)(water, n) * (*MWS)(water)));
      } else if (Is(basis, "Partial pressure")) {
        // A mole fraction of 0.5 at 2 bar gives 1e5. Constants entered for this basis must
        // therefore fit N/m2, not bar.
        s.Eq(1, "KX_Eqn5", conc - z * P * *BAR_TO_N_M2);  // N/m2
      } else if (Is(basis, "Mass concentration")) {
        s.Eq(1, "KX_Eqn6", conc - z * (*RHO)(n) * (*MWS)(c.v()));
      }
    }
  }

  // A constant's temperature form: c1 + c2/Tk + c3 ln Tk + c4 Tk.
  auto temperatureForm = [&](auto constant) {
    // The argument maps a position 1 to 4 to a coefficient, so one form serves both the
    // three-index KAD and the two-index KDR1 and KDR2. The 1/Tk and ln Tk parts need a temperature
    // above absolute zero.
    return (constant(1) + constant(2) / tk()) + (constant(3) * Ln(tk()) + constant(4) * tk());
  };

  // Rate of each reaction.
  for (KX_IntegerSetIter r(reactions); r.Next();) {
    const int n = r.v();
    const int terms = Terms(s.val((*NTERMS)(n)), nterm);
    // Terms above the reaction's count get neither KX_Eqn7 nor KX_Eqn8, and the sum in KX_Eqn10
    // stops at the same count; the two limits have to stay equal.
    for (int t = 1; t <= terms; ++t) {
      auto kad = [&](int k) -> KX_VarParam& { return (*KAD)(n, t, k); };
      // KADTERM1 holds the logarithm of the adsorption constant, and KX_Eqn8 takes its
      // exponential, so the constant itself stays positive.
      s.Eq(2, "KX_Eqn7", (*KADTERM1)(n, t) - temperatureForm(kad));
      s.Eq(2, "KX_Eqn8", (*KADTERM)(n, t) - Exp((*KADTERM1)(n, t)));
    }
    if (terms <= 0) {
      // Without terms there is no adsorption: ADEXPRESS is 1 and the rate is the kinetic factor
      // times the driving force.
      s.Eq(2, "KX_Eqn9", -1.0 + Ex((*ADEXPRESS)(n)));
    } else {
      // The scale stands outside the maximum, so the lowest value is 1 / ADSSCALE, not 1. With a
      // scale of 1, a sum of 4 and power 2 give 16, while a sum of 0.5 gives 0.25 and is raised to
      // 1.
      s.Eq(2, "KX_Eqn10",
           (*ADEXPRESS)(n) - (1.0 / (*ADSSCALE)(n)) * Max(1.0, Pow(AdsorptionSum(s, n, terms), (*ADS_POW)(n))));
    }
    auto kdr1 = [&](int k) -> KX_VarParam& { return (*KDR1)(n, k); };
    auto kdr2 = [&](int k) -> KX_VarParam& { return (*KDR2)(n, k); };
    s.Eq(2, "KX_Eqn11", (*KDRFOR1)(n)-Exp(temperatureForm(kdr1)));
    s.Eq(2, "KX_Eqn12", (*KDRFOR2)(n)-Exp(temperatureForm(kdr2)));
    auto force = [&](KX_ARRAY_SI<KX_NOTYPE>& exponents) { return ForceProduct(s, exponents, n); };
    // Solved for DRFORC this is (KDRFOR1 F1 - KDRFOR2 F2) / DRVSCALE. It turns negative when the
    // second product is the larger, and the rate then runs backwards.
    s.Eq(2, "KX_Eqn13",
         (*DRFORC)(n) + ((1.0 / (*DRVSCALE)(n)) * ((*KDRFOR2)(n)*force(DR_EXP2)) -
                         (1.0 / (*DRVSCALE)(n)) * ((*KDRFOR1)(n)*force(DR_EXP1))));
    // RATEL ADEXPRESS = (DRVSCALE / ADSSCALE) HR_TO_S V DRFORC k(T), k(T) the
    // pre-exponent times the Arrhenius term and the temperature power,
    // relative to TO with TOTERM "Yes" (activation energy GJ/kmol to kJ/kmol
    // with 1e6 / 1e3 folded into R in kJ).
    Ex lhs = (*RATEL)(n) * (*ADEXPRESS)(n);
    Ex scale = ((*DRVSCALE)(n) / (*ADSSCALE)(n)) * *HR_TO_S;
    Ex volume = (*V)(n) * (*DRFORC)(n);
    if (s.Is((*TOTERM)(n), "Yes")) {
      auto tok = [&] { return (*TO)(n) + *C_TO_K; };  // K
      // At T equal to TO the exponential and the power are both 1, so PRE_EXP is the rate constant
      // at the reference temperature. With 0.05 GJ/kmol and R 8.314, going from 300 K to 310 K
      // gives exp(6014 * 0.0001075), about 1.9 times the constant.
      s.Eq(2, "KX_Eqn14",
           lhs -
               scale * (volume * (((*PRE_EXP)(n)*Exp(-((1000000.0 * (*ACT_ENERGY)(n) / *R) * (1 / tk() - 1 / tok())))) *
                                  Pow(tk() / tok(), (*TEMP_EXP)(n)))));
    } else {
      // Here PRE_EXP is the factor in front of the full exponential, so a value entered for one
      // form does not suit the other. With 0.05 GJ/kmol at 400 K the exponent is -50000 / (8.314 *
      // 400), about -15.
      s.Eq(2, "KX_Eqn15",
           lhs - scale * (volume * (((*PRE_EXP)(n)*Exp(-(1000000.0 * (*ACT_ENERGY)(n) / (*R * tk())))) *
                                    Pow(tk(), (*TEMP_EXP)(n)))));
    }
  }

  // Net generation of each component.
  for (KX_StringSetIter c(components); c.Next();) s.Eq(3, "KX_Eqn16", (*RATE)(c.v()) - Generation(s, c.v()));

  // Heats of reaction: with KBASE 1 from the standard enthalpies of the
  // components, liquid (HL) then vapour (HV), at T_STD and P_STD.
  reaction::ReactionHeats(
      s, *this, reaction::LhhwEnthalpies(s.val(KBASE)), reaction::Site::LhhwEnthalpyVapor, components, reactions, 4, 19,
      [this](EqnSink& sink, KX_ARRAY_S<KX_ENTH_MOL>& h, int n) { return StandardHeat(sink, h, n); });

  // The duty released by the reactions.
  s.Eq(5, "KX_Eqn24", QTOT - ReleasedDuty(s));
}

// ------------------------------------------------- the equations' runs

// The factors (CONC + RTOL) ^ exponent(c) of reaction n, one per component,
// each given to add.
template <class Exponent, class Add>
void KX_LHHW::ConcentrationFactors(EqnSink& s, Exponent exponent, int n, Add add) {
  // RTOL keeps the base of the power above zero when a component is absent. At concentration 0 an
  // exponent of -1 then gives 1e9 in place of a division by zero.
  for (KX_StringSetIter c(s.val(static_cast<KX_STRINGSET&>(*ComponentList))); c.Next();)
    add(Pow((*CONC)(c.v(), n) + RTOL, exponent(c.v())));
}

// Each component adds its factor to one product; the moved expression belongs to the builder
// afterwards.
Ex KX_LHHW::AdsorptionProduct(EqnSink& s, int n, int t) {
  RunBuilder product(OpProduct);
  ConcentrationFactors(
      s, [&](const char* c) -> KX_VarParam& { return (*AD_EXP)(c, n, t); }, n,
      [&](Ex f) { product.Add(std::move(f)); });
  return product.Close();
}

// The caller passes the count already limited by Terms, since KADTERM and AD_EXP have no elements
// above NTERM.
Ex KX_LHHW::AdsorptionSum(EqnSink& s, int n, int terms) {
  RunBuilder sum(OpSigma);
  for (int t = 1; t <= terms; ++t) sum.Add((*KADTERM)(n, t) * AdsorptionProduct(s, n, t));
  return sum.Close();
}

Ex KX_LHHW::ForceProduct(EqnSink& s, KX_ARRAY_SI<KX_NOTYPE>& exponents, int n) {
  RunBuilder product(OpProduct);
  ConcentrationFactors(
      s, [&](const char* c) -> KX_VarParam& { return (*exponents)(c, n); }, n,
      [&](Ex f) { product.Add(std::move(f)); });
  return product.Close();
}

// Reactants carry negative coefficients and so count as consumed: coefficient -1 at a rate of 10
// and +1 at a rate of 4 give -6 kmol/hr.
Ex KX_LHHW::Generation(EqnSink& s, const char* c) {
  return Sum<KX_IntegerSetIter>(s.val(REACTIONS),
                                [&](KX_IntegerSetIter& r) { return (*COEF)(c, r.v()) * (*RATEL)(r.v()); });
}

// With negative coefficients for reactants the sum is products less reactants. One mole to one
// mole, from -0.2 to -0.3 GJ/kmol, gives -0.1.
Ex KX_LHHW::StandardHeat(EqnSink& s, KX_ARRAY_S<KX_ENTH_MOL>& h, int n) {
  return Sum<KX_StringSetIter>(s.val(static_cast<KX_STRINGSET&>(*ComponentList)),
                               [&](KX_StringSetIter& c) { return (*h)(c.v()) * (*COEF)(c.v(), n); });
}

// GJ/kmol times kmol/hr gives GJ/hr, so no conversion is needed.
Ex KX_LHHW::ReleasedDuty(EqnSink& s) {
  return Sum<KX_IntegerSetIter>(s.val(REACTIONS), [&](KX_IntegerSetIter& r) { return (*QH)(r.v()) * (*RATEL)(r.v()); });
}

namespace {

// A product over the components of base(c) ^ exponent(c), the factor at
// 0-based position n left out.
template <class Base, class Exponent>
double ComponentProduct(const KX_SetValue& components, int n, Base base, Exponent exponent) {
  // Leaving one factor out gives the derivative of the product with respect to that factor: for 2
  // * 3 * 5 with n = 1 the result is 10.
  ProdAcc acc(n);
  // Take is called once for each component, also for the one left out, because the position counts
  // components; the power of the skipped one is not computed.
  for (KX_StringSetIter c(components); c.Next();)
    if (acc.Take()) acc.Add(std::pow(base(c.v()), exponent(c.v())));
  return acc.Result();
}

}  // namespace

// The value an adsorption term's concentration product has with 1 bar of every component. It reads
// current values directly, since Assignments reaches it through Sigma141272936.
double KX_LHHW::Prod141272056(KX_IntegerSetIter& r, KX_IntegerSetIter& t, int n) {
  return ComponentProduct(
      static_cast<KX_STRINGSET&>(*ComponentList).v(), n, [&](const char*) { return (*BAR_TO_N_M2).v(); },
      [&](const char* c) { return (*AD_EXP)(c, r.v(), t.v()).v(); });
}

// The products of the equations' runs with the factor at position n left
// out (-1: none), each factor evaluated from the run's own builder.
double KX_LHHW::ConcentrationProduct(KX_ARRAY_SI<KX_NOTYPE>* exponents, int r, int t, int n) {
  return ProdOfTerms(*this, n, [&](EqnSink& s, auto add) {
    // A null pointer selects AD_EXP, the only exponents that depend on the term; the driving-force
    // callers pass 0 for t, which is then not read.
    if (exponents)
      ConcentrationFactors(
          s, [&](const char* c) -> KX_VarParam& { return (**exponents)(c, r); }, r, add);
    else
      ConcentrationFactors(
          s, [&](const char* c) -> KX_VarParam& { return (*AD_EXP)(c, r, t); }, r, add);
  });
}

double KX_LHHW::Prod255509536(KX_IntegerSetIter& r, KX_IntegerSetIter& t, int n) {
  return ConcentrationProduct(nullptr, r.v(), t.v(), n);
}
double KX_LHHW::Prod255511296(KX_IntegerSetIter& r, int n) { return ConcentrationProduct(&DR_EXP1, r.v(), 0, n); }
double KX_LHHW::Prod255511336(KX_IntegerSetIter& r, int n) { return ConcentrationProduct(&DR_EXP2, r.v(), 0, n); }

double KX_LHHW::Sigma141268256(KX_IntegerSetIter& r) {
  SigmaAcc acc;
  for (KX_StringSetIter c(static_cast<KX_STRINGSET&>(*ComponentList).v()); c.Next();)
    acc.Add((*DR_EXP1)(c.v(), r.v()).v());
  return acc.Result();
}

// Relies on KADTERMSCALE of this reaction being set already, and stops at the same limited term
// count as KX_Eqn10.
double KX_LHHW::Sigma141272936(KX_IntegerSetIter& r) {
  SigmaAcc acc;
  for (KX_IntegerSetIter t(1, Terms((*NTERMS)(r.v()).v(), NTERM.v())); t.Next();)
    acc.Add((*KADTERMSCALE)(r.v(), t.v()).v() * Prod141272056(r, t, -1));
  return acc.Result();
}

// Evaluates the builder that KX_Eqn10 uses, so a change to the sum reaches both the equation and
// this value.
double KX_LHHW::Sigma255508896(KX_IntegerSetIter& r) {
  return kx::RunValue(*this,
                      [&](EqnSink& s) { return AdsorptionSum(s, r.v(), Terms((*NTERMS)(r.v()).v(), NTERM.v())); });
}

double KX_LHHW::Sigma255515096(KX_StringSetIter& c) {
  return kx::RunValue(*this, [&](EqnSink& s) { return Generation(s, c.v()); });
}

// This sum and the next differ only in the enthalpy array they hand to StandardHeat.
double KX_LHHW::Sigma255515216(KX_IntegerSetIter& r) {
  return kx::RunValue(*this, [&](EqnSink& s) { return StandardHeat(s, HL, r.v()); });
}

double KX_LHHW::Sigma255516176(KX_IntegerSetIter& r) {
  return kx::RunValue(*this, [&](EqnSink& s) { return StandardHeat(s, HV, r.v()); });
}

double KX_LHHW::Sigma255516496() {
  return kx::RunValue(*this, [&](EqnSink& s) { return ReleasedDuty(s); });
}

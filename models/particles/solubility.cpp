/*
 * Computes the saturation concentration of each reaction's product, the saturation ratio and the
 * liquid activity coefficients. Assignments sets the defaults and derives the salt coefficients
 * and the key reactant of a reaction from the configuration. Equations then picks one of three
 * methods for the saturation concentration: a data table, a temperature function or the
 * electrolyte chemistry. The first two give a solubility that Conversion turns into a
 * concentration according to the basis, while the chemistry reaches it through mole fractions. The
 * numeric functions at the end evaluate sums and products that also occur in the equations.
 */
#include "models/particles/solubility.h"

#include "procedures/call_sites.h"
#include "procedures/crystallization_procedures.h"

using namespace kx;

KX_FRAME_DEFINE(KX_SOLUBILITY, Model, "SOLUBILITY")

namespace {
// The species of the equilibrium: every reactant and every product.
KX_StrSetValue Species(KX_CRYSTPARAMCFG& cp) {
  // A species that is a reactant of one reaction and a product of another appears once in the
  // union.
  KX_StrSetValue species(cp.REACTANTSLIST.v());
  species += cp.PRODUCTSLIST.v();
  return species;
}
}  // namespace

void KX_SOLUBILITY::Assignments(Assigner& a) {
  a.IndexSets([&] {
    // The three table arrays share one index set, so point j of a product has a temperature, a
    // concentration and a ratio under the same index.
    const KX_IntSetValue points(1, NDATA.v());
    a.IndexSet(1, KX_DATAT_SET2, points);
    a.IndexSet(2, KX_DATACONCENTRATION_SET2, points);
    a.IndexSet(3, KX_DATARATIO_SET2, points);
    // The union is handed over as the runtime value it leaves.
    const RQValue species = Species(*CRYSTPARAM);
    a.IndexSet(4, KX_XEQ_SET1, species);
  });
  KX_CRYSTPARAMCFG& cp = *CRYSTPARAM;
  const KX_SetValue names = static_cast<KX_STRINGSET&>(*ComponentList).v();
  a(5, SATURATIONCALCMETHOD, "Solubility Data");
  a(6, SOLUBILITYBASIS, "Solvent");
  a(7, SOLVENTID.VALID(), names);
  a(8, SOLUBILITYDATATYPE, "Concentration");
  // With the default of no points the loop over j below walks nothing, and the data method in
  // Equations adds no interpolation.
  a(9, NDATA, 0);
  for (KX_StringSetIter c(cp.PRODUCTSLIST.v()); c.Next();)
    for (KX_IntegerSetIter j(KX_IntSetValue(1, NDATA.v())); j.Next();) {
      a(10, (*DATAT)(c.v(), j.v()).SPEC(), KX_FIXED);
      a(11, (*DATACONCENTRATION)(c.v(), j.v()).SPEC(), KX_FIXED);
      a(12, (*DATARATIO)(c.v(), j.v()).LOWER(), 0);
      a(13, (*DATARATIO)(c.v(), j.v()).SPEC(), KX_FIXED);
    }
  // A to D are the coefficients of the ln K function in KX_Eqn7. They are inputs, hence fixed.
  for (KX_IntegerSetIter i(cp.NRXNSET.v()); i.Next();) a(14, (*A)(i.v()).SPEC(), KX_FIXED);
  for (KX_IntegerSetIter i(cp.NRXNSET.v()); i.Next();) a(15, (*B)(i.v()).SPEC(), KX_FIXED);
  for (KX_IntegerSetIter i(cp.NRXNSET.v()); i.Next();) a(16, (*C)(i.v()).SPEC(), KX_FIXED);
  for (KX_IntegerSetIter i(cp.NRXNSET.v()); i.Next();) a(17, (*D)(i.v()).SPEC(), KX_FIXED);
  // Zero for every pair comes first; step 19 then overwrites the pairs that the configuration
  // knows. In the reverse order the zeros would wipe out the coefficients.
  for (KX_IntegerSetIter i(cp.NRXNSET.v()); i.Next();)
    for (KX_StringSetIter k(names); k.Next();) a(18, (*SALTSTOIC)(i.v(), k.v()), 0);
  {
    // The dissolution direction's coefficients, for the pairs the
    // structure also knows.
    KX_SetValue reactions(cp.NRXNSET.v());
    // The intersection keeps only reactions numbered 1 to NRXN, and the one below only components
    // found in both lists, so that STOIC is read for pairs within both.
    reactions *= KX_IntSetValue(1, cp.NRXN.v());
    KX_SetValue known(names);
    known *= static_cast<KX_STRINGSET&>(*cp.ComponentList).v();
    // Dissolution runs the reaction backwards, so the sign flips: a coefficient of -2 becomes 2,
    // and 1 becomes -1.
    for (KX_IntegerSetIter i(reactions); i.Next();)
      for (KX_StringSetIter k(known); k.Next();) a(19, (*SALTSTOIC)(i.v(), k.v()), -(*cp.STOIC)(i.v(), k.v()).v());
  }
  // An equal share of every component; nothing for an empty list, which has
  // no share to give.
  if (names.SetSize() > 0)
    for (KX_StringSetIter c(Species(cp)); c.Next();) a(20, (*XEQ)(c.v()), 1.0 / SetSize(names));
  // Picks the key reactant used for the saturation ratio: one whose coefficient in this reaction
  // equals its TOTSTOIC entry. The comparison is exact. If several reactants match, each is
  // assigned in turn; if none does, this step leaves REACTANT untouched.
  for (KX_IntegerSetIter i(cp.NRXNSET.v()); i.Next();)
    for (KX_StringSetIter r((*cp.REACTANTS)(i.v()).v()); r.Next();)
      if ((*cp.STOIC)(i.v(), r.v()).v() == (*cp.TOTSTOIC)(r.v()).v()) a(21, (*REACTANT)(i.v()), r.v());
}

// ---------------------------------------------------------------- equations

Ex KX_SOLUBILITY::HoldupSum(const KX_SetValue& names) {
  // Returns an expression rather than a number, so the ratio equations can embed it and
  // Sigma268873472 can evaluate it.
  return Sum<KX_StringSetIter>(names, [&](KX_StringSetIter& k) { return Ex((*MC)(k.v())); });
}

// Solubility per mass of solvent s: Csat = c / MW(p) * x(s) * rhoL / rho(s).
Ex KX_SOLUBILITY::SolventConcentration(const char* p, const char* s, const Ex& solubility) {
  // Like the three functions after it, this returns the left side minus the right side, which the
  // solver drives to zero.
  return (*CSATURATION)(p) - ((((solubility / (*MWS)(p)) * (*X)(s)) * *RHOL) / (*RHOS)(s));
}

// Solubility per volume of solution: Csat = c / MW(p).
Ex KX_SOLUBILITY::SolutionConcentration(const char* p, const Ex& solubility) {
  // A solubility of 200 with a molecular weight of 100 gives a saturation concentration of 2.
  return (*CSATURATION)(p)-solubility / (*MWS)(p);
}

// Mass ratio to the solvent: Csat = r * sum(MC) * (LF * x(s) * MW(s)) / MW(p) / VL.
Ex KX_SOLUBILITY::SolventRatio(const char* p, const char* s, const KX_SetValue& names) {
  return (*CSATURATION)(p) - ((((*CALCRATIO)(p)*HoldupSum(names)) * ((*LF * (*X)(s)) * (*MWS)(s))) / (*MWS)(p)) / *VL;
}

// Mass ratio to the solution: Csat = r * sum(MC) * (LF * MWL) / MW(p) / VL.
Ex KX_SOLUBILITY::SolutionRatio(const char* p, const KX_SetValue& names) {
  return (*CSATURATION)(p) - ((((*CALCRATIO)(p)*HoldupSum(names)) * (*LF * *MWL)) / (*MWS)(p)) / *VL;
}

// Reactant k's share of the product of reaction j.
Ex KX_SOLUBILITY::ReactantFraction(const char* k, int j) {
  KX_CRYSTPARAMCFG& cp = *CRYSTPARAM;
  const char* product = (*cp.PRODUCTS)(j).v();
  // With XEQ of the product at 0.1 and coefficients of -2 for the reactant and 1 for the product,
  // the share is 0.2. The product's coefficient must not be zero.
  return (*XEQ)(product)*Abs((*cp.STOIC)(j, k) / (*cp.STOIC)(j, product));
}

// Adds at most one equation, which ties CSATURATION of product p to the calculated ratio or
// concentration. The flag must match the quantity the caller has just computed, CALCRATIO for true
// and CALCCONCENTRATION for false. The caller passes the labels because the same forms serve
// several statements, each with its own label.
void KX_SOLUBILITY::Conversion(EqnSink& s, const char* p, bool ratio, const char* solventLabel,
                               const char* solutionLabel) {
  const KX_SetValue names = s.val(static_cast<KX_STRINGSET&>(*ComponentList));
  const std::string solvent = s.val(SOLVENTID);
  if (s.Is(SOLUBILITYBASIS, "Solvent")) {
    // The solvent's name indexes the arrays in the equation, so without a chosen solvent none is
    // added.
    if (!solvent.empty())
      s.Eq(1, solventLabel,
           ratio ? SolventRatio(p, solvent.c_str(), names)
                 : SolventConcentration(p, solvent.c_str(), Ex((*CALCCONCENTRATION)(p))));
  } else if (s.Is(SOLUBILITYBASIS, "Solution")) {
    s.Eq(1, solutionLabel, ratio ? SolutionRatio(p, names) : SolutionConcentration(p, Ex((*CALCCONCENTRATION)(p))));
  }
}

// The solubility method and data type decide which equations of statement 1 exist; statements 2
// and 3 are added whatever the method.
void KX_SOLUBILITY::Equations(EqnSink& s) {
  KX_CRYSTPARAMCFG& cp = *CRYSTPARAM;
  KX_COMPONENTLISTNAME& list = *ComponentList;
  const KX_SetValue names = s.val(static_cast<KX_STRINGSET&>(list));
  const KX_SetValue reactions = s.val(cp.NRXNSET);
  // If the data type is neither of the two, both flags are false, and the data and function
  // methods add no equation for CSATURATION.
  const bool concentration = s.Is(SOLUBILITYDATATYPE, "Concentration");
  const bool ratio = s.Is(SOLUBILITYDATATYPE, "Ratio");
  auto productOf = [&](int i) { return std::string(s.val((*cp.PRODUCTS)(i))); };

  // Statement 1: the saturation concentration by the chosen method.
  if (s.Is(SATURATIONCALCMETHOD, "Solubility Data")) {
    const int ndata = s.val(NDATA);
    if (concentration || ratio) {
      for (KX_IntegerSetIter i(reactions); i.Next();) {
        // A table without points has nothing to interpolate. The conversion is skipped too, since
        // it would read a value that nothing computes.
        if (ndata <= 0) continue;
        const std::string p = productOf(i.v());
        // The solubility at T, interpolated in the product's table.
        Procedure<KXProc_INTERPOLATE>(s, CallSite(concentration ? "KX_Eqn1" : "KX_Eqn4"),
                                      [&](KX_DynamicProcExtensions& arg) {
                                        // The arguments are positional: the temperature sought,
                                        // the solubility values, their temperatures, a constant
                                        // and last the variable for the result.
                                        arg.Argument(*T);
                                        arg.Argument();
                                        arg.SetDimensionSize(ndata);
                                        for (int j = 1; j <= ndata; ++j)
                                          if (concentration)
                                            arg.Element((*DATACONCENTRATION)(p.c_str(), j));
                                          else
                                            arg.Element((*DATARATIO)(p.c_str(), j));
                                        arg.Argument();
                                        arg.SetDimensionSize(ndata);
                                        // Runs over j in the same order as the values above, so
                                        // that value j belongs to temperature j.
                                        for (int j = 1; j <= ndata; ++j) arg.Element((*DATAT)(p.c_str(), j));
                                        arg.Argument(1);
                                        if (concentration)
                                          arg.Argument((*CALCCONCENTRATION)(p.c_str()));
                                        else
                                          arg.Argument((*CALCRATIO)(p.c_str()));
                                      });
        // Turns the interpolated value into CSATURATION, so the flag and labels follow the same
        // data type as the procedure's result argument.
        Conversion(s, p.c_str(), ratio, concentration ? "KX_Eqn2" : "KX_Eqn5", concentration ? "KX_Eqn3" : "KX_Eqn6");
      }
    }
  } else if (s.Is(SATURATIONCALCMETHOD, "Solubility Function")) {
    // Intersecting a set with itself leaves its elements as they are. The five sets correspond to
    // the five arrays of KX_Eqn7: KPEQ, A, B, C and D.
    KX_IntSetValue domain(reactions);
    for (int n = 0; n < 4; ++n) domain *= reactions;
    for (KX_IntegerSetIter i(domain); i.Next();) {
      const int r = i.v();
      // The correlation works in kelvin while T is in degrees Celsius: 25 becomes 298.15.
      Ex tk = Ex(273.15) + *T;
      // ln K = A + B / Tk + C ln Tk + D Tk
      s.Eq(1, "KX_Eqn7",
           Ln((*KPEQ)(r)) - (((*A)(r) + (*B)(r) / tk) + ((*C)(r)*Ln(Ex(273.15) + *T) + (*D)(r) * (Ex(273.15) + *T))));
    }
    if (concentration) {
      for (KX_IntegerSetIter i(reactions); i.Next();) {
        const std::string p = productOf(i.v());
        // Here K is not an equilibrium constant to be solved for composition; the function's value
        // is itself the solubility, taken as a concentration or, below, as a mass ratio.
        s.Eq(1, "KX_Eqn8", (*CALCCONCENTRATION)(p.c_str()) - (*KPEQ)(i.v()));
        Conversion(s, p.c_str(), false, "KX_Eqn9", "KX_Eqn10");
      }
    } else if (ratio) {
      for (KX_IntegerSetIter i(reactions); i.Next();) {
        const std::string p = productOf(i.v());
        s.Eq(1, "KX_Eqn11", (*CALCRATIO)(p.c_str()) - (*KPEQ)(i.v()));
        Conversion(s, p.c_str(), true, "KX_Eqn12", "KX_Eqn13");
      }
    }
  } else if (s.Is(SATURATIONCALCMETHOD, "Chemistry")) {
    for (KX_IntegerSetIter i(reactions); i.Next();) {
      const int r = i.v();
      const std::string p = productOf(r);
      // ln K of the dissolution from the electrolyte chemistry.
      Procedure<KXProc_PKRXN_ELEC>(
          s, CallSite("KX_Eqn14"),
          [&](KX_DynamicProcExtensions& arg) {
            arg.Argument(*T);
            arg.Argument(*P);
            arg.Argument();
            arg.SetDimensionSize(names.SetSize());
            // These are the dissolution coefficients set in Assignments. They follow the order of
            // names, whose size is also the dimension given above, so both must come from the same
            // set.
            for (KX_StringSetIter k(names); k.Next();) arg.Element((*SALTSTOIC)(r, k.v()));
            arg.Argument((*LNKPEQ)(r));
          },
          &list);
      // K, capped at 1e15
      s.Eq(1, "Kpeqcalc", (*KPEQ)(r)-Min(Exp((*LNKPEQ)(r)), 1.0E15));
      // Mass action: prod over the reactants of x^|nu| = K
      s.Eq(1, "KX_Eqn16", Run<KX_StringSetIter>(OpProduct, s.val((*cp.REACTANTS)(r)), [&](KX_StringSetIter& k) {
                            // The exponent is the coefficient's magnitude: a fraction of 0.1 with
                            // a coefficient of -2 contributes 0.01.
                            return Pow((*XEQ)(k.v()), Abs((*cp.STOIC)(r, k.v())));
                          }) - (*KPEQ)(r));
      // The mole fraction times the liquid's molar density is already a concentration, so this
      // method needs neither Conversion nor a solubility basis.
      s.Eq(1, "KX_Eqn17", (*XEQ)(p.c_str()) * *RHOL - (*CSATURATION)(p.c_str()));
    }
    // Stands outside the reaction loop because a reactant may take part in several reactions: it
    // gets one equation that sums its shares over them.
    for (KX_StringSetIter k(s.val(cp.REACTANTSLIST)); k.Next();)
      s.Eq(1, "KX_Eqn18", (*XEQ)(k.v()) - Sum<KX_IntegerSetIter>(reactions, [&](KX_IntegerSetIter& j) {
                            return ReactantFraction(k.v(), j.v());
                          }));
  }

  // Statement 2: the saturation ratio from the key reactant's concentration.
  for (KX_IntegerSetIter i(reactions); i.Next();) {
    const int r = i.v();
    const std::string p = productOf(r);
    // The key reactant chosen in step 21 of Assignments; its name indexes both the concentration
    // and the coefficient below.
    const std::string key = s.val((*REACTANT)(r));
    s.Eq(2, "KX_Eqn19",
         (*SATURATION)(p.c_str()) -
             ((*CONC_MOL)(key.c_str()) / Abs((*cp.STOIC)(r, key.c_str()) * (*cp.STOIC)(r, p.c_str()))) /
                 (*CSATURATION)(p.c_str()));
  }

  // Statement 3: the liquid activity coefficients.
  Procedure<KXProc_PACT_COEFF_LIQ>(
      s, CallSite("KX_Eqn20"),
      [&](KX_DynamicProcExtensions& arg) {
        arg.Argument(*T);
        arg.Argument(*P);
        arg.Argument();
        arg.SetDimensionSize(names.SetSize());
        // Z is the composition handed in and GAMMA receives the coefficients. Both run over names
        // in the same order, so entry k of one matches entry k of the other.
        for (KX_StringSetIter k(names); k.Next();) arg.Element((*Z)(k.v()));
        arg.Argument();
        arg.SetDimensionSize(names.SetSize());
        for (KX_StringSetIter k(names); k.Next();) arg.Element((*GAMMA)(k.v()));
      },
      &list);
}

// ---------------------------------------------------------------- numeric functions

double KX_SOLUBILITY::Sigma268873472(KX_IntegerSetIter&) {
  // The sum runs over components only, so the reaction iterator is not read and the result is the
  // same for every reaction. The three functions below return the same sum.
  return HoldupSum(static_cast<KX_STRINGSET&>(*ComponentList).v()).Eval();
}
double KX_SOLUBILITY::Sigma268873856(KX_IntegerSetIter& i) { return Sigma268873472(i); }
double KX_SOLUBILITY::Sigma268875968(KX_IntegerSetIter& i) { return Sigma268873472(i); }
double KX_SOLUBILITY::Sigma268876608(KX_IntegerSetIter& i) { return Sigma268873472(i); }

// The numeric counterpart of the product in KX_Eqn16. The accumulator is asked before each factor,
// and a factor it declines is neither evaluated nor multiplied in.
double KX_SOLUBILITY::Prod268895800(KX_IntegerSetIter& i, int n) {
  KX_CRYSTPARAMCFG& cp = *CRYSTPARAM;
  ProdAcc acc(n);
  for (KX_StringSetIter k((*cp.REACTANTS)(i.v()).v()); k.Next();)
    if (acc.Take()) acc.Add(Pow((*XEQ)(k.v()), Abs((*cp.STOIC)(i.v(), k.v()))).Eval());
  return acc.Result();
}

// The numeric counterpart of the sum in KX_Eqn18, built from the same ReactantFraction so that the
// two cannot drift apart.
double KX_SOLUBILITY::Sigma268895520(KX_StringSetIter& k) {
  SigmaAcc acc;
  for (KX_IntegerSetIter j((*CRYSTPARAM).NRXNSET.v()); j.Next();) acc.Add(ReactantFraction(k.v(), j.v()).Eval());
  return acc.Result();
}

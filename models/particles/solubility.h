// The saturation submodel of the crystalliser: for every reaction the
// saturation concentration of its product (from a solubility table, a
// solubility function or the electrolyte chemistry) and the product's
// saturation ratio, and the liquid activity coefficients.
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/links.h"
#include "models/particles/crystparamcfg.h"

// Declares a submodel whose members come from one list macro and whose three string options choose
// the source, the basis and the kind of the solubility. The liquid state it works on, and the
// CSATURATION and SATURATION arrays, are external links, so they live in the model that holds this
// one. CRYSTPARAM supplies the index sets: PRODUCTSLIST for the data tables and calculated
// solubilities, NRXNSET for the equilibrium parameters. It must therefore refer to a configuration
// before those sets can be evaluated. In each option string a quote closes every choice, and the
// default has to repeat one choice to the letter.
KX_OPTION_TYPE(KX_SATURATIONCALCMETHODS_SOLUBILITY, KX_STRINGPARAMETER, "Solubility Data",
               "Chemistry\"Solubility Data\"Solubility Function\"")
KX_OPTION_TYPE(KX_SOLUBILITYBASISES_SOLUBILITY, KX_STRINGPARAMETER, "Solvent", "Solution\"Solvent\"")
KX_OPTION_TYPE(KX_SOLUBILITYDATATYPES_SOLUBILITY, KX_STRINGPARAMETER, "Concentration", "Concentration\"Ratio\"")

// The members, in registration order; the data tables are by product
// (first index) and point (second index).
// clang-format off
#define KX_SOLUBILITY_MEMBERS(x)                                                                                     \
  x(Member, KX_External<KX_ARRAY_S<KX_CONC_MOLE>>, CONC_MOL)                                                         \
  x(Member, KX_External<KX_ARRAY_S<KX_CONC_MOLE>>, CSATURATION)                                                      \
  x(Member, KX_External<KX_FRACTION>, LF)                                                                            \
  x(Member, KX_External<KX_COMPONENTLISTNAME>, LIQUIDCL)                                                             \
  x(Member, KX_External<KX_ARRAY_S<KX_HOLDUP_MOL>>, MC)                                                              \
  x(Member, KX_External<KX_MOLWEIGHT>, MWL)                                                                          \
  x(Member, KX_External<KX_ARRAY_S<KX_MOLWEIGHT>>, MWS)                                                              \
  x(Member, KX_External<KX_PRESSURE>, P)                                                                             \
  x(Member, KX_External<KX_DENS_MOL>, RHOL)                                                                          \
  x(Member, KX_External<KX_ARRAY_S<KX_DENS_MOL>>, RHOS)                                                              \
  x(Member, KX_External<KX_ARRAY_S<KX_REALVARIABLE>>, SATURATION)                                                    \
  x(Member, KX_External<KX_COMPONENTLISTNAME>, SOLIDCL)                                                              \
  x(Member, KX_External<KX_TEMPERATURE>, T)                                                                          \
  x(Member, KX_External<KX_VOLUME>, VL)                                                                              \
  x(Member, KX_External<KX_ARRAY_S<KX_MOLEFRACTION>>, X)                                                             \
  x(Member, KX_External<KX_ARRAY_S<KX_MOLEFRACTION>>, Z)                                                             \
  x(Member, KX_GLOBALSTRUCTUREREFNAME<KX_CRYSTPARAMCFG>, CRYSTPARAM)                                                 \
  x(Member, KX_SATURATIONCALCMETHODS_SOLUBILITY, SATURATIONCALCMETHOD, "Saturation calculation method")              \
  x(Member, KX_SOLUBILITYBASISES_SOLUBILITY, SOLUBILITYBASIS, "Solubility basis")                                    \
  x(Member, KX_COMPONENTS, SOLVENTID, "Solvent ID of the solvent used as the basis")                                 \
  x(Member, KX_SOLUBILITYDATATYPES_SOLUBILITY, SOLUBILITYDATATYPE, " Solubility data type")                          \
  x(Member, KX_INTEGERPARAMETER, NDATA, "Points of data")                                                            \
  x(IndexedSecond, KX_ARRAY_SI<KX_TEMPERATURE>, DATAT, ((*CRYSTPARAM).PRODUCTSLIST), "Temperature data")             \
  x(IndexedSecond, KX_ARRAY_SI<KX_CONC_MASS>, DATACONCENTRATION, ((*CRYSTPARAM).PRODUCTSLIST), "Concentration data") \
  x(IndexedSecond, KX_ARRAY_SI<KX_POSITIVE>, DATARATIO, ((*CRYSTPARAM).PRODUCTSLIST), "Ratio data")                  \
  x(Array, KX_ARRAY_S<KX_CONC_MASS>, CALCCONCENTRATION, ((*CRYSTPARAM).PRODUCTSLIST))                                \
  x(Array, KX_ARRAY_S<KX_POSITIVE>, CALCRATIO, ((*CRYSTPARAM).PRODUCTSLIST))                                         \
  x(Array, KX_ARRAY_I<KX_REALVARIABLE>, A, ((*CRYSTPARAM).NRXNSET), "Parameters of solubility equlibrium equation")  \
  x(Array, KX_ARRAY_I<KX_REALVARIABLE>, B, ((*CRYSTPARAM).NRXNSET), "Parameters of solubility equlibrium equation")  \
  x(Array, KX_ARRAY_I<KX_REALVARIABLE>, C, ((*CRYSTPARAM).NRXNSET), "Parameters of solubility equlibrium equation")  \
  x(Array, KX_ARRAY_I<KX_REALVARIABLE>, D, ((*CRYSTPARAM).NRXNSET), "Parameters of solubility equlibrium equation")  \
  x(Array, KX_ARRAY_I<KX_NOTYPE>, LNKPEQ, ((*CRYSTPARAM).NRXNSET), "Precipitation constant")                         \
  x(Array, KX_ARRAY_I<KX_NOTYPE>, KPEQ, ((*CRYSTPARAM).NRXNSET), "Precipitation constant")                           \
  x(Array, KX_ARRAY_IS<KX_REALPARAMETER>, SALTSTOIC, ((*CRYSTPARAM).NRXNSET, *ComponentList))                        \
  x(Array, KX_ARRAY_S<KX_ACT_COEFF>, GAMMA, (*ComponentList))                                                        \
  x(TextIndexedArray, KX_ARRAY_S<KX_FRACTION>, XEQ, "Precipitation constant") /* over reactants and products */      \
  x(Array, KX_ARRAY_I<KX_COMPONENTS>, REACTANT, ((*CRYSTPARAM).NRXNSET), "Key reactant which only existed in reaction i")
// clang-format on

class KX_SOLUBILITY : public KX_GENERICMODEL {
  // Names the class and its base for the frame, as KX_BBH does. Members are not declared by hand
  // in this body. A new one goes into the list macro, where its place also fixes its registration
  // order.
  KX_FRAME(KX_SOLUBILITY, KX_GENERICMODEL)
 public:
  // The liquid holdup's total amount, sum of MC over the components (one
  // function per equation that holds the sum; the iterator is not read).
  double Sigma268873472(KX_IntegerSetIter& i);
  // The same total for another equation. A change to what counts as holdup has to reach all four
  // functions, or the equations would work with different totals.
  double Sigma268873856(KX_IntegerSetIter& i);
  // With MC of 2, 3 and 5 for three components the result is 10, wherever the iterator stands.
  double Sigma268875968(KX_IntegerSetIter& i);
  double Sigma268876608(KX_IntegerSetIter& i);
  // The mass-action product of reaction i without the factor at 0-based
  // position n (none left out for n < 0 or past the reactants).
  double Prod268895800(KX_IntegerSetIter& i, int n);
  // The equilibrium fraction of reactant k from the products' fractions.
  double Sigma268895520(KX_StringSetIter& k);

 private:
  // Returns an expression, where the Sigma functions return a plain number, so the sum can stand
  // inside a residual passed to the equation sink.
  kx::Ex HoldupSum(const KX_SetValue& names);
  // The solubility comes in as an expression, so the caller decides where it originates and this
  // conversion need not know the calculation method. Both names are plain strings, the key type of
  // the string-indexed arrays.
  kx::Ex SolventConcentration(const char* p, const char* s, const kx::Ex& solubility);
  // Takes no second name, because a solution basis refers to the whole liquid and not to one
  // chosen solvent.
  kx::Ex SolutionConcentration(const char* p, const kx::Ex& solubility);
  // Takes the component set in place of a solubility expression, unlike the concentration form.
  kx::Ex SolventRatio(const char* p, const char* s, const KX_SetValue& names);
  // As with the concentrations, the solution basis needs no solvent name, but the component set is
  // still required.
  kx::Ex SolutionRatio(const char* p, const KX_SetValue& names);
  // Expression counterpart of the reactant fraction that Sigma268895520 gives as a number. Here k
  // is the name itself and not an iterator, so a loop over a set passes k.v().
  kx::Ex ReactantFraction(const char* k, int j);
  // States equations in the sink itself, while the other helpers return expressions for their
  // caller to place. It handles the one product named by p, and ratio selects the ratio form over
  // the concentration form. Two labels are passed because each basis has an equation of its own.
  // Alternatives keep separate labels even when they share a statement number, as KX_Eqn14 and
  // KX_Eqn15 do in statement 14 of KX_BBH.
  void Conversion(kx::EqnSink& s, const char* p, bool ratio, const char* solventLabel, const char* solutionLabel);
  // Stands last, as in KX_BBH, so whatever it expands to cannot change the access of the
  // declarations above it.
  KX_FRAME_FIELDS
};

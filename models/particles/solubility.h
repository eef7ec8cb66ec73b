// The saturation submodel of the crystalliser: for every reaction the
// saturation concentration of its product (from a solubility table, a
// solubility function or the electrolyte chemistry) and the product's
// saturation ratio, and the liquid activity coefficients.
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/links.h"
#include "models/particles/crystparamcfg.h"

KX_OPTION_TYPE(KX_SATURATIONCALCMETHODS_SOLUBILITY, KX_STRINGPARAMETER, "Solubility Data",
               "Chemistry\"Solubility Data\"Solubility Function\"")
KX_OPTION_TYPE(KX_SOLUBILITYBASISES_SOLUBILITY, KX_STRINGPARAMETER, "Solvent", "Solution\"Solvent\"")
KX_OPTION_TYPE(KX_SOLUBILITYDATATYPES_SOLUBILITY, KX_STRINGPARAMETER, "Concentration", "Concentration\"Ratio\"")

class KX_SOLUBILITY : public KX_GENERICMODEL {
  KX_FRAME_EXPLICIT(KX_SOLUBILITY, KX_GENERICMODEL)
 public:
  KX_External<KX_ARRAY_S<KX_CONC_MOLE>> CONC_MOL;
  KX_External<KX_ARRAY_S<KX_CONC_MOLE>> CSATURATION;
  KX_External<KX_FRACTION> LF;
  KX_External<KX_COMPONENTLISTNAME> LIQUIDCL;
  KX_External<KX_ARRAY_S<KX_HOLDUP_MOL>> MC;
  KX_External<KX_MOLWEIGHT> MWL;
  KX_External<KX_ARRAY_S<KX_MOLWEIGHT>> MWS;
  KX_External<KX_PRESSURE> P;
  KX_External<KX_DENS_MOL> RHOL;
  KX_External<KX_ARRAY_S<KX_DENS_MOL>> RHOS;
  KX_External<KX_ARRAY_S<KX_REALVARIABLE>> SATURATION;
  KX_External<KX_COMPONENTLISTNAME> SOLIDCL;
  KX_External<KX_TEMPERATURE> T;
  KX_External<KX_VOLUME> VL;
  KX_External<KX_ARRAY_S<KX_MOLEFRACTION>> X;
  KX_External<KX_ARRAY_S<KX_MOLEFRACTION>> Z;
  KX_GLOBALSTRUCTUREREFNAME<KX_CRYSTPARAMCFG> CRYSTPARAM;
  KX_SATURATIONCALCMETHODS_SOLUBILITY SATURATIONCALCMETHOD{true};
  KX_SOLUBILITYBASISES_SOLUBILITY SOLUBILITYBASIS{true};
  KX_COMPONENTS SOLVENTID{true};
  KX_SOLUBILITYDATATYPES_SOLUBILITY SOLUBILITYDATATYPE{true};
  KX_INTEGERPARAMETER NDATA{true};
  KX_ARRAY_SI<KX_TEMPERATURE> DATAT;
  KX_INTEGERSET KX_DATAT_SET2;
  KX_ARRAY_SI<KX_CONC_MASS> DATACONCENTRATION;
  KX_INTEGERSET KX_DATACONCENTRATION_SET2;
  KX_ARRAY_SI<KX_POSITIVE> DATARATIO;
  KX_INTEGERSET KX_DATARATIO_SET2;
  KX_ARRAY_S<KX_CONC_MASS> CALCCONCENTRATION;
  KX_ARRAY_S<KX_POSITIVE> CALCRATIO;
  KX_ARRAY_I<KX_REALVARIABLE> A;
  KX_ARRAY_I<KX_REALVARIABLE> B;
  KX_ARRAY_I<KX_REALVARIABLE> C;
  KX_ARRAY_I<KX_REALVARIABLE> D;
  KX_ARRAY_I<KX_NOTYPE> LNKPEQ;
  KX_ARRAY_I<KX_NOTYPE> KPEQ;
  KX_ARRAY_IS<KX_REALPARAMETER> SALTSTOIC;
  KX_ARRAY_S<KX_ACT_COEFF> GAMMA;
  KX_ARRAY_S<KX_FRACTION> XEQ;
  KX_STRINGSET KX_XEQ_SET1{true};
  KX_ARRAY_I<KX_COMPONENTS> REACTANT;

  // The liquid holdup's total amount, sum of MC over the components (one
  // function per equation that holds the sum; the iterator is not read).
  double Sigma268873472(KX_IntegerSetIter& i);
  double Sigma268873856(KX_IntegerSetIter& i);
  double Sigma268875968(KX_IntegerSetIter& i);
  double Sigma268876608(KX_IntegerSetIter& i);
  // The mass-action product of reaction i without the factor at 0-based
  // position n (none left out for n < 0 or past the reactants).
  double Prod268895800(KX_IntegerSetIter& i, int n);
  // The equilibrium fraction of reactant k from the products' fractions.
  double Sigma268895520(KX_StringSetIter& k);

 private:
  kx::Ex HoldupSum(const KX_SetValue& names);
  kx::Ex SolventConcentration(const char* p, const char* s, const kx::Ex& solubility);
  kx::Ex SolutionConcentration(const char* p, const kx::Ex& solubility);
  kx::Ex SolventRatio(const char* p, const char* s, const KX_SetValue& names);
  kx::Ex SolutionRatio(const char* p, const KX_SetValue& names);
  kx::Ex ReactantFraction(const char* k, int j);
  void Conversion(kx::EqnSink& s, const char* p, bool ratio, const char* solventLabel, const char* solutionLabel);
  KX_FRAME_FIELDS
};

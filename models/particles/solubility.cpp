#include "models/particles/solubility.h"

#include "procedures/crystallization_procedures.h"

using namespace kx;

KX_FRAME_DEFINE_EXPLICIT(KX_SOLUBILITY, Model, "SOLUBILITY")

void KX_SOLUBILITY::Construct() {
  KX_GENERICMODEL::Construct();
  Registrar r(*this, m_kx.container);
  r(CONC_MOL, "CONC_MOL");
  r(CSATURATION, "CSATURATION");
  r(LF, "LF");
  r(LIQUIDCL, "LIQUIDCL");
  r(MC, "MC");
  r(MWL, "MWL");
  r(MWS, "MWS");
  r(P, "P");
  r(RHOL, "RHOL");
  r(RHOS, "RHOS");
  r(SATURATION, "SATURATION");
  r(SOLIDCL, "SOLIDCL");
  r(T, "T");
  r(VL, "VL");
  r(X, "X");
  r(Z, "Z");
  r(CRYSTPARAM, "CRYSTPARAM");
  r(SATURATIONCALCMETHOD, "SATURATIONCALCMETHOD", "Saturation calculation method");
  r(SOLUBILITYBASIS, "SOLUBILITYBASIS", "Solubility basis");
  r(SOLVENTID, "SOLVENTID", "Solvent ID of the solvent used as the basis");
  r(SOLUBILITYDATATYPE, "SOLUBILITYDATATYPE", " Solubility data type");
  r(NDATA, "NDATA", "Points of data");
  r(KX_DATAT_SET2, "KX_DATAT_SET2");
  r(DATAT, "DATAT", "Temperature data");
  r(KX_DATACONCENTRATION_SET2, "KX_DATACONCENTRATION_SET2");
  r(DATACONCENTRATION, "DATACONCENTRATION", "Concentration data");
  r(KX_DATARATIO_SET2, "KX_DATARATIO_SET2");
  r(DATARATIO, "DATARATIO", "Ratio data");
  r(CALCCONCENTRATION, "CALCCONCENTRATION");
  r(CALCRATIO, "CALCRATIO");
  r(A, "A", "Parameters of solubility equlibrium equation");
  r(B, "B", "Parameters of solubility equlibrium equation");
  r(C, "C", "Parameters of solubility equlibrium equation");
  r(D, "D", "Parameters of solubility equlibrium equation");
  r(LNKPEQ, "LNKPEQ", "Precipitation constant");
  r(KPEQ, "KPEQ", "Precipitation constant");
  r(SALTSTOIC, "SALTSTOIC");
  r(GAMMA, "GAMMA");
  r(KX_XEQ_SET1, "KX_XEQ_SET1");
  r(XEQ, "XEQ", "Precipitation constant");
  r(REACTANT, "REACTANT", "Key reactant which only existed in reaction i");
}

void KX_SOLUBILITY::SetDims() {
  KX_CRYSTPARAMCFG& cp = *CRYSTPARAM;
  KX_STRINGSET& names = *ComponentList;
  (*DATAT).SetDim(*cp.PRODUCTSLIST, *KX_DATAT_SET2);
  (*DATACONCENTRATION).SetDim(*cp.PRODUCTSLIST, *KX_DATACONCENTRATION_SET2);
  (*DATARATIO).SetDim(*cp.PRODUCTSLIST, *KX_DATARATIO_SET2);
  (*CALCCONCENTRATION).SetDim(*cp.PRODUCTSLIST);
  (*CALCRATIO).SetDim(*cp.PRODUCTSLIST);
  for (auto* perReaction : {&A, &B, &C, &D}) (**perReaction).SetDim(*cp.NRXNSET);
  (*LNKPEQ).SetDim(*cp.NRXNSET);
  (*KPEQ).SetDim(*cp.NRXNSET);
  (*SALTSTOIC).SetDim(*cp.NRXNSET, names);
  (*GAMMA).SetDim(names);
  (*XEQ).SetDim(*KX_XEQ_SET1);
  (*REACTANT).SetDim(*cp.NRXNSET);
  KX_GENERICMODEL::SetDims();
}

long KX_SOLUBILITY::ExecuteAssignments0(int level, int tag, long status) {
  status = KX_GENERICMODEL::ExecuteAssignments(level - 1, tag);
  Assigner a(*this, level, tag);
  for (int pass = 0;; ++pass) {
    KX_CRYSTPARAMCFG& cp = *CRYSTPARAM;
    a.IndexSet(1, KX_DATAT_SET2, KX_IntSetValue(1, NDATA.v()), pass);
    a.IndexSet(2, KX_DATACONCENTRATION_SET2, KX_IntSetValue(1, NDATA.v()), pass);
    a.IndexSet(3, KX_DATARATIO_SET2, KX_IntSetValue(1, NDATA.v()), pass);
    {
      KX_StrSetValue species(cp.REACTANTSLIST.v());
      species += cp.PRODUCTSLIST.v();
      a.IndexSet(4, KX_XEQ_SET1, species, pass);
    }
    if (pass != 0) break;
    const KX_SetValue names = static_cast<KX_STRINGSET&>(*ComponentList).v();
    a(5, SATURATIONCALCMETHOD, "Solubility Data");
    a(6, SOLUBILITYBASIS, "Solvent");
    a(7, SOLVENTID.VALID(), names);
    a(8, SOLUBILITYDATATYPE, "Concentration");
    a(9, NDATA, 0);
    for (KX_StringSetIter c(cp.PRODUCTSLIST.v()); c.Next();)
      for (KX_IntegerSetIter j(KX_IntSetValue(1, NDATA.v())); j.Next();) {
        a(10, (*DATAT)(c.v(), j.v()).SPEC(), KX_FIXED);
        a(11, (*DATACONCENTRATION)(c.v(), j.v()).SPEC(), KX_FIXED);
        a(12, (*DATARATIO)(c.v(), j.v()).LOWER(), 0);
        a(13, (*DATARATIO)(c.v(), j.v()).SPEC(), KX_FIXED);
      }
    for (KX_IntegerSetIter i(cp.NRXNSET.v()); i.Next();) a(14, (*A)(i.v()).SPEC(), KX_FIXED);
    for (KX_IntegerSetIter i(cp.NRXNSET.v()); i.Next();) a(15, (*B)(i.v()).SPEC(), KX_FIXED);
    for (KX_IntegerSetIter i(cp.NRXNSET.v()); i.Next();) a(16, (*C)(i.v()).SPEC(), KX_FIXED);
    for (KX_IntegerSetIter i(cp.NRXNSET.v()); i.Next();) a(17, (*D)(i.v()).SPEC(), KX_FIXED);
    for (KX_IntegerSetIter i(cp.NRXNSET.v()); i.Next();)
      for (KX_StringSetIter k(names); k.Next();) a(18, (*SALTSTOIC)(i.v(), k.v()), 0);
    {
      // The dissolution direction's coefficients, for the pairs the
      // structure also knows.
      KX_SetValue reactions(cp.NRXNSET.v());
      reactions *= KX_IntSetValue(1, cp.NRXN.v());
      KX_SetValue known(names);
      known *= static_cast<KX_STRINGSET&>(*cp.ComponentList).v();
      for (KX_IntegerSetIter i(reactions); i.Next();)
        for (KX_StringSetIter k(known); k.Next();) a(19, (*SALTSTOIC)(i.v(), k.v()), -(*cp.STOIC)(i.v(), k.v()).v());
    }
    {
      KX_StrSetValue species(cp.REACTANTSLIST.v());
      species += cp.PRODUCTSLIST.v();
      // An equal share of every component; nothing for an empty list, which
      // has no share to give.
      if (names.SetSize() > 0)
        for (KX_StringSetIter c(species); c.Next();) a(20, (*XEQ)(c.v()), 1.0 / SetSize(names));
    }
    for (KX_IntegerSetIter i(cp.NRXNSET.v()); i.Next();)
      for (KX_StringSetIter r((*cp.REACTANTS)(i.v()).v()); r.Next();)
        if ((*cp.STOIC)(i.v(), r.v()).v() == (*cp.TOTSTOIC)(r.v()).v()) a(21, (*REACTANT)(i.v()), r.v());
  }
  return status;
}

// ---------------------------------------------------------------- equations

Ex KX_SOLUBILITY::HoldupSum(const KX_SetValue& names) {
  return Sum<KX_StringSetIter>(names, [&](KX_StringSetIter& k) { return Ex((*MC)(k.v())); });
}

// Solubility per mass of solvent s: Csat = c / MW(p) * x(s) * rhoL / rho(s).
Ex KX_SOLUBILITY::SolventConcentration(const char* p, const char* s, const Ex& solubility) {
  return (*CSATURATION)(p) - ((((solubility / (*MWS)(p)) * (*X)(s)) * *RHOL) / (*RHOS)(s));
}

// Solubility per volume of solution: Csat = c / MW(p).
Ex KX_SOLUBILITY::SolutionConcentration(const char* p, const Ex& solubility) {
  return (*CSATURATION)(p) - solubility / (*MWS)(p);
}

// Mass ratio to the solvent: Csat = r * sum(MC) * (LF * x(s) * MW(s)) / MW(p) / VL.
Ex KX_SOLUBILITY::SolventRatio(const char* p, const char* s, const KX_SetValue& names) {
  return (*CSATURATION)(p) -
         ((((*CALCRATIO)(p) * HoldupSum(names)) * ((*LF * (*X)(s)) * (*MWS)(s))) / (*MWS)(p)) / *VL;
}

// Mass ratio to the solution: Csat = r * sum(MC) * (LF * MWL) / MW(p) / VL.
Ex KX_SOLUBILITY::SolutionRatio(const char* p, const KX_SetValue& names) {
  return (*CSATURATION)(p) - ((((*CALCRATIO)(p) * HoldupSum(names)) * (*LF * *MWL)) / (*MWS)(p)) / *VL;
}

// Reactant k's share of the product of reaction j.
Ex KX_SOLUBILITY::ReactantFraction(const char* k, int j) {
  KX_CRYSTPARAMCFG& cp = *CRYSTPARAM;
  const char* product = (*cp.PRODUCTS)(j).v();
  return (*XEQ)(product) * Abs((*cp.STOIC)(j, k) / (*cp.STOIC)(j, product));
}

void KX_SOLUBILITY::Conversion(EqnSink& s, const char* p, bool ratio, const char* solventLabel,
                               const char* solutionLabel) {
  const KX_SetValue names = s.val(static_cast<KX_STRINGSET&>(*ComponentList));
  const std::string solvent = s.val(SOLVENTID);
  if (RQValue::CompareCI(s.val(SOLUBILITYBASIS), "Solvent") == 0) {
    if (!solvent.empty())
      s.Eq(1, solventLabel,
           ratio ? SolventRatio(p, solvent.c_str(), names)
                 : SolventConcentration(p, solvent.c_str(), Ex((*CALCCONCENTRATION)(p))));
  } else if (RQValue::CompareCI(s.val(SOLUBILITYBASIS), "Solution") == 0) {
    s.Eq(1, solutionLabel, ratio ? SolutionRatio(p, names) : SolutionConcentration(p, Ex((*CALCCONCENTRATION)(p))));
  }
}

void KX_SOLUBILITY::Equations(EqnSink& s) {
  KX_CRYSTPARAMCFG& cp = *CRYSTPARAM;
  KX_COMPONENTLISTNAME& list = *ComponentList;
  const KX_SetValue names = s.val(static_cast<KX_STRINGSET&>(list));
  const KX_SetValue reactions = s.val(cp.NRXNSET);
  const char* method = s.val(SATURATIONCALCMETHOD);
  const bool concentration = RQValue::CompareCI(s.val(SOLUBILITYDATATYPE), "Concentration") == 0;
  const bool ratio = RQValue::CompareCI(s.val(SOLUBILITYDATATYPE), "Ratio") == 0;
  auto productOf = [&](int i) { return std::string(s.val((*cp.PRODUCTS)(i))); };

  // Statement 1: the saturation concentration by the chosen method.
  if (RQValue::CompareCI(method, "Solubility Data") == 0) {
    const int ndata = s.val(NDATA);
    if (concentration || ratio) {
      for (KX_IntegerSetIter i(reactions); i.Next();) {
        if (ndata <= 0) continue;
        const std::string p = productOf(i.v());
        // The solubility at T, interpolated in the product's table.
        Procedure<KXProc_INTERPOLATE>(
            s, {1, concentration ? 160057016 : 160057272, concentration ? "KX_Eqn1" : "KX_Eqn4", 0, KXProc_INTERPOLATE::kModeValue},
            [&](KX_DynamicProcExtensions& arg) {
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
              for (int j = 1; j <= ndata; ++j) arg.Element((*DATAT)(p.c_str(), j));
              arg.Argument(1);
              if (concentration)
                arg.Argument((*CALCCONCENTRATION)(p.c_str()));
              else
                arg.Argument((*CALCRATIO)(p.c_str()));
            });
        if (concentration)
          Conversion(s, p.c_str(), false, "KX_Eqn2", "KX_Eqn3");
        else
          Conversion(s, p.c_str(), true, "KX_Eqn5", "KX_Eqn6");
      }
    }
  } else if (RQValue::CompareCI(method, "Solubility Function") == 0) {
    KX_IntSetValue domain(reactions);
    for (int n = 0; n < 4; ++n) domain *= reactions;
    for (KX_IntegerSetIter i(domain); i.Next();) {
      const int r = i.v();
      Ex tk = Ex(273.15) + *T;
      // ln K = A + B / Tk + C ln Tk + D Tk
      s.Eq(1, "KX_Eqn7",
           Ln((*KPEQ)(r)) - (((*A)(r) + (*B)(r) / tk) + ((*C)(r) * Ln(Ex(273.15) + *T) + (*D)(r) * (Ex(273.15) + *T))));
    }
    if (concentration) {
      for (KX_IntegerSetIter i(reactions); i.Next();) {
        const std::string p = productOf(i.v());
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
  } else if (RQValue::CompareCI(method, "Chemistry") == 0) {
    for (KX_IntegerSetIter i(reactions); i.Next();) {
      const int r = i.v();
      const std::string p = productOf(r);
      // ln K of the dissolution from the electrolyte chemistry.
      Procedure<KXProc_PKRXN_ELEC>(
          s, {1, 160057720, "KX_Eqn14", 0, KXProc_PKRXN_ELEC::kModeValue},
          [&](KX_DynamicProcExtensions& arg) {
            arg.Argument(*T);
            arg.Argument(*P);
            arg.Argument();
            arg.SetDimensionSize(names.SetSize());
            for (KX_StringSetIter k(names); k.Next();) arg.Element((*SALTSTOIC)(r, k.v()));
            arg.Argument((*LNKPEQ)(r));
          },
          &list);
      // K, capped at 1e15
      s.Eq(1, "Kpeqcalc", (*KPEQ)(r) - Min(Exp((*LNKPEQ)(r)), 1.0E15));
      // Mass action: prod over the reactants of x^|nu| = K
      s.Eq(1, "KX_Eqn16",
           Run<KX_StringSetIter>(OpProduct, s.val((*cp.REACTANTS)(r)),
                                 [&](KX_StringSetIter& k) {
                                   return Pow((*XEQ)(k.v()), Abs((*cp.STOIC)(r, k.v())));
                                 }) -
               (*KPEQ)(r));
      s.Eq(1, "KX_Eqn17", (*XEQ)(p.c_str()) * *RHOL - (*CSATURATION)(p.c_str()));
    }
    for (KX_StringSetIter k(s.val(cp.REACTANTSLIST)); k.Next();)
      s.Eq(1, "KX_Eqn18", (*XEQ)(k.v()) - Sum<KX_IntegerSetIter>(reactions, [&](KX_IntegerSetIter& j) {
                                  return ReactantFraction(k.v(), j.v());
                                }));
  }

  // Statement 2: the saturation ratio from the key reactant's concentration.
  for (KX_IntegerSetIter i(reactions); i.Next();) {
    const int r = i.v();
    const std::string p = productOf(r);
    const std::string key = s.val((*REACTANT)(r));
    s.Eq(2, "KX_Eqn19",
         (*SATURATION)(p.c_str()) -
             ((*CONC_MOL)(key.c_str()) / Abs((*cp.STOIC)(r, key.c_str()) * (*cp.STOIC)(r, p.c_str()))) /
                 (*CSATURATION)(p.c_str()));
  }

  // Statement 3: the liquid activity coefficients.
  Procedure<KXProc_PACT_COEFF_LIQ>(
      s, {3, 160058808, "KX_Eqn20", 0, KXProc_PACT_COEFF_LIQ::kModeValue},
      [&](KX_DynamicProcExtensions& arg) {
        arg.Argument(*T);
        arg.Argument(*P);
        arg.Argument();
        arg.SetDimensionSize(names.SetSize());
        for (KX_StringSetIter k(names); k.Next();) arg.Element((*Z)(k.v()));
        arg.Argument();
        arg.SetDimensionSize(names.SetSize());
        for (KX_StringSetIter k(names); k.Next();) arg.Element((*GAMMA)(k.v()));
      },
      &list);
}

// ---------------------------------------------------------------- numeric functions

double KX_SOLUBILITY::Sigma268873472(KX_IntegerSetIter&) {
  return HoldupSum(static_cast<KX_STRINGSET&>(*ComponentList).v()).Eval();
}
double KX_SOLUBILITY::Sigma268873856(KX_IntegerSetIter& i) { return Sigma268873472(i); }
double KX_SOLUBILITY::Sigma268875968(KX_IntegerSetIter& i) { return Sigma268873472(i); }
double KX_SOLUBILITY::Sigma268876608(KX_IntegerSetIter& i) { return Sigma268873472(i); }

double KX_SOLUBILITY::Prod268895800(KX_IntegerSetIter& i, int n) {
  KX_CRYSTPARAMCFG& cp = *CRYSTPARAM;
  ProdAcc acc(n);
  for (KX_StringSetIter k((*cp.REACTANTS)(i.v()).v()); k.Next();)
    if (acc.Take()) acc.Add(Pow((*XEQ)(k.v()), Abs((*cp.STOIC)(i.v(), k.v()))).Eval());
  return acc.Result();
}

double KX_SOLUBILITY::Sigma268895520(KX_StringSetIter& k) {
  SigmaAcc acc;
  for (KX_IntegerSetIter j((*CRYSTPARAM).NRXNSET.v()); j.Next();) acc.Add(ReactantFraction(k.v(), j.v()).Eval());
  return acc.Result();
}

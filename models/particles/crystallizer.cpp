#include "models/particles/crystallizer.h"

#include <string>

#include "procedures/call_sites.h"
#include "procedures/crystallization_procedures.h"

using namespace kx;

KX_FRAME_DEFINE(KX_CRYSTALLIZER, Model, "CRYSTALLIZER")

void KX_CRYSTALLIZER::Assignments(Assigner& a) {
  const std::string configuration = static_cast<KX_StructureType&>(*CRYSTPARAM).v().v();
  const std::string distribution = static_cast<KX_StructureType&>(*PSDDATA).v().v();
  const KX_SetValue solids = Solids().v();
  const KX_SetValue intervals = (*PSDDATA).PSDSET.v();
  a(1, static_cast<KX_StructureType&>(*SOLUBILITY.CRYSTPARAM), configuration.c_str());
  // The solids masses are the state: initial values, 0.
  for (KX_StringSetIter c(solids); c.Next();)
    for (KX_IntegerSetIter k(intervals); k.Next();) a(2, (*SOLIDSMASS)(c.v(), k.v()).SPEC(), KX_INITIAL);
  for (KX_StringSetIter c(solids); c.Next();)
    for (KX_IntegerSetIter k(intervals); k.Next();) a(3, (*SOLIDSMASS)(c.v(), k.v()), 0);
  for (KX_IntegerSetIter k(intervals); k.Next();) a(4, (*PARTICLEVOLUME)(k.v()), 0);
  for (KX_IntegerSetIter k(intervals); k.Next();) a(5, (*PSDZW)(k.v()), 0);
  for (KX_StringSetIter c(solids); c.Next();) a(6, (*ZM)(c.v()), 0);
  a(7, static_cast<KX_StructureType&>(*PBE_MODEL.CRYSTPARAM), configuration.c_str());
  a(8, static_cast<KX_StructureType&>(*PBE_MODEL.PSDDATA), distribution.c_str());
}

// ---------------------------------------------------------------- equation terms

KX_SetValue KX_CRYSTALLIZER::NamedSolids(const KX_SetValue& solids, const KX_SetValue& names) {
  KX_StrSetValue named(solids);
  named *= names;
  named *= names;
  return named;
}

Ex KX_CRYSTALLIZER::AllSolids(const KX_SetValue& solids, const KX_SetValue& intervals) {
  RunBuilder run(OpSigma);
  for (KX_StringSetIter c(solids); c.Next();)
    for (KX_IntegerSetIter k(intervals); k.Next();) run.Add((*SOLIDSMASS)(c.v(), k.v()));
  return run.Close();
}

Ex KX_CRYSTALLIZER::IntervalSolids(const KX_SetValue& solids, int k) {
  return Sum<KX_StringSetIter>(solids, [&](KX_StringSetIter& c) { return Ex((*SOLIDSMASS)(c.v(), k)); });
}

Ex KX_CRYSTALLIZER::ComponentSolids(const char* c, const KX_SetValue& intervals) {
  return Sum<KX_IntegerSetIter>(intervals, [&](KX_IntegerSetIter& k) { return Ex((*SOLIDSMASS)(c, k.v())); });
}

// Crystal volume of interval k: sum over c of m(c,k) / (rho(c) MW(c)).
Ex KX_CRYSTALLIZER::IntervalVolume(const KX_SetValue& solids, int k) {
  return Sum<KX_StringSetIter>(
      solids, [&](KX_StringSetIter& c) { return (*SOLIDSMASS)(c.v(), k) / ((*RHOS)(c.v()) * (*MWS)(c.v())); });
}

Ex KX_CRYSTALLIZER::SpecificVolume(const char* c) { return (*ZM)(c) / ((*RHOS)(c) * (*MWS)(c)); }

Ex KX_CRYSTALLIZER::SolidsVolume(const KX_SetValue& named) {
  return Sum<KX_StringSetIter>(named, [&](KX_StringSetIter& c) { return SpecificVolume(c.v()); });
}

void KX_CRYSTALLIZER::Equations(EqnSink& s) {
  const KX_SetValue liquids = s.val(Liquids());
  const KX_SetValue solids = s.val(Solids());
  const KX_SetValue intervals = s.val((*PSDDATA).PSDSET);
  const KX_SetValue names = s.val(static_cast<KX_STRINGSET&>(*ComponentList));
  KX_COMPONENTLISTNAME& liquidList = *LIQUIDCL;
  KX_COMPONENTLISTNAME& solidList = *SOLIDCL;
  // Every leaf of the trees below is a nonzero announced, counted from the
  // sizes first (L liquids, S solids, K size intervals, N solids the
  // model's list names), with the equations (a density call's one output
  // among them): the sums over every solid's mass in each interval's and
  // each solid's equations make S squared times K and S times K squared
  // nonzeros, which pass the budget long before the arrays do.
  {
    const long long L = liquids.SetSize(), S = solids.SetSize(), K = intervals.SetSize();
    const long long N = NamedSolids(solids, names).SetSize();
    s.NonZerosAhead(L * L + S * S + 2 * K * S + K * (2 + S * K + 4 * S) + S * (5 + S * K + 3 * K) + N * (4 + 3 * N),
                    L * L + L + S * S + S + K * S + 2 * K + 3 * S + N,
                    std::to_string(S) + " solids squared times " + std::to_string(K) +
                        " size intervals, the solids times the intervals squared, " + std::to_string(L) +
                        " liquids squared");
  }

  // 1: pure-liquid densities, each from the unit vector of its component.
  for (KX_StringSetIter l(liquids); l.Next();) {
    for (KX_StringSetIter m(liquids); m.Next();) {
      if (RQValue::CompareCI(l.v(), m.v()) == 0)
        s.Eq(1, "KX_Eqn1", Ex(-1.0) + (*XL)(l.v(), m.v()));
      else
        s.Eq(1, "KX_Eqn2", +Ex((*XL)(l.v(), m.v())));
    }
    Procedure<KXProc_PDENS_MOL_LIQ>(
        s, CallSite("KX_Eqn3"),
        [&](KX_DynamicProcExtensions& arg) {
          arg.Argument(*T);
          arg.Argument(*P);
          arg.Argument();
          arg.SetDimensionSize(liquids.SetSize());
          for (KX_StringSetIter m(liquids); m.Next();) arg.Element((*XL)(l.v(), m.v()));
          arg.Argument((*RHOS)(l.v()));
        },
        &liquidList);
  }
  // 2: pure-solid densities.
  for (KX_StringSetIter c(solids); c.Next();) {
    for (KX_StringSetIter d(solids); d.Next();) {
      if (RQValue::CompareCI(c.v(), d.v()) == 0)
        s.Eq(2, "KX_Eqn4", Ex(-1.0) + (*XS)(c.v(), d.v()));
      else
        s.Eq(2, "KX_Eqn5", +Ex((*XS)(c.v(), d.v())));
    }
    Procedure<KXProc_PDENS_MOL_SOL>(
        s, CallSite("KX_Eqn6"),
        [&](KX_DynamicProcExtensions& arg) {
          arg.Argument(*T);
          arg.Argument(*P);
          arg.Argument();
          arg.SetDimensionSize(solids.SetSize());
          for (KX_StringSetIter d(solids); d.Next();) arg.Element((*XS)(c.v(), d.v()));
          arg.Argument((*RHOS)(c.v()));
        },
        &solidList);
  }
  // 3: the solids masses change at the population balance's rates.
  for (KX_IntegerSetIter k(intervals); k.Next();)
    for (KX_StringSetIter c(solids); c.Next();)
      s.Eq(3, "KX_Eqn7", Ex((*SOLIDSMASS)(c.v(), k.v()).DERIVATIVE()) - (*DMSDT)(c.v(), k.v()));
  // 4: weight fraction and crystal volume of each interval.
  for (KX_IntegerSetIter k(intervals); k.Next();) {
    s.Eq(4, "KX_Eqn8", (*PSDZW)(k.v()) * AllSolids(solids, intervals) - IntervalSolids(solids, k.v()));
    s.Eq(4, "KX_Eqn9", (*PARTICLEVOLUME)(k.v()) - IntervalVolume(solids, k.v()));
  }
  // 5: mass fraction, magma density and amount of each solid.
  for (KX_StringSetIter c(solids); c.Next();) {
    s.Eq(5, "KX_Eqn10", (*ZM)(c.v()) * AllSolids(solids, intervals) - ComponentSolids(c.v(), intervals));
    s.Eq(5, "KX_Eqn11", (*MT)(c.v()) - ComponentSolids(c.v(), intervals) / *VL);
    s.Eq(5, "KX_Eqn12", (*CRYSTRATE)(c.v()) - ComponentSolids(c.v(), intervals) / (*MWS)(c.v()));
  }
  // 6: volume fraction of each solid the model's list names.
  const KX_SetValue named = NamedSolids(solids, names);
  for (KX_StringSetIter c(named); c.Next();)
    s.Eq(6, "KX_Eqn13", (*SOLIDVOLFRACTION)(c.v()) - SpecificVolume(c.v()) / SolidsVolume(named));
}

// ---------------------------------------------------------------- numeric functions

double KX_CRYSTALLIZER::Sigma268911520(KX_IntegerSetIter& k) { return IntervalVolume(Solids().v(), k.v()).Eval(); }
double KX_CRYSTALLIZER::Sigma268912880(KX_StringSetIter&) {
  return SolidsVolume(NamedSolids(Solids().v(), static_cast<KX_STRINGSET&>(*ComponentList).v())).Eval();
}
double KX_CRYSTALLIZER::Sigma269380712(KX_IntegerSetIter&) {
  return AllSolids(Solids().v(), (*PSDDATA).PSDSET.v()).Eval();
}
double KX_CRYSTALLIZER::Sigma269381320(KX_StringSetIter&) {
  return AllSolids(Solids().v(), (*PSDDATA).PSDSET.v()).Eval();
}
double KX_CRYSTALLIZER::Sigma269381480(KX_IntegerSetIter& k) { return IntervalSolids(Solids().v(), k.v()).Eval(); }
double KX_CRYSTALLIZER::Sigma269381768(KX_StringSetIter& c) {
  return ComponentSolids(c.v(), (*PSDDATA).PSDSET.v()).Eval();
}
double KX_CRYSTALLIZER::Sigma269382184(KX_StringSetIter& c) { return Sigma269381768(c); }
double KX_CRYSTALLIZER::Sigma269382472(KX_StringSetIter& c) { return Sigma269381768(c); }

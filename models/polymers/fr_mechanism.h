// What the two free-radical mechanisms (KX_FRMECH over a KX_FRGLOBAL scheme,
// KX_FRMECH2 over a KX_FRGLOBAL2 scheme; siblings with no common base) state
// alike: their members, their assignment statements, and the pieces of their
// equations: the liquid concentrations, the zero rates of components with no
// role, the Arrhenius law of each reaction type's rate constant (or zero when
// the reaction is hidden) and the consumption rates of the reagents.
#pragma once
#include <optional>

#include "frame/frame.h"
#include "members/arrays.h"
#include "members/links.h"
#include "models/polymers/scheme_support.h"

// The members, in registration order; Scheme is the scheme structure, Gel
// the gel-effect factor array, AfterEps the members declared right after EPS.
// clang-format off
#define KX_FR_MECH_MEMBERS(x, Scheme, Gel, AfterEps)                              \
  x(Global, KX_STRINGSET, ATTSET)                                                 \
  x(Global, KX_ONOFF, DISTRIBUTION)                                               \
  x(Global, KX_REALPARAMETER, LCB_SCALE)                                          \
  x(Global, KX_REALPARAMETER, LEFLOW_SCALE)                                       \
  x(Global, KX_REALPARAMETER, LSFLOW_SCALE)                                       \
  x(Global, KX_REALPARAMETER, LSMOM_SCALE)                                        \
  x(Global, KX_REALPARAMETER, SCB_SCALE)                                          \
  x(Global, KX_STRINGSET, SEGATTSET)                                              \
  x(Global, KX_REALPARAMETER, SFLOW_SCALE)                                        \
  x(Global, KX_REALPARAMETER, SMOM_SCALE)                                         \
  x(Global, KX_REALPARAMETER, TMOM_SCALE)                                         \
  x(Global, KX_REALPARAMETER, ZMOM_SCALE)                                         \
  x(Member, KX_External<KX_POS_LARGE>, BETA)                                      \
  x(Member, KX_External<Gel>, GF)                                                 \
  x(Member, KX_External<KX_ARRAY_S<KX_MOLWEIGHT>>, MWS)                           \
  x(Member, KX_External<KX_PRESSURE>, P)                                          \
  x(Member, KX_External<KX_ARRAY_S<KX_POLATTRIBUTES>>, POLSCALAR)                 \
  x(Member, KX_External<KX_ARRAY_SS<KX_POLATTRIBUTES>>, POLSEG)                   \
  x(Member, KX_External<KX_ARRAY_S<KX_REACTION>>, RATES)                          \
  x(Member, KX_External<KX_DENS_MOL_LIQ>, RHOL)                                   \
  x(Member, KX_External<KX_ARRAY_S<KX_REACTION_MASS>>, RI)                        \
  x(Member, KX_External<KX_ARRAY_S<KX_POLATTRATES>>, RSCALAR)                     \
  x(Member, KX_External<KX_ARRAY_SS<KX_POLATTRATES>>, RSEG)                       \
  x(Member, KX_External<KX_TEMPERATURE>, T)                                       \
  x(Member, KX_External<KX_POS_LARGE>, TAU)                                       \
  x(Member, KX_External<KX_TEMPERATURE_ABS>, TK)                                  \
  x(Member, KX_External<KX_ARRAY_S<KX_MOLEFRACTION>>, X)                          \
  x(Member, KX_External<KX_MASSFRACTION>, XP)                                     \
  x(Member, KX_GLOBALSTRUCTUREREFNAME<Scheme>, FR)                                \
  x(Member, KX_STRINGSET, POLYMER)                                                \
  x(Member, KX_STRINGSET, SEGMENTS)                                               \
  x(Member, KX_STRINGSET, POLYATTSEL)                                             \
  x(Member, KX_STRINGSET, ATTS)                                                   \
  x(Member, KX_STRINGSET, SEGATTS)                                                \
  x(Array, KX_ARRAY_S<KX_REALPARAMETER>, POLSCALES, (POLYATTSEL))                 \
  x(Member, KX_REALPARAMETER, RMIN)                                               \
  x(Member, KX_REALPARAMETER, EPS)                                                \
  AfterEps(x)                                                                     \
  x(Member, KX_REALPARAMETER, RGAS)                                               \
  x(Member, KX_VOLUME, VL)                                                        \
  x(Array, KX_ARRAY_S<KX_CONC_MOLE>, CONC, (*ComponentList))                      \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, F, ((*FR).MONSET))                        \
  x(Array, KX_ARRAY_SS<KX_POS_LARGE>, K_ID, ((*FR).IDSET, (*FR).INISET))          \
  x(Array, KX_ARRAY_SSS<KX_POS_LARGE>, K_SI, ((*FR).SISET, (*FR).MONSISET, (*FR).CINISET)) \
  x(Array, KX_ARRAY_SS<KX_POS_LARGE>, K_CI, ((*FR).CISET, (*FR).MONSET))          \
  x(Array, KX_ARRAY_SSS<KX_POS_LARGE>, K_CP, ((*FR).CPSET, (*FR).MONSET, (*FR).MONSET))    \
  x(Array, KX_ARRAY_SSS<KX_POS_LARGE>, K_CTM, ((*FR).CTMSET, (*FR).MONSET, (*FR).MONSET))  \
  x(Array, KX_ARRAY_SSS<KX_POS_LARGE>, K_TC, ((*FR).TCSET, (*FR).MONSET, (*FR).MONSET))    \
  x(Array, KX_ARRAY_SSS<KX_POS_LARGE>, K_TD, ((*FR).TDSET, (*FR).MONSET, (*FR).MONSET))    \
  x(Array, KX_ARRAY_SSS<KX_POS_LARGE>, K_CTA, ((*FR).CTASET, (*FR).MONSET, (*FR).AGSET))   \
  x(Array, KX_ARRAY_SSS<KX_POS_LARGE>, K_CX, ((*FR).CXSET, (*FR).MONSET, (*FR).INHSET))    \
  x(Array, KX_ARRAY_SSS<KX_POS_LARGE>, K_IDC, ((*FR).IDCSET, (*FR).INISET, (*FR).CATSET))  \
  x(Array, KX_ARRAY_SSS<KX_POS_LARGE>, K_CTP, ((*FR).CTPSET, (*FR).MONSET, (*FR).MONSET))  \
  x(Array, KX_ARRAY_SSS<KX_POS_LARGE>, K_CTS, ((*FR).CTSSET, (*FR).MONSET, (*FR).SOLSET))  \
  x(Array, KX_ARRAY_SS<KX_POS_LARGE>, K_BS, ((*FR).BSSET, (*FR).MONSET))          \
  x(Array, KX_ARRAY_SSS<KX_POS_LARGE>, K_SCB, ((*FR).SCBSET, (*FR).MONSET, (*FR).MONSET))  \
  x(Array, KX_ARRAY_S<KX_POS_LARGE>, MU0, ((*FR).MONSET))                         \
  x(Array, KX_ARRAY_S<KX_POS_LARGE>, MU0_, ((*FR).MONSET))                        \
  x(Array, KX_ARRAY_S<KX_POS_LARGE>, MU1, ((*FR).MONSET))                         \
  x(Member, KX_POS_LARGE, SMU1)                                                   \
  x(Member, KX_POS_LARGE, MU2)                                                    \
  x(Array, KX_ARRAY_S<KX_POS_LARGE>, LAM1, ((*FR).MONSET))                        \
  x(Member, KX_POS_LARGE, LAM2)                                                   \
  x(Member, KX_POS_LARGE, LAM3)                                                   \
  x(Member, KX_POS_LARGE, CONR)                                                   \
  x(Member, KX_POS_LARGE, RPOLY)                                                  \
  x(Member, KX_NEG_SMALL, CORR)                                                   \
  x(Array, KX_ARRAY_S<KX_POS_LARGE>, ALPHA, ((*FR).MONSET))                       \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, FEG, ((*FR).MONSET))                      \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, SFRAC, ((*FR).MONSET))                    \
  x(Member, KX_POS_LARGE, A)                                                      \
  x(Member, KX_NOTYPE, B)                                                         \
  x(Member, KX_NEG_SMALL, C)                                                      \
  x(Member, KX_POS_LARGE, SMU0)                                                   \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, FPL, ((*FR).MONSET))

// The rate-constant form of each reaction type: y(code, switch key, s1 (0:
// none), s2, s2 an int, the gel class of KX_FRMECH (nullptr: none), KX_FRMECH2
// multiplies by the factor its scheme's selector names).
#define KX_FR_MECH_RATES(y)                                        \
  y(ID, "INIT-DEC", 0.0, 3600, true, "INITIATION", true)           \
  y(SI, "INIT-SP", 0.0, 3600, true, "INITIATION", true)            \
  y(CI, "CHAIN-INI", 1e-6, 0.0036, false, nullptr, true)           \
  y(CP, "PROPAGATION", 1e-6, 0.0036, false, "PROPAGATION", true)   \
  y(CTM, "CHAT-MON", 0.001, 3.6, false, "CHAT-MON", true)          \
  y(CTA, "CHAT-AGENT", 0.001, 3.6, false, "CHAT-AGENT", true)      \
  y(CX, "INHIBITION", 0.001, 3.6, false, nullptr, false)           \
  y(TC, "TERM-COMB", 1e-12, 3.6e-9, false, "TERMINATION", true)    \
  y(TD, "TERM-DIS", 1e-12, 3.6e-9, false, "TERMINATION", true)     \
  y(IDC, "INIT-CAT", 0.0, 3600, true, "INITIATION", true)          \
  y(CTP, "CHAT-POL", 0.001, 3.6, false, "CHAT-POL", true)          \
  y(CTS, "CHAT-SOL", 0.001, 3.6, false, "CHAT-SOL", true)          \
  y(BS, "B-SCISSION", 1e-6, 0.0036, false, nullptr, false)         \
  y(SCB, "SC-BRANCH", 1e-6, 0.0036, false, "CHAT-MON", true)
// clang-format on

namespace kx {

// One reaction type: its rate constant in the mechanism, its Arrhenius
// arrays and gel selector in the scheme, and its form.
#define KX_FR_MECH_RATE_TAG(Code, Switch, S1, S2, IntS2, GelClass, Selected) \
  struct FrRate##Code {                                                      \
    static constexpr const char* kSwitch = Switch;                           \
    static constexpr double kS1 = S1;                                        \
    static constexpr double kS2 = S2;                                        \
    static constexpr bool kIntS2 = IntS2;                                    \
    static constexpr const char* kGelClass = GelClass;                       \
    static constexpr bool kSelected = Selected;                              \
    template <class M>                                                       \
    static auto& K(M& m) {                                                   \
      return *m.K_##Code;                                                    \
    }                                                                        \
    template <class S>                                                       \
    static auto& K0(S& fr) {                                                 \
      return *fr.K0_##Code;                                                  \
    }                                                                        \
    template <class S>                                                       \
    static auto& AE(S& fr) {                                                 \
      return *fr.AE_##Code;                                                  \
    }                                                                        \
    template <class S>                                                       \
    static auto& AV(S& fr) {                                                 \
      return *fr.AV_##Code;                                                  \
    }                                                                        \
    template <class S>                                                       \
    static auto& TR(S& fr) {                                                 \
      return *fr.TR_##Code;                                                  \
    }                                                                        \
    template <class S>                                                       \
    static auto& Selector(S& fr) {                                           \
      return *fr.GEL_##Code;                                                 \
    }                                                                        \
  };
KX_FR_MECH_RATES(KX_FR_MECH_RATE_TAG)
#undef KX_FR_MECH_RATE_TAG

// A set the mechanism holds itself or reaches through an external.
inline KX_STRINGSET& Own(KX_STRINGSET& set) { return set; }
template <class T>
T& Own(KX_External<T>& external) {
  return *external;
}

// The forms in which the mechanisms differ: the offset that keeps a base or
// a divisor away from zero (x + EPS here), the total live radicals' root and
// divisor, which terms the live balances by attribute hold, and whether the
// component mass rates are stated (group 33, the distribution parameters
// then in group 34).
template <class Mech>
struct FrForm {
  static constexpr bool kMassRates = true;
  // The live chains' balances by attribute count transfer to polymer into
  // the live zeroth moment, and transfer and termination out of the first.
  static constexpr bool kFullLiveBalances = true;
  static Ex Offset(Mech& m, Ex x) { return std::move(x) + Ex(m.EPS); }
  // EPS + Q Q + 4 (kt (R)), EPS + 2 kt.
  static Ex Root(Mech& m, Ex qq, Ex four) { return Ex(m.EPS) + std::move(qq) + std::move(four); }
  static Ex Divisor(Mech& m, Ex twoKt) { return Ex(m.EPS) + std::move(twoKt); }
};

// True when the scheme's switch of a reaction reads "Hide", ignoring case.
template <class Scheme>
bool FrHidden(EqnSink& s, Scheme&& fr, const char* reaction) {
  return RQValue::CompareCI("Hide", s.val((*fr.REACTION)(reaction))) == 0;
}

// A scheme set's current value as the sink reads it.
inline RQValue FrSet(EqnSink& s, KX_STRINGSET& set) { return s.val(set); }
inline bool FrEmpty(EqnSink& s, KX_STRINGSET& set) { return s.val(set).SetSize() == 0; }

// The Arrhenius law with activation volume, as a residual:
//   s1 K = s2 K0 exp(-((AE + 1e-4 P AV) / RGAS) (1/TK - 1/TR)) [GF]
// P in bar, AV in m3/kmol, AE in GJ/kmol, RGAS in GJ/(kmol K); s2/s1 = 3600
// turns the per-second constants of the scheme into per-hour ones.
template <class Rate, class Mech, class... I>
Ex FrArrhenius(EqnSink& s, Mech& m, I... i) {
  auto&& fr = *m.FR;
  Ex k = (Rate::K(m))(i...);
  Ex lhs = Rate::kS1 != 0.0 ? Ex(Rate::kS1) * std::move(k) : std::move(k);
  Ex e = Exp(-(((Ex((Rate::AE(fr))(i...)) + Ex(1e-4) * (Ex(*m.P) * Ex((Rate::AV(fr))(i...)))) / Ex(m.RGAS)) *
               ((Ex(1) / Ex(*m.TK)) - (Ex(1) / Ex((Rate::TR(fr))(i...))))));
  Ex arrhenius = Ex((Rate::K0(fr))(i...)) * std::move(e);
  std::optional<Ex> gel = m.template Gel<Rate>(s, i...);
  if (gel) arrhenius = std::move(arrhenius) * std::move(*gel);
  Ex s2 = Rate::kIntS2 ? Ex(static_cast<int>(Rate::kS2)) : Ex(Rate::kS2);
  return std::move(lhs) - std::move(s2) * std::move(arrhenius);
}

// A rate constant's equation: zero when its reaction is hidden, else its
// Arrhenius law.
template <class Rate, class Mech, class... I>
void FrRateConstant(EqnSink& s, int g, bool hidden, const char* hiddenLabel, const char* activeLabel, Mech& m, I... i) {
  if (hidden)
    s.Eq(g, hiddenLabel, +Ex((Rate::K(m))(i...)));
  else
    s.Eq(g, activeLabel, FrArrhenius<Rate>(s, m, i...));
}

// The rate constants of a reaction type over all its index tuples (the code
// set outermost), hidden or by their law.
template <class Rate, class Mech, class... Sets>
void FrRateConstants(EqnSink& s, int g, const char* hiddenLabel, const char* activeLabel, Mech& m, Sets&... sets) {
  // The switch is read once there is a rate constant: a reaction that is
  // off has none, and its switch need not be held.
  std::optional<bool> hidden;
  auto each = [&](auto... i) {
    if (!hidden) hidden = FrHidden(s, *m.FR, Rate::kSwitch);
    FrRateConstant<Rate>(s, g, *hidden, hiddenLabel, activeLabel, m, i...);
  };
  EachTuple(each, std::tuple<>(), sets...);
}

// A reagent's consumption: scale RATES(r) = -scale (sum of its reaction terms).
template <class Mech>
Ex FrConsumption(Mech& m, const char* reagent, double scale, Ex terms) {
  return Ex(scale) * Ex((*m.RATES)(reagent)) - Ex(-scale) * std::move(terms);
}

// The sum over a code set and the monomers of K(r, m, j) CONC(j) MU0(m): a
// reagent j consumed by the live radicals of each monomer end.
template <class Rate, class Mech>
Ex FrRadicalConsumptionSum(EqnSink& s, Mech& m, KX_STRINGSET& codes, const char* j) {
  RunBuilder run(OpSigma);
  for (KX_StringSetIter r(FrSet(s, codes)); r.Next();)
    for (KX_StringSetIter mon(FrSet(s, (*m.FR).MONSET)); mon.Next();)
      run.Add(Ex((Rate::K(m))(r.v(), mon.v(), j)) * Ex((*m.CONC)(j)) * Ex((*m.MU0)(mon.v())));
  return run.Close();
}

// The sum over the special-initiation codes and monomers of
//   K_SI(si, m, c) (CONC(c) + EPS)^A_SI(m) ((CONC(m) + EPS)^B_SI(m) (HNU_SI + EPS)^C_SI(m)).
template <class Mech>
Ex FrSpecialInitiationSum(EqnSink& s, Mech& m, const char* c) {
  auto&& fr = *m.FR;
  RunBuilder run(OpSigma);
  for (KX_StringSetIter si(FrSet(s, fr.SISET)); si.Next();)
    for (KX_StringSetIter mon(FrSet(s, fr.MONSISET)); mon.Next();) {
      const char* n = mon.v();
      run.Add(Ex((*m.K_SI)(si.v(), n, c)) * Pow(FrForm<Mech>::Offset(m, Ex((*m.CONC)(c))), Ex((*fr.A_SI)(n))) *
              (Pow(FrForm<Mech>::Offset(m, Ex((*m.CONC)(n))), Ex((*fr.B_SI)(n))) *
               Pow(FrForm<Mech>::Offset(m, Ex(fr.HNU_SI)), Ex((*fr.C_SI)(n)))));
    }
  return run.Close();
}

// Groups 1 and 2: each component's concentration from its mole fraction and
// the liquid molar density; a zero rate for each component that is no
// reagent, monomer or polymer of the scheme (catalysts included).
template <class Mech>
void FrConcentrationsAndIdleRates(EqnSink& s, Mech& m) {
  auto&& fr = *m.FR;
  KX_STRINGSET& components = *m.ComponentList;
  for (KX_StringSetIter c(s.val(components)); c.Next();)
    s.Eq(1, "KX_Eqn1", Ex((*m.CONC)(c.v())) - Ex((*m.X)(c.v())) * Ex(*m.RHOL));
  RQValue idle = s.val(components);
  for (KX_STRINGSET* role : {&Own(fr.INISET), &Own(fr.CINISET), &Own(fr.MONSET), &Own(fr.AGSET), &Own(fr.INHSET),
                             &Own(fr.SOLSET), &Own(m.POLYMER)})
    idle -= s.val(*role);
  for (KX_StringSetIter c(idle); c.Next();) s.Eq(2, "KX_Eqn2", +Ex((*m.RATES)(c.v())));
}

// Initiator i's decomposition, K_ID(r, i) CONC(i), and catalysed
// decomposition, K_IDC(r, i, cat) CONC(i) CONC(cat).
template <class Mech>
Ex FrDecompositionRun(EqnSink& s, Mech& m, const char* i) {
  RunBuilder decomposition(OpSigma);
  for (KX_StringSetIter id(FrSet(s, (*m.FR).IDSET)); id.Next();)
    decomposition.Add(Ex((*m.K_ID)(id.v(), i)) * Ex((*m.CONC)(i)));
  return decomposition.Close();
}
template <class Mech>
Ex FrCatalysedRun(EqnSink& s, Mech& m, const char* i) {
  auto&& fr = *m.FR;
  RunBuilder catalysed(OpSigma);
  for (KX_StringSetIter idc(FrSet(s, fr.IDCSET)); idc.Next();)
    for (KX_StringSetIter cat(FrSet(s, fr.CATSET)); cat.Next();)
      catalysed.Add(Ex((*m.K_IDC)(idc.v(), i, cat.v())) * Ex((*m.CONC)(i)) * Ex((*m.CONC)(cat.v())));
  return catalysed.Close();
}

// Group 3's consumption of an initiator by decomposition and catalysed
// decomposition: 1e4 RATES(i) = -1e4 (sum K_ID CONC(i) + sum K_IDC CONC(i) CONC(cat)).
template <class Mech>
Ex FrInitiatorConsumption(EqnSink& s, Mech& m, const char* i) {
  return FrConsumption(m, i, 1e4, FrDecompositionRun(s, m, i) + FrCatalysedRun(s, m, i));
}

// The labels of a rate constant's two forms.
struct FrRateLabels {
  const char* hidden;
  const char* active;
};

// Groups 5 to 7, 10 to 13, 15 and 16: the reaction types whose rate
// constants are looped over their own code set, with the labels of each
// group in that order.
template <class Mech>
void FrChainRateConstants(EqnSink& s, Mech& m, const FrRateLabels (&l)[9]) {
  auto&& fr = *m.FR;
  FrRateConstants<FrRateCI>(s, 5, l[0].hidden, l[0].active, m, fr.CISET, fr.MONSET);
  FrRateConstants<FrRateCP>(s, 6, l[1].hidden, l[1].active, m, fr.CPSET, fr.MONSET, fr.MONSET);
  FrRateConstants<FrRateCTM>(s, 7, l[2].hidden, l[2].active, m, fr.CTMSET, fr.MONSET, fr.MONSET);
}
template <class Mech>
void FrTerminationRateConstants(EqnSink& s, Mech& m, const FrRateLabels (&l)[9]) {
  auto&& fr = *m.FR;
  FrRateConstants<FrRateTC>(s, 10, l[3].hidden, l[3].active, m, fr.TCSET, fr.MONSET, fr.MONSET);
  FrRateConstants<FrRateTD>(s, 11, l[4].hidden, l[4].active, m, fr.TDSET, fr.MONSET, fr.MONSET);
  FrRateConstants<FrRateIDC>(s, 12, l[5].hidden, l[5].active, m, fr.IDCSET, fr.INISET, fr.CATSET);
  FrRateConstants<FrRateCTP>(s, 13, l[6].hidden, l[6].active, m, fr.CTPSET, fr.MONSET, fr.MONSET);
}
template <class Mech>
void FrScissionRateConstants(EqnSink& s, Mech& m, const FrRateLabels (&l)[9]) {
  auto&& fr = *m.FR;
  FrRateConstants<FrRateBS>(s, 15, l[7].hidden, l[7].active, m, fr.BSSET, fr.MONSET);
  FrRateConstants<FrRateSCB>(s, 16, l[8].hidden, l[8].active, m, fr.SCBSET, fr.MONSET, fr.MONSET);
}

// The labels of a reagent consumed by the live radicals.
struct FrReagentLabels {
  const char* noReaction;  // the code set is empty: zero rate
  const char* hiddenK;     // hidden: each rate constant zero
  const char* hiddenRate;  // hidden: zero rate
  const char* active;      // each rate constant by its law
  const char* consumed;    // the consumption
};

// A group of reagents j (agents, inhibitors, solvents) consumed by the live
// radicals, for each j: a zero rate when the reaction is off; when it is
// hidden, its rate constants (code outer, monomer inner) and the reagent's
// rate zero; else its rate constants by their law (monomer outer, code
// inner) and then the consumption, scale RATES(j) = -scale sum K CONC(j) MU0.
template <class Rate, class Mech>
void FrGuardedReagents(EqnSink& s, Mech& m, int g, KX_STRINGSET& reagents, KX_STRINGSET& codes,
                       const FrReagentLabels& l, double scale) {
  auto&& fr = *m.FR;
  for (KX_StringSetIter j(FrSet(s, reagents)); j.Next();) {
    if (FrEmpty(s, codes)) {
      s.Eq(g, l.noReaction, +Ex((*m.RATES)(j.v())));
    } else if (FrHidden(s, fr, Rate::kSwitch)) {
      for (KX_StringSetIter r(FrSet(s, codes)); r.Next();)
        for (KX_StringSetIter mon(FrSet(s, fr.MONSET)); mon.Next();)
          FrRateConstant<Rate>(s, g, true, l.hiddenK, l.active, m, r.v(), mon.v(), j.v());
      s.Eq(g, l.hiddenRate, +Ex((*m.RATES)(j.v())));
    } else {
      for (KX_StringSetIter mon(FrSet(s, fr.MONSET)); mon.Next();)
        for (KX_StringSetIter r(FrSet(s, codes)); r.Next();)
          FrRateConstant<Rate>(s, g, false, l.hiddenK, l.active, m, r.v(), mon.v(), j.v());
      s.Eq(g, l.consumed, FrConsumption(m, j.v(), scale, FrRadicalConsumptionSum<Rate>(s, m, codes, j.v())));
    }
  }
}

// The sum of the scheme's special-initiation exponents A_SI over its
// monomers, from current values: the test that chooses whether a
// co-initiator's consumption by special initiation is stated.
template <class Mech>
double FrSpecialInitiationExponentSum(Mech& m) {
  auto&& fr = *m.FR;
  SigmaAcc acc;
  for (KX_StringSetIter a(fr.MONSISET.v()); a.Next();) acc.Add((*fr.A_SI)(a.v()).v());
  return acc.Result();
}

// From statement n on: the starting values (and scales) of the rate
// constants, the moments, the distribution parameters and, where the
// mechanism has one, the spare zeroth moment after SMU0.
template <class Mech, class Scheme>
void AssignFrRateConstantsAndMoments(Mech& m, Scheme& fr, Assigner& a, int n, KX_POS_LARGE* smu0Copy) {
  auto k = [&a, &n](auto& array, auto&... sets) {
    auto visit = [&](auto... i) { a(n, array(i...), 10); };
    EachTuple(visit, std::tuple<>(), sets...);
    ++n;
  };
  k(*m.K_ID, fr.IDSET, fr.INISET);
  // Statement n gives every element its value, n + 1 its scale.
  auto valueScaled = [&a, &n](double value, auto& array, auto&... sets) {
    auto values = [&](auto... i) { a(n, array(i...), value); };
    EachTuple(values, std::tuple<>(), sets...);
    auto scales = [&](auto... i) { a(n + 1, array(i...).SCALE(), value); };
    EachTuple(scales, std::tuple<>(), sets...);
    n += 2;
  };
  valueScaled(1e-6, *m.K_SI, fr.SISET, fr.MONSISET, fr.CINISET);
  valueScaled(1e6, *m.K_CI, fr.CISET, fr.MONSET);
  valueScaled(1e6, *m.K_CP, fr.CPSET, fr.MONSET, fr.MONSET);
  valueScaled(1000.0, *m.K_CTM, fr.CTMSET, fr.MONSET, fr.MONSET);
  valueScaled(1e10, *m.K_TC, fr.TCSET, fr.MONSET, fr.MONSET);
  valueScaled(1e10, *m.K_TD, fr.TDSET, fr.MONSET, fr.MONSET);
  valueScaled(1000.0, *m.K_CTA, fr.CTASET, fr.MONSET, fr.AGSET);
  valueScaled(1000.0, *m.K_CX, fr.CXSET, fr.MONSET, fr.INHSET);
  valueScaled(1000.0, *m.K_CTP, fr.CTPSET, fr.MONSET, fr.MONSET);
  valueScaled(1000.0, *m.K_CTS, fr.CTSSET, fr.MONSET, fr.SOLSET);
  valueScaled(1e6, *m.K_BS, fr.BSSET, fr.MONSET);
  valueScaled(1e6, *m.K_SCB, fr.SCBSET, fr.MONSET, fr.MONSET);
  valueScaled(1e-9, *m.MU0, fr.MONSET);
  valueScaled(1e-9, *m.MU0_, fr.MONSET);
  valueScaled(0.001, *m.MU1, fr.MONSET);
  auto single = [&a, &n](KX_REALVARIABLE& variable, double value) {
    a(n++, variable, value);
    a(n++, variable.SCALE(), value);
  };
  single(m.SMU1, 0.001);
  single(m.LAM2, 1000.0);
  single(m.LAM3, 1e6);
  single(m.CONR, 1e-12);
  single(m.RPOLY, 1e6);
  valueScaled(1e6, *m.ALPHA, fr.MONSET);
  single(m.A, 1e12);
  single(m.SMU0, 1e-9);
  if (smu0Copy) single(*smu0Copy, 1e-9);
  single(*m.TAU, 1e-4);
  single(*m.BETA, 1e-4);
}

// Statements 13 to the last of either mechanism: the polymer sets and
// scales, the constants (EPSMON, where the mechanism has one, after EPS
// numbers the following statements on by one), and the initial values and
// scales of the rate constants, moments and distribution parameters.
template <class Mech>
void AssignFrMechanism(Mech& m, Assigner& a, KX_REALPARAMETER* epsMon) {
  auto&& fr = *m.FR;
  KX_ComponentListOptionArray& options = *m.ComponentList;
  a(13, m.POLYMER, options("POLYMER").v());
  a(14, m.SEGMENTS, options("SEGMENTS").v());
  a(15, m.POLYATTSEL, options("POLY-ATT").v());
  RQValue atts = KX_StrSetValue(m.POLYATTSEL.v());
  atts *= (*m.ATTSET).v();
  a(16, m.ATTS, atts);
  RQValue segAtts = KX_StrSetValue(m.POLYATTSEL.v());
  segAtts *= (*m.SEGATTSET).v();
  a(17, m.SEGATTS, segAtts);
  // The scale of each attribute the component list selects; an attribute it
  // does not select has no element to scale.
  const std::pair<const char*, KX_Global<KX_REALPARAMETER>*> scales[] = {
      {"ZMOM", &m.ZMOM_SCALE},     {"SFLOW", &m.SFLOW_SCALE},   {"SMOM", &m.SMOM_SCALE},
      {"TMOM", &m.TMOM_SCALE},     {"LCB", &m.LCB_SCALE},       {"SCB", &m.SCB_SCALE},
      {"LSFLOW", &m.LSFLOW_SCALE}, {"LEFLOW", &m.LEFLOW_SCALE}, {"LSMOM", &m.LSMOM_SCALE}};
  int n = 18;
  for (const auto& scale : scales) {
    if (m.POLYATTSEL.v() >= scale.first) a(n, (*m.POLSCALES)(scale.first), (**scale.second).v());
    ++n;
  }
  a(27, m.RMIN, 1e-5);
  a(28, m.EPS, 1e-30);
  n = 29;
  if (epsMon) a(n++, *epsMon, 1e-5);
  a(n++, m.RGAS, 8.31439e-6);
  for (KX_StringSetIter mon(fr.MONSET.v()); mon.Next();) a(n, (*m.F)(mon.v()).UPPER(), 10);
  ++n;
  AssignFrRateConstantsAndMoments(m, fr, a, n, nullptr);
}

}  // namespace kx

// What the flashed heaters of the Strandel column share: the thermosyphon
// reboiler, the condenser and the pumparound bring a feed to their own
// temperature and pressure by a duty and flash it through one property
// submodel of the base library. They name their members alike (T, P, QR, Q,
// UA, TMED, LMTD, RIVIDUVIV, ...), so the statements they have in common are
// written here once, over the model's class:
//   - the heating or cooling medium's defaults and the specifications of the
//     heat-transfer-coefficient references (reboiler and condenser);
//   - the choice of true components for an electrolyte chemistry and the
//     settings of the electrolyte flash (all three);
//   - the duty from a medium at constant temperature, through the log-mean
//     temperature difference or limited by the medium's phase change, and the
//     overall heat-transfer coefficient by power laws or film coefficients
//     (reboiler and condenser).
// Units are the host's base units: flows per hour, pressures in bar,
// temperatures in C, duties in GJ/h; UA in kW/K (UCF6 turns kW into GJ/h).
// The reactor vessels and the PVC reactor state the electrolyte choices the
// same way and use the same helpers.
#pragma once
#include <initializer_list>
#include <string>

#include "frame/frame.h"
#include "models/flashes/flash_links.h"
#include "procedures/base_library_procedures.h"
#include "procedures/call_sites.h"
#include "procedures/utility_procedures.h"

namespace kx {

// The empty set, as the runtime builds it.
inline const KX_SetValue& EmptySetValue() {
  static const KX_SetValue empty(static_cast<unsigned short>(8));
  return empty;
}

// {1} when the condition holds, else the empty set.
inline KX_IntSetValue OneIf(bool condition) { return KX_IntSetValue(1, condition ? 1 : 0); }

// The component-name set of a model's or port's component list.
inline KX_STRINGSET& NamesOf(KX_COMPONENTLISTNAME& list) { return static_cast<KX_STRINGSET&>(list); }

// The sum of a per-connection term over a multiport's connections.
template <class Multiport, class Term>
Ex ConnectionSum(EqnSink& s, Multiport& port, Term term) {
  return Sum<KX_StringSetIter>(s.val(port.ConnectionSet()),
                               [&](KX_StringSetIter& j) { return term(port.CONNECTION(j.v())); });
}

// Every element c of the set: statement n gives array(c) the value.
template <class Array, class V>
void EachComponent(Assigner& a, int n, const KX_SetValue& set, Array& array, const V& value) {
  for (KX_StringSetIter c(set); c.Next();) a(n, (*array)(c.v()), value);
}

// Statements n to n + 39: the medium's temperatures fixed and bounded, the
// composition guesses, the heater's temperature bounds, and the reference
// values, exponents and tube data of the heat-transfer coefficient fixed.
template <class M>
void MediumDefaults(Assigner& a, M& m, int n) {
  const double tMax = (*m.T_MAX).v(), tMin = (*m.T_MIN).v();
  a(n, m.TMED.SPEC(), KX_FIXED);
  a(n + 1, m.TMED.UPPER(), tMax);
  a(n + 2, m.TMED.LOWER(), tMin);
  a(n + 3, m.A_EXCH.SPEC(), KX_FIXED);
  a(n + 4, m.TMED_IN.SPEC(), KX_FIXED);
  a(n + 5, m.TMED_IN.UPPER(), tMax);
  a(n + 6, m.TMED_IN.LOWER(), tMin);
  a(n + 7, m.TMED_OUT.UPPER(), tMax);
  a(n + 8, m.TMED_OUT.LOWER(), tMin);
  a(n + 9, m.HEATCP.SPEC(), KX_FIXED);
  a(n + 10, m.FL_MED.SPEC(), KX_FIXED);
  a(n + 11, m.MASS_MED.SPEC(), KX_FIXED);
  a(n + 12, m.LAMBDA_HEAT.SPEC(), KX_FIXED);
  const KX_SetValue comps = NamesOf(*m.ComponentList).v();
  EachComponent(a, n + 13, comps, m.X, Share(comps));
  EachComponent(a, n + 14, comps, m.X1, Share(comps));
  EachComponent(a, n + 15, comps, m.X2, Share(comps));
  EachComponent(a, n + 16, comps, m.Y, Share(comps));
  a(n + 17, m.T.UPPER(), (*m.T_MAX).v());
  a(n + 18, m.T.LOWER(), (*m.T_MIN).v());
  a(n + 19, m.UA_REF.SPEC(), KX_FIXED);
  a(n + 20, m.UA_REF.VALUE(), m.UA.v());
  a(n + 21, m.HTC_PROC_REF.SPEC(), KX_FIXED);
  a(n + 22, m.HTC_MED_REF.SPEC(), KX_FIXED);
  a(n + 23, m.F_REF.SPEC(), KX_FIXED);
  a(n + 24, m.F_PROC_REF.SPEC(), KX_FIXED);
  a(n + 25, m.FM_REF.SPEC(), KX_FIXED);
  a(n + 26, m.FM_PROC_REF.SPEC(), KX_FIXED);
  a(n + 27, m.FM_MED_REF.SPEC(), KX_FIXED);
  a(n + 28, m.UEXP.SPEC(), KX_FIXED);
  a(n + 29, m.UEXP.VALUE(), 1);
  a(n + 30, m.UEXP_PROC.SPEC(), KX_FIXED);
  a(n + 31, m.UEXP_PROC.VALUE(), 1);
  a(n + 32, m.UEXP_MED.SPEC(), KX_FIXED);
  a(n + 33, m.UEXP_MED.VALUE(), 1);
  a(n + 34, m.D_O.SPEC(), KX_FIXED);
  a(n + 35, m.D_O.VALUE(), 0.022225);
  a(n + 36, m.D_I.SPEC(), KX_FIXED);
  a(n + 37, m.D_I.VALUE(), 0.018823);
  a(n + 38, m.KW.SPEC(), KX_FIXED);
  a(n + 39, m.KW.VALUE(), 45.0);
}

// Statements n to n + 12: UA is free where a correlation rates it, its
// references starting from the values the heater runs at (the feed's flow,
// on a molar or mass basis, and the medium's flow); fixed otherwise.
template <class M>
void CoefficientSpecifications(Assigner& a, M& m, KX_MATERIALPORT& feed, int n) {
  const bool mole = Is(OptionText(m.HTCBASIS), "Mole");
  const bool lmtd = Is(OptionText(m.HEATOPT), "LMTD");
  const double feedFlow = feed.F.v();
  if (Is(OptionText(m.HTCOPT), "Power-Law Process")) {
    a(n, m.UA.SPEC(), KX_FREE);
    a(n + 1, m.UA_REF.VALUE(), m.UA.v());
    if (mole)
      a(n + 2, m.F_REF.VALUE(), feedFlow);
    else
      a(n + 3, m.FM_REF.VALUE(), feedFlow * m.MW.v());
  } else if (Is(OptionText(m.HTCOPT), "Power-Law Medium") && lmtd) {
    a(n + 4, m.UA.SPEC(), KX_FREE);
    a(n + 5, m.UA_REF.VALUE(), m.UA.v());
    a(n + 6, m.FM_REF.VALUE(), m.FL_MED.v());
  } else if (Is(OptionText(m.HTCOPT), "Film Coefficient") && lmtd) {
    a(n + 7, m.UA.SPEC(), KX_FREE);
    a(n + 8, m.UA_REF.VALUE(), m.UA.v());
    if (mole)
      a(n + 9, m.F_PROC_REF.VALUE(), feedFlow);
    else
      a(n + 10, m.FM_PROC_REF.VALUE(), feedFlow * m.MW.v());
    a(n + 11, m.FM_MED_REF.VALUE(), m.FL_MED.v());
  } else {
    a(n + 12, m.UA.SPEC(), KX_FIXED);
  }
}

// Statements n to n + 6: the chemistry and true-component options of the
// component list decide whether the flash works on true components. It does
// when the list simulates on true components, names a chemistry other than
// "<none>", and the valid phases are among `phases` (those with an
// electrolyte flash).
template <class M>
void TrueComponentChoice(Assigner& a, M& m, int n, std::initializer_list<const char*> phases) {
  KX_ComponentListOptionArray& listOptions = *m.ComponentList;
  a(n, m.GLOBALCHEM, listOptions("CHEMISTRY").v());
  a(n + 1, m.SIMAPP, listOptions("TRUE-COMP").v());
  for (KX_StringSetIter g(m.GLOBALCHEM.v()); g.Next();) a(n + 2, m.CHEMID, (std::string("Chemistry.") + g.v()).c_str());
  {
    KX_Value chemistry(m.CHEMID.v(), a.tag(), a.level(), n + 3);
    (*m.CHEMISTRYNAME).Assign(&chemistry);
  }
  for (KX_StringSetIter s(m.SIMAPP.v()); s.Next();) a(n + 4, m.SSIMAPP, s.v());
  static const KX_StrSetValue kNoChemistry("<none>\"");
  const KX_SetValue globalChem = m.GLOBALCHEM.v();
  if (Is(OptionText(m.SSIMAPP.v()), "Yes") && (kNoChemistry != globalChem) && (EmptySetValue() != globalChem) &&
      Is(OptionText(m.VALIDPHASES), phases))
    a(n + 5, m.RIVIDUVIV, "Yes");
  else
    a(n + 6, m.RIVIDUVIV, "No");
}

// Statements n and n + 1: the electrolyte flash's valid phases and chemistry,
// given to element 1 of its array when the flash is chosen. An element its
// index set does not hold yet (true components chosen in this very call)
// is skipped: the host sizes and assigns again once it has made it.
template <class M, class Array>
void ElectrolyteFlashSettings(Assigner& a, M& m, int n, Array& array, KX_INTEGERSET& set, bool chosen,
                              const char* validPhases) {
  for (KX_IntegerSetIter i(OneIf(chosen)); i.Next();)
    if (i.v() <= set.v()) a(n, (*array)(i.v()).VALIDPHASES, validPhases);
  for (KX_IntegerSetIter i(OneIf(chosen)); i.Next();)
    if (i.v() <= set.v()) a(n + 1, (*array)(i.v()).CHEMID, (*m.CHEMISTRYNAME).v().v());
}

// Heat through UA: UA * UCF6 * difference.
template <class M>
Ex ThroughArea(M& m, Ex difference) {
  return m.UA * *m.UCF6 * std::move(difference);
}

// In each duty below, the last equation passes the heat a heat stream
// brings in less the duty to the heat outlet (heatOut of the duty); a model
// whose heat outlet may be unconnected states it only while `heatOutlet`.

// Equations k to k + 2: a medium at the constant temperature TMED.
template <class M, class HeatOut>
void ConstantTemperatureDuty(EqnSink& s, M& m, int g, int k, HeatOut heatOut, bool heatOutlet = true) {
  s.Eq(g, EqnLabel(k).c_str(), m.QR - m.Q);
  s.Eq(g, EqnLabel(k + 1).c_str(), m.Q - ThroughArea(m, m.TMED - m.T));
  if (heatOutlet) s.Eq(g, EqnLabel(k + 2).c_str(), heatOut(m.Q));
}

// Equations k to k + 4: a medium stream rated through the log-mean
// temperature difference between the process inlet and the heater and the
// medium's inlet and outlet; the medium's sensible heat, its flow bounded
// below by EPS, gives the same duty (cp in kJ/kg/K, UCF18 kJ to GJ).
template <class M, class HeatOut>
void LmtdDuty(EqnSink& s, M& m, int g, int k, KX_VarParam& processInlet, HeatOut heatOut, bool heatOutlet = true) {
  s.Eq(g, EqnLabel(k).c_str(), m.QR - m.Q);
  s.Eq(g, EqnLabel(k + 1).c_str(), m.Q - m.UA * *m.UCF6 * m.LMTD);
  s.Eq(g, EqnLabel(k + 2).c_str(),
       m.Q - Max(Ex(m.FL_MED), Ex(*m.EPS)) * m.HEATCP * (m.TMED_IN - m.TMED_OUT) / *m.UCF18);
  Procedure<KXProc_PLMTD>(s, M::CallSite(EqnLabel(k + 3).c_str()), [&](KX_DynamicProcExtensions& a) {
    a.Argument(processInlet);
    a.Argument(m.TMED_IN);
    a.Argument(m.T);
    a.Argument(m.TMED_OUT);
    a.Argument(m.LMTDFLOWDIR);
    a.Argument(m.LMTD);
  });
  if (heatOutlet) s.Eq(g, EqnLabel(k + 4).c_str(), heatOut(m.Q));
}

// Equations k to k + 4: a medium that condenses (the reboiler's heating
// medium: QL > 0, Q the smaller heat) or evaporates (the condenser's coolant:
// QL < 0, Q the smaller removal), at most its whole flow.
template <class M, class HeatOut>
void PhaseChangeDuty(EqnSink& s, M& m, int g, int k, bool condensing, HeatOut heatOut, bool heatOutlet = true) {
  s.Eq(g, EqnLabel(k).c_str(), m.QR - m.Q);
  s.Eq(g, EqnLabel(k + 1).c_str(), m.QHT - ThroughArea(m, m.TMED - m.T));
  if (condensing) {
    s.Eq(g, EqnLabel(k + 2).c_str(), m.QL - m.FL_MED * m.LAMBDA_HEAT * m.MJ_TO_GJ);
    s.Eq(g, EqnLabel(k + 3).c_str(), m.Q - Min(Ex(m.QHT), Ex(m.QL)));
  } else {
    s.Eq(g, EqnLabel(k + 2).c_str(), m.QL + m.FL_MED * m.LAMBDA_HEAT * m.MJ_TO_GJ);
    s.Eq(g, EqnLabel(k + 3).c_str(), m.Q - Max(Ex(m.QHT), Ex(m.QL)));
  }
  if (heatOutlet) s.Eq(g, EqnLabel(k + 4).c_str(), heatOut(m.Q));
}

// Equations k to k + 3: a medium with its own heat holdup, its outlet
// temperature the state: M cp dT/dt = F cp (T_in - T_out) - Q, cp in
// kJ/kg/K (UCF18 kJ to GJ), the derivative per model time unit.
template <class M, class HeatOut>
void DynamicMediumDuty(EqnSink& s, M& m, int g, int k, HeatOut heatOut, bool heatOutlet = true) {
  s.Eq(g, EqnLabel(k).c_str(), m.QR - m.Q);
  s.Eq(g, EqnLabel(k + 1).c_str(), m.Q - ThroughArea(m, m.TMED_OUT - m.T));
  s.Eq(g, EqnLabel(k + 2).c_str(),
       m.MASS_MED * m.HEATCP * (Ex(m.TMED_OUT.DERIVATIVE()) * (Ex(3600) / m.TIMESCALER)) / *m.UCF18 +
           (m.Q - m.FL_MED * m.HEATCP * (m.TMED_IN - m.TMED_OUT) / *m.UCF18));
  if (heatOutlet) s.Eq(g, EqnLabel(k + 3).c_str(), heatOut(m.Q));
}

// The specified duty QR held back near the temperature limits (output: QRT
// or Q), at the heater's temperature or the one given.
template <class M>
void DutyWithinTemperatureLimits(EqnSink& s, M& m, const char* label, KX_VarParam& output,
                                 KX_VarParam* temperature = nullptr) {
  Procedure<KXProc_PQSPEC>(s, M::CallSite(label), [&](KX_DynamicProcExtensions& a) {
    a.Argument(m.QR);
    a.Argument(temperature ? *temperature : static_cast<KX_VarParam&>(m.T));
    a.Argument(*m.T_MIN);
    a.Argument(*m.T_MAX);
    a.Argument(*m.DELTA_T);
    a.Argument(output);
  });
}

// The overall heat-transfer coefficient of statement g: a power law in the
// process flow (on the feed's molar or mass flow), a power law in the
// medium's flow, or two film coefficients, each a power law in its flow,
// with the tube wall between them. The medium's film stands on the outer
// tube surface when the process is on the tube side, else the process's;
// the film on the inner surface is referred to the outer by D_O / D_I.
template <class M>
void CoefficientEquations(EqnSink& s, M& m, int g, KX_MATERIALPORT& feed, bool processOnTubeSide) {
  const bool mole = s.Is(m.HTCBASIS, "Mole");
  auto massFlow = [&] { return feed.F * m.MW; };
  if (s.Is(m.HTCOPT, "Power-Law Process")) {
    if (mole)
      s.Eq(g, "HTC_PLH_UA_mole", m.UA - m.UA_REF * Pow(feed.F / m.F_REF, Ex(m.UEXP)));
    else
      s.Eq(g, "HTC_PLH_UA_mass", m.UA - m.UA_REF * Pow(massFlow() / m.FM_REF, Ex(m.UEXP)));
  } else if (s.Is(m.HTCOPT, "Power-Law Medium") && s.Is(m.HEATOPT, "LMTD")) {
    s.Eq(g, "HTC_PLH_UA_mass", m.UA - m.UA_REF * Pow(m.FL_MED / m.FM_REF, Ex(m.UEXP)));
  } else if (s.Is(m.HTCOPT, "Film Coefficient") && s.Is(m.HEATOPT, "LMTD")) {
    if (mole)
      s.Eq(g, "HTC_film_htcp_mole", m.HTC_PROC - m.HTC_PROC_REF * Pow(feed.F / m.F_PROC_REF, Ex(m.UEXP_PROC)));
    else
      s.Eq(g, "HTC_film_htcp_mass", m.HTC_PROC - m.HTC_PROC_REF * Pow(massFlow() / m.FM_PROC_REF, Ex(m.UEXP_PROC)));
    s.Eq(g, "HTC_film_htcm_mass", m.HTC_MED - m.HTC_MED_REF * Pow(m.FL_MED / m.FM_MED_REF, Ex(m.UEXP_MED)));
    // 1/U = 1/h_outer + (D_O/D_I)/h_inner + D_O ln(D_O/D_I) / (2 k_wall).
    auto wall = [&] { return *m.UCF15 * m.D_O * Ln(m.D_O / m.D_I) / (Ex(2) * m.KW); };
    if (processOnTubeSide)
      s.Eq(g, "HTC_film_UA_HT",
           m.A_EXCH / (m.UA + *m.EPS) -
               ((Ex(1) / (m.HTC_MED + *m.EPS) + m.D_O / m.D_I / (m.HTC_PROC + *m.EPS)) + wall()));
    else
      s.Eq(g, "HTC_film_UA_HS",
           m.A_EXCH / (m.UA + *m.EPS) -
               ((Ex(1) / (m.HTC_PROC + *m.EPS) + m.D_O / m.D_I / (m.HTC_MED + *m.EPS)) + wall()));
  }
}

// Label k: BETA, the first liquid's share of the liquid, LF1 / LF.
template <class M>
void LiquidSplit(EqnSink& s, M& m, int k) {
  Procedure<KXProc_PDIVIDE>(s, M::CallSite(EqnLabel(k).c_str()), [&](KX_DynamicProcExtensions& a) {
    a.Argument(m.LF1);
    a.Argument(m.LF);
    a.Argument(m.BETA);
  });
}

// ---- the outlets and balances of the reboiler and the pumparound, whose
// feed PUMPIN leaves as LIQOUT and VAPOUT

// The components of a port's list that the model's list also holds.
template <class M>
KX_StrSetValue PortAndModel(EqnSink& s, M& m, KX_GENERICPORT& port) {
  return SharedNames(NamesOf(port.ComponentList), NamesOf(*m.ComponentList), Reading{s.Sending()});
}

// The chemistry's generation over the model's components, as the total flow
// sends it and the model's numeric function evaluates it.
template <class M>
Ex GenerationSum(EqnSink& s, M& m) {
  return Sum<KX_StringSetIter>(s.val(NamesOf(*m.ComponentList)),
                               [&](KX_StringSetIter& c) { return Ex((*m.GEN)(c.v())); });
}

// Statement g, labels k to k + 2: the feed leaves through the two outlets;
// on true components the outlets carry FT, and the feed is FT less what
// the chemistry generates.
template <class M>
void TotalFlow(EqnSink& s, M& m, int g, int k) {
  if (s.Is(m.RIVIDUVIV, "No")) {
    s.Eq(g, EqnLabel(k).c_str(), m.PUMPIN.F - (m.VAPOUT.F + m.LIQOUT.F));
    return;
  }
  s.Eq(g, EqnLabel(k + 1).c_str(), m.PUMPIN.F - m.FT * (Ex(1.0) - GenerationSum(s, m)));
  s.Eq(g, EqnLabel(k + 2).c_str(), m.FT - (m.VAPOUT.F + m.LIQOUT.F));
}

// Labels k to k + 5: the liquid outlet's molar volume, and the vapour
// outlet with the vapour's composition, enthalpy and molar volume; then the
// energy balance, the feed's molar enthalpy plus the duty per mole of feed
// H_DIFF going to the two phases.
template <class M>
void LiquidVolumeAndVapourOutlet(EqnSink& s, M& m, int g, int k) {
  s.Eq(g, EqnLabel(k).c_str(), Ex(1.0) - m.LIQOUT.V * m.RHOL);
  s.Eq(g, EqnLabel(k + 1).c_str(), Ex(-1.0) + m.VAPOUT.FRAC);
  const std::string composition = EqnLabel(k + 2);
  for (KX_StringSetIter c(PortAndModel(s, m, m.VAPOUT)); c.Next();)
    s.Eq(g, composition.c_str(), m.VAPOUT.Z(c.v()) - (*m.Y)(c.v()));
  s.Eq(g, EqnLabel(k + 3).c_str(), m.VAPOUT.H - m.HV);
  s.Eq(g, EqnLabel(k + 4).c_str(), Ex(1.0) - m.VAPOUT.V * m.RHOV);
  s.Eq(g, EqnLabel(k + 5).c_str(), m.PUMPIN.H - m.LF * m.LIQOUT.H - m.VF * m.VAPOUT.H + m.H_DIFF);
}

// Labels k to k + 11: the outlets of a vapour and one liquid, the liquid
// outlet taking the liquid share LF of the feed (of FT on true components).
template <class M>
void VapourLiquidOutlets(EqnSink& s, M& m, int g, int k) {
  s.Eq(g, EqnLabel(k).c_str(), Ex(-1.0) + m.LIQOUT.FRAC);
  if (s.Is(m.RIVIDUVIV, "No")) {
    s.Eq(g, EqnLabel(k + 1).c_str(), m.LIQOUT.F - m.LF * m.PUMPIN.F);
  } else {
    s.Eq(g, EqnLabel(k + 2).c_str(), m.LIQOUT.F - m.LF * m.FT);
    // The feed's components are the true components less their generation.
    const std::string feed = EqnLabel(k + 3);
    for (KX_StringSetIter c(PortAndModel(s, m, m.PUMPIN)); c.Next();)
      s.Eq(g, feed.c_str(), m.PUMPIN.F * m.PUMPIN.Z(c.v()) - m.FT * ((*m.ZT)(c.v()) - (*m.GEN)(c.v())));
  }
  const std::string liquid = EqnLabel(k + 4);
  for (KX_StringSetIter c(PortAndModel(s, m, m.LIQOUT)); c.Next();)
    s.Eq(g, liquid.c_str(), m.LIQOUT.Z(c.v()) - (*m.X)(c.v()));
  s.Eq(g, EqnLabel(k + 5).c_str(), m.LIQOUT.H - m.HL);
  LiquidVolumeAndVapourOutlet(s, m, g, k + 6);
}

// The liquid as a BETA-weighted mixture of two liquids: BETA * a + (1 - BETA) * b.
template <class M>
Ex BetaMixture(M& m, KX_VarParam& a, KX_VarParam& b) {
  return m.BETA * a + (Ex(1) - m.BETA) * b;
}

// Label k: the mixed liquid's molar density (the volumes of the two
// liquids adding).
template <class M>
void MixedLiquidDensity(EqnSink& s, M& m, int g, int k) {
  s.Eq(g, EqnLabel(k).c_str(), Ex(1.0) - m.RHOL * (m.BETA / m.RHOL1 + (Ex(1.0) - m.BETA) / m.RHOL2));
}

// Labels k to k + 5: two liquids leaving together through LIQOUT, BETA the
// first liquid's share of the liquid.
template <class M>
void MixedLiquidOutlet(EqnSink& s, M& m, int g, int k) {
  s.Eq(g, EqnLabel(k).c_str(), m.LF - (m.LF1 + m.LF2));
  s.Eq(g, EqnLabel(k + 1).c_str(), Ex(-1.0) + m.LIQOUT.FRAC);
  s.Eq(g, EqnLabel(k + 2).c_str(), m.LIQOUT.F - m.LF * m.PUMPIN.F);
  LiquidSplit(s, m, k + 3);
  const std::string composition = EqnLabel(k + 4);
  for (KX_StringSetIter c(PortAndModel(s, m, m.LIQOUT)); c.Next();)
    s.Eq(g, composition.c_str(), m.LIQOUT.Z(c.v()) - BetaMixture(m, (*m.X1)(c.v()), (*m.X2)(c.v())));
  s.Eq(g, EqnLabel(k + 5).c_str(), m.LIQOUT.H - BetaMixture(m, m.HL1, m.HL2));
}

// Labels k to k + 4 in groups g to g + 4: the vapour outlet at the feed's
// pressure less the actual drop, both outlets at the heater's temperature
// and pressure.
template <class M>
void OutletConditions(EqnSink& s, M& m, int g, int k) {
  s.Eq(g, EqnLabel(k).c_str(), m.VAPOUT.P + (m.P_DROP - m.PUMPIN.P));
  s.Eq(g + 1, EqnLabel(k + 1).c_str(), m.T - m.VAPOUT.T);
  s.Eq(g + 2, EqnLabel(k + 2).c_str(), m.P - m.VAPOUT.P);
  s.Eq(g + 3, EqnLabel(k + 3).c_str(), m.LIQOUT.T - m.VAPOUT.T);
  s.Eq(g + 4, EqnLabel(k + 4).c_str(), m.LIQOUT.P - m.VAPOUT.P);
}

// Statement g, labels k and k + 1: an unconnected heat port carries
// nothing (the outlet while the inlet is connected, else the inlet).
template <class M>
void UnconnectedHeatPort(EqnSink& s, M& m, int g, int k) {
  if (s.val(m.IN_HS.IsConnected) && Not(s.val(m.OUT_HS.IsConnected)))
    s.Eq(g, EqnLabel(k).c_str(), +Ex(m.OUT_HS.Q));
  else if (Not(s.val(m.IN_HS.IsConnected)))
    s.Eq(g, EqnLabel(k + 1).c_str(), +Ex(m.IN_HS.Q));
}

// Labels k and k + 1: the duty per mole of feed, and the actual pressure
// drop from the specified one, held above the pressure limit.
template <class M>
void DutyPerMoleAndPressureDrop(EqnSink& s, M& m, int k) {
  Procedure<KXProc_PDIVIDE>(s, M::CallSite(EqnLabel(k).c_str()), [&](KX_DynamicProcExtensions& a) {
    a.Argument(m.Q);
    a.Argument(m.PUMPIN.F);
    a.Argument(m.H_DIFF);
  });
  Procedure<KXProc_PMINRAMP>(s, M::CallSite(EqnLabel(k + 1).c_str()), [&](KX_DynamicProcExtensions& a) {
    a.Argument(m.P_DROPR);
    a.Argument(m.P);
    a.Argument(*m.P_MIN);
    a.Argument(m.P_DROP);
  });
}

}  // namespace kx

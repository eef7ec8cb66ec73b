// Statements 194 to 206 of the relief valve: its ports and flow direction,
// densities and discharge coefficient, viscosity correction, balances,
// stagnation state, exit pressure ratio and absolute pressure drop. Units:
// m, bar, C, kmol/m3, kg/kmol, kg/m2/s, flows per hour.
#include "models/relief/psv_base.h"
#include "models/streams/stream_links.h"
#include "procedures/base_library_procedures.h"
#include "procedures/call_sites.h"
#include "procedures/equipment_procedures.h"
#include "procedures/utility_procedures.h"

using namespace kx;

namespace {

using Args = KX_DynamicProcExtensions;

// An array argument over the valve's components.
template <class A>
void Composition(EqnSink& s, KX_PSV_BASE& m, Args& a, A& x) {
  const KX_SetValue& names = NamesOf(s, m);
  a.Argument();
  a.SetDimensionSize(SetSize(names));
  for (KX_StringSetIter c(names); c.Next();) a.Element(x(c.v()));
}

// A property procedure P of temperature t, pressure p and composition x
// over the valve's components, giving `result`.
template <class P, class A>
void CompositionProperty(EqnSink& s, KX_PSV_BASE& m, const char* label, KX_VarParam& t, KX_VarParam& p, A& x,
                         KX_VarParam& result) {
  Procedure<P>(
      s, KX_PSV_BASE::CallSite(label),
      [&](Args& a) {
        a.Argument(t);
        a.Argument(p);
        Composition(s, m, a, x);
        a.Argument(result);
      },
      &m.ComponentList);
}

void Copy(EqnSink& s, const char* label, KX_VarParam& from, KX_VarParam& to) {
  Procedure<KXProc_PCOPY1>(s, KX_PSV_BASE::CallSite(label), [&](Args& a) {
    a.Argument(from);
    a.Argument(to);
  });
}

// A port's mole fraction of c as a term over the valve's components: the
// port's element where its list holds c, else 0.0 (a component the port's
// list lacks is not in its stream).
Ex PortFraction(EqnSink& s, KX_MATERIALPORTRPREV& port, KX_OstrelArray<KX_MOLEFRACTION>& x, const char* c) {
  if (c <= NamesOf(s, port)) return Ex(x(c));
  return Ex(0.0);
}

}  // namespace

void KX_PSV_BASE::CoreRelations(EqnSink& s) {
  const PsvCase k = Case(s);
  const bool reverse = s.val(*GLOBALRFLOW) && s.val(PDRIVEN);
  const KX_SetValue& names = NamesOf(s, *this);
  auto z = [this](const char* c) -> KX_VarParam& { return (*Z)(c); };
  auto zOut = [this](const char* c) -> KX_VarParam& { return (*Z_OUT)(c); };
  auto port = [](KX_OstrelArray<KX_MOLEFRACTION>& x) { return [&x](const char* c) -> KX_VarParam& { return x(c); }; };

  // 194: the ports. With reverse flow the direction decides which port is
  // the valve's inlet. Both branches run over the valve's own components
  // (a component a port lacks being 0 in its stream), so that they hold the
  // same number of equations and every equation after them keeps its index.
  if (reverse) {
    auto each = [&](const std::function<void(const char*)>& row) {
      for (KX_StringSetIter c(names); c.Next();) row(c.v());
    };
    s.If(
        194, "KX_If9", Ge(IN_F.P, OUT_P.P),
        [&] {
          s.Eq(194, "KX_Eqn194", Ex(DF) - DI);
          s.Eq(194, "KX_Eqn195", Ex(IN_F.P) - P);
          each([&](const char* c) { s.Eq(194, "KX_Eqn196", PortFraction(s, IN_F, IN_F.Z, c) - z(c)); });
          s.Eq(194, "KX_Eqn197", Ex(IN_F.H) - H);
          s.Eq(194, "KX_Eqn198", Ex(OUT_P.P) - P_OUT);
          s.Eq(194, "KX_Eqn199", Ex(OUT_P.T) - T_OUT);
          each([&](const char* c) { s.Eq(194, "KX_Eqn200", PortFraction(s, OUT_P, OUT_P.Z, c) - zOut(c)); });
          s.Eq(194, "KX_Eqn201", Ex(OUT_P.H) - H_OUT);
          s.Eq(194, "KX_Eqn202", Ex(IN_F.TREV) - T);
          s.Eq(194, "KX_Eqn203", Ex(IN_F.HREV) - H);
          each([&](const char* c) { s.Eq(194, "KX_Eqn204", PortFraction(s, IN_F, IN_F.ZREV, c) - z(c)); });
        },
        [&] {
          s.Eq(194, "KX_Eqn205", Ex(DF) - D_O);
          s.Eq(194, "KX_Eqn206", Ex(OUT_P.P) - P);
          each([&](const char* c) { s.Eq(194, "KX_Eqn207", PortFraction(s, OUT_P, OUT_P.ZREV, c) - z(c)); });
          s.Eq(194, "KX_Eqn208", Ex(OUT_P.HREV) - H);
          s.Eq(194, "KX_Eqn209", Ex(IN_F.P) - P_OUT);
          s.Eq(194, "KX_Eqn210", Ex(IN_F.TREV) - T_OUT);
          each([&](const char* c) { s.Eq(194, "KX_Eqn211", PortFraction(s, IN_F, IN_F.ZREV, c) - zOut(c)); });
          s.Eq(194, "KX_Eqn212", Ex(IN_F.HREV) - H_OUT);
          s.Eq(194, "KX_Eqn213", Ex(OUT_P.T) - T);
          s.Eq(194, "KX_Eqn214", Ex(OUT_P.H) - H);
          each([&](const char* c) { s.Eq(194, "KX_Eqn215", PortFraction(s, OUT_P, OUT_P.Z, c) - z(c)); });
        });
  } else {
    s.Eq(194, "KX_Eqn216", Ex(DF) - DI);
    s.Eq(194, "KX_Eqn217", Ex(IN_F.P) - P);
    ComponentLinks(s, 194, "KX_Eqn218", NamesOf(s, IN_F), names, port(IN_F.Z), z);
    s.Eq(194, "KX_Eqn219", Ex(IN_F.H) - H);
    s.Eq(194, "KX_Eqn220", Ex(OUT_P.P) - P_OUT);
    s.Eq(194, "KX_Eqn221", Ex(OUT_P.T) - T_OUT);
    ComponentLinks(s, 194, "KX_Eqn222", NamesOf(s, OUT_P), names, port(OUT_P.Z), zOut);
    s.Eq(194, "KX_Eqn223", Ex(OUT_P.H) - H_OUT);
  }

  // 195: mixture densities from the phase volumes (kmol/m3); the three-
  // phase liquid split and the merged liquid's weight and enthalpy.
  auto molarWeight = [&](const char* label) {
    Procedure<KXProc_PMOLWEIGHT>(
        s, CallSite(label),
        [&](Args& a) {
          Composition(s, *this, a, *Z);
          a.Argument(MW);
        },
        &ComponentList);
  };
  if (k.TwoPhase()) {
    molarWeight("Molecular_weight_in");
    s.Eq(195, "Molar_density_in", Ex(1.0) - Ex(RHO) * (Ex(LF) / RHOL + Ex(VF) / RHOV));
    s.Eq(195, "Molar_density_out", Ex(1.0) - Ex(RHO_O) * (Ex(LFO) / RHOLO + Ex(VFO) / RHOVO));
  } else if (k.ThreePhase()) {
    s.Eq(195, "KX_Eqn227", Ex(LF) - (Ex(LF1) + LF2));
    Procedure<KXProc_PDIVIDE>(s, CallSite("KX_Eqn228"), [&](Args& a) {
      a.Argument(LF1);
      a.Argument(LF);
      a.Argument(BETA);
    });
    s.Eq(195, "KX_Eqn229", Ex(MWL) - (Ex(BETA) * MWL1 + (Ex(1) - BETA) * MWL2));
    molarWeight("KX_Eqn230");
    s.Eq(195, "KX_Eqn231", Ex(1.0) - Ex(RHOL) * (Ex(BETA) / RHOL1 + (Ex(1) - BETA) / RHOL2));
    s.Eq(195, "KX_Eqn232", Ex(1.0) - Ex(RHO) * (Ex(LF) / RHOL + Ex(VF) / RHOV));
    s.Eq(195, "KX_Eqn233", Ex(1.0) - Ex(RHO_O) * ((Ex(LF1O) / RHOL1O + Ex(LF2O) / RHOL2O) + Ex(VFO) / RHOVO));
    s.Eq(195, "KX_Eqn234", Ex(HL) - (Ex(BETA) * HL1 + (Ex(1) - BETA) * HL2));
  }

  // 196: the inlet vapour volume fraction and the two-phase discharge
  // coefficient.
  if (k.Vapor()) {
    s.Eq(196, "KX_Eqn235", Ex(-1.0) + E0);
  } else if (k.Liquid()) {
    s.Eq(196, "KX_Eqn236", +Ex(E0));
  } else {
    s.Eq(196, "InletVolumeFraction", Ex(E0) - Ex(VF) / (Ex(VF) + Ex(LF) * RHOV / RHOL));
    s.Eq(196, "DischargeCoeff2p", Ex(CD) - (Ex(ALPHA_V) * E0 + Ex(ALPHA_L) * (Ex(1) - E0)));
  }

  Viscosity(s);
  Balances(s);

  // 199-203: the outlet port's availability, slip and molar volume, and
  // the static pressure drop (bar).
  s.Eq(199, "Availability", Ex(OUT_P.AV) - IN_F.AV);
  if (reverse) s.Eq(200, "KX_Eqn275", Ex(OUT_P.AVREV) - IN_F.AVREV);
  s.Eq(201, "Slip_eq", Ex(-1.0) + OUT_P.SLIP);
  s.Eq(202, "Molar_density", Ex(-1.0) + Ex(OUT_P.V) * RHO_O);
  s.Eq(203, "PressureDrop", Ex(OUT_P.P) + (Ex(P_DROP) - IN_F.P));

  Stagnation(s);

  // 205: the exit pressure ratio; 206: the signed pressure drop and flux
  // against their magnitudes.
  if (reverse) {
    s.Eq(205, "KX_Eqn313", Ex(ETA_A) - Ex(P_OUT) / P0);
    s.If(
        206, "KX_If48", Ge(IN_F.P, OUT_P.P),
        [&] {
          s.Eq(206, "KX_Eqn315", Ex(P_DROP) - P_DROPABS);
          s.Eq(206, "KX_Eqn316", Ex(FLUX) - FLUXABS);
        },
        [&] {
          s.Eq(206, "KX_Eqn317", Ex(P_DROP) + P_DROPABS);
          s.Eq(206, "KX_Eqn318", Ex(FLUX) + FLUXABS);
        });
  } else {
    s.Eq(205, "KX_Eqn314", Ex(ETA_A) - Min(Ex(OUT_P.P) / P0, Ex(1.0)));
    Procedure<KXProc_PLIMIT>(s, CallSite("KX_Eqn319"), [&](Args& a) {
      a.Argument(P_DROP);
      a.Argument(*DPMIN);
      a.Argument(*DPMAX);
      a.Argument(P_DROPABS);
    });
    s.Eq(206, "KX_Eqn320", Ex(FLUX) - FLUXABS);
  }
}

// 197: the viscosity correction KV of the throat flow's Reynolds number.
void KX_PSV_BASE::Viscosity(EqnSink& s) {
  if (!s.Is(VISCCORR, "Yes")) {
    s.Eq(197, "KX_Eqn253", Ex(-1.0) + KV);
    return;
  }
  const PsvCase k = Case(s);
  // The user's liquid viscosity: exp(VISCA + VISCB / T in K).
  auto userLiquid = [&](const char* label) {
    s.Eq(197, label, Ex(VISL) - Exp(Ex(VISCA) + Ex(VISCB) / (Ex(T) + *C_TO_K)));
  };
  const bool ownLiquid = s.Is(PROPUSER_LIQVISC, "No");
  const bool ownVapour = s.Is(PROPUSER_VAPVISC, "No");
  const bool polymerFree = s.Is(POLYMER_IN_FEED, "No");
  if (k.Vapor()) {
    s.Eq(197, "KX_Eqn239", Ex(VISMX) - VISG);
    if (ownVapour)
      CompositionProperty<KXProc_PVISC_VAP>(s, *this, "KX_Eqn240", T, P0, *Z, VISG);
    else
      Copy(s, "KX_Eqn241", VAPVISC, VISG);
  } else if (k.Liquid()) {
    s.Eq(197, "KX_Eqn242", Ex(VISMX) - VISL);
    if (!ownLiquid)
      userLiquid("KX_Eqn244");
    else if (polymerFree)
      CompositionProperty<KXProc_PVISC_LIQ>(s, *this, "KX_Eqn243", T, P0, *Z, VISL);
  } else if (k.TwoPhase() || k.ThreePhase()) {
    // The liquid's share of the volume weighs the two viscosities.
    const Ex liquidVolume = Ex(LF) * RHO / RHOL;
    s.Eq(197, "KX_Eqn245", Ex(VISMX) - (liquidVolume * VISL + (Ex(1.0) - liquidVolume) * VISG));
    if (!ownLiquid) {
      userLiquid("KX_Eqn248");
    } else {
      if (k.ThreePhase())
        for (KX_StringSetIter c(NamesOf(s, *this)); c.Next();)
          s.Eq(197, "KX_Eqn246", Ex((*X)(c.v())) - (Ex(BETA) * (*X1)(c.v()) + (Ex(1) - BETA) * (*X2)(c.v())));
      if (polymerFree) CompositionProperty<KXProc_PVISC_LIQ>(s, *this, "KX_Eqn247", T, P0, *X, VISL);
    }
    if (!ownVapour)
      Copy(s, "KX_Eqn250", VAPVISC, VISG);
    else
      CompositionProperty<KXProc_PVISC_VAP>(s, *this, "KX_Eqn249", T, P0, *Y, VISG);
  }
  // The Reynolds number of the throat flow: 4 FM / (pi D0 mu), FM per hour
  // and mu in cP, 1/1273.1 carrying the factors.
  s.Eq(197, "KX_Eqn251", Ex(0.0007854842510407667) * (Ex(RE) * VISMX) - Ex(FM) / (Ex(D0) * *HR_TO_S));
  Procedure<KXProc_PVISCCORR>(s, CallSite("KX_Eqn252"), [&](Args& a) {
    a.Argument(RE);
    a.Argument(KV);
  });
}

// 198: the balances, with the nitrogen purge, on true components with
// the chemistry's generation, or plain.
void KX_PSV_BASE::Balances(EqnSink& s) {
  const PsvCase k = Case(s);
  const bool reverse = s.val(*GLOBALRFLOW) && s.val(PDRIVEN);
  const bool entropy = s.Is(FLASH_CALC, "Constant Entropy");
  const KX_SetValue& names = NamesOf(s, *this);
  KX_MATERIALPORTRPREV& in = IN_F;
  KX_MATERIALPORTRPREV& out = OUT_P;
  auto purge = [this](const char* c) { return Ex((*Z_PURGE)(c)); };
  if (k.PPURGE()) {
    Copy(s, "KX_Eqn254", P_OUT, P_PURGE);
    // Without reverse flow EPS keeps the feed flow off zero.
    const Ex feed = reverse ? Ex(in.F) : Ex(in.F) + *EPS;
    if (reverse)
      s.Eq(198, "KX_Eqn255", Ex(out.F) - (Ex(in.F) + F_PURGE));
    else
      s.Eq(198, "KX_Eqn256", Ex(out.F) - ((Ex(in.F) + *EPS) + F_PURGE));
    if (reverse) {
      KX_StrSetValue common(names);
      common *= names;
      for (KX_StringSetIter c(common); c.Next();)
        s.Eq(198, "KX_Eqn257", Ex(out.F) * (*Z_OUT)(c.v()) - (Ex(in.F) * (*Z)(c.v()) + Ex(F_PURGE) * purge(c.v())));
    } else {
      KX_StrSetValue common(NamesOf(s, out));
      common *= NamesOf(s, in);
      common *= names;
      for (KX_StringSetIter c(common); c.Next();)
        s.Eq(198, "KX_Eqn258", Ex(out.F) * out.Z(c.v()) - (feed * in.Z(c.v()) + Ex(F_PURGE) * purge(c.v())));
    }
    if (entropy)
      s.Eq(198, reverse ? "KX_Eqn259" : "KX_Eqn260", Ex(out.F) * S_OUT - (feed * S_IN + Ex(F_PURGE) * S_PURGE));
    else if (reverse)
      s.Eq(198, "KX_Eqn261", Ex(out.F) * H_OUT - (Ex(in.F) * H + Ex(F_PURGE) * H_PURGE));
    else
      s.Eq(198, "KX_Eqn262", Ex(out.F) * out.H - (feed * in.H + Ex(F_PURGE) * H_PURGE));
    // The purge is nitrogen carrying a trace of each other component.
    for (KX_StringSetIter c(names); c.Next();) {
      s.Eq(198, "KX_Eqn263", Ex((*Z_TRACE)(c.v())) - Ex(0.0001) * (*Z)(c.v()));
      if (RQValue::CompareCI("N2", c.v()) != 0) Copy(s, "KX_Eqn264", (*Z_TRACE)(c.v()), (*Z_PURGE)(c.v()));
    }
    s.Eq(198, "KX_Eqn265", Ex(-1.0) + ComponentSum(s, *Z_PURGE));
  } else if (k.True()) {
    // Per mole of product the chemistry generates GEN(c) of c.
    s.Eq(198, "Flow_balance", Ex(in.F) - Ex(out.F) * (Ex(1.0) - ComponentSum(s, *GEN)));
    KX_StrSetValue common(NamesOf(s, in));
    common *= names;
    common *= names;
    for (KX_StringSetIter c(common); c.Next();)
      s.Eq(198, "Component_balance", Ex(in.F) * in.Z(c.v()) - Ex(out.F) * (Ex((*Z_OUT)(c.v())) - (*GEN)(c.v())));
    if (entropy)
      s.Eq(198, "Entropy_balance", Ex(out.F) * S_OUT - Ex(in.F) * S_IN);
    else
      s.Eq(198, "Enthapy_balance", Ex(in.F) * in.H - Ex(out.F) * H_OUT);
  } else {
    s.Eq(198, "Flow_balance", Ex(out.F) - in.F);
    for (KX_StringSetIter c(names); c.Next();) s.Eq(198, "Component_balance", Ex((*Z)(c.v())) - (*Z_OUT)(c.v()));
    if (entropy)
      s.Eq(198, "Entropy_balance", Ex(S_OUT) - S_IN);
    else
      s.Eq(198, "Enthapy_balance", Ex(H) - H_OUT);
  }
}

// 204: the inlet stagnation state (bar). The flux in the inlet line is the
// throat flux FLUXABS * CD scaled by (D0 / DF)^2.
void KX_PSV_BASE::Stagnation(EqnSink& s) {
  if (s.Is(INLETSTAGPRESSURE, "Yes")) {
    s.Eq(204, "InletPressure", Ex(P0) - P);
    s.Eq(204, "KX_Eqn280", Ex(H) - H0);
    s.Eq(204, "KX_Eqn281", Ex(T) - T0);
    return;
  }
  const PsvCase k = Case(s);
  auto lineFlux = [&] { return Ex(FLUXABS) * CD * Sqr(Ex(D0) / DF); };
  // The velocity head of the line flux at the mean of the stagnation and
  // static mass densities.
  auto velocityHead = [&] {
    s.Eq(204, "StagPressure",
         Ex(P0) - (Ex(P) + Ex(0.5) * Sqr(lineFlux()) / (Ex(0.5) * (Ex(MW) * (Ex(RHO) + RHOS))) * *UCF8));
  };
  if (k.Vapor()) {
    // Isentropic ideal-gas expansion with K = CP / CV.
    CompositionProperty<KXProc_PCP_MOL_VAP>(s, *this, "VapHeatCapConP", T0, P0, *Z, CP_V);
    CompositionProperty<KXProc_PCV_MOL_VAP>(s, *this, "VapHeatCapConV", T0, P0, *Z, CV_V);
    s.Eq(204, "KX_Eqn284", Ex(GM1) - (Ex(-1.0) + K) / K);
    s.Eq(204, "KX_Eqn285", Ex(K) - Max(Ex(1.00001), Ex(CP_V) / CV_V));
    s.Eq(204, "KX_Eqn286", Ex(A) - Sqr(lineFlux()) * (Ex(1) / (Ex(RHO) * MW)) * GM1);
    s.Eq(204, "KX_Eqn287", Ex(B) - Ex(2) * Pow(Ex(P) / *UCF8, Ex(1) / K));
    s.Eq(204, "KX_Eqn288", Ex(C) - Pow(Ex(P) / *UCF8, (Ex(-1.0) + K) / K));
    s.Eq(204, "StagPressure", Ex(P0) / *UCF8 - Pow(Ex(A) / B + C, Ex(1) / GM1));
  } else if (k.Liquid()) {
    velocityHead();
  } else if (k.TwoPhase() || k.ThreePhase()) {
    // The second homogeneous-equilibrium method expands from P0 to P; it
    // exists only with a static inlet pressure ("No"), so with any other
    // text of INLETSTAGPRESSURE the shortcut stands in.
    if (s.Is(STAGCALC, "Ideal HEM (Simpson)") && k.FHEMS_STAG()) {
      StagnationSimpson(s);
      return;
    }
    if (k.TwoPhase())
      s.Eq(204, "Molardensityin", Ex(1.0) - Ex(RHOS) * (Ex(LFS) / RHOLS + Ex(VFS) / RHOVS));
    else
      s.Eq(204, "Molardensityin", Ex(1.0) - Ex(RHOS) * ((Ex(LF1S) / RHOL1S + Ex(LF2S) / RHOL2S) + Ex(VFS) / RHOVS));
    velocityHead();
  }
}

// 204 by the second Simpson method: it takes the inlet composition and
// entropy (on true components the chemistry's generation and the true
// flow), the phase factors, molar weight and integration points, and its
// flux is the inlet line's.
void KX_PSV_BASE::StagnationSimpson(EqnSink& s) {
  const PsvCase k = Case(s);
  KX_PSV_HEMS& hs = FHEMS_STAG(1);
  auto each = [&](const char* label, const std::function<Ex(KX_PSV_HEMS&)>& residual) {
    for (KX_IntegerSetIter i(OneIf(Case(s).FHEMS_STAG())); i.Next();) s.Eq(204, label, residual(FHEMS_STAG(i.v())));
  };
  const KX_SetValue& names = NamesOf(s, *this);
  auto generated = [&] { return ComponentSum(s, *GENVCS); };
  if (k.True()) {
    ComponentLinks(
        s, 204, "KX_Eqn291", NamesOf(s, hs), names, [&](const char* c) -> KX_VarParam& { return (*hs.GENVC)(c); },
        [&](const char* c) -> KX_VarParam& { return (*GENVCS)(c); });
    each("KX_Eqn292", [&](KX_PSV_HEMS& h) { return Ex(h.S_IN) * FTVCS - Ex(IN_F.F) * S_IN; });
    s.Eq(204, "KX_Eqn293", Ex(IN_F.F) - Ex(FTVCS) * (Ex(1.0) - generated()));
    KX_StrSetValue common(NamesOf(s, IN_F));
    common *= NamesOf(s, hs);
    common *= names;
    for (KX_StringSetIter c(common); c.Next();)
      s.Eq(204, "KX_Eqn294", Ex(IN_F.F) * IN_F.Z(c.v()) - Ex(FTVCS) * (Ex((*hs.Z)(c.v())) - (*GENVCS)(c.v())));
    each("KX_Eqn295", [&](KX_PSV_HEMS& h) { return Ex(h.FIN) - IN_F.F; });
    each("KX_Eqn296", [&](KX_PSV_HEMS& h) { return Ex(h.S_INO) - S_IN; });
    ComponentLinks(
        s, 204, "KX_Eqn297", NamesOf(s, hs), names, [&](const char* c) -> KX_VarParam& { return (*hs.ZIN)(c); },
        [&](const char* c) -> KX_VarParam& { return (*Z)(c); });
  } else {
    ComponentLinks(
        s, 204, "KX_Eqn298", NamesOf(s, hs), names, [&](const char* c) -> KX_VarParam& { return (*hs.Z)(c); },
        [&](const char* c) -> KX_VarParam& { return (*Z)(c); });
    each("KX_Eqn299", [&](KX_PSV_HEMS& h) { return Ex(h.S_IN) - S_IN; });
  }
  each("KX_Eqn300", [&](KX_PSV_HEMS& h) { return Ex(h.VFACTOR) - VFACTOR; });
  if (k.TwoPhase()) each("KX_Eqn301", [&](KX_PSV_HEMS& h) { return Ex(h.LFACTOR) - LFACTOR; });
  if (k.ThreePhase()) {
    each("KX_Eqn302", [&](KX_PSV_HEMS& h) { return Ex(h.L1FACTOR) - L1FACTOR; });
    each("KX_Eqn303", [&](KX_PSV_HEMS& h) { return Ex(h.L2FACTOR) - L2FACTOR; });
  }
  each("KX_Eqn304", [&](KX_PSV_HEMS& h) { return Ex(h.MW) - MW; });
  each("KX_Eqn305", [&](KX_PSV_HEMS& h) { return Ex(h.P) - P0; });
  each("KX_Eqn306", [&](KX_PSV_HEMS& h) { return Ex(h.POUT) - P; });
  each("KX_Eqn307", [&](KX_PSV_HEMS& h) { return Ex(h.INTEGRATION_POINTS) - INTEGRATION_POINTS; });
  each("KX_Eqn308", [&](KX_PSV_HEMS& h) { return Ex(h.FLUX) - FIN; });
  s.Eq(204, "KX_Eqn309", Ex(FIN) - Ex(FLUXABS) * CD * Sqr(Ex(D0) / DF));
}

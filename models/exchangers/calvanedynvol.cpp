#include "models/exchangers/calvanedynvol.h"

using namespace kx;

KX_FRAME_DEFINE(KX_CALVANEDYNVOL, Model, "CALVANEDYNVOL")

namespace {
// 1 when the test holds: the range 1 to 1, else the empty range 1 to 0.
KX_SetValue OneIf(bool test) { return KX_IntSetValue(1, test ? 1 : 0); }
}  // namespace

void KX_CALVANEDYNVOL::Assignments(Assigner& a) {
  // Statements 36 to 50, in both passes: the property submodel of the
  // selected phase configuration holds element 1; the size distributions
  // hold one element per interval of their substream.
  a.IndexSets([this, &a] {
    auto phases = [this](const char* text) { return TextIs(text, VALIDPHASES.v()); };
    const bool trueComponents = TextIs("Yes", RIVIDUVIV.v());
    a.IndexSet(36, KX_PSOL_SET1, OneIf(phases("Solid-Only")));
    a.IndexSet(37, KX_PVAP_SET1, OneIf(phases("Vapor-Only")));
    a.IndexSet(38, KX_PLIQ_SET1, OneIf(phases("Liquid-Only") && TextIs("No", RIVIDUVIV.v())));
    a.IndexSet(39, KX_PELIQ_SET1, OneIf(phases("Liquid-Only") && trueComponents));
    a.IndexSet(40, KX_PLIQW_SET1, OneIf(phases("Liquid-FreeWater")));
    a.IndexSet(41, KX_PFLASH2_SET1, OneIf(phases("Vapor-Liquid") && TextIs("No", RIVIDUVIV.v())));
    a.IndexSet(42, KX_PEFLASH2_SET1, OneIf(phases("Vapor-Liquid") && trueComponents));
    a.IndexSet(43, KX_PFLASH2W_SET1, OneIf(phases("Vapor-Liquid-FreeWater")));
    a.IndexSet(44, KX_PFLASH3_SET1, OneIf(phases("Vapor-Liquid-Liquid")));
    const int nc = (*NINTERVALSNC).v();
    const int ci = (*NINTERVALSCI).v();
    a.IndexSet(45, KX_WM_NC_SET1, KX_IntSetValue(1, nc));
    a.IndexSet(46, KX_OUT_P_PSD_NC_SET1, KX_IntSetValue(1, nc));
    a.IndexSet(47, KX_SIGMAFMPSD_NC_SET1, KX_IntSetValue(1, nc));
    a.IndexSet(48, KX_WM_CI_SET1, KX_IntSetValue(1, ci));
    a.IndexSet(49, KX_OUT_P_PSD_CI_SET1, KX_IntSetValue(1, ci));
    a.IndexSet(50, KX_SIGMAFPSD_CI_SET1, KX_IntSetValue(1, ci));
  });

  KX_STRINGSET& names = *ComponentList;
  KX_ComponentListOptionArray& options = *ComponentList;
  a(51, TIMESCALER, (*GLOBALTIMESCALER).v());
  a(52, VALIDPHASES, "Vapor-Liquid");
  a(53, EQHEATCAP, "No");
  a(54, PDRIVEN, (*GLOBALPDRIVEN).v());
  a(55, DECANT, false);
  a(56, FRAC_MIN, 0.0001);
  a(57, E.SPEC(), KX_INITIAL);
  for (KX_StringSetIter c(names.v()); c.Next();) a(58, (*MC)(c.v()).SPEC(), KX_INITIAL);
  // Every temperature within the flowsheet's limits, every composition
  // starting even (the count read afresh for each element).
  auto limits = [&](int n, KX_TEMPERATURE& t) {
    a(n, t.UPPER(), (*T_MAX).v());
    a(n + 1, t.LOWER(), (*T_MIN).v());
  };
  auto even = [&](int n, KX_ARRAY_S<KX_MOLEFRACTION>& x) {
    for (KX_StringSetIter c(names.v()); c.Next();) a(n, (*x)(c.v()), 1.0 / SetSize(names.v()));
  };
  limits(59, T);
  int n = 61;
  for (auto* x : {&X, &X1, &X2, &Y}) even(n++, *x);
  a(65, V_GAIN, 1.0);
  a(66, V_GAIN.SPEC(), KX_FIXED);
  even(67, Z);
  limits(68, IN_F_T);
  even(70, IN_F_Z);
  a(71, IN_F_AV, 1.0);
  limits(72, IN_F_TREV);
  even(74, IN_F_ZREV);
  a(75, IN_F_AVREV, 1.0);
  limits(76, OUT_P_T);
  even(78, OUT_P_Z);
  a(79, OUT_P_AV, 1.0);
  limits(80, OUT_P_TREV);
  even(82, OUT_P_ZREV);
  a(83, OUT_P_AVREV, 1.0);
  limits(84, OUT_WD_T);
  even(86, OUT_WD_Z);
  a(87, OUT_WD_AV, 1.0);
  a(88, SOLIDSPRESENT.VALUE(), "No");
  a(89, VSOLID, 0.0);
  a(90, SUM_NC, 0.0);
  a(91, SUM_CI, 0.0);
  for (KX_StringSetIter c(names.v()); c.Next();) a(92, (*GEN)(c.v()), 0.0);
  a(93, GLOBALCHEM, options("CHEMISTRY").v());
  for (KX_StringSetIter c(names.v()); c.Next();) a(94, (*MCP)(c.v()).SPEC(), KX_INITIAL);
  a(95, SIMAPP, options("TRUE-COMP").v());
  a(96, RIVIDUVIV, "No");
  for (KX_StringSetIter g(GLOBALCHEM.v()); g.Next();)
    a(97, CHEMID, static_cast<const char*>(KX_Concat("Chemistry.", g.v())));
  a(98, static_cast<KX_StructureType&>(*CHEMISTRYNAME), CHEMID.v());
  for (KX_StringSetIter s(SIMAPP.v()); s.Next();) a(99, SSIMAPP, s.v());
  // Statements 100, 101: the flashes use true components when the
  // simulation approach asks for it, a chemistry is named and the valid
  // phases allow it.
  const bool trueComponents = TextIs("Yes", SSIMAPP.v()) && GLOBALCHEM.v() != KX_StrSetValue("<none>\"") &&
                              GLOBALCHEM.v() != KX_SetValue(static_cast<unsigned short>(8)) &&
                              (VALIDPHASES.v() <= KX_StrSetValue("Liquid-Only\"Vapor-Liquid\""));
  a(trueComponents ? 100 : 101, RIVIDUVIV, trueComponents ? "Yes" : "No");
}

#include "models/columns/stage.h"

#include <cstdlib>
#include <string>

#include "frame/report.h"
#include "models/columns/column_common.h"
#include "models/columns/stage_runs.h"

using namespace kx;
using namespace kx::columns;

KX_FRAME_DEFINE(KX_STAGE, Model, "STAGE")

namespace {

// A text other than `value`, ignoring case (as the frame's Is compares).
bool IsNot(const char* text, const char* value) { return !Is(text, value); }

}  // namespace

// The option tests shared by the internal index sets and by the statements
// that configure the elements those sets call for.
namespace {
struct StageOptions {
  const char* vp;
  const char* rividuviv;
  const char* scopt;
  int decone, nhypass, stagetype, nr;
  bool floodCalc;
  const char* rtype;
  bool onsEmpty;

  // The tests of the texts, each text compared once (Compared): the phases,
  // a subcooling option other than None, and RIVIDUVIV "No" or "Yes" where
  // the phases are vapour and liquid.
  bool vapourLiquid = false, vapourLiquidLiquid = false, vapourLiquidWater = false;
  bool subcooled = false;
  bool plainFlash = false, electrolyteFlash = false;
  bool userReaction = false;
  StageOptions& Compared() {
    vapourLiquid = Is(vp, "Vapor-Liquid");
    vapourLiquidLiquid = Is(vp, "Vapor-Liquid-Liquid");
    vapourLiquidWater = Is(vp, "Vapor-Liquid-FreeWater");
    subcooled = IsNot(scopt, "None");
    plainFlash = vapourLiquid && Is(rividuviv, "No");
    electrolyteFlash = vapourLiquid && Is(rividuviv, "Yes");
    userReaction = nr != 0 && Is(rtype, "USERREACTION");
    return *this;
  }

  bool VapourLiquid() const { return vapourLiquid; }
  bool ElectrolyteFlash() const { return electrolyteFlash; }
  bool SubcooledElectrolyte() const { return subcooled && electrolyteFlash; }
  bool TrayFlood() const { return nhypass == 0 && floodCalc && stagetype == 0; }
  bool PackFlood() const { return nhypass == 7 && floodCalc && stagetype == 0; }
  bool UserReaction() const { return userReaction; }
};
}  // namespace

void KX_STAGE::Assignments(Assigner& a) {
  auto options = [&] {
    return StageOptions{VALIDPHASES.v(), RIVIDUVIV.v(),
                        SCOPT.v(),       DECONE.v(),
                        NHYPASS.v(),     STAGETYPE.v(),
                        NR.v(),          Is(FLOOD_CALC.v(), "Yes"),
                        RTYPE.v(),       (ONS.v() != EmptySet()) == 0}
        .Compared();
  };
  // Statements 36 to 63: the internal index sets, which decide which
  // workspace elements, property submodels and internals submodels exist.
  // Run again after the last statement, when this function has returned:
  // the options are read through a copy of their reader.
  auto indexSets = [&, options] {
    const StageOptions o = options();
    const bool vll = o.vapourLiquidLiquid, vlw = o.vapourLiquidWater;
    const bool subcooled = o.subcooled;
    a.IndexSet(36, KX_INTV_SET1, Range(NINT.v()));
    a.IndexSet(37, KX_REALV_SET1, Range(NREAL.v()));
    a.IndexSet(38, KX_INTBV_SET1, Range(NINTB.v()));
    a.IndexSet(39, KX_REALBV_SET1, Range(NREALB.v()));
    a.IndexSet(40, KX_PFLASH2_SET1, One(o.plainFlash));
    a.IndexSet(41, KX_PEFLASH2_SET1, One(o.ElectrolyteFlash()));
    a.IndexSet(42, KX_PFLASH3_SET1, One(vll));
    a.IndexSet(43, KX_PFLASH2W_SET1, One(vlw));
    a.IndexSet(44, KX_PLIQSUB_SET1, One(subcooled && o.plainFlash));
    a.IndexSet(45, KX_PELIQSUB_SET1, One(o.SubcooledElectrolyte()));
    a.IndexSet(46, KX_PLLESUB_SET1, One(subcooled && vll));
    a.IndexSet(47, KX_PLWESUB_SET1, One(subcooled && vlw));
    // The decanter splits the liquid also when only the reflux is subcooled:
    // the liquid-1 and liquid-2 draws then take the decanter's liquids.
    a.IndexSet(48, KX_PLLEDEC_SET1, One(DecanterSplitsLiquid(o.decone, o.scopt) && vll));
    a.IndexSet(49, KX_PLWEDEC_SET1, One(DecanterSplitsLiquid(o.decone, o.scopt) && vlw));
    a.IndexSet(50, KX_TRAY_FLOOD_SET1, One(o.TrayFlood()));
    a.IndexSet(51, KX_PACK_FLOOD_SET1, One(o.PackFlood()));
    const bool hydraulicVapour = (o.nhypass >= 1 && o.nhypass < 7) || (o.floodCalc && o.stagetype == 0);
    a.IndexSet(52, KX_PVAPHYT_SET1, One(hydraulicVapour && (o.stagetype == 0 || o.stagetype == 1) && !o.onsEmpty));
    a.IndexSet(53, KX_POW_SET1, One(o.nr != 0 && Is(o.rtype, "POWERLAW")));
    a.IndexSet(54, KX_USR_SET1, One(o.UserReaction()));
    a.IndexSet(55, KX_PFLASH2AB_SET1, One(o.plainFlash));
    a.IndexSet(56, KX_PEFLASH2AB_SET1, One(o.ElectrolyteFlash()));
    a.IndexSet(57, KX_PFLASH3AB_SET1, One(vll));
    a.IndexSet(58, KX_PFLASH2WAB_SET1, One(vlw));
    a.IndexSet(59, KX_PVAPOUT_SET1, Range(EmptySet() != ABOVES.v()));
    a.IndexSet(60, KX_PFLASH2ON_SET1, One(o.plainFlash));
    a.IndexSet(61, KX_PEFLASH2ON_SET1, One(o.ElectrolyteFlash()));
    a.IndexSet(62, KX_PFLASH3ON_SET1, One(vll));
    a.IndexSet(63, KX_PFLASH2WON_SET1, One(vlw));
  };
  a.IndexSets(indexSets);

  const KX_SetValue comps = static_cast<KX_STRINGSET&>(*ComponentList).v();

  // Statements 64 to 106: parameters, options and declared sets.
  a(64, TIMESCALER, (*GLOBALTIMESCALER).v());
  a(65, BLOCKVERSION, "11.1");
  a(66, LATESTVERSION, Max(std::atoi((*VQVERSION).v()), std::atoi(BLOCKVERSION.v())));
  a(67, MJ_TO_GJ, 0.001);
  a(68, STAGENUMBER, 1);
  a(69, NSTAGE, 3);
  a(70, VALIDPHASES, "Vapor-Liquid");
  a(71, STAGETYPE, 0);
  a(72, PUMPAB, EmptySet());
  a(73, SCOPT, "None");
  a(74, DECONE, 0);
  a(75, RTYPE, "POWERLAW");
  a(76, HEATOPT, "Constant duty");
  a(77, LMTDFLOWDIR, "Countercurrent");
  a(78, ORIENTATION, "Vertical");
  a(79, H_TYPE, "Flat");
  a(80, LIQUIDHEAD.VALUE(), "No");
  a(81, NR, 0);
  a(82, REACTIONS, Range(NR.v()));
  a(83, MODTYPE.VALUE(), "STRANDEL");
  a(84, NHYPASS, 0);
  a(85, HYPASS, Range(NHYPASS.v()));
  a(86, EFFTYPE, "Vaporization");
  a(87, DEL_VL1, (*DEL_VL).v());
  a(88, DEL_VL2, (*DEL_VL).v());
  a(89, COMP3PHASE, EmptySet());
  a(90, COMPVELMAR, EmptySet());
  a(91, COMPSUB, EmptySet());
  a(92, NEWVELMAR, false);
  a(93, EQHEATCAP, "No");
  a(94, ENVHTTRANS, "No");
  a(95, REVERSEFLOW, false);
  a(96, EVALUATEMASSFRACTIONS, "No");
  const bool threePhase = Is(VALIDPHASES.v(), "Vapor-Liquid-Liquid") || Is(VALIDPHASES.v(), "Vapor-Liquid-FreeWater");
  if (threePhase) a(97, COMP3PHASE, comps);
  if (IsNot(SCOPT.v(), "None") && threePhase) a(98, COMPSUB, comps);
  a(99, LIQDRAWS, LIQDRAW.ConnectionSet().v());
  a(100, VAPDRAWS, VAPDRAW.ConnectionSet().v());
  a(101, LIQ1DRAWS, LIQ1DRAW.ConnectionSet().v());
  a(102, LIQ2DRAWS, LIQ2DRAW.ConnectionSet().v());
  for (KX_StringSetIter d(LIQDRAWS.v()); d.Next();) a(103, (*FL_OVER)(d.v()), 0.0);
  for (KX_StringSetIter d(VAPDRAWS.v()); d.Next();) a(104, (*FV_OVER)(d.v()), 0.0);
  for (KX_StringSetIter d(LIQ1DRAWS.v()); d.Next();) a(105, (*FL1_OVER)(d.v()), 0.0);
  for (KX_StringSetIter d(LIQ2DRAWS.v()); d.Next();) a(106, (*FL2_OVER)(d.v()), 0.0);

  // Statements 107 to 169: stage variables, heating medium, tray geometry,
  // weeping and the per-panel hydraulics.
  a(107, T.UPPER(), (*T_MAX).v());
  a(108, T.LOWER(), (*T_MIN).v());
  a(109, PHEAD, 0.0);
  a(110, PHEAD.LOWER(), 0);
  a(111, VESHEAD.SPEC(), KX_FIXED);
  a(112, VESHEAD.VALUE(), 0);
  a(113, V_, V.v());
  a(114, QR, 0.0);
  a(115, QR.SPEC(), KX_FIXED);
  a(116, QHT.LOWER(), -10000000000.0);
  a(117, QHT.UPPER(), 10000000000.0);
  a(118, TMED.SPEC(), KX_FIXED);
  a(119, TMED.UPPER(), (*T_MAX).v());
  a(120, TMED.LOWER(), (*T_MIN).v());
  a(121, UA.SPEC(), KX_FIXED);
  a(122, TMED_IN.SPEC(), KX_FIXED);
  a(123, TMED_IN.UPPER(), (*T_MAX).v());
  a(124, TMED_IN.LOWER(), (*T_MIN).v());
  a(125, TMED_OUT.UPPER(), (*T_MAX).v());
  a(126, TMED_OUT.LOWER(), (*T_MIN).v());
  a(127, HEATCP.SPEC(), KX_FIXED);
  a(128, FL_MED.SPEC(), KX_FIXED);
  a(129, MASS_MED.SPEC(), KX_FIXED);
  a(130, LAMBDA_HEAT.SPEC(), KX_FIXED);
  a(131, STAGEAREA.SPEC(), KX_FIXED);
  a(132, HOLE_AREA.SPEC(), KX_FIXED);
  a(133, HOLE_DIA.SPEC(), KX_FIXED);
  a(134, RATIO_FV_INX, 100000.0);
  a(135, RATIO_FV_IN, 1.0);
  a.ValueFixed(136, COF_WEEP_PT, 0.1);
  a(138, COF_WEEP_RATE.SPEC(), KX_FIXED);
  a.ValueFixed(139, FV_IN_NORM, 0.0);
  a.ValueFixed(141, HT_WEIR, 0.05);
  a(143, L_WEIR.SPEC(), KX_FIXED);
  a(144, FLOOD_CALC, "No");
  a(145, DCE_AREA.SPEC(), KX_FIXED);
  a(146, K_PACK.SPEC(), KX_FIXED);
  a(147, PACK_FAC.SPEC(), KX_FIXED);
  a.ValueFixed(148, SYS_FOAM_FAC, 1.0);
  for (KX_IntegerSetIter k(HYPASS.v()); k.Next();) a(150, (*HT_WEIRM)(k.v()), 0.05);
  for (KX_IntegerSetIter k(HYPASS.v()); k.Next();) a(151, (*HT_WEIRM)(k.v()).SPEC(), KX_FIXED);
  for (KX_IntegerSetIter k(HYPASS.v()); k.Next();) a(152, (*A_ACTFRACM)(k.v()).SPEC(), KX_FIXED);
  for (KX_IntegerSetIter k(HYPASS.v()); k.Next();) a(153, (*L_WEIRM)(k.v()).SPEC(), KX_FIXED);
  for (KX_IntegerSetIter k(HYPASS.v()); k.Next();) a(154, (*DCE_AREAM)(k.v()).SPEC(), KX_FIXED);
  a.ValueFixed(155, EFFO, 1.0);
  for (KX_IntegerSetIter k(HYPASS.v()); k.Next();) a(157, (*LEVELPM0)(k.v()), 1.0);
  for (KX_IntegerSetIter k(HYPASS.v()); k.Next();) a(158, (*LEVELPM0)(k.v()).SPEC(), KX_FIXED);
  a.ValueFixed(159, LF_TRAY, 1.0);
  a.ValueFixed(161, LF_DC, 1.0);
  a(163, DIAM.SPEC(), KX_FIXED);
  a(164, HT.SPEC(), KX_FIXED);
  a(165, C0.SPEC(), KX_FIXED);
  a.ValueFixed(166, REV_COF, 1);
  a.ValueFixed(168, C1, 0.0);

  // Statements 170 to 190: composition guesses, reaction data, workspace
  // vectors and the reactive-holdup ratios.
  for (KX_StringSetIter c(comps); c.Next();) a(170, (*Y)(c.v()), Share(comps));
  for (KX_StringSetIter c(comps); c.Next();) a(171, (*X)(c.v()), Share(comps));
  for (KX_StringSetIter c(comps); c.Next();) a(172, (*YM)(c.v()), Share(comps));
  for (KX_StringSetIter c(comps); c.Next();) a(173, (*XM)(c.v()), Share(comps));
  for (KX_StringSetIter c(comps); c.Next();) a(174, (*Z)(c.v()), Share(comps));
  const KX_SetValue comp3 = COMP3PHASE.v();
  for (KX_StringSetIter c(comp3); c.Next();) a(175, (*X1)(c.v()), Share(comp3));
  for (KX_StringSetIter c(comp3); c.Next();) a(176, (*XM1)(c.v()), Share(comp3));
  for (KX_StringSetIter c(comp3); c.Next();) a(177, (*X2)(c.v()), Share(comp3));
  for (KX_StringSetIter c(comp3); c.Next();) a(178, (*XM2)(c.v()), Share(comp3));
  for (KX_IntegerSetIter r(REACTIONS.v()); r.Next();) a(179, (*RPHASE)(r.v()), "L");
  for (KX_StringSetIter c(comps); c.Next();)
    for (KX_IntegerSetIter r(REACTIONS.v()); r.Next();) a(180, (*COEF)(c.v(), r.v()).SPEC(), KX_FIXED);
  a(181, RESTIMEL.SPEC(), KX_FIXED);
  a(182, RESTIMEV.SPEC(), KX_FIXED);
  for (KX_IntegerSetIter i(Range(NINT.v())); i.Next();) a(183, (*INTV)(i.v()).SPEC(), KX_FIXED);
  for (KX_IntegerSetIter i(Range(NREAL.v())); i.Next();) a(184, (*REALV)(i.v()).SPEC(), KX_FIXED);
  for (KX_IntegerSetIter i(Range(NINTB.v())); i.Next();) a(185, (*INTBV)(i.v()).SPEC(), KX_FIXED);
  for (KX_IntegerSetIter i(Range(NREALB.v())); i.Next();) a(186, (*REALBV)(i.v()).SPEC(), KX_FIXED);
  if (MLR.SPEC().v() == KX_FIXED)
    a(187, LHOLD_RAT.SPEC(), KX_FREE);
  else
    a(188, LHOLD_RAT.SPEC(), KX_FIXED);
  if (MVR.SPEC().v() == KX_FIXED)
    a(189, VHOLD_RAT.SPEC(), KX_FREE);
  else
    a(190, VHOLD_RAT.SPEC(), KX_FIXED);

  // Statements 191 to 237: feeds from above and onto the stage, hydraulic
  // vapour, subcooling, decanter draws, equipment and environment.
  a(191, ABOVES, FAB.ConnectionSet().v());
  const KX_SetValue aboves = ABOVES.v(), ons = ONS.v();
  auto eachFeed = [&](const KX_SetValue& feeds, auto&& statement) {
    for (KX_StringSetIter c(comps); c.Next();)
      for (KX_StringSetIter f(feeds); f.Next();) statement(c.v(), f.v());
  };
  eachFeed(aboves, [&](const char* c, const char* f) { a(192, (*X_AB)(c, f), Share(comps)); });
  eachFeed(aboves, [&](const char* c, const char* f) { a(193, (*Y_AB)(c, f), Share(comps)); });
  for (KX_StringSetIter f(aboves); f.Next();) a(194, (*T_ABC)(f.v()).UPPER(), (*T_MAX).v());
  for (KX_StringSetIter f(aboves); f.Next();) a(195, (*T_ABC)(f.v()).LOWER(), (*T_MIN).v());
  for (KX_StringSetIter f(aboves); f.Next();) a(196, (*P_RATAB)(f.v()), 1.0);
  for (KX_StringSetIter f(aboves); f.Next();) a(197, (*P_RATAB)(f.v()).SPEC(), KX_FIXED);
  eachFeed(aboves, [&](const char* c, const char* f) { a(198, (*X1_AB)(c, f), Share(comps)); });
  eachFeed(aboves, [&](const char* c, const char* f) { a(199, (*X2_AB)(c, f), Share(comps)); });
  eachFeed(aboves, [&](const char* c, const char* f) { a(200, (*ZT_AB)(c, f), Share(comps)); });
  a(201, NONS, static_cast<int>(ons.SetSize()));
  // A name of ABOVES, ONS or PUMPAB without a connection port is reported
  // with the equations, which leave out what reads the port.
  eachFeed(ons, [&](const char* c, const char* o) { a(202, (*X_ON)(c, o), Share(comps)); });
  eachFeed(ons, [&](const char* c, const char* o) { a(203, (*Y_ON)(c, o), Share(comps)); });
  for (KX_StringSetIter o(ons); o.Next();) a(204, (*T_ONC)(o.v()).UPPER(), (*T_MAX).v());
  for (KX_StringSetIter o(ons); o.Next();) a(205, (*T_ONC)(o.v()).LOWER(), (*T_MIN).v());
  for (KX_StringSetIter o(ons); o.Next();) a(206, (*P_RATON)(o.v()), 1.0);
  for (KX_StringSetIter o(ons); o.Next();) a(207, (*P_RATON)(o.v()).SPEC(), KX_FIXED);
  eachFeed(ons, [&](const char* c, const char* o) { a(208, (*X1_ON)(c, o), Share(comps)); });
  eachFeed(ons, [&](const char* c, const char* o) { a(209, (*X2_ON)(c, o), Share(comps)); });
  eachFeed(ons, [&](const char* c, const char* o) { a(210, (*ZT_ON)(c, o), Share(comps)); });
  const int nhypass = NHYPASS.v();
  // The hydraulic vapour mixes the inlet vapour with the feeds onto the
  // stage whenever its equations exist, a simple tray (NHYPASS 0) included;
  // its composition is then needed over every component.
  const bool hydraulics =
      (nhypass >= 0 && nhypass < 7) || Is(EFFTYPE.v(), "Murphree") || (Is(FLOOD_CALC.v(), "Yes") && STAGETYPE.v() == 0);
  if (hydraulics && (ons != EmptySet())) a(211, COMPVELMAR, comps);
  for (KX_StringSetIter c(COMPVELMAR.v()); c.Next();) a(212, (*Y_HYT)(c.v()), Share(comps));
  a(213, TV_HYT.UPPER(), (*T_MAX).v());
  a(214, TV_HYT.LOWER(), (*T_MIN).v());
  a(215, DELTA_T_SUB.SPEC(), KX_FIXED);
  a(216, TL_SUB.UPPER(), (*T_MAX).v());
  a(217, TL_SUB.LOWER(), (*T_MIN).v());
  const KX_SetValue compsub = COMPSUB.v();
  for (KX_StringSetIter c(compsub); c.Next();) a(218, (*X1S)(c.v()), Share(compsub));
  for (KX_StringSetIter c(compsub); c.Next();) a(219, (*X2S)(c.v()), Share(compsub));
  for (KX_StringSetIter c(comps); c.Next();) a(220, (*X_SUB)(c.v()), Share(comps));
  a(221, FL1DIST_DRWR, 0.0);
  a(222, FL2DIST_DRWR, 0.0);
  a.ValueFixed(223, FML1DIST_DRWR, 0.0);
  a.ValueFixed(225, FML2DIST_DRWR, 0.0);
  for (KX_StringSetIter d(LIQDRAWS.v()); d.Next();) a(227, (*FML)(d.v()), 1.0);
  for (KX_StringSetIter d(LIQDRAWS.v()); d.Next();) a(228, (*FML)(d.v()).SPEC(), KX_FIXED);
  for (KX_StringSetIter c(comps); c.Next();) a(229, (*X1D)(c.v()), Share(comps));
  for (KX_StringSetIter c(comps); c.Next();) a(230, (*X2D)(c.v()), Share(comps));
  a.Fixed(231, EQUIPMASS, 0.0);
  a.Fixed(233, EQUIPCP, 0.5);
  a(235, QENV, 0.0);
  a.Fixed(236, UENV, 0.0005);

  // Statements 238 to 250: the electrolyte chemistry and true components.
  a(238, RIVIDUVIV, "No");
  for (KX_StringSetIter c(comps); c.Next();) a(239, (*RATEELEC)(c.v()), 0.0);
  KX_ComponentListOptionArray& listOptions = *ComponentList;
  a(240, GLOBALCHEM, listOptions("CHEMISTRY").v());
  for (KX_StringSetIter c(comps); c.Next();) a(241, (*MCP)(c.v()).SPEC(), KX_INITIAL);
  a(242, SIMAPP, listOptions("TRUE-COMP").v());
  for (KX_StringSetIter g(GLOBALCHEM.v()); g.Next();) a(243, CHEMID, (std::string("Chemistry.") + g.v()).c_str());
  {
    KX_Value chemistry(CHEMID.v(), a.tag(), a.level(), 244);
    (*CHEMISTRYNAME).Assign(&chemistry);
  }
  for (KX_StringSetIter s(SIMAPP.v()); s.Next();) a(245, SSIMAPP, s.v());
  static const KX_StrSetValue kNoChemistry("<none>\"");
  const KX_SetValue globalChem = GLOBALCHEM.v();
  if (Is(SSIMAPP.v(), "Yes") && globalChem != kNoChemistry && globalChem != EmptySet() &&
      Is(VALIDPHASES.v(), "Vapor-Liquid"))
    a(246, RIVIDUVIV, "Yes");
  else
    a(247, RIVIDUVIV, "No");
  if (Is(RIVIDUVIV.v(), "NO")) {
    for (KX_StringSetIter c(comps); c.Next();) a(248, (*MC)(c.v()).SPEC(), KX_INITIAL);
  } else {
    for (KX_StringSetIter c(comps); c.Next();) a(249, (*MC)(c.v()).SPEC(), KX_FREE);
    a(250, T.SPEC(), KX_INITIAL);
  }

  // Statements 251 to 275: the external-condenser option.
  a(251, ISEXTERNAL, false);
  a(252, DISTL_NAME, "distl");
  a(253, REFLUX_NAME, "reflux");
  if (ISEXTERNAL.v()) {
    a(254, BLOCKID, "");
    a(255, BLOCKVERSION, "");
    a(256, LIQUIDHEAD, (*GLOBALLIQHEAD).v());
    a.ValueFixed(257, LIQIN.FRAC, 1.0);
    a.ValueFixed(259, LIQIN.F, 0.0);
    for (KX_StringSetIter c(comps); c.Next();) a(261, LIQIN.Z(c.v()).SPEC(), KX_FIXED);
    a(262, LIQIN.P.SPEC(), KX_FIXED);
    a(263, LIQIN.T.SPEC(), KX_FIXED);
    a(264, LIQIN.H.SPEC(), KX_FIXED);
    for (KX_StringSetIter c(comps); c.Next();) a(265, VAPOUT.Z(c.v()).SPEC(), KX_FIXED);
    for (KX_StringSetIter c(comps); c.Next();) a(266, VAPOUT.Z_REV(c.v()).SPEC(), KX_FIXED);
    a(267, VAPOUT.T.SPEC(), KX_FIXED);
    a(268, VAPOUT.H.SPEC(), KX_FIXED);
    a(269, VAPOUT.H_REV.SPEC(), KX_FIXED);
    a(270, STAGETYPE, 1);
    a.ValueFixed(271, VAPOUT.F, 0.0);
    if (OUT_VD.IsConnected.v()) a.Connect(273, _kvtexpEmptyContainer, VAPDRAW, OUT_VD);
    if (OUT_LD.IsConnected.v()) {
      a.Connect(274, _kvtexpEmptyContainer, LIQDRAW, OUT_LD);
      a(275, DISTL_NAME, "Out_LD");
    }
  }
  // Statements 276 to 278: no negative vapour flows without reverse flow.
  if (!REVERSEFLOW.v()) {
    a(276, VAPIN.F.LOWER(), 0);
    a(277, FV_OUT.LOWER(), 0);
    a(278, FV_INP.LOWER(), 0);
  }

  // Statements 279 to 290: settings of the property-submodel and internals
  // elements, each over the range its own test gives. Statements 246, 247
  // and 270 may have changed RIVIDUVIV and STAGETYPE since the first pass,
  // so an index set may not yet name the element a statement addresses: the
  // runtime then provides it (the set given the range the same test gives,
  // the one the second pass gives it too).
  const StageOptions o = options();
  auto provide = [&](KX_INTEGERSET& set, bool exists) { a.ProvideFirstElement(set, exists); };
  provide(KX_PEFLASH2_SET1, o.ElectrolyteFlash());
  provide(KX_PELIQSUB_SET1, o.SubcooledElectrolyte());
  provide(KX_TRAY_FLOOD_SET1, o.TrayFlood());
  provide(KX_PACK_FLOOD_SET1, o.PackFlood());
  provide(KX_USR_SET1, o.UserReaction());
  for (KX_IntegerSetIter i(One(o.ElectrolyteFlash())); i.Next();)
    a(279, (*PEFLASH2)(i.v()).VALIDPHASES, VALIDPHASES.v());
  for (KX_IntegerSetIter i(One(o.ElectrolyteFlash())); i.Next();)
    a(280, (*PEFLASH2)(i.v()).CHEMID, (*CHEMISTRYNAME).v().v());
  for (KX_IntegerSetIter i(One(o.SubcooledElectrolyte())); i.Next();)
    a(281, (*PELIQSUB)(i.v()).VALIDPHASES, "Liquid-Only");
  for (KX_IntegerSetIter i(One(o.SubcooledElectrolyte())); i.Next();)
    a(282, (*PELIQSUB)(i.v()).CHEMID, (*CHEMISTRYNAME).v().v());
  for (KX_IntegerSetIter i(One(o.TrayFlood())); i.Next();)
    a(283, (*TRAY_FLOOD)(i.v()).FLOOD_CALC_METH, TRAY_FLOOD_CALC_METH.v());
  for (KX_IntegerSetIter i(One(o.PackFlood())); i.Next();)
    a(284, (*PACK_FLOOD)(i.v()).FLOOD_CALC_METH, PACK_FLOOD_CALC_METH.v());
  if ((o.stagetype == 0 || o.stagetype == 2) && o.nhypass != 0 && o.nhypass != 7 && o.nhypass < 5)
    for (KX_IntegerSetIter k(HYPASS.v()); k.Next();) a(285, (*LEVELPM0)(k.v()), (*LEVELPM)(k.v()).v());
  for (KX_IntegerSetIter i(One(o.UserReaction())); i.Next();) a(286, (*USR)(i.v()).MODTYPE, MODTYPE.v());
  for (KX_IntegerSetIter i(One(o.UserReaction())); i.Next();) a(287, (*USR)(i.v()).BLOCKID, BLOCKID.v());
  if (o.nr > 0 && IsNot(o.rtype, "POWERLAW") && IsNot(o.rtype, "USER") && Is(o.rtype, "USERREACTION")) {
    KX_USERREACTION& usr = (*USR)(1);
    a(288, usr.STAGENUMBER, STAGENUMBER.v());
    static const KX_StrSetValue kThreePhases("Vapor-Liquid-FreeWater\"Vapor-Liquid-Liquid\"");
    if (o.VapourLiquid())
      a(289, usr.NRTY, 2);
    else if (o.vp <= kThreePhases)
      a(290, usr.NRTY, 3);
  }

  // Statements 291 to 298: the specification of the duty by the
  // heat-transfer option and the heat ports.
  const char* heatopt = HEATOPT.v();
  if (Is(heatopt, "Constant duty")) {
    a(291, QR.SPEC(), KX_FIXED);
  } else if (Is(heatopt, "Constant temperature")) {
    a(292, QR.SPEC(), KX_FREE);
  } else if (Is(heatopt, "LMTD")) {
    a(293, QR.SPEC(), KX_FREE);
  } else if (Is(heatopt, "Condensing")) {
    a(294, QR.SPEC(), KX_FREE);
  } else if (Is(heatopt, "Evaporating")) {
    a(295, QR.SPEC(), KX_FREE);
  } else if (Is(heatopt, "Dynamic")) {
    a(296, QR.SPEC(), KX_FREE);
    a(297, TMED_OUT.SPEC(), KX_INITIAL);
  }
  if ((IN_HS.ConnectionSet().v() != EmptySet()) && !OUT_HS.IsConnected.v()) a(298, QR.SPEC(), KX_FREE);

  // Statements 299 to 302: the electrolyte flashes of the feeds, for the
  // elements the two-index arrays hold (provided as above).
  if (o.VapourLiquid()) {
    provide(KX_PEFLASH2AB_SET1, o.ElectrolyteFlash());
    provide(KX_PEFLASH2ON_SET1, o.ElectrolyteFlash());
    for (KX_StringSetIter f(ABOVES.v()); f.Next();)
      if (IsNot(RIVIDUVIV.v(), "NO") && Holds(KX_PEFLASH2AB_SET1, 1)) {
        a(299, (*PEFLASH2AB)(1, f.v()).VALIDPHASES, VALIDPHASES.v());
        a(300, (*PEFLASH2AB)(1, f.v()).CHEMID, (*CHEMISTRYNAME).v().v());
      }
    for (KX_StringSetIter f(ONS.v()); f.Next();)
      if (IsNot(RIVIDUVIV.v(), "NO") && Holds(KX_PEFLASH2ON_SET1, 1)) {
        a(301, (*PEFLASH2ON)(1, f.v()).VALIDPHASES, VALIDPHASES.v());
        a(302, (*PEFLASH2ON)(1, f.v()).CHEMID, (*CHEMISTRYNAME).v().v());
      }
  }
}

void KX_STAGE::Equations(EqnSink& s) {
  // Group 1: the inlet of the external condenser. Its inlet vapour flow is
  // the extension flow of the vapour inlet, its molar density the reciprocal
  // of the inlet's molar volume, and each connected distillate port is joined
  // to its draw multiport.
  if (s.val(ISEXTERNAL)) {
    s.Eq(1, "KX_Eqn1", FV_INP - VAPIN.F_EXT);
    s.Eq(1, "KX_Eqn2", -1.0 + RHOVIN * VAPIN.V);
    if (s.val(OUT_VD.IsConnected)) s.Connect(1, "distv0", _kvtexpEmptyContainer, VAPDRAW, OUT_VD);
    if (s.val(OUT_LD.IsConnected)) s.Connect(1, "distl0", _kvtexpEmptyContainer, LIQDRAW, OUT_LD);
  }
  // Group 2: the overall molar holdup.
  s.Eq(2, "KX_Eqn3", M - StageRuns(*this, s).OverComponents(MC));
  // Group 3: the component and energy balances, then every other family.
  if (!s.val(REVERSEFLOW))
    EqBalances(s);
  else
    EqBalancesReverse(s);
  EqHoldupSplit(s);
  EqSubcooledDecanterProps(s);
  EqDensitiesVolumes(s);
  EqOutletFlows(s);
  EqFloodingBindings(s);
  EqHydraulics(s);
  EqWeepingVapourDrop(s);
  EqReactions(s);
  EqHeatTransfer(s);
  EqDrawsRelief(s);
  EqFeedsAbove(s);
  EqVapourOutletInlet(s);
  EqFeedsOnStage(s);
}

// The equation section of the tee splitter, groups 1 to 108.
#include "models/piping/tee_common.h"
#include "models/piping/teesplitter.h"
#include "procedures/call_sites.h"
#include "procedures/utility_procedures.h"

using namespace kx;
using tee::Of;

using tee::kSplitterOutlets;

// Sends each equation as a residual that is zero at the solution, tagged with its group number and
// a label. Plain C++ branches on the flow flags decide which equations exist; only s.If leaves a
// choice to a variable's value.
void KX_TEESPLITTER::Equations(EqnSink& s) {
  // ---- 1-76: the straight line's and the leg's property submodels
  tee::PhaseBindings(s, *this, OUT_P.P, OUT_LEG.P);

  // ---- 77-81: balances, split fractions, AV and SLIP
  const KX_SetValue& own = NamesOf(s, *this);
  // Must stay the same test as in Assignments. There the flows get a lower bound of zero when it
  // is false; if the two tests differed, reverse equations could run against forward-only bounds.
  const bool reverseFlow = static_cast<bool>(s.val(*GLOBALRFLOW)) && static_cast<bool>(s.val(PDRIVEN));
  const bool pressureDriven = static_cast<bool>(s.val(PDRIVEN));
  const KX_SetValue& inF = NamesOf(s, IN_F);
  const KX_SetValue& outP = NamesOf(s, OUT_P);
  const KX_SetValue& outLeg = NamesOf(s, OUT_LEG);
  // Each flow term at least EPS / NS in magnitude (kmol/h), so that the mix
  // keeps a coefficient on the tee's state when no port carries flow.
  auto eps = [&] { return Ex(*EPS) / Ex(NS); };
  // With EPS / NS = 0.001, a feed of 5 counts as 5, while 0 or -2 counts as 0.001.
  auto in = [&](KX_MATERIALPORTRPREV& port) { return Max(eps(), port.F); };
  // A product flow is positive when it leaves, so inflow is negative here: -2 stays -2, while 5
  // becomes -0.001.
  auto out = [&](KX_MATERIALPORTRPREV& port) { return Min(-eps(), port.F); };
  // SF("leg") + SF("product").
  auto splitSum = [&] { return SplitSum(); };
  // Subtracting the negative terms adds them. Flows of 10, 12 and -2 give 10 + 0.001 + 2 = 12.001.
  // With NS at 3, the total never falls below EPS.
  auto totalInflow = [&] { return (in(IN_F)-out(OUT_P)) - out(OUT_LEG); };
  if (reverseFlow) {
    // Z times all that enters = forward feed + each product flowing back.
    for (KX_StringSetIter c(own); c.Next();)
      s.Eq(77, "KX_Eqn77",
           (Ex((*Z)(c.v())) * totalInflow()) +
               ((out(OUT_LEG) * OUT_LEG.ZREV(c.v())) + ((out(OUT_P) * OUT_P.ZREV(c.v())) - (in(IN_F)*IN_F.Z(c.v())))));
    // Uses the raw signed flows, without the floors, so the material balance stays exact: 10 = 12
    // + (-2).
    s.Eq(77, "overallbal", Ex(IN_F.F) - (Ex(OUT_P.F) + OUT_LEG.F));
    ComponentLinks(s, 77, "outPz", outP, own, Of(OUT_P.Z), Of(Z));
    ComponentLinks(s, 77, "inFzrev", inF, own, Of(IN_F.ZREV), Of(Z));
    ComponentLinks(s, 77, "OutLegz", outLeg, own, Of(OUT_LEG.Z), Of(Z));
  } else {
    s.Eq(77, "Fineq", Ex(F_IN) - IN_F.F);
    ComponentLinks(s, 77, "zineq", own, own, Of(Z_IN), Of(IN_F.Z));
    if (pressureDriven) {
      // Flows come from pressures here and SF results from them: 7 and 3 out of 10 give 0.7 and
      // 0.3. The sum multiplies the flow, which avoids a division.
      s.Eq(77, "sfPPD", (Ex(OUT_P.F) * splitSum()) - (Ex((*SF)("PRODUCT")) * F_IN));
      s.Eq(77, "sflegPD", (Ex(OUT_LEG.F) * splitSum()) - (Ex((*SF)("LEG")) * F_IN));
    } else {
      // The split sets the flows here: with SF("LEG") fixed at 0.3 and a feed of 10, the leg gets
      // 3 and "sigmasf" leaves 0.7 for the product.
      s.Eq(77, "sfPFD", Ex(OUT_P.F) - (Ex((*SF)("PRODUCT")) * F_IN));
      s.Eq(77, "sflegFD", Ex(OUT_LEG.F) - (Ex((*SF)("LEG")) * F_IN));
    }
    // Needed in both forward cases. Without it the pressure-driven pair would hold for any common
    // scaling of the fractions, and the flow-driven products need not add up to the feed.
    s.Eq(77, "sigmasf", Ex(-1.0) + splitSum());
    ComponentLinks(s, 77, "zin", own, own, Of(Z), Of(Z_IN));
    ComponentLinks(s, 77, "outPzin", outP, own, Of(OUT_P.Z), Of(Z_IN));
    ComponentLinks(s, 77, "outlegzin", outLeg, own, Of(OUT_LEG.Z), Of(Z_IN));
  }
  if (reverseFlow) {
    // Weights enthalpies with the same floored flows as the component mix. Feed 10 at 2 and leg
    // backflow 2 at 8 give about (20 + 16) / 12 = 3.
    s.Eq(78, "meanh",
         (Ex(H) * totalInflow()) + ((out(OUT_LEG) * OUT_LEG.HREV) + ((out(OUT_P) * OUT_P.HREV) - (in(IN_F)*IN_F.H))));
    s.Eq(78, "OUthPD", Ex(OUT_P.H) - H);
    s.Eq(78, "OutlegPD", Ex(OUT_LEG.H) - H);
    s.Eq(78, "InfhrevPD", Ex(IN_F.HREV) - H);
    s.Eq(79, "InAvPD", Ex(IN_F_AV) - IN_F.AV);
    s.Eq(79, "OutPAvrevPD", Ex(OUT_P_AVREV) - OUT_P.AVREV);
    s.Eq(79, "OutlegAvrevPD", Ex(OUT_LEG_AVREV) - OUT_LEG.AVREV);
    // Takes the largest of the three values and is not weighted by flow: 0.2, 0 and 0.5 give 0.5.
    s.Eq(79, "AvPD", Ex(AV) - Max(Max(IN_F_AV, OUT_P_AVREV), OUT_LEG_AVREV));
    s.Eq(79, "InAvrevPD", Ex(IN_F.AVREV) - AV);
    s.Eq(79, "OutPAvPD", Ex(OUT_P.AV) - AV);
    s.Eq(79, "OutlegAvPD", Ex(OUT_LEG.AV) - AV);
  } else {
    s.Eq(78, "hinFD", Ex(H_IN) - IN_F.H);
    // Forward flow has a single inflow, so the enthalpy passes through unchanged and no mixing
    // equation is needed.
    s.Eq(78, "hinFD2", Ex(H_IN) - H);
    s.Eq(78, "outPh", Ex(OUT_P.H) - H_IN);
    s.Eq(78, "outlegH", Ex(OUT_LEG.H) - H_IN);
    s.Eq(79, "OutPAvFD", Ex(OUT_P.AV) - IN_F.AV);
    s.Eq(79, "OutlegAvFD", Ex(OUT_LEG.AV) - IN_F.AV);
  }
  s.Eq(80, "OutPslip", Ex(-1.0) + OUT_P.SLIP);
  s.Eq(81, "Outlegslip", Ex(-1.0) + OUT_LEG.SLIP);

  // ---- 82-83: mixture density, molar weight and liquid mass densities
  tee::MixtureProperties(s, *this, 82,
                         {"RhoVLeq", "MwVLeq", "RhomlVLeq", "RhoVLLeq", "MwVLLeq", "Rhoml1VLLeq", "Rhoml2VLLeq",
                          "MwLeq", "RhoLeq", "RhomlLeq", "MwVeq", "RhoVeq"},
                         {"RHolegVLeq", "MwlegVLeq", "RhomllegVLeq", "RholegVLLeq", "MwlegVLLeq", "Rhoml1legVLLeq",
                          "Rhoml2legVLLeq", "MwlegLeq", "RholegLeq", "RhomllegLeq", "MwlegVeq", "RholegVeq"});

  // ---- 84-97: flows of both products by basis; pressures
  auto standardVolume = [&] { return tee::StandardVolume(s, *this); };
  // Both products convert with the tee's own RHO and MW, not the leg's: 50 kmol/h at 25 kmol/m3 is
  // 2 m3/h.
  s.Eq(84, "OutPFvol", Ex(OUT_P.F) - Ex((*FVOL)("PRODUCT")) * RHO);
  s.Eq(85, "OutlegFvol", Ex(OUT_LEG.F) - Ex((*FVOL)("LEG")) * RHO);
  s.Eq(86, "OutPFout", Ex(OUT_P.F) - (*FOUT)("PRODUCT"));
  s.Eq(87, "OutlegFout", Ex(OUT_LEG.F) - (*FOUT)("LEG"));
  s.Eq(88, "OutPFmass", Ex(OUT_P.F) * MW - (*FMASS)("PRODUCT"));
  s.Eq(89, "OutlefFmass", Ex(OUT_LEG.F) * MW - (*FMASS)("LEG"));
  s.Eq(90, "FvlPFmass", Ex((*FVLSTD)("product")) - Ex((*FOUT)("product")) * standardVolume());
  s.Eq(91, "FvllegFmass", Ex((*FVLSTD)("leg")) - Ex((*FOUT)("leg")) * standardVolume());
  s.Eq(92, "FvlPRho", Ex((*FVLSTD)("PRODUCT")) * (*RHOML_STD)("PRODUCT") - (*FMASS)("PRODUCT"));
  s.Eq(93, "FvllegRho", Ex((*FVLSTD)("LEG")) * (*RHOML_STD)("LEG") - (*FMASS)("LEG"));
  s.Eq(94, "InFP", Ex(IN_F.P) - P_IN);
  s.Eq(95, "OutPP", Ex(OUT_P.P) - P);
  s.Eq(96, "OutlegP", Ex(OUT_LEG.P) + (Ex(P_DROP) - P_IN));
  // The straight line loses no pressure, but the leg ends at P_IN - P_DROP: 20 bar less 0.5 gives
  // 19.5. A leg pressure above P_IN means a negative drop.
  s.Eq(97, "Pin", Ex(P) - P_IN);

  // ---- 98: velocity heads and the leg's state by the leg's flow direction
  auto legState = [&](const char* khLabel, KX_CONSTANT& heads, const char* zLabel, const char* hLabel, bool backwards) {
    tee::LegState(s, *this, 98, OUT_LEG, khLabel, heads, zLabel, hLabel, backwards);
  };
  // The direction is a variable's value, so both branches are supplied. They call the same helper
  // and differ in labels, head count and direction.
  if (reverseFlow) {
    // Code 11 of the operator table: the forward branch holds at zero flow too.
    s.If(
        98, "KX_If20", Ge(OUT_LEG.F, 0), [&] { legState("Khforw", KHEAD, "KX_Eqn150", "KX_Eqn151", false); },
        [&] { legState("Khrev", KHEADREV, "KX_Eqn153", "KX_Eqn154", true); });
  } else {
    legState("khflow", KHEAD, "KX_Eqn156", "KX_Eqn157", false);
  }

  // ---- 99-102: leg area, velocity and velocity-head loss
  tee::LegHydraulics(s, *this, 99, OUT_LEG);
  // The computed drop is used as it is, so it may take either sign.
  if (reverseFlow) {
    s.Eq(102, "PdropC", Ex(P_DROP) - P_DROPC);
  } else {
    // The drop granted against the lowest pressure the flowsheet allows.
    Procedure<KXProc_PMINRAMP>(s, CallSite("Pdropramp"), [&](KX_DynamicProcExtensions& a) {
      a.Argument(P_DROPC);
      a.Argument(P);
      a.Argument(*P_MIN);
      a.Argument(P_DROP);
    });
  }

  // ---- 103-107: outlet temperatures and molar volumes
  s.Eq(103, "outPT", Ex(OUT_P.T) - T);
  s.Eq(104, "OutlegT", Ex(OUT_LEG.T) - T);
  if (reverseFlow) s.Eq(105, "InFTrev", Ex(IN_F.TREV) - T);
  s.Eq(106, "OutPvol", Ex(1.0) - Ex(OUT_P.V) * RHO);
  s.Eq(107, "OutlegVol", Ex(1.0) - Ex(OUT_LEG.V) * RHO);

  PolymerEquations(s);
}

// ---- 108: polymer moments, distribution and attributes of the feed, handed
// to both products.
void KX_TEESPLITTER::PolymerEquations(EqnSink& s) {
  const int g = 108;
  tee::Attributes at(s, g);
  if (!s.Is(POLYMER_IN_FEED, "No")) {
    // Table A: the moments of the straight line's property submodel.
    tee::SubmodelMoments(at, *this, 174);

    // Table B: the distribution passes through.
    if (s.Is(*DISTRIBUTION, "On")) {
      // Links only the points in both sets: {1,2,3} against {1,2,3,4} gives three equations.
      auto points = [&](const char* label, const KX_SetValue& points, auto left, auto right) {
        for (KX_IntegerSetIter i(points); i.Next();) s.Eq(g, label, Ex(left(i.v())) - right(i.v()));
      };
      auto w = [&](int i) -> KX_VarParam& { return (*W)(i); };
      points(
          "KX_Eqn186", Intersection(at.set(OUT_P.RSET), at.set(RSET)),
          [&](int i) -> KX_VarParam& { return OUT_P.W(i); }, w);
      points(
          "KX_Eqn187", Intersection(at.set(OUT_LEG.RSET), at.set(RSET)),
          [&](int i) -> KX_VarParam& { return OUT_LEG.W(i); }, w);
      // The tee's W copies the feed and the products copy the tee's W, so points pass on unmixed.
      points("KX_Eqn188", Intersection(at.set(RSET), at.set(IN_F.RSET)), w,
             [&](int i) -> KX_VarParam& { return IN_F.W(i); });
    }

    // Exactly one branch runs, so an attribute is not sent both in total and by site.
    if (at.set(SITES) == KX_SetValue(static_cast<unsigned short>(8))) {
      // Table C: attributes without sites.
      tee::FromOneFeed(at, *this, IN_F, false, "KX_Eqn189", "KX_Eqn190");
      tee::ToProduct(at, *this, OUT_P, false, "KX_Eqn191", "KX_Eqn192");
      tee::ToProduct(at, *this, OUT_LEG, false, "KX_Eqn193", "KX_Eqn194");
      tee::MomentClosure(at, *this, false, 195);
    } else {
      // Table D: attributes by site.
      tee::FromOneFeed(at, *this, IN_F, true, "KX_Eqn199", "KX_Eqn200");
      if (s.Is(CATALYST_IN_FEED, "Yes")) tee::CatalystFromOneFeed(at, *this, IN_F, "KX_Eqn201", "KX_Eqn202");
      tee::ToProduct(at, *this, OUT_P, true, "KX_Eqn203", "KX_Eqn204");
      tee::CatalystToProduct(at, *this, OUT_P, "KX_Eqn205", "KX_Eqn206");
      tee::ToProduct(at, *this, OUT_LEG, true, "KX_Eqn207", "KX_Eqn208");
      tee::CatalystToProduct(at, *this, OUT_LEG, "KX_Eqn209", "KX_Eqn210");
      tee::MomentClosure(at, *this, true, 211);
    }
  } else if (s.Is(CATALYST_IN_FEED, "Yes")) {
    // Table E: catalyst without polymer.
    tee::CatalystToProduct(at, *this, OUT_P, "KX_Eqn168", "KX_Eqn169");
    tee::CatalystToProduct(at, *this, OUT_LEG, "KX_Eqn170", "KX_Eqn171");
    tee::CatalystFromOneFeed(at, *this, IN_F, "KX_Eqn172", "KX_Eqn173");
  }
}

// Returns an expression, not a number, so equations can embed it while the Sigma functions call
// Eval(). It walks the same outlet list that indexes SF.
Ex KX_TEESPLITTER::SplitSum() {
  return Sum<KX_StringSetIter>(KX_StrSetValue(kSplitterOutlets), [&](KX_StringSetIter& o) { return Ex((*SF)(o.v())); });
}

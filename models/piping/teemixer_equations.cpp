// The equation section of the tee mixer, groups 1 to 99.
#include "models/piping/tee_common.h"
#include "models/piping/teemixer.h"
#include "procedures/call_sites.h"
#include "procedures/utility_procedures.h"

using namespace kx;

void KX_TEEMIXER::Equations(EqnSink& s) {
  // ---- 1-76: the product's and the leg's property submodels
  tee::PhaseBindings(s, *this, P, IN_LEG.P);

  // ---- 77-80: balances, availability and slip
  Mixing(s);

  // ---- 81-82: mixture density, molar weight and liquid mass densities
  tee::MixtureProperties(s, *this, 81,
                         {"RhoVLeq", "MwVLeq", "RhomlVLeq", "RhoVLLeq", "MwVLLeq", "Rhoml1VLLeq", "Rhoml2VLLeq",
                          "MwLeq", "RhoLeq", "RhomLeq", "MwVeq", "RhoVeq"},
                         {"RholegVL", "MwlegVL", "RhomllegVL", "RholegVLL", "MwlegVLL", "Rhoml1legVLL", "Rhoml2legVLL",
                          "MwlegL", "RholegL", "RhomlegL", "MwlegV", "RholegV"});

  // ---- 83-87: the product's flow by basis
  s.Eq(83, "OutPFvol", Ex(OUT_P.F) - Ex(FVOL) * RHO);
  s.Eq(84, "OutPFout", Ex(OUT_P.F) - FOUT);
  s.Eq(85, "OutPFmass", Ex(OUT_P.F) * MW - FMASS);
  s.Eq(86, "OutFvlstd", Ex(FVLSTD) - Ex(FOUT) * tee::StandardVolume(s, *this));
  s.Eq(87, "OutFmass", Ex(FVLSTD) * RHOML_STD - FMASS);

  // ---- 88-90: pressures. Pressure driven, the straight line sets the
  // tee's inlet pressure and the leg stands higher by its drop; flow
  // driven, the inlet pressure is the lower of the straight line's and the
  // leg's less its drop.
  const bool reverseFlow = static_cast<bool>(s.val(*GLOBALRFLOW)) && static_cast<bool>(s.val(PDRIVEN));
  if (s.val(PDRIVEN)) {
    s.Eq(88, "PDInP", Ex(IN_F.P) - P_IN);
    s.Eq(88, "PDInlegP", Ex(IN_LEG.P) - (Ex(P_IN) + P_DROP));
  } else {
    s.Eq(88, "FDPleg", Ex(PLEG) + (Ex(P_DROP) - IN_LEG.P));
    s.Eq(88, "FDPstraight", Ex(PSTRAIGHT) - IN_F.P);
    s.Eq(88, "FDPin", Ex(P_IN) - Min(PLEG, PSTRAIGHT));
  }
  s.Eq(89, "Pintee", Ex(P) - P_IN);
  s.Eq(90, "straightP", Ex(OUT_P.P) - P);

  // ---- 91: velocity heads and the leg's state by the leg's flow direction
  if (reverseFlow) {
    // Code 11 of the operator table: the forward branch holds at zero flow too.
    s.If(
        91, "KX_If26", Ge(IN_LEG.F, 0),
        [&] { tee::LegState(s, *this, 91, IN_LEG, "Khforw", KHEAD, "zlegforw", "hlegforw", false); },
        [&] { tee::LegState(s, *this, 91, IN_LEG, "Khrev", KHEADREV, "zlegrev", "hlegrev", true); });
  } else {
    tee::LegState(s, *this, 91, IN_LEG, "khflow", KHEAD, "KX_Eqn148", "KX_Eqn149", false);
  }

  // ---- 92-95: the leg's area, velocity and velocity-head loss
  tee::LegHydraulics(s, *this, 92, IN_LEG);
  if (reverseFlow) {
    s.Eq(95, "P_dropC_eq_rflow", Ex(P_DROPC) - P_DROP);
  } else {
    // The drop granted against the lowest pressure the flowsheet allows.
    Procedure<KXProc_PMINRAMP>(s, CallSite("P_dropC_eq"), [&](KX_DynamicProcExtensions& a) {
      a.Argument(P_DROPC);
      a.Argument(P);
      a.Argument(*P_MIN);
      a.Argument(P_DROP);
    });
  }

  // ---- 96-98: temperatures and the product's molar volume
  s.Eq(96, "KX_Eqn155", Ex(OUT_P.T) - T);
  if (reverseFlow) {
    s.Eq(97, "inTrev", Ex(IN_F.TREV) - T);
    s.Eq(97, "inlegTrev", Ex(IN_LEG.TREV) - T);
  }
  s.Eq(98, "molarvol", Ex(1.0) - Ex(OUT_P.V) * RHO);

  PolymerEquations(s);
}

// ---- 77-80: the mixing point.
void KX_TEEMIXER::Mixing(EqnSink& s) {
  const KX_SetValue& own = NamesOf(s, *this);
  // The feeds' and the product's fractions of the tee's components.
  auto z = [&](KX_MATERIALPORTRPREV& port, const char* c) { return tee::FractionIn(s, port, port.Z, c); };
  auto zRev = [&](KX_MATERIALPORTRPREV& port, const char* c) { return tee::FractionIn(s, port, port.ZREV, c); };
  const bool reverseFlow = static_cast<bool>(s.val(*GLOBALRFLOW)) && static_cast<bool>(s.val(PDRIVEN));
  if (reverseFlow) {
    // Each flow term at least EPS / NS in magnitude (kmol/h), so that the
    // mix keeps a coefficient on the tee's state when no port carries flow:
    // a and b what enters through the feeds, d what the product brings back.
    auto eps = [&] { return Ex(*EPS) / Ex(NS); };
    auto a = [&] { return Max(eps(), IN_F.F); };
    auto b = [&] { return Max(eps(), IN_LEG.F); };
    auto d = [&] { return Min(-eps(), OUT_P.F); };
    auto inflow = [&] { return (a() + b()) - d(); };
    for (KX_StringSetIter c(own); c.Next();)
      s.Eq(77, "KX_Eqn77",
           (Ex((*Z)(c.v())) * inflow()) +
               ((d() * zRev(OUT_P, c.v())) - ((a() * z(IN_F, c.v())) + (b() * z(IN_LEG, c.v())))));
    s.Eq(77, "KX_Eqn78", (Ex(IN_F.F) + IN_LEG.F) - OUT_P.F);
    ComponentLinks(s, 77, "KX_Eqn79", NamesOf(s, OUT_P), own, tee::Of(OUT_P.Z), tee::Of(Z));
    ComponentLinks(s, 77, "KX_Eqn80", NamesOf(s, IN_F), own, tee::Of(IN_F.ZREV), tee::Of(Z));
    ComponentLinks(s, 77, "KX_Eqn81", NamesOf(s, IN_LEG), own, tee::Of(IN_LEG.ZREV), tee::Of(Z));

    s.Eq(78, "KX_Eqn88", (Ex(H) * inflow()) + ((d() * OUT_P.HREV) - ((a() * IN_F.H) + (b() * IN_LEG.H))));
    s.Eq(78, "KX_Eqn89", Ex(OUT_P.H) - H);
    s.Eq(78, "KX_Eqn90", Ex(IN_F.HREV) - H);
    s.Eq(78, "KX_Eqn91", Ex(IN_LEG.HREV) - H);

    s.Eq(79, "KX_Eqn96", Ex(IN_F_AV) - IN_F.AV);
    s.Eq(79, "KX_Eqn97", Ex(IN_LEG_AV) - IN_LEG.AV);
    s.Eq(79, "KX_Eqn98", Ex(OUT_P_AVREV) - OUT_P.AVREV);
    s.Eq(79, "KX_Eqn99", Ex(AV) - Max(Max(IN_F_AV, IN_LEG_AV), OUT_P_AVREV));
    s.Eq(79, "KX_Eqn100", Ex(IN_F.AVREV) - AV);
    s.Eq(79, "KX_Eqn101", Ex(IN_LEG.AVREV) - AV);
    s.Eq(79, "KX_Eqn102", Ex(OUT_P.AV) - AV);
  } else {
    // While the feeds carry flow the inlet state is their flow-weighted
    // mean, without flow their plain mean.
    s.Eq(77, "KX_Eqn82", Ex(F_IN) - (Ex(IN_F.F) + IN_LEG.F));
    for (KX_StringSetIter c(own); c.Next();)
      s.If(
          77, "KX_If12", Gt(F_IN, *EPS),
          [&] {
            s.Eq(77, "KX_Eqn83",
                 Ex(F_IN) * (*Z_IN)(c.v()) - ((Ex(IN_F.F) * z(IN_F, c.v())) + (Ex(IN_LEG.F) * z(IN_LEG, c.v()))));
          },
          [&] { s.Eq(77, "KX_Eqn84", Ex(2) * (*Z_IN)(c.v()) - (z(IN_F, c.v()) + z(IN_LEG, c.v()))); });
    s.Eq(77, "KX_Eqn85", Ex(OUT_P.F) - F_IN);
    ComponentLinks(s, 77, "KX_Eqn86", own, own, tee::Of(Z), tee::Of(Z_IN));
    ComponentLinks(s, 77, "KX_Eqn87", NamesOf(s, OUT_P), own, tee::Of(OUT_P.Z), tee::Of(Z_IN));

    s.If(
        78, "KX_If14", Gt(F_IN, *EPS),
        [&] { s.Eq(78, "KX_Eqn92", Ex(F_IN) * H_IN - ((Ex(IN_F.F) * IN_F.H) + (Ex(IN_LEG.F) * IN_LEG.H))); },
        [&] { s.Eq(78, "KX_Eqn93", Ex(2) * H_IN - (Ex(IN_F.H) + IN_LEG.H)); });
    s.Eq(78, "KX_Eqn94", Ex(H_IN) - H);
    s.Eq(78, "KX_Eqn95", Ex(OUT_P.H) - H_IN);

    s.Eq(79, "KX_Eqn103", Ex(OUT_P.AV) - Max(IN_F.AV, IN_LEG.AV));
  }
  // The product's slip is 1.
  s.Eq(80, "KX_Eqn104", Ex(-1.0) + OUT_P.SLIP);
}

// ---- 99: polymer moments, distribution and attributes of the feeds,
// combined and handed to the product.
void KX_TEEMIXER::PolymerEquations(EqnSink& s) {
  const int g = 99;
  tee::Attributes at(s, g);
  // Which feeds carry polymer (or catalyst): the straight line's alone, the
  // leg's alone, or both.
  enum class Feeds { Straight, Leg, Both };
  auto feeds = [&](KX_YESNO& straight, KX_YESNO& leg) {
    if (s.Is(straight, "Yes") && s.Is(leg, "No")) return Feeds::Straight;
    if (s.Is(leg, "Yes") && s.Is(straight, "No")) return Feeds::Leg;
    return Feeds::Both;
  };
  const Feeds polymer = feeds(POLYMER_IN_FEED, POLYMER_IN_LEG);
  const Feeds catalyst = feeds(CATALYST_IN_FEED, CATALYST_IN_LEG);
  auto z = [&](KX_MATERIALPORTRPREV& port, const char* c) { return tee::FractionIn(s, port, port.Z, c); };

  // Both feeds: an attribute of the combined inlet weighted by the inlet's
  // flow of component c is the sum of the feeds' weighted attributes,
  // X F_IN Z_IN(c) = X_F F_F z_F(c) + X_L F_L z_L(c).
  auto weighted = [&](const char* label, KX_VarParam& x, KX_VarParam& xF, KX_VarParam& xL, const char* c) {
    s.Eq(g, label,
         (Ex(x) * F_IN) * (*Z_IN)(c) - (((Ex(xF) * IN_F.F) * z(IN_F, c)) + ((Ex(xL) * IN_LEG.F) * z(IN_LEG, c))));
  };
  auto overComponents = [&](KX_STRINGSET& components, const std::function<void(const char*)>& each) {
    for (KX_StringSetIter c(at.set(components)); c.Next();) each(c.v());
  };
  // The combined catalyst attributes, by the feeds that carry catalyst.
  auto catalystIn = [&](const char* straight1, const char* straight2, const char* leg1, const char* leg2,
                        const char* both1, const char* both2) {
    if (catalyst == Feeds::Straight) {
      tee::CatalystFromOneFeed(at, *this, IN_F, straight1, straight2);
    } else if (catalyst == Feeds::Leg) {
      tee::CatalystFromOneFeed(at, *this, IN_LEG, leg1, leg2);
    } else if (!s.Is(CATALYST_IN_FEED, "Yes")) {
      // Neither feed carries catalyst (a polymer with sites only): the
      // feeds hold no catalyst attributes to combine, and the combined ones
      // are held at zero (unary plus), once for each element.
      for (KX_IntegerSetIter i(at.set(SITES)); i.Next();)
        for (KX_StringSetIter a(at.set(CATSITEATTS)); a.Next();) s.Eq(g, both1, +Ex((*CATSITE_IN)(i.v(), a.v())));
      for (KX_StringSetIter a(at.set(CATATTS)); a.Next();) s.Eq(g, both2, +Ex((*CATSCALAR_IN)(a.v())));
    } else {
      for (KX_IntegerSetIter i(at.set(SITES)); i.Next();)
        for (KX_StringSetIter a(at.set(CATSITEATTS)); a.Next();)
          overComponents(CATALYST, [&](const char* c) {
            weighted(both1, (*CATSITE_IN)(i.v(), a.v()), IN_F.CATSITE(i.v(), a.v()), IN_LEG.CATSITE(i.v(), a.v()), c);
          });
      for (KX_StringSetIter a(at.set(CATATTS)); a.Next();)
        overComponents(CATALYST, [&](const char* c) {
          weighted(both2, (*CATSCALAR_IN)(a.v()), IN_F.CATSCALAR(a.v()), IN_LEG.CATSCALAR(a.v()), c);
        });
    }
  };

  if (!s.Is(POLYMER_IN_FEED, "No") || !s.Is(POLYMER_IN_LEG, "No")) {
    tee::SubmodelMoments(at, *this, 167);

    // The distribution of the product is the combined inlet's.
    if (s.Is(*DISTRIBUTION, "On")) {
      auto w = [&](int r) -> KX_VarParam& { return (*W)(r); };
      const KX_SetValue product = Intersection(at.set(OUT_P.RSET), at.set(RSET));
      for (KX_IntegerSetIter r(product); r.Next();) s.Eq(g, "KX_Eqn179", Ex(OUT_P.W(r.v())) - w(r.v()));
      if (polymer != Feeds::Both) {
        KX_MATERIALPORTRPREV& feed = polymer == Feeds::Straight ? IN_F : IN_LEG;
        const KX_SetValue points = Intersection(at.set(RSET), at.set(feed.RSET));
        for (KX_IntegerSetIter r(points); r.Next();)
          s.Eq(g, polymer == Feeds::Straight ? "KX_Eqn180" : "KX_Eqn181", Ex(w(r.v())) - feed.W(r.v()));
      } else {
        // Each point weighted by the flow of each polymer, times 1000.
        for (KX_IntegerSetIter r(at.set(RSET)); r.Next();)
          overComponents(POLYMER, [&](const char* c) {
            const int i = r.v();
            s.Eq(g, "KX_Eqn182",
                 Ex(1000) * ((Ex(F_IN) * (*Z_IN)(c)) * w(i)) -
                     Ex(1000) *
                         (((Ex(IN_F.F) * z(IN_F, c)) * IN_F.W(i)) + ((Ex(IN_LEG.F) * z(IN_LEG, c)) * IN_LEG.W(i))));
          });
      }
    }

    const bool sites = !(at.set(SITES) == KX_SetValue(static_cast<unsigned short>(8)));
    if (!sites) {
      if (polymer == Feeds::Straight) {
        tee::FromOneFeed(at, *this, IN_F, false, "KX_Eqn183", "KX_Eqn184");
      } else if (polymer == Feeds::Leg) {
        tee::FromOneFeed(at, *this, IN_LEG, false, "KX_Eqn185", "KX_Eqn186");
      } else {
        for (KX_StringSetIter a(at.set(ATTS)); a.Next();)
          overComponents(POLYMER, [&](const char* c) {
            weighted("KX_Eqn187", (*POLSCALAR_IN)(a.v()), IN_F.POLSCALAR(a.v()), IN_LEG.POLSCALAR(a.v()), c);
          });
        for (KX_StringSetIter a(at.set(SEGATTS)); a.Next();)
          for (KX_StringSetIter seg(at.set(SEGMENTS)); seg.Next();)
            overComponents(POLYMER, [&](const char* c) {
              weighted("KX_Eqn188", (*POLSEG_IN)(seg.v(), a.v()), IN_F.POLSEG(seg.v(), a.v()),
                       IN_LEG.POLSEG(seg.v(), a.v()), c);
            });
      }
      tee::ToProduct(at, *this, OUT_P, false, "KX_Eqn189", "KX_Eqn190");
      tee::MomentClosure(at, *this, false, 191);
    } else {
      if (polymer == Feeds::Straight) {
        tee::FromOneFeed(at, *this, IN_F, true, "KX_Eqn195", "KX_Eqn196");
      } else if (polymer == Feeds::Leg) {
        tee::FromOneFeed(at, *this, IN_LEG, true, "KX_Eqn197", "KX_Eqn198");
      } else {
        // One loop over the sites: a site's site attributes, then its
        // site-segment attributes.
        for (KX_IntegerSetIter i(at.set(SITES)); i.Next();) {
          for (KX_StringSetIter a(at.set(SITEATTS)); a.Next();)
            overComponents(POLYMER, [&](const char* c) {
              weighted("KX_Eqn199", (*POLSITE_IN)(i.v(), a.v()), IN_F.POLSITE(i.v(), a.v()),
                       IN_LEG.POLSITE(i.v(), a.v()), c);
            });
          for (KX_StringSetIter a(at.set(SITESEGATTS)); a.Next();)
            for (KX_StringSetIter seg(at.set(SEGMENTS)); seg.Next();)
              overComponents(POLYMER, [&](const char* c) {
                weighted("KX_Eqn200", (*POLSITESEG_IN)(seg.v(), i.v(), a.v()), IN_F.POLSITESEG(seg.v(), i.v(), a.v()),
                         IN_LEG.POLSITESEG(seg.v(), i.v(), a.v()), c);
              });
        }
      }
      catalystIn("KX_Eqn201", "KX_Eqn202", "KX_Eqn203", "KX_Eqn204", "KX_Eqn205", "KX_Eqn206");
      tee::ToProduct(at, *this, OUT_P, true, "KX_Eqn207", "KX_Eqn208");
      tee::CatalystToProduct(at, *this, OUT_P, "KX_Eqn209", "KX_Eqn210");
      tee::MomentClosure(at, *this, true, 211);
    }
  } else if (s.Is(CATALYST_IN_FEED, "Yes") || s.Is(CATALYST_IN_LEG, "Yes")) {
    // Catalyst without polymer: the product's copies first, then the
    // combined inlet.
    tee::CatalystToProduct(at, *this, OUT_P, "KX_Eqn159", "KX_Eqn160");
    catalystIn("KX_Eqn161", "KX_Eqn162", "KX_Eqn163", "KX_Eqn164", "KX_Eqn165", "KX_Eqn166");
  }
}

#include "models/relief/firecalcs.h"

#include "procedures/call_sites.h"

using namespace kx;

KX_FRAME_DEFINE(KX_FIRECALCS, Model, "FIRECALCS")

// Statements 1 to 29: the defaults of the linked globals.
void KX_FIRECALCS::Assignments(Assigner& a) {
  a(30, MJ_TO_GJ, 0.001);
  a(31, DEL_VL1, (*DEL_VL).v());
  a(32, DEL_VL2, (*DEL_VL).v());
  a(33, ISEXPORTEDSSMODEL.VALUE(), "No");
  a(34, PHASEVOLSPEC.VALUE(), "No");
  a(35, FRAC_MIN, 0.0001);
  a(36, INERT.VALUE(), "");
  a(37, CONVERGED.VALUE(), "No");
  a(38, NURID, 0);
  a(39, NRUTOT, 0);
  a(40, NRID, NURID.v());
  a(41, UREACTIONS, KX_IntSetValue(1, NRUTOT.v()));
  a(42, NRTYPE, KX_IntSetValue(1, NRID.v()));
  a(43, NURTYPE, KX_IntSetValue(1, NURID.v()));
  a(44, DISABLEREACS.VALUE(), "No");
  a(45, ENVFACTOR, 1.0);
  a(46, DRAINFACTOR, 1.0);
  a(47, FACTOR, 1.0);
  a(48, INSULCREDIT.VALUE(), "No");
  a(49, DRAINCREDIT.VALUE(), "No");
  a(50, WATERSPRAYCREDIT.VALUE(), "No");
  a(51, PORTABLETANK.VALUE(), "No");
  a(52, REFRIGERATEDTANK.VALUE(), "No");
  a(53, ORIENTATION.VALUE(), "Vertical");
  a(54, H_TYPE.VALUE(), "Elliptical");
  a(55, DESIGNP, 1.0);
  a.ValueFixed(56, DISCHARGE_COEFFICIENT, 0.975);
  a(58, T.UPPER(), (*T_MAX).v());
  a(59, T.LOWER(), (*T_MIN).v());
  a.ValueFixed(60, PAMB, 1.01325);
  a(62, ZC, 1);
  const KX_SetValue& components = static_cast<KX_STRINGSET&>(*ComponentList).v();
  for (KX_StringSetIter c(components); c.Next();) a(63, (*Y)(c.v()), 1.0 / SetSize(components));
}

// The fire-case relations in feet, square feet and Btu/h, converted to the
// base units: 7.62 m and 9.144 m are flame heights of 25 ft and 30 ft;
// 10.763910416709722 ft2 per m2 turns AFIRE into ft2 inside every power
// law; 18.580608, 92.90304 and 260.128512 m2 are 200, 1000 and 2800 ft2;
// the coefficients are Btu/h constants times 1.0550558e-6 GJ per Btu.
void KX_FIRECALCS::Equations(EqnSink& s) {
  auto wettedArea = [&](const char* label) {
    Procedure<KXProc_PWETAREAVES>(s, CallSite(label), [&](KX_DynamicProcExtensions& a) {
      a.Argument(FIRELEVEL);
      a.Argument(L_TANK);
      a.Argument(D_TANK);
      a.Argument(ORIENTATION);
      a.Argument(H_TYPE);
      a.Argument(AWETTED);
    });
  };
  // The power law c F (A in ft2)^e of a heat input (GJ/h).
  auto powerLaw = [&](double c, double e) { return Ex(c) * (FACTOR * Pow(Ex(10.763910416709722) * AFIRE, Ex(e))); };
  const bool api521 = s.Is(FIRESTANDARD, "API-521");

  // g = 1: fire level, wetted area, fire area.
  if (s.Is(ORIENTATION, "Horizontal")) {
    if (api521) {
      // Above the flame height nothing is exposed; below it the level counts
      // up to the flame height. Above 7.62 m of the vessel's bottom the wall
      // up to the flame height counts as wetted whatever the liquid level.
      s.If(
          1, "KX_If3", Gt(ELEVATION, Ex(7.62)),
          [&] {
            s.Eq(1, "KX_Eqn1", FIRELEVEL - *EPS);
            wettedArea("KX_Eqn2");
            s.Eq(1, "KX_Eqn3", AFIRE - *EPS);
          },
          [&] {
            s.If(
                1, "KX_If4", Le(ELEVATION + D_TANK, Ex(7.62)),
                [&] {
                  s.Eq(1, "KX_Eqn4", FIRELEVEL - Max(*EPS, LEVEL));
                  wettedArea("KX_Eqn5");
                  s.Eq(1, "KX_Eqn6", AFIRE - Max(*EPS, AWETTED));
                },
                [&] {
                  s.Eq(1, "KX_Eqn7", FIRELEVEL - Max(*EPS, Ex(7.62) - ELEVATION));
                  wettedArea("KX_Eqn8");
                  s.Eq(1, "KX_Eqn9", AFIRE - Max(*EPS, AWETTED));
                });
          });
    } else {
      s.Eq(1, "KX_Eqn10", FIRELEVEL - LEVEL);
      wettedArea("KX_Eqn11");
      s.Eq(1, "KX_Eqn12", AFIRE - Max(*EPS, Ex(0.75) * AWETTED));
    }
  } else {
    // A vertical vessel; one standing on the ground loses its bottom head
    // (not a flat one) from the fire area.
    struct Labels {
      double flame;
      const char *ifA, *ifB, *ifC, *ifD;
      const char *e1, *e2, *e3, *e4, *e5, *e6e, *e6o, *e7, *e8, *e9, *e10e, *e10o, *e11;
    };
    static const Labels w3 = {7.62,       "KX_If6",   "KX_If7",   "KX_If8",   "KX_If10",  "KX_Eqn13",
                              "KX_Eqn14", "KX_Eqn15", "KX_Eqn16", "KX_Eqn17", "KX_Eqn18", "KX_Eqn19",
                              "KX_Eqn20", "KX_Eqn21", "KX_Eqn22", "KX_Eqn23", "KX_Eqn24", "KX_Eqn25"};
    static const Labels w4 = {9.144,      "KX_If12",  "KX_If13",  "KX_If14",  "KX_If16",  "KX_Eqn26",
                              "KX_Eqn27", "KX_Eqn28", "KX_Eqn29", "KX_Eqn30", "KX_Eqn31", "KX_Eqn32",
                              "KX_Eqn33", "KX_Eqn34", "KX_Eqn35", "KX_Eqn36", "KX_Eqn37", "KX_Eqn38"};
    const Labels& l = api521 ? w3 : w4;
    const Ex H(l.flame);
    // The fire area less the bottom head of a vessel on the ground.
    auto fireArea = [&](const char* ifLabel, const char* elliptical, const char* other, const char* plain) {
      s.If(
          1, ifLabel, And(Le(ELEVATION, *EPS), Ne("Flat", H_TYPE)),
          [&] {
            if (s.Is(H_TYPE, "Elliptical"))
              s.Eq(1, elliptical, AFIRE - Max(*EPS, AWETTED - Ex(0.3450432495) * (*PI * D_TANK * D_TANK)));
            else
              s.Eq(1, other, AFIRE - Max(*EPS, AWETTED - Ex(0.5) * (*PI * D_TANK * D_TANK)));
          },
          [&] { s.Eq(1, plain, AFIRE - Max(*EPS, AWETTED)); });
    };
    s.If(
        1, l.ifA, Gt(ELEVATION, H),
        [&] {
          s.Eq(1, l.e1, AFIRE - *EPS);
          s.Eq(1, l.e2, FIRELEVEL - *EPS);
          wettedArea(l.e3);
        },
        [&] {
          s.If(
              1, l.ifB, Le(ELEVATION + LEVEL, H),
              [&] {
                s.Eq(1, l.e4, FIRELEVEL - Max(*EPS, LEVEL));
                wettedArea(l.e5);
                fireArea(l.ifC, l.e6e, l.e6o, l.e7);
              },
              [&] {
                s.Eq(1, l.e8, FIRELEVEL - Max(*EPS, H - ELEVATION));
                wettedArea(l.e9);
                fireArea(l.ifD, l.e10e, l.e10o, l.e11);
              });
        });
  }

  // g = 2: environmental factor and heat input (GJ/h).
  if (api521) {
    // Q = 21000 F A^0.82 Btu/h with drainage, 34500 F A^0.82 without.
    if (s.Is(INSULCREDIT, "Yes"))
      s.Eq(2, "KX_Eqn39", FACTOR - ENVFACTOR);
    else
      s.Eq(2, "KX_Eqn40", Ex(-1) + FACTOR);
    if (s.Is(DRAINCREDIT, "Yes"))
      s.Eq(2, "KX_Eqn41", HEATLOAD - powerLaw(0.0221561718, 0.82));
    else
      s.Eq(2, "KX_Eqn42", HEATLOAD - powerLaw(0.0363994251, 0.82));
    return;
  }
  if (s.Is(FIRESTANDARD, "API-2000")) {
    if (s.Is(DRAINCREDIT, "Yes"))
      s.Eq(2, "KX_Eqn43", Ex(-0.5) + DRAINFACTOR);
    else
      s.Eq(2, "KX_Eqn44", Ex(-1) + DRAINFACTOR);
    if (s.Is(INSULCREDIT, "Yes"))
      s.Eq(2, "KX_Eqn45", FACTOR - ENVFACTOR * DRAINFACTOR);
    else
      s.Eq(2, "KX_Eqn46", FACTOR - DRAINFACTOR);
  } else {
    if (s.Is(PORTABLETANK, "Yes")) {
      s.Eq(2, "KX_Eqn47", Ex(-1) + FACTOR);
    } else if (s.Is(DRAINCREDIT, "Yes") && s.Is(WATERSPRAYCREDIT, "Yes") && s.Is(INSULCREDIT, "Yes")) {
      s.Eq(2, "KX_Eqn48", Ex(-0.15) + FACTOR);
    } else if (s.Is(DRAINCREDIT, "Yes") && s.Is(WATERSPRAYCREDIT, "Yes")) {
      s.Eq(2, "KX_Eqn49", Ex(-0.3) + FACTOR);
    } else {
      // Drainage credit counts above 200 ft2 only.
      s.If(
          2, "KX_If27", And(Eq("Yes", DRAINCREDIT), Gt(AFIRE, Ex(18.580608))),
          [&] { s.Eq(2, "KX_Eqn50", Ex(-0.5) + FACTOR); },
          [&] {
            if (s.Is(INSULCREDIT, "Yes"))
              s.Eq(2, "KX_Eqn51", Ex(-0.3) + FACTOR);
            else
              s.Eq(2, "KX_Eqn52", Ex(-1) + FACTOR);
          });
    }
  }
  // The heat input table of API-2000 and NFPA-30: 20000 A, 199300 A^0.566,
  // 963400 A^0.338 Btu/h below 200, 1000 and 2800 ft2; above, 21000 A^0.82
  // for a refrigerated tank or one designed above 1 psig, else the table's
  // value at 2800 ft2.
  s.If(
      2, "KX_If29", Le(AFIRE, Ex(18.580608)),
      [&] { s.Eq(2, "KX_Eqn53", HEATLOAD - Ex(0.2271305223166002) * (FACTOR * AFIRE)); },
      [&] {
        s.If(
            2, "KX_If30", Le(AFIRE, Ex(92.90304)),
            [&] { s.Eq(2, "KX_Eqn54", HEATLOAD - powerLaw(0.21027262094000002, 0.566)); },
            [&] {
              s.If(
                  2, "KX_If31", Le(AFIRE, Ex(260.128512)),
                  [&] { s.Eq(2, "KX_Eqn55", HEATLOAD - powerLaw(1.01644075772, 0.338)); },
                  [&] {
                    s.If(
                        2, "KX_If32",
                        Or(Eq("Yes", REFRIGERATEDTANK), And(Eq("No", REFRIGERATEDTANK), Gt(DESIGNP, Ex(1.0821976)))),
                        [&] { s.Eq(2, "KX_Eqn56", HEATLOAD - powerLaw(0.0221561718, 0.82)); },
                        [&] {
                          s.Eq(2, "KX_Eqn57", HEATLOAD - Ex(1.01644075772) * (FACTOR * Pow(Ex(2800), Ex(0.338))));
                        });
                  });
            });
      });
}

// What counts as solved: every equation in force holds against the size of
// its own terms at the point reached, whatever the variables' scales.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "frame/frame.h"
#include "kvt_solver.h"
#include "models/particles/pbe_model.h"
#include "models/particles/population_balance_case.h"
#include "models/relief/psv_simple.h"

using namespace testing_support;

namespace {

class SolvedMeansMetTest : public HostTest {};

// X + Y = 2 with (X - Y)^2 = 0 from X = 0, Y = 2: one block of two
// equations with a double root, where each Newton step halves D = X - Y
// and with it the scaled residual of the second equation, D^2 over its row
// scale 2 |D| max(|X|, SCALE 1), about |D| / 2; at a simple root a step
// squares it. A solve that stops short of the tolerance stops here within
// a factor of 2 of where it stopped.
class KX_DOUBLEROOT : public KX_GENERICMODEL {
  KX_FRAME_EXPLICIT(KX_DOUBLEROOT, KX_GENERICMODEL)
 public:
  KX_NOTYPE X{true};
  KX_NOTYPE Y{true};
  KX_FRAME_FIELDS
};

KX_FRAME_DEFINE_EXPLICIT(KX_DOUBLEROOT, Model, "DOUBLEROOT")

void KX_DOUBLEROOT::Construct() {
  KX_GENERICMODEL::Construct();
  kx::Registrar r(*this, m_kx.container);
  r(X, "X");
  r(Y, "Y");
}
void KX_DOUBLEROOT::SetDims() { KX_GENERICMODEL::SetDims(); }
long KX_DOUBLEROOT::ExecuteAssignments0(int level, int tag, long status) {
  status = KX_GENERICMODEL::ExecuteAssignments(level - 1, tag);
  kx::Assigner a(*this, level, tag);
  a(1, X, 0.0);
  a(2, Y, 2.0);
  return status;
}
void KX_DOUBLEROOT::Equations(kx::EqnSink& s) {
  s.Eq(1, "KX_Eqn1", X + Y - 2.0);
  s.Eq(2, "KX_Eqn2", (X - Y) * (X - Y));
}

// X + Y = 2 with X - Y = 0 (one coupled block) and Z = 1 (a block of one,
// which a start from the values given meets). X and Y start at 1 + E / 2
// and 1 - E / 2: the second equation's residual E over its row scale (its
// largest partial times its variable's size, 1) is E, and the size of its
// terms is larger.
class KX_NEARLYMET : public KX_GENERICMODEL {
  KX_FRAME_EXPLICIT(KX_NEARLYMET, KX_GENERICMODEL)
 public:
  KX_NOTYPE X{true};
  KX_NOTYPE Y{true};
  KX_NOTYPE Z{true};
  KX_FRAME_FIELDS
};

KX_FRAME_DEFINE_EXPLICIT(KX_NEARLYMET, Model, "NEARLYMET")

void KX_NEARLYMET::Construct() {
  KX_GENERICMODEL::Construct();
  kx::Registrar r(*this, m_kx.container);
  r(X, "X");
  r(Y, "Y");
  r(Z, "Z");
}
void KX_NEARLYMET::SetDims() { KX_GENERICMODEL::SetDims(); }
long KX_NEARLYMET::ExecuteAssignments0(int level, int tag, long) {
  return KX_GENERICMODEL::ExecuteAssignments(level - 1, tag);
}
void KX_NEARLYMET::Equations(kx::EqnSink& s) {
  s.Eq(1, "KX_Eqn1", X + Y - 2.0);
  s.Eq(1, "KX_Eqn2", X - Y);
  s.Eq(2, "KX_Eqn3", Z - 1.0);
}

// One reaction 2 A -> AS, a grid of three sizes from `smallest` (m) at the
// ratio 2, growth at a constant rate G = KG Csat (S - 1) (the growth law
// with ALPHA_G 1, BETA_G 0, EXP_M_G 1, EXP_G_G 1, EG 0 and an agitation
// exponent of 0), every input of the population balance fixed.
struct PopulationBalance {
  Holder h;
  KX_PBE_MODEL m{true, nullptr};
  KX_PSDGLOBAL* psd = nullptr;
  kvt::DriveReport report;
};

// The case driven, with its inputs fixed: the holder's members and the
// solids' densities. The grid's sizes and volumes are solved from its
// smallest size and ratio; the particle volume of each interval is the
// cube of its size.
void DefineCase(PopulationBalance& c, double smallest) {
  kvt::DefineComponentList(kvt::kDefaultComponentList, {"A", "AS", "W"});
  kvt::DefineComponentList("Liquid", {"A", "W"});
  kvt::DefineComponentList("Solid", {"AS"});
  NameStructure(new KX_CRYSTPARAMCFG(true, nullptr), "CP1",
                {{"NRXN", "1"},
                 {"STOIC(1,A)", "-2"},
                 {"STOIC(1,AS)", "1"},
                 {"KG(1)", "0.002"},
                 {"EXP_G_G(1)", "1"},
                 {"R", "8.314"},
                 {"A", "1"},
                 {"P", "0"}});
  char size[40];
  std::snprintf(size, sizeof size, "%.17g", smallest);
  c.psd = static_cast<KX_PSDGLOBAL*>(NameStructure(new KX_PSDGLOBAL(true, nullptr), "PSD1",
                                                   {{"NSIZE", "3"}, {"MINIMUMSIZE", size}, {"SIZERATIO", "2"}}));
  c.report = DrivePopulationBalance(c.h, c.m, *c.psd);
  auto fix = [](KX_Variable& v, double value) {
    v.SetNumericValue(value);
    v.SPEC().Set(KX_FIXED);
  };
  for (const char* name : {"A", "AS", "W"}) {
    fix(Member<KX_ARRAY_S<KX_CONC_MOLE>>(c.h, "CSATURATION")(name), 1.5);
    fix(Member<KX_ARRAY_S<KX_DENS_MASS>>(c.h, "MT")(name), 1000.0);
    fix(Member<KX_ARRAY_S<KX_MOLWEIGHT>>(c.h, "MWS")(name), std::string(name) == "AS" ? 120.0 : 60.0);
    fix(Member<KX_ARRAY_S<KX_REALVARIABLE>>(c.h, "SATURATION")(name), 2.0);
    fix(Member<KX_ARRAY_S<KX_FRACTION>>(c.h, "SOLIDVOLFRACTION")(name), 0.8);
    fix((*c.m.RHOS)(name), 1500.0);
  }
  fix(Member<KX_DENS_MOL>(c.h, "RHOL"), 20.0);
  fix(Member<KX_TEMPERATURE>(c.h, "T"), 25.0);
  fix(Member<KX_VOLUME>(c.h, "VL"), 2.0);
  for (int i = 1; i <= 3; ++i) {
    const double size = smallest * std::pow(2.0, i - 1);
    fix(Member<KX_ARRAY_I<KX_VOLUME>>(c.h, "PARTICLEVOLUME")(i), size * size * size);
  }
}

// The volume rates per interval by hand, from the population balance's
// equations (upwind in the direction of growth, every interval growing):
//   UP = (2 s, -2) / (s^2 - 1)                      s = 2: (4/3, -2/3)
//   G  = KG Csat (S - 1)                           0.002 * 1.5 * (2 - 1)
//   DVCDT(1) L(1) = UP(1) BIRTHRATE L(1) + UP(2) G v(1)   (no nucleation: BIRTHRATE 0)
//   DVCDT(2) L(2) = UP(1) G v(1) VP(2) / VP(1) + UP(2) G v(2)
//   DVCDT(3) L(3) = UP(1) G v(2) VP(3) / VP(2)
// with v(i) = PARTICLEVOLUME(i) SOLIDVOLFRACTION = 0.8 L(i)^3 and
// L(i) = smallest 2^(i - 1), VP(i) = L(i)^3.
struct HandRates {
  double dv[4];
};
HandRates ByHand(double smallest) {
  const double up1 = 4.0 / 3.0, up2 = -2.0 / 3.0, g = 0.002 * 1.5 * (2.0 - 1.0), svf = 0.8;
  double l[4], vp[4];
  for (int i = 1; i <= 3; ++i) l[i] = smallest * std::pow(2.0, i - 1), vp[i] = l[i] * l[i] * l[i];
  HandRates h{};
  h.dv[1] = up2 * g * vp[1] * svf / l[1];
  h.dv[2] = (up1 * g * vp[1] * svf * vp[2] / vp[1] + up2 * g * vp[2] * svf) / l[2];
  h.dv[3] = up1 * g * vp[2] * svf * vp[3] / vp[2] / l[3];
  return h;
}

}  // namespace

TEST_F(SolvedMeansMetTest, PopulationBalanceSolvesToTheHandRatesAtEverySize) {
  // At sizes from 1e-4 m the rates are about 1e-11 m3/h while each
  // variable's SCALE is 1: a test of the residual against the partial
  // derivatives times SCALE passed at the start, all rates at zero.
  for (const double smallest : {1e-6, 1e-4, 1e-2, 1.0}) {
    SCOPED_TRACE("smallest size " + std::to_string(smallest));
    kvt::ResetSession();
    PopulationBalance c;
    DefineCase(c, smallest);
    ASSERT_EQ(AllDiagnostics(), "");
    const kvt::SolveResult r = kvt::Solve(c.report);
    ASSERT_TRUE(r.Converged()) << r.message;
    EXPECT_NEAR((*c.psd->PARTICLESIZE)(3).v(), 4.0 * smallest, 1e-9 * smallest);
    const HandRates hand = ByHand(smallest);
    for (int i = 1; i <= 3; ++i)
      EXPECT_NEAR((*c.m.DVCDT)(1, i).v(), hand.dv[i], 1e-9 * std::fabs(hand.dv[i])) << "DVCDT(1," << i << ")";
    EXPECT_NEAR((*c.m.DVSDT)(1).v(), hand.dv[1] + hand.dv[2] + hand.dv[3],
                1e-9 * (std::fabs(hand.dv[1]) + std::fabs(hand.dv[2]) + std::fabs(hand.dv[3])));
    EXPECT_LE(r.scaledResidualNorm, 1e-9);
  }
}

TEST_F(SolvedMeansMetTest, AStartAwayFromTheRatesIsNotTakenForTheSolution) {
  // Started at values of the rates' size but wrong, the solve moves them.
  PopulationBalance c;
  DefineCase(c, 1e-4);
  const HandRates hand = ByHand(1e-4);
  for (int i = 1; i <= 3; ++i) (*c.m.DVCDT)(1, i).SetNumericValue(0.75 * hand.dv[i]);
  const kvt::SolveResult r = kvt::Solve(c.report);
  ASSERT_TRUE(r.Converged()) << r.message;
  EXPECT_GT(r.iterations, 0);
  for (int i = 1; i <= 3; ++i) EXPECT_NEAR((*c.m.DVCDT)(1, i).v(), hand.dv[i], 1e-9 * std::fabs(hand.dv[i]));
}
TEST_F(SolvedMeansMetTest, AVariablesScaleChangesTheStepsNotWhatCountsAsSolved) {
  // The orifice flux of an incompressible relief flow,
  //   FLUX (FLUX + EPS) (1 - AREA_RATIO^2) = 2 MW RHO PDROPC / UCF8,
  // UCF8 = 1e-5 bar per Pa, at a drop of 2 bar: FLUX^2 = 2 * 18.015 * 55.35
  // * 2 / 1e-5 (EPS, 1e-5 kg/m2/s, moves it by less than 1e-9 of itself).
  const double hand = std::sqrt(2.0 * 18.015 * 55.35 * 2.0 / 1e-5);
  BaseLibraryRoutines routines;
  for (const char* scale : {"", "1e-6", "1e6", "1e12"}) {
    SCOPED_TRACE(std::string("FLUX.SCALE ") + scale);
    kvt::ResetSession();
    testing_support::Settings s;
    testing_support::Fix(s, "P_DROP", 2.0);
    testing_support::Fix(s, "MW", 18.015);
    testing_support::Fix(s, "RHO", 55.35);
    testing_support::Fix(s, "AREA_RATIO", 0.0);
    s.emplace_back("FLUX", "1000");
    if (*scale) s.emplace_back("FLUX.SCALE", scale);
    Driven<KX_PSV_SIMPLE> r(s);
    r.Solve();
    ASSERT_TRUE(r.result.Converged()) << r.Describe();
    EXPECT_NEAR(r.object->FLUX.v(), hand, 1e-8 * hand);
    EXPECT_LE(r.result.scaledResidualNorm, 1e-9);
  }
}

TEST_F(SolvedMeansMetTest, ACoupledBlockSolvedIsWithinTheStatedTolerance) {
  // The tolerance, 1e-9, as SolveOptions states it: X - Y reaches it at
  // about 2e-9, after some 30 steps.
  std::unique_ptr<KX_DOUBLEROOT> object(new KX_DOUBLEROOT(true, nullptr));
  const kvt::DriveReport drive = kvt::Drive(*object, "B1", kvt::DriveOptions());
  const kvt::SolveResult r = kvt::Solve(drive);
  ASSERT_TRUE(r.Converged()) << r.message;
  EXPECT_EQ(r.largestBlock, 2);
  EXPECT_EQ(r.coupledIterations, r.iterations);
  const double d = object->X.v() - object->Y.v();
  EXPECT_LE(std::fabs(d) / (2.0 * std::max(std::fabs(object->X.v()), 1.0)), 1e-9) << "X - Y = " << d;
  EXPECT_LE(r.scaledResidualNorm, 1e-9);
  EXPECT_NEAR(object->X.v() + object->Y.v(), 2.0, 1e-12);
}

TEST_F(SolvedMeansMetTest, ABlockAtItsFirstPointIsMetOnlyWithinTheStatedTolerance) {
  // After a start from the values given, the coupled block is tested at its
  // first point before any step: a scaled residual a few times the
  // tolerance there is not met, and one step (the block is linear) solves
  // it; one within the tolerance is taken as it stands.
  struct Row {
    double e;  // the scaled residual at the start
    bool stepped;
  };
  for (const Row& row : {Row{4e-9, true}, Row{2e-8, true}, Row{5e-10, false}}) {
    SCOPED_TRACE("scaled residual at the start " + std::to_string(row.e));
    kvt::ResetSession();
    std::unique_ptr<KX_NEARLYMET> object(new KX_NEARLYMET(true, nullptr));
    const kvt::DriveReport drive = kvt::Drive(*object, "B1", kvt::DriveOptions());
    object->X.SetNumericValue(1.0 + row.e / 2);
    object->Y.SetNumericValue(1.0 - row.e / 2);
    object->Z.SetNumericValue(0.0);
    kvt::SolveAfterStart solve(drive);
    ASSERT_EQ(solve.StartFromGiven({}), 1);
    const kvt::SolveResult r = solve.Solve();
    ASSERT_TRUE(r.Converged()) << r.message;
    EXPECT_EQ(r.coupledIterations > 0, row.stepped) << r.coupledIterations << " steps";
    EXPECT_LE(r.scaledResidualNorm, 1e-9);
    if (row.stepped) {
      EXPECT_NEAR(object->X.v() - object->Y.v(), 0.0, 1e-15);
    } else {
      EXPECT_EQ(object->X.v(), 1.0 + row.e / 2);
    }
    EXPECT_EQ(object->Z.v(), 1.0);
  }
}

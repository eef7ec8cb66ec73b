// The stand-in's own equipment routines, reached through their procedure
// classes as a model reaches them: vessel volumes against closed forms of
// mensuration, their derivatives against central differences, the friction
// factor against the laminar law and Colebrook's equation, the relief
// valve's viscosity correction against its correlation, and a pump curve's
// spline of thousands of points differentiated in storage linear in them.
#include <cmath>
#include <deque>

#include "kvt_alloc.h"
#include "kvt_routine_support.h"
#include "procedures/curve_procedures.h"
#include "procedures/equipment_procedures.h"
#include "procedures/procedure_test_support.h"

using namespace proctest;
using testing_support::HostTest;

namespace {

constexpr double kPi = 3.14159265358979323846;

class EquipmentRoutinesTest : public HostTest {
 protected:
  void SetText(KX_STRINGPARAMETER& s, const char* text) {
    KX_Value value(text, 0u);
    s.Assign(&value);
  }
  Bench b;
};

// The routine's value at the current inputs (the residual is the output's
// value minus the routine's), and its result code.
double ValueOf(KX_ProcedureType& p, int& rc) {
  const double residual = ResidualsOf(p, &rc)[0];
  return p.OutputVar(0)->Real() - residual;
}

// Checks the Jacobian row of a one-output procedure against central
// differences of its value in the given solver variables.
void CheckDerivatives(KX_ProcedureType& p, const std::vector<KX_VarParam*>& inputs) {
  int rc = 0;
  std::vector<double> J = JacobianOf(p, &rc);
  ASSERT_EQ(rc, 0) << AllDiagnostics();
  ASSERT_EQ(J.size(), inputs.size() + 1);
  for (std::size_t j = 0; j < inputs.size(); ++j) {
    KX_VarParam& x = *inputs[j];
    const double x0 = x.Real(), e = 1e-6 * std::max(1.0, std::fabs(x0));
    x.SetCurrentValue(x0 + e);
    const double up = ValueOf(p, rc);
    x.SetCurrentValue(x0 - e);
    const double down = ValueOf(p, rc);
    x.SetCurrentValue(x0);
    // The row holds the derivatives of the residual: minus the routine's.
    EXPECT_NEAR(-J[j + 1], (up - down) / (2 * e), 1e-6 * std::max(1.0, std::fabs(J[j + 1]))) << "input " << j + 1;
  }
}

}  // namespace

TEST_F(EquipmentRoutinesTest, LevelGivesTheVolumeBelowIt) {
  // (vessel, head, shell length, diameter, level): the volume below the level,
  // from the closed forms of a cylinder, a circular segment, a spherical cap
  // and a half ellipsoid (head depth D/4 for the 2:1 elliptical head).
  struct Case {
    const char* name;
    const char* vessel;
    const char* head;
    double length, diameter, level, volume;
    bool smooth;  // inside one piece of the vessel: derivatives are checked
  };
  const double sphere = 4.0 / 3.0 * kPi * 0.125;  // two hemispherical heads of D = 1
  const Case cases[] = {
      {"vertical flat, in the shell", "Vertical", "Flat", 2.0, 1.0, 0.5, kPi * 0.25 * 0.5, true},
      {"vertical flat, above the top", "Vertical", "Flat", 2.0, 1.0, 2.5, kPi * 0.25 * 2.0, false},
      {"vertical flat, empty", "Vertical", "Flat", 2.0, 1.0, -0.1, 0.0, false},
      // Spherical cap pi h^2 (3R - h) / 3 with h = 0.25, R = 0.5.
      {"vertical hemispherical, in the bottom head", "Vertical", "Hemispherical", 2.0, 1.0, 0.25,
       kPi * 0.0625 * 1.25 / 3.0, true},
      {"vertical hemispherical, in the shell", "Vertical", "Hemispherical", 2.0, 1.0, 1.5,
       sphere / 2.0 + kPi * 0.25 * 1.0, true},
      {"vertical hemispherical, 0.1 below the top", "Vertical", "Hemispherical", 2.0, 1.0, 2.9,
       sphere + kPi * 0.25 * 2.0 - kPi * 0.01 * 1.4 / 3.0, true},
      // The 2:1 head below its tangent line holds half an ellipsoid of
      // semi-axes 0.25, 0.5, 0.5.
      {"vertical elliptical, at the bottom tangent", "Vertical", "Elliptical", 2.0, 1.0, 0.25,
       2.0 / 3.0 * kPi * 0.25 * 0.25, false},
      {"vertical elliptical, in the shell", "Vertical", "Elliptical", 2.0, 1.0, 1.0,
       2.0 / 3.0 * kPi * 0.25 * 0.25 + kPi * 0.25 * 0.75, true},
      // Horizontal shell of length 3 and radius 1 half full, and a segment of
      // height 0.5: acos(0.5) - 0.5 sqrt(0.75) per unit length.
      {"horizontal flat, half full", "Horizontal", "Flat", 3.0, 2.0, 1.0, kPi * 1.5, true},
      {"horizontal flat, a segment", "Horizontal", "Flat", 3.0, 2.0, 0.5,
       3.0 * (std::acos(0.5) - 0.5 * std::sqrt(0.75)), true},
      {"horizontal hemispherical, half full", "Horizontal", "Hemispherical", 3.0, 2.0, 1.0, kPi * 1.5 + 2.0 / 3.0 * kPi,
       true},
      {"horizontal elliptical, half full", "Horizontal", "Elliptical", 3.0, 2.0, 1.0, kPi * 1.5 + 2.0 / 3.0 * kPi * 0.5,
       true},
      {"horizontal elliptical, full", "Horizontal", "Elliptical", 3.0, 2.0, 2.5, kPi * 3.0 + 4.0 / 3.0 * kPi * 0.5,
       false},
      {"letter case of the texts", "horizontal", "FLAT", 3.0, 2.0, 1.0, kPi * 1.5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    b.v[0].SetCurrentValue(c.level);
    b.v[1].SetCurrentValue(c.length);
    b.v[2].SetCurrentValue(c.diameter);
    b.v[3].SetCurrentValue(0.0);
    SetText(b.s[0], c.vessel);
    SetText(b.s[1], c.head);
    Held<KXProc_PLEVVES> p(KXProc_PLEVVES::kModeValue);
    Give(*p, [&](KX_DynamicProcExtensions& a) {
      a.Argument(b.v[0]);
      a.Argument(b.v[1]);
      a.Argument(b.v[2]);
      a.Argument(b.s[0]);
      a.Argument(b.s[1]);
      a.Argument(b.v[3]);
    });
    int rc = 0;
    EXPECT_NEAR(ValueOf(*p, rc), c.volume, 1e-12 * std::max(1.0, c.volume));
    ASSERT_EQ(rc, 0) << AllDiagnostics();
    if (c.smooth) CheckDerivatives(*p, {&b.v[0], &b.v[1], &b.v[2]});
  }
}

TEST_F(EquipmentRoutinesTest, TotalVolumeCountsBothHeads) {
  struct Case {
    const char* head;
    double volume;  // shell of length 2 and diameter 1, with its two heads
  };
  const Case cases[] = {
      {"Flat", kPi * 0.25 * 2.0},
      {"Hemispherical", kPi * 0.25 * 2.0 + 4.0 / 3.0 * kPi * 0.125},
      {"Elliptical", kPi * 0.25 * 2.0 + 4.0 / 3.0 * kPi * 0.25 * 0.25},
  };
  KX_COMPONENTLISTNAME list;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.head);
    b.v[0].SetCurrentValue(2.0);
    b.v[1].SetCurrentValue(1.0);
    b.v[2].SetCurrentValue(0.0);
    SetText(b.s[0], c.head);
    Held<KXProc_PVTVOL> p(new KXProc_PVTVOL(false, KXProc_PVTVOL::kModeValue, &list));
    Give(*p, [&](KX_DynamicProcExtensions& a) {
      a.Argument(b.v[0]);
      a.Argument(b.v[1]);
      a.Argument(b.s[0]);
      a.Argument(b.v[2]);
    });
    int rc = 0;
    EXPECT_NEAR(ValueOf(*p, rc), c.volume, 1e-12);
    ASSERT_EQ(rc, 0) << AllDiagnostics();
    CheckDerivatives(*p, {&b.v[0], &b.v[1]});
  }
}

TEST_F(EquipmentRoutinesTest, GeometryOutsideTheRoutinesDomainFails) {
  struct Case {
    const char* name;
    const char* vessel;
    const char* head;
    double diameter;
  };
  const Case cases[] = {
      {"an unknown vessel type", "Sloping", "Flat", 1.0},
      {"an unknown head type", "Vertical", "Conical", 1.0},
      {"no diameter", "Vertical", "Flat", 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    b.v[0].SetCurrentValue(0.5);
    b.v[1].SetCurrentValue(2.0);
    b.v[2].SetCurrentValue(c.diameter);
    SetText(b.s[0], c.vessel);
    SetText(b.s[1], c.head);
    Held<KXProc_PLEVVES> p(KXProc_PLEVVES::kModeValue);
    Give(*p, [&](KX_DynamicProcExtensions& a) {
      a.Argument(b.v[0]);
      a.Argument(b.v[1]);
      a.Argument(b.v[2]);
      a.Argument(b.s[0]);
      a.Argument(b.s[1]);
      a.Argument(b.v[3]);
    });
    int rc = 0;
    ValueOf(*p, rc);
    EXPECT_EQ(rc, kvt::kProcRoutineFailed);
  }
}

namespace {
// Darcy friction factor by Colebrook's equation,
// 1/sqrt(f) = -2 log10(e/3.7 + 2.51 / (Re sqrt(f))), by fixed-point iteration.
double Colebrook(double re, double e) {
  double x = 8.0;  // 1/sqrt(f)
  for (int i = 0; i < 200; ++i) x = -2.0 * std::log10(e / 3.7 + 2.51 * x / re);
  return 1.0 / (x * x);
}
}  // namespace

TEST_F(EquipmentRoutinesTest, FrictionFactorFollowsTheLaminarLawAndColebrook) {
  struct Case {
    double re, roughness, expected, tolerance;  // relative tolerance
  };
  const Case cases[] = {
      {500.0, 1e-4, 64.0 / 500.0, 1e-9},                                               // laminar: f = 64 / Re
      {1500.0, 0.0, 64.0 / 1500.0, 1e-3},      {1e5, 0.0, Colebrook(1e5, 0.0), 0.02},  // smooth wall
      {1e5, 1e-4, Colebrook(1e5, 1e-4), 0.02}, {1e6, 1e-3, Colebrook(1e6, 1e-3), 0.02},
      {1e8, 1e-2, Colebrook(1e8, 1e-2), 0.02},  // fully rough
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("Re " + std::to_string(c.re) + ", roughness " + std::to_string(c.roughness));
    b.v[0].SetCurrentValue(c.re);
    b.v[1].SetCurrentValue(c.roughness);
    Held<KXProc_PPIPCBR> p(KXProc_PPIPCBR::kModeValue);
    Give(*p, [&](KX_DynamicProcExtensions& a) {
      a.Argument(b.v[0]);
      a.Argument(b.v[1]);
      a.Argument(b.v[2]);
    });
    int rc = 0;
    EXPECT_NEAR(ValueOf(*p, rc), c.expected, c.tolerance * c.expected);
    EXPECT_EQ(rc, 0) << AllDiagnostics();
  }
  // A Reynolds number that is not positive fails.
  b.v[0].SetCurrentValue(0.0);
  Held<KXProc_PPIPCBR> p(KXProc_PPIPCBR::kModeValue);
  Give(*p, [&](KX_DynamicProcExtensions& a) {
    a.Argument(b.v[0]);
    a.Argument(b.v[1]);
    a.Argument(b.v[2]);
  });
  int rc = 0;
  ValueOf(*p, rc);
  EXPECT_EQ(rc, kvt::kProcRoutineFailed);
}

TEST_F(EquipmentRoutinesTest, ViscosityCorrectionFollowsItsCorrelationUpToOne) {
  struct Case {
    double re, kv;  // NaN: the routine fails
  };
  const Case cases[] = {
      {100.0, 1.0 / (0.9935 + 0.2878 + 0.34275)},
      {10000.0, 1.0 / (0.9935 + 0.02878 + 0.00034275)},
      {1e6, 1.0},  // the correlation passes 1 here
      {0.0, std::nan("")},
      {-5.0, std::nan("")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("Re " + std::to_string(c.re));
    b.v[0].SetCurrentValue(c.re);
    Held<KXProc_PVISCCORR> p(KXProc_PVISCCORR::kModeValue);
    Give(*p, [&](KX_DynamicProcExtensions& a) {
      a.Argument(b.v[0]);
      a.Argument(b.v[1]);
    });
    int rc = 0;
    const double kv = ValueOf(*p, rc);
    if (std::isnan(c.kv)) {
      EXPECT_EQ(rc, kvt::kProcRoutineFailed);
      continue;
    }
    EXPECT_EQ(rc, 0);
    EXPECT_NEAR(kv, c.kv, 1e-12);
  }
}

namespace {
// A pump curve's table of n points, each flow and head a member of its own,
// with the curve's shaft speed, its polynomial coefficients (unused), the
// flow it is read at and its output.
class CurveTable : public KX_GENERICMODEL {
 public:
  explicit CurveTable(int n) : m_n(n) {
    SetIdentity("T1", nullptr);
    for (int j = 0; j < n; ++j) {
      flows.emplace_back(true);
      heads.emplace_back(true);
      Register(flows.back(), "X", j);
      Register(heads.back(), "Y", j);
    }
    for (int k = 0; k < 4; ++k) Register(coefficients[k], "C", k);
    Register(speed, "N", 0);
    Register(curveSpeed, "N", 1);
    Register(flow, "Q", 0);
    Register(head, "H", 0);
  }
  // The arguments of "RQ55IF_sppumpcurve": one curve of n points, its spline.
  void Give(KX_DynamicProcExtensions& a) {
    a.Argument("Tabular data");
    a.Argument(1);
    a.Argument(m_n);
    a.Argument();
    a.SetDimensionSize(1);
    a.Element(count);
    a.Argument(speed);
    a.Argument();
    a.SetDimensionSize(1);
    a.Element(curveSpeed);
    for (std::deque<KX_NOTYPE>* table : {&heads, &flows}) {
      a.Argument();
      a.SetDimensionSize(1);
      a.SetDimensionSize(m_n);
      for (KX_NOTYPE& e : *table) a.Element(e);
    }
    a.Argument();
    a.SetDimensionSize(1);
    a.SetDimensionSize(4);
    for (KX_NOTYPE& c : coefficients) a.Element(c);
    a.Argument(flow);
    a.Argument("Harwell");
    a.Argument(head);
  }
  std::deque<KX_NOTYPE> flows, heads;
  KX_NOTYPE coefficients[4], speed{true}, curveSpeed{true}, flow{true}, head{true};
  KX_INTEGERPARAMETER count{true};

 private:
  void Register(KX_Type& member, const char* prefix, int i) {
    const std::string name = prefix + std::to_string(i + 1);
    member.AddProperty(this, name.c_str(), nullptr, KX_DirNone, false);
  }
  int m_n;
};
}  // namespace

// The spline's slopes each depend on every point of the table; carried
// forward through its solve, the derivatives of 3,000 points took some
// 100 MB (each slope an entry for every point before it). Within 16 MB of
// derivative storage, the row by every input: the spline of a falling
// parabola at a flow between its points, moved by the heads as a spline
// reproduces a constant (the heads' derivatives sum to 1) and by the flows as
// the curve shifted along them (theirs sum to minus its slope).
TEST_F(EquipmentRoutinesTest, SplineOfThousandsOfPointsIsDifferentiatedInStorageLinearInThem) {
  const int n = 3000;
  CurveTable t(n);
  t.count.SetCurrentValue(n);
  for (int j = 0; j < n; ++j) {
    const double x = 1.5 * j / (n - 1);
    t.flows[static_cast<std::size_t>(j)].SetCurrentValue(x);
    t.heads[static_cast<std::size_t>(j)].SetCurrentValue(100.0 - 40.0 * x * x);
  }
  t.speed.SetCurrentValue(3600.0);
  t.curveSpeed.SetCurrentValue(3600.0);
  t.flow.SetCurrentValue(0.7001);
  Held<KXProc_PPUMPCURVE> p(KXProc_PPUMPCURVE::kModeValue);
  Give(*p, [&](KX_DynamicProcExtensions& a) { t.Give(a); });
  const long long budget = kvt::MemoryBudget();
  kvt::SetMemoryBudget(kvt::MemoryClaimed() + (16LL << 20));
  int rc = 0;
  std::vector<double> J;
  try {
    J = JacobianOf(*p, &rc);
  } catch (const kvt::LimitExceeded& e) {
    ADD_FAILURE() << e.what();
  }
  kvt::SetMemoryBudget(budget);
  ASSERT_EQ(rc, 0) << AllDiagnostics();
  EXPECT_EQ(kvt::DerivativeBytesHeld(), 0);
  EXPECT_NEAR(ValueOf(*p, rc), 100.0 - 40.0 * 0.7001 * 0.7001, 1e-6);
  // The row: the residual's unit entry, then minus the routine's derivative
  // by each free input value in order (speed, curve speed, heads, flows,
  // coefficients, flow).
  ASSERT_EQ(J.size(), static_cast<std::size_t>(1 + 2 + 2 * n + 4 + 1));
  double byHeads = 0.0, byFlows = 0.0;
  for (int j = 0; j < n; ++j)
    byHeads -= J[static_cast<std::size_t>(3 + j)], byFlows -= J[static_cast<std::size_t>(3 + n + j)];
  const double slope = -J.back();
  EXPECT_NEAR(slope, -80.0 * 0.7001, 1e-3);
  EXPECT_NEAR(byHeads, 1.0, 1e-9);
  EXPECT_NEAR(byFlows, -slope, 1e-6 * std::fabs(slope));
}

// The sums above hold whatever most of the tape's partials are, as they
// cancel along them: at tables of a few points, unevenly spaced, where the
// elimination runs over one interior row (4 points) and over three (6),
// each derivative of the curve's value (by the speeds, every head, every
// flow, the coefficients and the flow it is read at) against central
// differences of the value.
TEST_F(EquipmentRoutinesTest, SplineOfAFewPointsHasEachDerivativeItsDifferencesGive) {
  for (const int n : {4, 6}) {
    SCOPED_TRACE(std::to_string(n) + " points");
    CurveTable t(n);
    t.count.SetCurrentValue(n);
    for (int j = 0; j < n; ++j) {
      const double x = 1.5 * std::pow(static_cast<double>(j) / (n - 1), 1.3);
      t.flows[static_cast<std::size_t>(j)].SetCurrentValue(x);
      t.heads[static_cast<std::size_t>(j)].SetCurrentValue(100.0 - 40.0 * x * x + 6.0 * x * x * x);
    }
    t.speed.SetCurrentValue(3400.0);
    t.curveSpeed.SetCurrentValue(3600.0);
    t.flow.SetCurrentValue(0.7001);
    Held<KXProc_PPUMPCURVE> p(KXProc_PPUMPCURVE::kModeValue);
    Give(*p, [&](KX_DynamicProcExtensions& a) { t.Give(a); });
    std::vector<KX_VarParam*> inputs = {&t.speed, &t.curveSpeed};
    for (KX_NOTYPE& h : t.heads) inputs.push_back(&h);
    for (KX_NOTYPE& q : t.flows) inputs.push_back(&q);
    for (KX_NOTYPE& c : t.coefficients) inputs.push_back(&c);
    inputs.push_back(&t.flow);
    CheckDerivatives(*p, inputs);
  }
}

// The base library's property submodels solved in the stand-in host, each
// against a calculation made apart from them with the same constants: a
// Rachford-Rice flash of benzene and toluene, a free-water flash of a
// hydrocarbon-water feed, the phase factors of absent phases against the
// bubble and dew pressures, liquid-liquid splits, and an isentropic
// expansion of air compared with python3-fluids.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "frame/frame.h"
#include "kvt_session.h"
#include "kvt_solver.h"
#include "kvt_thermo.h"
#include "test_support.h"

using namespace kx;
using testing_support::HostTest;
namespace thermo = kvt::thermo;

namespace {

using Settings = std::vector<std::pair<std::string, std::string>>;

// Fixes a member at a value.
void Fix(Settings& s, const std::string& path, double value) {
  s.emplace_back(path, std::to_string(value));
  s.emplace_back(path + ".SPEC", "Fixed");
}

template <class T>
struct Solved {
  std::unique_ptr<T> object{new T(true, nullptr)};
  kvt::DriveReport drive;
  kvt::SolveResult result;

  explicit Solved(const Settings& settings) {
    kvt::DriveOptions d;
    d.settings = settings;
    drive = kvt::Drive(*object, "B1", d);
    result = kvt::Solve(drive);
  }
  // A variable by its name below the object; element names without quotes.
  double operator()(const std::string& name) const {
    for (const auto& v : result.variables) {
      std::string unquoted;
      for (char ch : v.name)
        if (ch != '"') unquoted += ch;
      if (unquoted == "B1." + name) return v.value;
    }
    ADD_FAILURE() << "no variable " << name;
    return NAN;
  }
};

std::string Describe(const kvt::SolveResult& r) {
  return std::string(kvt::SolveStatusName(r.status)) + ": " + r.message;
}

// Root of a decreasing or increasing function on [lo, hi] by bisection.
double Bisect(const std::function<double(double)>& f, double lo, double hi) {
  const bool rising = f(hi) > f(lo);
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (lo + hi);
    ((f(mid) > 0.0) == rising ? hi : lo) = mid;
  }
  return 0.5 * (lo + hi);
}

double Psat(const char* name, double celsius) {
  return thermo::VapourPressure(*thermo::FindComponent(name), celsius + thermo::kKelvinOffset);
}

class PropertySubmodelTest : public HostTest {};

// Two-phase flash at T, P of an equimolar benzene-toluene feed: the vapour
// fraction from the Rachford-Rice equation sum z(K - 1)/(1 + VF(K - 1)) = 0
// when the feed lies between its bubble and dew points, else the single
// phase (VF 0 or 1) with the other phase's incipient composition (Raoult:
// y = K x normalised, or x = y / K normalised). Enthalpies from the package's
// pure-component values.
TEST_F(PropertySubmodelTest, BenzeneTolueneFlashMatchesRachfordRice) {
  const std::vector<std::string> names = {"BENZENE", "TOLUENE"};
  const double z[2] = {0.5, 0.5};
  const double p = 1.01325;
  for (double t : {70.0, 95.0, 100.0, 120.0}) {
    SCOPED_TRACE("T = " + std::to_string(t));
    kvt::ResetSession();
    kvt::DefineComponentList("Default", names);
    Settings s;
    Fix(s, "T", t);
    Fix(s, "P", p);
    for (int i = 0; i < 2; ++i) Fix(s, "Z(" + names[i] + ")", z[i]);
    Solved<KX_PROPS_FLASH2> f(s);
    ASSERT_TRUE(kvt::Diagnostics().empty()) << AllDiagnostics();
    ASSERT_TRUE(f.result.Converged()) << Describe(f.result);

    // The reference, computed here.
    double k[2], x[2], y[2];
    for (int i = 0; i < 2; ++i) k[i] = Psat(names[i].c_str(), t) / p;
    auto rr = [&](double vf) {
      double sum = 0.0;
      for (int i = 0; i < 2; ++i) sum += z[i] * (k[i] - 1.0) / (1.0 + vf * (k[i] - 1.0));
      return sum;
    };
    double vf = rr(0.0) <= 0.0 ? 0.0 : (rr(1.0) >= 0.0 ? 1.0 : Bisect(rr, 0.0, 1.0));
    double sx = 0.0, sy = 0.0;
    for (int i = 0; i < 2; ++i) {
      x[i] = vf < 1.0 ? z[i] / (1.0 + vf * (k[i] - 1.0)) : z[i] / k[i];
      y[i] = vf < 1.0 ? k[i] * x[i] : z[i];
      sx += x[i];
      sy += y[i];
    }
    for (int i = 0; i < 2; ++i) {
      x[i] /= sx;
      y[i] /= sy;
    }
    double hl = 0.0, hv = 0.0;
    for (int i = 0; i < 2; ++i) {
      const thermo::Component& c = *thermo::FindComponent(names[i]);
      hl += x[i] * thermo::LiquidEnthalpy(c, t + 273.15) * 1e-6;
      hv += y[i] * thermo::VapourEnthalpy(c, t + 273.15) * 1e-6;
    }
    EXPECT_NEAR(f("VF"), vf, 1e-8);
    EXPECT_NEAR(f("LF"), 1.0 - vf, 1e-8);
    for (int i = 0; i < 2; ++i) {
      EXPECT_NEAR(f("X(" + names[i] + ")"), x[i], 1e-8) << names[i];
      EXPECT_NEAR(f("Y(" + names[i] + ")"), y[i], 1e-8) << names[i];
    }
    EXPECT_NEAR(f("HL"), hl, 1e-9);
    EXPECT_NEAR(f("HV"), hv, 1e-9);
    EXPECT_NEAR(f("H"), (1.0 - vf) * hl + vf * hv, 1e-9);
    EXPECT_NEAR(f("RHOV"), 100.0 * p / (8.314462618 * (t + 273.15)), 1e-9);
    if (t == 95.0) {
      EXPECT_GT(vf, 0.05) << "the 95 C case is to be two-phase";
    }
  }
}

// Free-water flash of water, n-hexane and n-heptane. The reference: with the
// water liquid present the vapour holds water at y_w = Psat_w / P; the
// hydrocarbons follow Raoult's law over the hydrocarbon liquid, whose amount
// is what the water liquid and the vapour leave: LF1 = 1 - VF - LF2 with
// LF2 = z_w - VF y_w; sum x = 1 gives VF (VF = 0 is always a root of this
// form; the one sought lies between a tenth of the largest VF and the VF
// that leaves no hydrocarbon liquid). At 72 C the feed forms all three
// phases.
TEST_F(PropertySubmodelTest, HydrocarbonWaterFlashFormsFreeWater) {
  const std::vector<std::string> names = {"N-HEPTANE", "N-HEXANE", "WATER"};  // set order
  const double z[3] = {0.3, 0.3, 0.4};
  const double t = 72.0, p = 1.01325;
  double k[3];
  for (int i = 0; i < 3; ++i) k[i] = Psat(names[i].c_str(), t) / p;
  const double yw = k[2];
  auto lf1 = [&](double vf) { return 1.0 - vf - (z[2] - vf * yw); };
  auto sumx = [&](double vf) { return z[0] / (lf1(vf) + vf * k[0]) + z[1] / (lf1(vf) + vf * k[1]) - 1.0; };
  const double hi = std::min(z[2] / yw, (1.0 - z[2]) / (1.0 - yw));
  ASSERT_LT(sumx(0.1 * hi), 0.0);
  ASSERT_GT(sumx(hi), 0.0);
  const double vf = Bisect(sumx, 0.1 * hi, hi);
  const double lf2 = z[2] - vf * yw;
  ASSERT_GT(vf, 0.0);
  ASSERT_GT(lf2, 0.0);
  ASSERT_GT(lf1(vf), 0.0);
  double x1[3] = {z[0] / (lf1(vf) + vf * k[0]), z[1] / (lf1(vf) + vf * k[1]), 0.0};
  double y[3] = {k[0] * x1[0], k[1] * x1[1], yw};

  for (const char* type : {"FLASH2W", "FLASH3"}) {
    SCOPED_TRACE(type);
    kvt::ResetSession();
    kvt::DefineComponentList("Default", names);
    Settings s;
    Fix(s, "T", t);
    Fix(s, "P", p);
    for (int i = 0; i < 3; ++i) Fix(s, "Z(" + names[i] + ")", z[i]);
    std::function<double(const std::string&)> value;
    kvt::SolveResult result;
    std::unique_ptr<Solved<KX_PROPS_FLASH2W>> w;
    std::unique_ptr<Solved<KX_PROPS_FLASH3>> f3;
    if (std::string(type) == "FLASH2W") {
      w.reset(new Solved<KX_PROPS_FLASH2W>(s));
      result = w->result;
      value = [&](const std::string& n) { return (*w)(n); };
    } else {
      f3.reset(new Solved<KX_PROPS_FLASH3>(s));
      result = f3->result;
      value = [&](const std::string& n) { return (*f3)(n); };
    }
    ASSERT_TRUE(kvt::Diagnostics().empty()) << AllDiagnostics();
    ASSERT_TRUE(result.Converged()) << Describe(result);
    EXPECT_NEAR(value("VF"), vf, 1e-8);
    EXPECT_NEAR(value("LF1"), lf1(vf), 1e-8);
    EXPECT_NEAR(value("LF2"), lf2, 1e-8);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(value("X1(" + names[i] + ")"), x1[i], 1e-8) << names[i];
      EXPECT_NEAR(value("Y(" + names[i] + ")"), y[i], 1e-8) << names[i];
      EXPECT_NEAR(value("X2(" + names[i] + ")"), names[i] == "WATER" ? 1.0 : 0.0, 1e-10) << names[i];
    }
    // The free water's density is pure water's (997 kg/m3).
    EXPECT_NEAR(value("RHOML2"), 997.0, 1e-6);
  }
}

// The free-water flash where a phase is absent: toluene and water all vapour
// at 150 C (toluene boils at 110.6 C, water at 100 C, and the mixture's
// vapour is below both saturation pressures), and two liquids with no
// vapour at 20 C (their vapour pressures, 0.03 and 0.02 bar, add to far
// below 1 atm). Both starts are single-phase solutions of the same
// equations.
TEST_F(PropertySubmodelTest, FreeWaterFlashWithAbsentPhases) {
  struct Case {
    double t, vf, lf1, lf2;
  } cases[] = {{150.0, 1.0, 0.0, 0.0}, {20.0, 0.0, 0.5, 0.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    kvt::ResetSession();
    kvt::DefineComponentList("Default", {"TOLUENE", "WATER"});
    Settings s;
    Fix(s, "T", c.t);
    Fix(s, "P", 1.01325);
    Fix(s, "Z(TOLUENE)", 0.5);
    Fix(s, "Z(WATER)", 0.5);
    Solved<KX_PROPS_FLASH2W> f(s);
    ASSERT_TRUE(kvt::Diagnostics().empty()) << AllDiagnostics();
    ASSERT_TRUE(f.result.Converged()) << Describe(f.result);
    EXPECT_NEAR(f("VF"), c.vf, 1e-8);
    EXPECT_NEAR(f("LF1"), c.lf1, 1e-8);
    EXPECT_NEAR(f("LF2"), c.lf2, 1e-8);
    if (c.vf == 0.0) {
      // The incipient vapour: Raoult over each liquid, normalised.
      const double pt = Psat("TOLUENE", c.t), pw = Psat("WATER", c.t);
      EXPECT_NEAR(f("Y(WATER)"), pw / (pt + pw), 1e-8);
    }
  }
}

// The phase factors of a flash: 0 for a present phase; for an absent one
// the factor that carries the saturation pressure as the relief flow
// methods read it, P_sat (1 - LFACTOR) = P (1 - VFACTOR): a subcooled
// liquid's vapour factor 1 - P_bubble / P (Raoult: P_bubble = sum x Psat),
// a superheated vapour's liquid factor 1 - P / P_dew (1 / P_dew = sum y /
// Psat).
TEST_F(PropertySubmodelTest, PhaseFactorsCarryTheSaturationPressure) {
  struct Case {
    double t, p, zBenzene;
    bool liquid;
  } cases[] = {
      {120.0, 3.0, 0.0, true}, {150.0, 1.01325, 0.0, false}, {60.0, 1.01325, 0.4, true}, {120.0, 1.01325, 0.4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.t) + " C, benzene " + std::to_string(c.zBenzene));
    kvt::ResetSession();
    const bool pure = c.zBenzene == 0.0;
    if (pure)
      kvt::DefineComponentList("Default", {"WATER"});
    else
      kvt::DefineComponentList("Default", {"BENZENE", "TOLUENE"});
    Settings s;
    Fix(s, "T", c.t);
    Fix(s, "P", c.p);
    if (pure) {
      Fix(s, "Z(WATER)", 1.0);
    } else {
      Fix(s, "Z(BENZENE)", c.zBenzene);
      Fix(s, "Z(TOLUENE)", 1.0 - c.zBenzene);
    }
    Solved<KX_PROPS_FLASH2> f(s);
    ASSERT_TRUE(kvt::Diagnostics().empty()) << AllDiagnostics();
    ASSERT_TRUE(f.result.Converged()) << Describe(f.result);
    double bubble, dew;
    if (pure) {
      bubble = dew = Psat("WATER", c.t);
    } else {
      const double pb = Psat("BENZENE", c.t), pt = Psat("TOLUENE", c.t);
      bubble = c.zBenzene * pb + (1.0 - c.zBenzene) * pt;
      dew = 1.0 / (c.zBenzene / pb + (1.0 - c.zBenzene) / pt);
    }
    EXPECT_NEAR(f("VF"), c.liquid ? 0.0 : 1.0, 1e-8);
    EXPECT_NEAR(f("VFACTOR"), c.liquid ? 1.0 - bubble / c.p : 0.0, 1e-8);
    EXPECT_NEAR(f("LFACTOR"), c.liquid ? 0.0 : 1.0 - c.p / dew, 1e-8);
    const double saturation = c.p * (1.0 - f("VFACTOR")) / (1.0 - f("LFACTOR"));
    EXPECT_NEAR(saturation, c.liquid ? bubble : dew, 1e-7 * c.p);
  }
}

// Liquid-liquid splits: water leaves as free water, the rest forms liquid 1;
// a feed without water forms no second liquid.
TEST_F(PropertySubmodelTest, LiquidLiquidSplitsSeparateFreeWater) {
  struct Case {
    double water, toluene;
  } cases[] = {{0.25, 0.75}, {0.0, 1.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.water);
    kvt::ResetSession();
    kvt::DefineComponentList("Default", {"TOLUENE", "WATER"});
    Settings s;
    Fix(s, "T", 40.0);
    Fix(s, "P", 2.0);
    Fix(s, "X(TOLUENE)", c.toluene);
    Fix(s, "X(WATER)", c.water);
    Solved<KX_PROPS_LWE> f(s);
    ASSERT_TRUE(kvt::Diagnostics().empty()) << AllDiagnostics();
    ASSERT_TRUE(f.result.Converged()) << Describe(f.result);
    EXPECT_NEAR(f("LF2"), c.water, 1e-10);
    EXPECT_NEAR(f("LF1"), c.toluene, 1e-10);
    EXPECT_NEAR(f("X1(TOLUENE)"), 1.0, 1e-10);
    EXPECT_NEAR(f("X2(WATER)"), 1.0, 1e-10);
    EXPECT_NEAR(f("MWL1"), thermo::FindComponent("TOLUENE")->molarWeight, 1e-9);
    EXPECT_NEAR(f("RHOL2"), 997.0 / thermo::FindComponent("WATER")->molarWeight, 1e-9);
  }
}

// Air (79 % nitrogen, 21 % oxygen) expanded isentropically from 200 C and
// 10 bar to 1 bar: two vapour submodels at the inlet and outlet states with
// equal entropies.
class KX_AIREXPANSION : public KX_GENERICMODEL {
  KX_FRAME_EXPLICIT(KX_AIREXPANSION, KX_GENERICMODEL)
 public:
  KX_PROPS_VAP_ENTR IN{true, nullptr};
  KX_PROPS_VAP_ENTR OUT{true, nullptr};
  KX_FRAME_FIELDS
};
KX_FRAME_DEFINE_EXPLICIT(KX_AIREXPANSION, Model, "AIREXPANSION")
void KX_AIREXPANSION::Construct() {
  KX_GENERICMODEL::Construct();
  Registrar r(*this, m_kx.container);
  r(IN, "IN");
  r(OUT, "OUT");
}
void KX_AIREXPANSION::SetDims() { KX_GENERICMODEL::SetDims(); }
long KX_AIREXPANSION::ExecuteAssignments0(int level, int tag, long) {
  return KX_GENERICMODEL::ExecuteAssignments(level - 1, tag);
}
void KX_AIREXPANSION::Equations(EqnSink& s) { s.Eq(1, "KX_Eqn1", *OUT.SV - *IN.SV); }

TEST_F(PropertySubmodelTest, IsentropicExpansionOfAirMatchesTheIdealGasRelation) {
  kvt::DefineComponentList("Default", {"NITROGEN", "OXYGEN"});
  Settings s;
  Fix(s, "IN.T", 200.0);
  Fix(s, "IN.P", 10.0);
  Fix(s, "OUT.P", 1.0);
  for (const char* side : {"IN", "OUT"}) {
    Fix(s, std::string(side) + ".Y(NITROGEN)", 0.79);
    Fix(s, std::string(side) + ".Y(OXYGEN)", 0.21);
  }
  Solved<KX_AIREXPANSION> e(s);
  ASSERT_TRUE(kvt::Diagnostics().empty()) << AllDiagnostics();
  ASSERT_TRUE(e.result.Converged()) << Describe(e.result);
  // /usr/bin/python3 -c "from fluids.compressible import isentropic_T_rise_compression;
  //   from fluids.constants import R; cp = 0.79*29.12 + 0.21*29.38; k = cp/(cp - R);
  //   print(repr(isentropic_T_rise_compression(473.15, 10e5, 1e5, k)))"
  // (python3-fluids 1.0.22; the heat capacities are the package's, J/mol/K)
  const double outletKelvin = 245.47601920845466;
  EXPECT_NEAR(e("OUT.T") + 273.15, outletKelvin, 1e-6);
  EXPECT_NEAR(e("OUT.SV"), e("IN.SV"), 1e-9);
  // Ideal-gas density at the outlet, kmol/m3.
  EXPECT_NEAR(e("OUT.RHOV"), 100.0 / (8.314462618 * outletKelvin), 1e-8);
  EXPECT_NEAR(e("OUT.MWV"), 0.79 * 28.014 + 0.21 * 31.998, 1e-9);
}

// What JacPattern sent: each equation's label and prefix tree, leaves by
// their identity (a leaf is never read through, so a stale one shows as a
// difference and not as a read of freed storage).
std::vector<std::string> SentByIdentity(KX_ModelType& m) {
  std::vector<int> first(4096), second(4096);
  int* p = first.data();
  int* q = second.data();
  kvt::SetPatternBuffers(p, p + first.size(), q, q + second.size());
  m.JacPattern(p, q, nullptr);
  kvt::SetPatternBuffers(nullptr, nullptr, nullptr, nullptr);
  std::vector<std::string> out;
  for (const auto& e : m.SentEquations()) {
    std::string text = e.label + ":";
    for (const auto& n : e.tree) {
      if (n.kind == kvt::TreeNode::Op)
        text += " op" + std::to_string(n.op);
      else if (n.kind == kvt::TreeNode::Var)
        text += " @" + std::to_string(reinterpret_cast<std::uintptr_t>(n.var));
      else
        text += " " + testing_support::Number(n.real);
    }
    out.push_back(text);
  }
  return out;
}

// The equations stated for SetUpEquations are sent by the JacPattern after
// it only while what they were stated from stands: after a change in
// between (an option, the component list, elements made anew) JacPattern
// sends what a fresh statement sends, on the elements that exist.
TEST_F(PropertySubmodelTest, ExpressionsFollowChangesAfterSetUp) {
  using Flash = KX_PROPS_FLASH2_ENTR;
  auto components = [](Flash& f, std::vector<std::string> names) {
    kvt::DefineComponentList("Default", names);
    f.SetDims();
    for (KX_Type* a : std::initializer_list<KX_Type*>{&f.X, &f.Y, &f.Z, &f.YIN}) a->CreateMissingElements();
  };
  struct Case {
    const char* name;
    std::function<void(Flash&)> change;
    const char* newLabel;  // sent only after the change (null: the same labels)
  };
  const Case cases[] = {
      {"valid phases", [](Flash& f) { kvt::LevelAssigner(10000, 1)(f.VALIDPHASES, "Liquid-Only"); }, "EXCLUDED(V)"},
      {"component added",
       [&](Flash& f) {
         components(f, {"BENZENE", "TOLUENE", "WATER"});
       },
       "BALANCE(WATER)"},
      {"elements made anew",
       [&](Flash& f) {
         components(f, {"TOLUENE"});
         components(f, {"BENZENE", "TOLUENE"});
       },
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kvt::ResetSession();
    kvt::DefineComponentList("Default", {"BENZENE", "TOLUENE"});
    Flash f(true, nullptr);
    kvt::Drive(f, "B1", kvt::DriveOptions());
    ASSERT_TRUE(kvt::Diagnostics().empty()) << AllDiagnostics();
    const std::vector<std::string> before = SentByIdentity(f);
    ASSERT_GT(before.size(), 10u);

    f.SetUpEquations();
    c.change(f);
    const std::vector<std::string> afterChange = SentByIdentity(f);
    f.SetUpEquations();
    EXPECT_EQ(afterChange, SentByIdentity(f));
    if (c.newLabel) {
      EXPECT_NE(afterChange, before);
      EXPECT_EQ(testing_support::WithLabel(f, c.newLabel).size(), 1u);
    }
    // Every leaf is a member or element that exists now.
    KX_VarParam& benzene = f.X("BENZENE");
    EXPECT_EQ(testing_support::WithLabel(f, "BALANCE(BENZENE)").size(), 1u);
    bool reached = false;
    for (const auto& e : f.SentEquations())
      for (const auto& n : e.tree) reached = reached || n.var == &benzene;
    EXPECT_TRUE(reached);
  }
}

// The components are selected again whenever the list changes, also when it
// keeps its length: the balances follow its members and their spelling
// (each list below in the set's own order, ignoring case).
TEST_F(PropertySubmodelTest, SelectionFollowsTheComponentList) {
  kvt::DefineComponentList("Default", {"BENZENE", "TOLUENE"});
  KX_PROPS_FLASH2 f(true, nullptr);
  kvt::Drive(f, "B1", kvt::DriveOptions());
  const std::vector<std::vector<std::string>> lists = {
      {"BENZENE", "P-XYLENE"}, {"benzene", "P-XYLENE"}, {"BENZENE", "TOLUENE"}};
  for (const std::vector<std::string>& names : lists) {
    SCOPED_TRACE(names[0] + "," + names[1]);
    kvt::DefineComponentList("Default", names);
    f.SetDims();
    for (KX_Type* a : std::initializer_list<KX_Type*>{&f.X, &f.Y, &f.Z, &f.YIN}) a->CreateMissingElements();
    f.SetUpEquations();
    SentByIdentity(f);
    std::vector<std::string> balances;
    for (const std::string& label : testing_support::Labels(f))
      if (label.rfind("BALANCE(", 0) == 0) balances.push_back(label);
    EXPECT_EQ(balances, (std::vector<std::string>{"BALANCE(" + names[0] + ")", "BALANCE(" + names[1] + ")"}));
  }
}

}  // namespace

// A flash whose vapour enthalpy is another member of the same kind, HVAP:
// the flash's equations, the vapour's enthalpy labelled by that member.
// (Outside the unnamed namespace: the class's frame defines its copy too.)
class KX_RENAMEDFLASH : public KX_PROPS_FLASH2 {
  KX_OSTREL_CLASS(KX_RENAMEDFLASH, KX_PROPS_FLASH2)
  KX_ENTH_MOL HVAP{true};

 protected:
  bool Describe(kvt::SubmodelRefs& refs) override {
    OstrelBase::Describe(refs);
    refs.phases[0].enthalpy = &HVAP;
    return true;
  }
};
KX_OSTREL_DEFINE(KX_RENAMEDFLASH, "Model", "RENAMEDFLASH")
KX_OSTREL_PLAIN_DIMS(KX_RENAMEDFLASH)
KX_OSTREL_PLAIN_ASSIGNMENTS(KX_RENAMEDFLASH)
void KX_RENAMEDFLASH::Construct() {
  OstrelBase::Construct();
  kvt::OwnerRegistrar(*this, GenericContainer())(HVAP, "HVAP", "Vapor molar enthalpy");
}

namespace {

// Flashes side by side, stated one after the other: two of one class, and a
// flash beside the renamed one, alike but for the name of one member.
class KX_FLASHES : public KX_GENERICMODEL {
  KX_FRAME_EXPLICIT(KX_FLASHES, KX_GENERICMODEL)
 public:
  KX_PROPS_FLASH2_ENTR E1{true, nullptr};
  KX_PROPS_FLASH2_ENTR E2{true, nullptr};
  KX_PROPS_FLASH2 F{true, nullptr};
  KX_RENAMEDFLASH R{true, nullptr};
  KX_FRAME_FIELDS
};
KX_FRAME_DEFINE_EXPLICIT(KX_FLASHES, Model, "FLASHES")
void KX_FLASHES::Construct() {
  KX_GENERICMODEL::Construct();
  Registrar r(*this, m_kx.container);
  r(E1, "E1");
  r(E2, "E2");
  r(F, "F");
  r(R, "R");
}
void KX_FLASHES::SetDims() { KX_GENERICMODEL::SetDims(); }
long KX_FLASHES::ExecuteAssignments0(int level, int tag, long) {
  return KX_GENERICMODEL::ExecuteAssignments(level - 1, tag);
}
void KX_FLASHES::Equations(EqnSink&) {}

// Each submodel sends, on its own members, what it sends when it is the
// only one stated: one stated before it with other settings, other
// component names or other members' names lends it nothing of its own.
TEST_F(PropertySubmodelTest, AlikeSubmodelsSendWhatEachSendsAlone) {
  using Names = std::vector<std::string>;
  const Names benzeneToluene = {"BENZENE", "TOLUENE"};
  // Labels and trees, members by their names below the submodel.
  auto sent = [](const KX_ModelType& m, const std::string& top) {
    std::vector<std::string> out;
    for (const auto& e : m.SentEquations()) out.push_back(e.label + ": " + testing_support::Prefix(e.tree, top));
    return out;
  };
  // What a submodel of class T sends driven alone, in a session of its own.
  auto alone = [&](auto* kind, const Names& components, const Settings& settings) {
    using T = std::remove_pointer_t<decltype(kind)>;
    kvt::Session session;
    kvt::SessionScope scope(session);
    kvt::DefineComponentList("Default", components);
    T m(true, nullptr);
    kvt::DriveOptions d;
    d.settings = settings;
    kvt::Drive(m, "B1", d);
    EXPECT_TRUE(kvt::Diagnostics().empty()) << AllDiagnostics();
    return sent(m, "B1");
  };
  KX_PROPS_FLASH2_ENTR* const entropyFlash = nullptr;

  // Side by side, E2 with settings of its own.
  const std::pair<const char*, Settings> settings[] = {
      {"the same settings", {}},
      {"other valid phases", {{"VALIDPHASES", "Liquid-Only"}}},
  };
  for (const auto& [name, e2] : settings) {
    SCOPED_TRACE(name);
    kvt::Session session;
    kvt::SessionScope scope(session);
    kvt::DefineComponentList("Default", benzeneToluene);
    KX_FLASHES h(true, nullptr);
    kvt::DriveOptions d;
    for (const auto& [path, value] : e2) d.settings.emplace_back("E2." + path, value);
    kvt::Drive(h, "B1", d);
    ASSERT_TRUE(kvt::Diagnostics().empty()) << AllDiagnostics();
    const std::vector<std::string> e1 = sent(h.E1, "B1.E1");
    ASSERT_GT(e1.size(), 10u);
    EXPECT_EQ(e1, alone(entropyFlash, benzeneToluene, {}));
    EXPECT_EQ(sent(h.E2, "B1.E2"), alone(entropyFlash, benzeneToluene, e2));
    EXPECT_EQ(sent(h.F, "B1.F"), alone(static_cast<KX_PROPS_FLASH2*>(nullptr), benzeneToluene, {}));
    EXPECT_EQ(sent(h.R, "B1.R"), alone(static_cast<KX_RENAMEDFLASH*>(nullptr), benzeneToluene, {}));
  }

  // One after the other, the component list defined again in between.
  for (const Names& components : {Names{"BENZENE", "P-XYLENE"}, Names{"benzene", "TOLUENE"}}) {
    SCOPED_TRACE(components[0] + "," + components[1]);
    kvt::Session session;
    kvt::SessionScope scope(session);
    kvt::DefineComponentList("Default", benzeneToluene);
    KX_PROPS_FLASH2_ENTR first(true, nullptr);
    kvt::Drive(first, "B1", kvt::DriveOptions());
    kvt::DefineComponentList("Default", components);
    KX_PROPS_FLASH2_ENTR second(true, nullptr);
    kvt::Drive(second, "B2", kvt::DriveOptions());
    ASSERT_TRUE(kvt::Diagnostics().empty()) << AllDiagnostics();
    EXPECT_EQ(sent(second, "B2"), alone(entropyFlash, components, {}));
  }
}

// A component without data is reported and leaves the submodel without
// equations rather than with made-up ones.
TEST_F(PropertySubmodelTest, ComponentWithoutDataIsReported) {
  kvt::DefineComponentList("Default", {"BENZENE", "UNOBTAINIUM"});
  KX_PROPS_FLASH2 f(true, nullptr);
  kvt::DriveReport r = kvt::Drive(f, "B1", kvt::DriveOptions());
  EXPECT_EQ(r.equations, 0);
  EXPECT_NE(AllDiagnostics().find("no data for component \"UNOBTAINIUM\""), std::string::npos) << AllDiagnostics();
}

}  // namespace

// Each property submodel offers its members under every name its holders
// use, with the type they give: a single phase's mixture names Z, H and
// RHO beside its phase's own (the vapour's Y, HV, RHOV), the solid's
// enthalpy and density as a solid's, the electrolyte flash's fractions
// untyped and its liquid's enthalpy and density as a mixture's, the
// liquid-liquid splits' liquid X as their mixture Z.
TEST_F(PropertySubmodelTest, SubmodelsOfferTheirMembersUnderTheirHoldersNamesAndTypes) {
  struct Row {
    const char* member;
    const char* type;
  };
  auto check = [](KX_Container& m, std::initializer_list<Row> rows) {
    for (const Row& r : rows) {
      KX_Containable* found = m.FindProperty(r.member);
      ASSERT_NE(found, nullptr) << m.Name() << " " << r.member;
      EXPECT_EQ(testing_support::ClassName(*found), r.type) << r.member;
    }
  };
  const char* const fractions = "KX_ElementArray<KX_MOLEFRACTION, KX_BASE_S>";
  {
    KX_PROPS_VAPOR m(true, nullptr);
    check(m, {{"T", "KX_TEMPERATURE"},
              {"P", "KX_PRESSURE"},
              {"Z", fractions},
              {"Y", fractions},
              {"H", "KX_ENTH_MOL_VAP"},
              {"HV", "KX_ENTH_MOL_VAP"},
              {"RHO", "KX_DENS_MOL_VAP"},
              {"RHOV", "KX_DENS_MOL_VAP"},
              {"MW", "KX_MOLWEIGHT"},
              {"MWV", "KX_MOLWEIGHT"},
              {"SEGMENTS", "KX_STRINGSET"},
              {"ZMOM", "KX_ZMOM_MASS"},
              {"SMOM", "KX_SMOM_MASS"}});
  }
  {
    KX_PROPS_LIQUID m(true, nullptr);
    check(m, {{"Z", fractions},
              {"X", fractions},
              {"H", "KX_ENTH_MOL_LIQ"},
              {"HL", "KX_ENTH_MOL_LIQ"},
              {"RHO", "KX_DENS_MOL_LIQ"},
              {"RHOL", "KX_DENS_MOL_LIQ"},
              {"MW", "KX_MOLWEIGHT"},
              {"MWL", "KX_MOLWEIGHT"},
              {"POLYMERPROP", "KX_YESNO"}});
  }
  {
    KX_PROPS_SOLID m(true, nullptr);
    check(m, {{"T", "KX_TEMPERATURE"},
              {"P", "KX_PRESSURE"},
              {"Z", fractions},
              {"H", "KX_ENTH_MOL_SOL"},
              {"RHO", "KX_DENS_MOL_SOL"},
              {"MWS", "KX_MOLWEIGHT"}});
  }
  {
    KX_PROPS_LLE m(true, nullptr);
    check(m, {{"Z", fractions}, {"X", fractions}, {"X2", fractions}, {"LF2", "KX_FRACTION"}});
  }
  {
    KX_PROPS_LWE m(true, nullptr);
    check(m, {{"Z", fractions},
              {"X1", fractions},
              {"LF1", "KX_FRACTION"},
              {"H", "KX_ENTH_MOL"},
              {"HL2", "KX_ENTH_MOL_LIQ"},
              {"RHOL1", "KX_DENS_MOL_LIQ"},
              {"MWL2", "KX_MOLWEIGHT"}});
  }
  {
    KX_PROPS_EFLASH m(true, nullptr);
    check(m, {{"LF", "KX_NOTYPE"},
              {"VF", "KX_NOTYPE"},
              {"HL", "KX_ENTH_MOL"},
              {"RHOL", "KX_DENS_MOL"},
              {"HV", "KX_ENTH_MOL_VAP"},
              {"RHOV", "KX_DENS_MOL_VAP"},
              {"H", "KX_ENTH_MOL"},
              {"GEN", "KX_ElementArray<KX_NOTYPE, KX_BASE_S>"},
              {"RATE", "KX_ElementArray<KX_NOTYPE, KX_BASE_S>"}});
  }
  {
    KX_PROPS_FLASH2 m(true, nullptr);
    check(m,
          {{"LF", "KX_LIQFRACTION"}, {"VF", "KX_VAPFRACTION"}, {"HL", "KX_ENTH_MOL_LIQ"}, {"RHOL", "KX_DENS_MOL_LIQ"}});
  }
}

// A holder that gives a single phase its composition under either name
// (the mixture's Z or the phase's own) solves alike, and reads the
// phase's enthalpy and density under either name.
TEST_F(PropertySubmodelTest, EitherNameOfASinglePhaseSolvesAlike) {
  kvt::DefineComponentList("Default", {"BENZENE", "TOLUENE"});
  // The enthalpy and density by both names, the composition given as x.
  auto solve = [](auto* kind, const std::string& x, const char* phase, const char* h, const char* rho, const char* mw) {
    using T = std::remove_pointer_t<decltype(kind)>;
    Settings s;
    Fix(s, "T", 60.0);
    Fix(s, "P", 1.5);
    Fix(s, x + "(BENZENE)", 0.3);
    Fix(s, x + "(TOLUENE)", 0.7);
    Solved<T> f(s);
    EXPECT_TRUE(f.result.Converged()) << Describe(f.result);
    EXPECT_NEAR(f("Z(BENZENE)"), 0.3, 1e-12);
    EXPECT_NEAR(f(std::string(phase) + "(TOLUENE)"), 0.7, 1e-12);
    EXPECT_NEAR(f("H"), f(h), 1e-12);
    EXPECT_NEAR(f("RHO"), f(rho), 1e-12);
    EXPECT_NEAR(f("MW"), f(mw), 1e-12);
    return std::make_pair(f("H"), f("RHO"));
  };
  const std::pair<double, double> vapour[] = {
      solve(static_cast<KX_PROPS_VAPOR*>(nullptr), "Y", "Y", "HV", "RHOV", "MWV"),
      solve(static_cast<KX_PROPS_VAPOR*>(nullptr), "Z", "Y", "HV", "RHOV", "MWV")};
  const std::pair<double, double> liquid[] = {
      solve(static_cast<KX_PROPS_LIQUID*>(nullptr), "X", "X", "HL", "RHOL", "MWL"),
      solve(static_cast<KX_PROPS_LIQUID*>(nullptr), "Z", "X", "HL", "RHOL", "MWL")};
  const std::pair<double, double> solid[] = {
      solve(static_cast<KX_PROPS_SOLID*>(nullptr), "X", "X", "HS", "RHOS", "MWS"),
      solve(static_cast<KX_PROPS_SOLID*>(nullptr), "Z", "X", "HS", "RHOS", "MWS")};
  for (const auto* pair : {vapour, liquid, solid}) {
    EXPECT_NEAR(pair[0].first, pair[1].first, 1e-12);
    EXPECT_NEAR(pair[0].second, pair[1].second, 1e-12);
  }
  // The liquid-liquid splits' liquid given as their mixture, the plain
  // split's as the free-water split's.
  auto split = [](auto* kind) {
    using T = std::remove_pointer_t<decltype(kind)>;
    kvt::ResetSession();
    kvt::DefineComponentList("Default", {"TOLUENE", "WATER"});
    Settings s;
    Fix(s, "T", 40.0);
    Fix(s, "P", 2.0);
    Fix(s, "Z(TOLUENE)", 0.75);
    Fix(s, "Z(WATER)", 0.25);
    Solved<T> f(s);
    ASSERT_TRUE(f.result.Converged()) << Describe(f.result);
    EXPECT_NEAR(f("X(WATER)"), 0.25, 1e-12);
    EXPECT_NEAR(f("LF2"), 0.25, 1e-10);
  };
  split(static_cast<KX_PROPS_LLE*>(nullptr));
  split(static_cast<KX_PROPS_LWE*>(nullptr));
}

// The polymer attributes under their names: a holder that switches them on
// under any of the three switches and gives either segment set ties either
// name of each moment and segment flow, and the other name solves to the
// same value. Without a switch the submodel states nothing on them (the plain
// solves above converge with every moment free).
TEST_F(PropertySubmodelTest, EitherNameOfThePolymerAttributesSolvesAlike) {
  kvt::DefineComponentList("Default", {"BENZENE", "WATER"});
  struct Row {
    const char* switched;
    const char* segments;
    const char* given[3];  // the moments and the segment flows fixed
    const char* solved[3];
  };
  const Row rows[] = {
      {"POLYMER_SWITCH", "SEGMENT_SET", {"ZMOMC", "SFLOWC", "SMOMC"}, {"ZMOM", "SFLOW", "SMOM"}},
      {"POLYMERPROP", "SEGMENTS", {"ZMOM", "SFLOW", "SMOM"}, {"ZMOMC", "SFLOWC", "SMOMC"}},
      {"POLYMERPROP", "SEGMENTS", {"ZMOMC", "SFLOWC", "SMOMC"}, {"ZMOM", "SFLOW", "SMOM"}},
      {"POLYMERS", "SEGMENTS", {"ZMOM", "SFLOW", "SMOM"}, {"ZMOMC", "SFLOWC", "SMOMC"}},
  };
  auto solve = [](auto* kind, const Row& r, const char* x) {
    using T = std::remove_pointer_t<decltype(kind)>;
    Settings s = {{r.switched, "yes"}, {r.segments, "{SEG1, SEG2}"}};
    Fix(s, "T", 60.0);
    Fix(s, "P", 1.5);
    Fix(s, std::string(x) + "(BENZENE)", 0.3);
    Fix(s, std::string(x) + "(WATER)", 0.7);
    Fix(s, r.given[0], 0.02);
    Fix(s, std::string(r.given[1]) + "(SEG1)", 0.25);
    Fix(s, std::string(r.given[1]) + "(SEG2)", 0.75);
    Fix(s, r.given[2], 0.5);
    Solved<T> f(s);
    EXPECT_TRUE(f.result.Converged()) << r.given[0] << " " << Describe(f.result);
    EXPECT_NEAR(f(r.solved[0]), 0.02, 1e-12) << r.solved[0];
    EXPECT_NEAR(f(std::string(r.solved[1]) + "(SEG1)"), 0.25, 1e-12) << r.solved[1];
    EXPECT_NEAR(f(std::string(r.solved[1]) + "(SEG2)"), 0.75, 1e-12) << r.solved[1];
    EXPECT_NEAR(f(r.solved[2]), 0.5, 1e-12) << r.solved[2];
  };
  for (const Row& r : rows) {
    solve(static_cast<KX_PROPS_LIQUID*>(nullptr), r, "X");
    solve(static_cast<KX_PROPS_VAPOR*>(nullptr), r, "Y");
    solve(static_cast<KX_PROPS_FLASH2*>(nullptr), r, "Z");
    solve(static_cast<KX_PROPS_FLASH2W*>(nullptr), r, "Z");
    solve(static_cast<KX_PROPS_LWE*>(nullptr), r, "Z");
  }
}

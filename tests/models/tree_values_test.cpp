// The values of the trees the types send, against each equation written out
// again here: every member a tree reads is given its own value (drawn from
// a hash of its name), so that a term with the wrong sign, factor, member or
// constant moves the value, where a tree's label alone would not.
#include <cmath>
#include <functional>
#include <memory>
#include <set>

#include "member_values.h"
#include "models/columns/pumparound.h"
#include "models/columns/refluxdrum.h"
#include "models/columns/thermosyphon.h"
#include "models/exchangers/calvanedynvol.h"
#include "test_support.h"

using namespace testing_support;

namespace {

// A point at which each member below B1 has a value of its own: from 1 to 3
// in size, of either sign (so that max(0, F) and min(0, F) both take a
// term), none zero. Members are named as the trees print them below B1
// ("X(BENZENE)", "UCF13"; "$MC(TOLUENE)", the time derivative of MC(TOLUENE)).
class TreePoint {
 public:
  static double ValueOf(const std::string& path) { return MemberValue(path); }
  // The member at this path, noted as read.
  double operator()(const std::string& path) {
    read.insert(path);
    return ValueOf(path);
  }
  // An element of an array over the components at the equation's component.
  double At(const std::string& array) { return (*this)(array + "(" + component + ")"); }
  // The time derivative of a member, and of an element at the component.
  double Der(const std::string& member) { return (*this)("$" + member); }
  double DerAt(const std::string& array) { return Der(array + "(" + component + ")"); }

  std::string component;  // the component of this equation of a loop over them
  std::set<std::string> read;
};

using Residual = std::function<double(TreePoint&)>;

struct TreeRow {
  std::function<std::unique_ptr<KX_ModelType>()> make;
  const char* type;
  Settings settings;
  std::string label;
  Residual residual;  // the equation's residual at the point
};

template <class T>
std::function<std::unique_ptr<KX_ModelType>()> Make() {
  return [] { return std::unique_ptr<KX_ModelType>(new T(true, nullptr)); };
}

const std::vector<std::string> kTreeComponents = {"BENZENE", "TOLUENE"};

std::string Joined(const std::set<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

// Drives each row's type under its settings and evaluates every equation
// sent with its label (the k-th of a loop over the components at the k-th
// component) against its residual: the same value, from the same members.
void ExpectTreeValues(const std::vector<TreeRow>& rows) {
  for (const TreeRow& row : rows) {
    std::string name = std::string(row.type) + " " + row.label;
    for (const auto& s : row.settings) name += " " + s.first + "=" + s.second;
    SCOPED_TRACE(name);
    kvt::ResetSession();
    kvt::DefineComponentList(kvt::kDefaultComponentList, kTreeComponents);
    std::unique_ptr<KX_ModelType> model = row.make();
    kvt::DriveOptions options;
    options.settings = row.settings;
    kvt::Drive(*model, "B1", options);
    std::size_t sent = 0;
    for (const auto& e : model->SentEquations()) {
      if (e.label != row.label || e.procedure) continue;
      std::set<std::string> leaves;
      for (const kvt::TreeNode& n : e.tree) {
        if (n.kind != kvt::TreeNode::Var || !n.var || kvt::LeafOf(n.var) == kvt::TreeNode::Leaf::Text) continue;
        const std::string path = RelativeText(n.var->FullName(), "B1");
        leaves.insert(path);
        n.var->SetNumericValue(TreePoint::ValueOf(path));
      }
      TreePoint point;
      point.component = sent < kTreeComponents.size() ? kTreeComponents[sent] : "";
      bool ok = true;
      const double got = kvt::EvaluateTree(e.tree, ok);
      const double want = row.residual(point);
      EXPECT_TRUE(ok) << Prefix(e.tree, "B1");
      EXPECT_NEAR(got, want, 1e-12 * std::max(1.0, std::fabs(want)))
          << "equation " << sent + 1 << " of the label: " << RelativeText(Prefix(e.tree, "B1"), "B1");
      EXPECT_EQ(Joined(point.read), Joined(leaves)) << "the members the equation reads";
      ++sent;
    }
    EXPECT_GT(sent, 0u) << "no equation sent under the label";
  }
}

class TreeValuesTest : public HostTest {};

TEST_F(TreeValuesTest, TheRefluxDrumsTreesHaveTheValuesOfItsEquations) {
  const auto drum = Make<KX_REFLUXDRUM>();
  const char* T = "REFLUXDRUM";
  const Settings distillate = {{"TOTALREFLUX", "No"}, {"VALIDPHASES", "Vapor-Liquid"}};
  const Settings water = {{"TOTALREFLUX", "No"}, {"VALIDPHASES", "Vapor-Liquid-FreeWater"}};
  const Settings total = {{"TOTALREFLUX", "Yes"}, {"VALIDPHASES", "Vapor-Liquid"}};
  const Settings totalWater = {{"TOTALREFLUX", "Yes"}, {"VALIDPHASES", "Vapor-Liquid-FreeWater"}};
  // Per hour: the derivative per model time unit times 3600 / TIMESCALER.
  const auto hourly = [](TreePoint& v, double der) { return der * (3600 / v("TIMESCALER")); };
  const auto fed = [](TreePoint& v) { return v("IN_LIQ.F") * v.At("IN_LIQ.Z"); };
  const auto fedHeat = [](TreePoint& v) { return v("QENV") - v("IN_LIQ.F") * v("IN_LIQ.H"); };
  const auto shell = [](TreePoint& v) { return v("PI") * v("DIAM") * v("HT"); };
  const auto disc = [](TreePoint& v) { return v("PI") * v("DIAM") * v("DIAM"); };
  const std::vector<TreeRow> rows = {
      {drum, T, distillate, "KX_Eqn1",
       [&](TreePoint& v) {
         return v("REFLUX_OVER") * v.At("X") + v("LD_OVER") * v.At("X") + hourly(v, v.DerAt("MC")) +
                v("OUT_REFLUX.F") * v.At("X") + v("OUT_LD.F") * v.At("X") - fed(v);
       }},
      {drum, T, distillate, "KX_Eqn2",
       [&](TreePoint& v) {
         return v("OUT_REFLUX.F") * v("OUT_REFLUX.H") + v("REFLUX_OVER") * v("OUT_REFLUX.H") +
                v("LD_OVER") * v("OUT_LD.H") + hourly(v, v.Der("E")) + v("OUT_LD.F") * v("OUT_LD.H") + fedHeat(v);
       }},
      {drum, T, water, "KX_Eqn3",
       [&](TreePoint& v) {
         return v("OUT_REFLUX.F") * v.At("X1") + v("REFLUX_OVER") * v.At("X1") + v("LD_OVER") * v.At("X1") +
                v("WD_OVER") * v.At("X2") + hourly(v, v.DerAt("MC")) + v("OUT_WD.F") * v.At("X2") +
                v("OUT_LD.F") * v.At("X1") - fed(v);
       }},
      {drum, T, water, "KX_Eqn4",
       [&](TreePoint& v) {
         return v("OUT_WD.F") * v("OUT_WD.H") + v("OUT_REFLUX.F") * v("OUT_REFLUX.H") +
                v("REFLUX_OVER") * v("OUT_REFLUX.H") + v("LD_OVER") * v("OUT_LD.H") + v("WD_OVER") * v("OUT_WD.H") +
                hourly(v, v.Der("E")) + v("OUT_LD.F") * v("OUT_LD.H") + fedHeat(v);
       }},
      {drum, T, total, "KX_Eqn5",
       [&](TreePoint& v) {
         return hourly(v, v.DerAt("MC")) + v("REFLUX_OVER") * v.At("X") + v("OUT_REFLUX.F") * v.At("X") - fed(v);
       }},
      {drum, T, total, "KX_Eqn6",
       [&](TreePoint& v) {
         return v("REFLUX_OVER") * v("OUT_REFLUX.H") + hourly(v, v.Der("E")) + v("OUT_REFLUX.F") * v("OUT_REFLUX.H") +
                fedHeat(v);
       }},
      {drum, T, totalWater, "KX_Eqn7",
       [&](TreePoint& v) {
         return v("REFLUX_OVER") * v.At("X1") + v("WD_OVER") * v.At("X2") + hourly(v, v.DerAt("MC")) +
                v("OUT_REFLUX.F") * v.At("X1") + v("OUT_WD.F") * v.At("X2") - fed(v);
       }},
      {drum, T, totalWater, "KX_Eqn8",
       [&](TreePoint& v) {
         return v("OUT_REFLUX.F") * v("OUT_REFLUX.H") + v("REFLUX_OVER") * v("OUT_REFLUX.H") +
                v("WD_OVER") * v("OUT_WD.H") + hourly(v, v.Der("E")) + v("OUT_WD.F") * v("OUT_WD.H") + fedHeat(v);
       }},
      {drum, T, distillate, "KX_Eqn9", [](TreePoint& v) { return v("ML") - (v("MC(BENZENE)") + v("MC(TOLUENE)")); }},
      {drum, T, distillate, "KX_Eqn10", [](TreePoint& v) { return v.At("MC") - v.At("X") * v("ML"); }},
      {drum,
       T,
       {{"EQHEATCAP", "No"}},
       "KX_Eqn11",
       [](TreePoint& v) { return v("E") + (v("UCF13") * v("P") * v("VL") - v("ML") * v("HL")); }},
      {drum,
       T,
       {{"EQHEATCAP", "Yes"}},
       "KX_Eqn12",
       [](TreePoint& v) {
         return v("E") - (v("ML") * v("HL") - v("UCF13") * v("P") * v("VL") +
                          v("EQUIPMASS") * v("EQUIPCP") * v("T") / v("UCF18"));
       }},
      {drum, T, distillate, "KX_Eqn37", [](TreePoint& v) { return 1.0 - v("OUT_LD.V") * v("RHOL"); }},
      {drum, T, water, "KX_Eqn39", [](TreePoint& v) { return v("OUT_LD.H") - v("HL1"); }},
      {drum, T, water, "KX_Eqn53", [](TreePoint& v) { return 1.0 - v("OUT_WD.V") * v("RHOL2"); }},
      {drum, T, distillate, "KX_Eqn54", [](TreePoint& v) { return v("ML") - v("VL") * v("RHOL"); }},
      {drum, T, water, "KX_Eqn56", [](TreePoint& v) { return v("ML2") - v("LF2") * v("ML"); }},
      {drum, T, water, "KX_Eqn59",
       [](TreePoint& v) { return v("MWL") - (v("LF1") * v("MWL1") + v("LF2") * v("MWL2")); }},
      {drum, T, water, "KX_Eqn60",
       [](TreePoint& v) { return 1.0 - v("RHOL") * (v("LF1") / v("RHOL1") + v("LF2") / v("RHOL2")); }},
      {drum, T, water, "KX_Eqn61", [](TreePoint& v) { return v("RHOML") - v("RHOL") * v("MWL"); }},
      {drum, T, water, "KX_Eqn62", [](TreePoint& v) { return v("HL") - (v("LF1") * v("HL1") + v("LF2") * v("HL2")); }},
      {drum, T, water, "KX_Eqn63", [](TreePoint& v) { return v("VL") - (v("VL1") + v("VL2")); }},
      {drum, T, water, "KX_Eqn69", [](TreePoint& v) { return v("LEVEL") - (v("LEVELL1") + v("LEVELL2")); }},
      {drum,
       T,
       {{"LIQUIDHEAD", "Yes"}},
       "KX_Eqn73",
       [](TreePoint& v) { return v("PHEAD") - v("RHOML") * v("UEC1") * ((v("VESHEAD") + v("LEVEL")) * v("UCF8")); }},
      {drum, T, distillate, "KX_Eqn75", [](TreePoint& v) { return v("OUT_REFLUX.P") - (v("P") + v("PHEAD")); }},
      {drum, T, distillate, "KX_Eqn76", [](TreePoint& v) { return v("OUT_LD.P") - (v("P") + v("PHEAD")); }},
      {drum, T, water, "KX_Eqn77", [](TreePoint& v) { return v("OUT_WD.P") - (v("P") + v("PHEAD")); }},
      {drum,
       T,
       {{"ENVHTTRANS", "Yes"}, {"H_TYPE", "Flat"}},
       "KX_Eqn80",
       [&](TreePoint& v) { return v("AENV") - (shell(v) + 0.5 * disc(v)); }},
      {drum,
       T,
       {{"ENVHTTRANS", "Yes"}, {"H_TYPE", "Elliptical"}},
       "KX_Eqn81",
       [&](TreePoint& v) { return v("AENV") - (shell(v) + 0.69008649 * disc(v)); }},
      {drum,
       T,
       {{"ENVHTTRANS", "Yes"}, {"H_TYPE", "Hemispherical"}},
       "KX_Eqn82",
       [&](TreePoint& v) { return v("AENV") - (shell(v) + disc(v)); }},
      {drum,
       T,
       {{"ENVHTTRANS", "Yes"}, {"H_TYPE", "Flat"}},
       "KX_Eqn83",
       [](TreePoint& v) { return v("QENV") - v("UENV") * v("AENV") * (v("UCF6") * (v("T") - v("TAMB"))); }},
  };
  ExpectTreeValues(rows);
}

TEST_F(TreeValuesTest, ThePumparoundsTreesHaveTheValuesOfItsEquations) {
  const auto pumparound = Make<KX_PUMPAROUND>();
  const char* T = "PUMPAROUND";
  const Settings vapour = {{"VALIDPHASES", "Vapor-Only"}};
  const Settings liquid = {{"VALIDPHASES", "Liquid-Only"}, {"RIVIDUVIV", "No"}};
  const Settings water = {{"VALIDPHASES", "Liquid-FreeWater"}};
  const Settings flash = {{"VALIDPHASES", "Vapor-Liquid"}, {"RIVIDUVIV", "No"}};
  const Settings three = {{"VALIDPHASES", "Vapor-Liquid-Liquid"}};
  // The outlet of two liquids mixed at the split BETA.
  const auto mixed = [](TreePoint& v, double one, double two) { return v("BETA") * one + (1 - v("BETA")) * two; };
  const auto mixedDensity = [](TreePoint& v) {
    return 1.0 - v("RHOL") * (v("BETA") / v("RHOL1") + (1.0 - v("BETA")) / v("RHOL2"));
  };
  const auto flashHeat = [](TreePoint& v) {
    return v("PUMPIN.H") - v("LF") * v("LIQOUT.H") - v("VF") * v("VAPOUT.H") + v("H_DIFF");
  };
  const std::vector<TreeRow> rows = {
      {pumparound, T, flash, "KX_Eqn81", [](TreePoint& v) { return v("PUMPIN.F") - (v("VAPOUT.F") + v("LIQOUT.F")); }},
      {pumparound, T, vapour, "KX_Eqn84", [](TreePoint& v) { return -1.0 + v("VAPOUT.FRAC"); }},
      {pumparound, T, vapour, "KX_Eqn85", [](TreePoint& v) { return v("VAPOUT.F") - v("PUMPIN.F"); }},
      {pumparound, T, vapour, "KX_Eqn92", [](TreePoint& v) { return 1.0 - v("LIQOUT.V") * v("RHOV"); }},
      {pumparound, T, vapour, "KX_Eqn93", [](TreePoint& v) { return v("PUMPIN.H") - v("VAPOUT.H") + v("H_DIFF"); }},
      {pumparound, T, liquid, "KX_Eqn95", [](TreePoint& v) { return v("LIQOUT.F") - v("PUMPIN.F"); }},
      {pumparound, T, liquid, "KX_Eqn96", [](TreePoint& v) { return v.At("LIQOUT.Z") - v.At("PUMPIN.Z"); }},
      {pumparound, T, liquid, "KX_Eqn104", [](TreePoint& v) { return 1.0 - v("VAPOUT.V") * v("RHOL"); }},
      {pumparound, T, liquid, "KX_Eqn105", [](TreePoint& v) { return v("PUMPIN.H") - v("LIQOUT.H") + v("H_DIFF"); }},
      {pumparound, T, water, "KX_Eqn107", [](TreePoint& v) { return v("LIQOUT.F") - v("PUMPIN.F"); }},
      {pumparound, T, water, "KX_Eqn109",
       [&](TreePoint& v) { return v.At("LIQOUT.Z") - mixed(v, v.At("X1"), v.At("X2")); }},
      {pumparound, T, water, "KX_Eqn110", [&](TreePoint& v) { return v("LIQOUT.H") - mixed(v, v("HL1"), v("HL2")); }},
      {pumparound, T, water, "KX_Eqn111", mixedDensity},
      {pumparound, T, water, "KX_Eqn115", [&](TreePoint& v) { return v("VAPOUT.H") - mixed(v, v("HL1"), v("HL2")); }},
      {pumparound, T, flash, "KX_Eqn119", [](TreePoint& v) { return v("LIQOUT.F") - v("LF") * v("PUMPIN.F"); }},
      {pumparound, T, flash, "KX_Eqn122", [](TreePoint& v) { return v.At("LIQOUT.Z") - v.At("X"); }},
      {pumparound, T, flash, "KX_Eqn126", [](TreePoint& v) { return v.At("VAPOUT.Z") - v.At("Y"); }},
      {pumparound, T, flash, "KX_Eqn128", [](TreePoint& v) { return 1.0 - v("VAPOUT.V") * v("RHOV"); }},
      {pumparound, T, flash, "KX_Eqn129", flashHeat},
      {pumparound, T, three, "KX_Eqn130", [](TreePoint& v) { return v("LF") - (v("LF1") + v("LF2")); }},
      {pumparound, T, three, "KX_Eqn132", [](TreePoint& v) { return v("LIQOUT.F") - v("LF") * v("PUMPIN.F"); }},
      {pumparound, T, three, "KX_Eqn134",
       [&](TreePoint& v) { return v.At("LIQOUT.Z") - mixed(v, v.At("X1"), v.At("X2")); }},
      {pumparound, T, three, "KX_Eqn135", [&](TreePoint& v) { return v("LIQOUT.H") - mixed(v, v("HL1"), v("HL2")); }},
      {pumparound, T, three, "KX_Eqn136", mixedDensity},
      {pumparound, T, three, "KX_Eqn142", flashHeat},
      {pumparound, T, flash, "KX_Eqn143", [](TreePoint& v) { return v("VAPOUT.P") + (v("P_DROP") - v("PUMPIN.P")); }},
      {pumparound, T, flash, "KX_Eqn144", [](TreePoint& v) { return v("T") - v("VAPOUT.T"); }},
      {pumparound, T, flash, "KX_Eqn147", [](TreePoint& v) { return v("LIQOUT.P") - v("VAPOUT.P"); }},
      {pumparound, T, flash, "KX_Eqn148", [](TreePoint& v) { return v("OUT_HS.Q") + (v("QR") - v("IN_HS.Q")); }},
  };
  ExpectTreeValues(rows);
}

TEST_F(TreeValuesTest, TheThermosyphonReboilersTreesHaveTheValuesOfItsEquations) {
  const auto reboiler = Make<KX_THERMOSYPHON>();
  const char* T = "THERMOSYPHON";
  const Settings flash = {{"VALIDPHASES", "Vapor-Liquid"}, {"RIVIDUVIV", "No"}};
  const Settings three = {{"VALIDPHASES", "Vapor-Liquid-Liquid"}};
  const auto mixed = [](TreePoint& v, double one, double two) { return v("BETA") * one + (1 - v("BETA")) * two; };
  const auto flashHeat = [](TreePoint& v) {
    return v("PUMPIN.H") - v("LF") * v("LIQOUT.H") - v("VF") * v("VAPOUT.H") + v("H_DIFF");
  };
  const auto molarWeight = [](TreePoint& v) { return v("MW") - (v("VF") * v("MWV") + v("LF") * v("MWL")); };
  const std::vector<TreeRow> rows = {
      {reboiler, T, flash, "KX_Eqn64", [](TreePoint& v) { return v("PUMPIN.F") - (v("VAPOUT.F") + v("LIQOUT.F")); }},
      {reboiler, T, flash, "KX_Eqn68", [](TreePoint& v) { return v("LIQOUT.F") - v("LF") * v("PUMPIN.F"); }},
      {reboiler, T, flash, "KX_Eqn71", [](TreePoint& v) { return v.At("LIQOUT.Z") - v.At("X"); }},
      {reboiler, T, flash, "KX_Eqn73", [](TreePoint& v) { return 1.0 - v("LIQOUT.V") * v("RHOL"); }},
      {reboiler, T, flash, "KX_Eqn77", [](TreePoint& v) { return 1.0 - v("VAPOUT.V") * v("RHOV"); }},
      {reboiler, T, flash, "KX_Eqn78", flashHeat},
      {reboiler, T, flash, "KX_Eqn79", molarWeight},
      {reboiler, T, three, "KX_Eqn80", [](TreePoint& v) { return v("LF") - (v("LF1") + v("LF2")); }},
      {reboiler, T, three, "KX_Eqn84",
       [&](TreePoint& v) { return v.At("LIQOUT.Z") - mixed(v, v.At("X1"), v.At("X2")); }},
      {reboiler, T, three, "KX_Eqn85", [&](TreePoint& v) { return v("LIQOUT.H") - mixed(v, v("HL1"), v("HL2")); }},
      {reboiler, T, three, "KX_Eqn91", flashHeat},
      {reboiler, T, three, "KX_Eqn92",
       [](TreePoint& v) { return v("MWL") - (v("BETA") * v("MWL1") + (1.0 - v("BETA")) * v("MWL2")); }},
      {reboiler, T, three, "KX_Eqn93",
       [](TreePoint& v) { return 1.0 - v("RHOL") * (v("BETA") / v("RHOL1") + (1.0 - v("BETA")) / v("RHOL2")); }},
      {reboiler, T, three, "KX_Eqn94", molarWeight},
      {reboiler, T, flash, "KX_Eqn95", [](TreePoint& v) { return v("VAPOUT.P") + (v("P_DROP") - v("PUMPIN.P")); }},
      {reboiler, T, flash, "KX_Eqn96", [](TreePoint& v) { return v("T") - v("VAPOUT.T"); }},
      {reboiler, T, flash, "KX_Eqn99", [](TreePoint& v) { return v("LIQOUT.P") - v("VAPOUT.P"); }},
  };
  ExpectTreeValues(rows);
}

TEST_F(TreeValuesTest, TheDynamicVolumesTreesHaveTheValuesOfItsEquations) {
  const auto volume = Make<KX_CALVANEDYNVOL>();
  const char* T = "CALVANEDYNVOL";
  const Settings flash = {{"VALIDPHASES", "Vapor-Liquid"}};
  const Settings decant = {{"VALIDPHASES", "Vapor-Liquid-Liquid"}, {"DECANT", "true"}};
  const Settings three = {{"VALIDPHASES", "Vapor-Liquid-Liquid"}, {"DECANT", "false"}};
  const Settings reverse = {{"VALIDPHASES", "Vapor-Liquid"}, {"GLOBALRFLOW", "true"}, {"PDRIVEN", "true"}};
  const auto hourly = [](TreePoint& v, double der) { return der * (3600 / v("TIMESCALER")); };
  const auto forward = [](double f) { return std::max(0.0, f); };
  const auto backward = [](double f) { return std::min(0.0, f); };
  // The solids' terms of the energy equations, over empty sets of solids.
  const auto solids = [](TreePoint& v) { return v("SUM_CI") * 0.0 + 0.001 * (v("SUM_NC") * 0.0); };
  const std::vector<TreeRow> rows = {
      {volume, T, flash, "KX_Eqn91", [](TreePoint& v) { return v("M") - (v("MC(BENZENE)") + v("MC(TOLUENE)")); }},
      {volume, T, reverse, "KX_Eqn94",
       [&](TreePoint& v) {
         return hourly(v, v.DerAt("MC")) + backward(v("OUT_P_F")) * v.At("OUT_P_ZREV") +
                forward(v("OUT_P_F")) * v.At("OUT_P_Z") -
                (forward(v("IN_F_F")) * v.At("IN_F_Z") + backward(v("IN_F_F")) * v.At("IN_F_ZREV"));
       }},
      {volume, T, decant, "KX_Eqn97",
       [&](TreePoint& v) {
         return hourly(v, v.DerAt("MC")) + v("OUT_WD_F") * v.At("OUT_WD_Z") + v("OUT_P_F") * v.At("OUT_P_Z") -
                v("IN_F_F") * v.At("IN_F_Z");
       }},
      {volume, T, flash, "KX_Eqn100",
       [&](TreePoint& v) {
         return hourly(v, v.DerAt("MC")) + v("OUT_P_F") * v.At("OUT_P_Z") - v("IN_F_F") * v.At("IN_F_Z");
       }},
      {volume, T, flash, "KX_Eqn103",
       [&](TreePoint& v) {
         // The solids' sums run over empty sets.
         return hourly(v, v.Der("E")) - (v("IN_F_F") * v("IN_F_H") - v("OUT_P_F") * v("OUT_P_H"));
       }},
      {volume, T, flash, "KX_Eqn138", [](TreePoint& v) { return v("ML") - v("VL") * v("RHOL"); }},
      {volume, T, flash, "KX_Eqn139", [](TreePoint& v) { return v("MV") - v("VV") * v("RHOV"); }},
      {volume, T, flash, "KX_Eqn140", [](TreePoint& v) { return v("V") - (v("VL") + v("VV") + v("VSOLID")); }},
      {volume, T, flash, "KX_Eqn141", [](TreePoint& v) { return v("M") - (v("MV") + v("ML")); }},
      {volume, T, flash, "KX_Eqn142", [](TreePoint& v) { return v("ML") - v("M") * v("LF"); }},
      {volume, T, flash, "KX_Eqn144",
       [&](TreePoint& v) {
         return v("E") - (v("ML") * v("HL") + v("MV") * v("HV") - v("UCF13") * v("P") * v("V") + solids(v));
       }},
      {volume, T, flash, "KX_Eqn147", [](TreePoint& v) { return v("FL_OUT") * v("M") - v("OUT_P_F") * v("ML"); }},
      {volume, T, flash, "KX_Eqn148", [](TreePoint& v) { return v("FV_OUT") * v("M") - v("OUT_P_F") * v("MV"); }},
      {volume, T, flash, "KX_Eqn149",
       [](TreePoint& v) { return v("OUT_P_V") - (v("VF") / v("RHOV") + v("LF") / v("RHOL")); }},
      {volume, T, three, "KX_Eqn153",
       [](TreePoint& v) { return v("V") - (v("VL1") + v("VL2") + (v("VV") + v("VSOLID"))); }},
      {volume, T, three, "KX_Eqn154", [](TreePoint& v) { return v("M") - (v("MV") + v("ML1") + v("ML2")); }},
      {volume, T, three, "KX_Eqn156", [](TreePoint& v) { return v("ML2") - v("M") * v("LF2"); }},
      {volume, T, three, "KX_Eqn157",
       [&](TreePoint& v) {
         return v("E") - (v("ML1") * v("HL1") + v("ML2") * v("HL2") + v("MV") * v("HV") - v("UCF13") * v("P") * v("V") +
                          solids(v));
       }},
      {volume, T, decant, "KX_Eqn159", [](TreePoint& v) { return v("FV_OUT") - v("VF") * v("F_OUTR"); }},
      {volume, T, three, "KX_Eqn163", [](TreePoint& v) { return v("FL2_OUT") * v("M") - v("OUT_P_F") * v("ML2"); }},
      {volume, T, decant, "KX_Eqn165", [](TreePoint& v) { return 1.0 - v("OUT_WD_V") * v("RHOL2"); }},
      {volume, T, decant, "KX_Eqn166",
       [](TreePoint& v) {
         return v("OUT_P_V") * (v("VF") + v("LF1")) - (v("VF") / v("RHOV") + v("LF1") / v("RHOL1"));
       }},
      {volume, T, three, "KX_Eqn167",
       [](TreePoint& v) {
         return v("OUT_P_V") - (v("VF") / v("RHOV") + v("LF1") / v("RHOL1") + v("LF2") / v("RHOL2"));
       }},
  };
  ExpectTreeValues(rows);
}

}  // namespace

// The operator code of every equation-level IF the built types send, against
// the code each type states for it: the code is the host's contract (9 and 11
// greater than, 10 and 12 less than, of two strictnesses), so a condition
// that reads the same with another code is still wrong.
#include <set>
#include <string>

#include "fixtures/fixture_domains.h"
#include "models/columns/powerlaw.h"
#include "models/particles/population_balance_case.h"
#include "models/relief/psv_subcooled.h"
#include "models/relief/psv_sw.h"
#include "models/relief/psv_vap.h"

namespace {

// "TYPE LABEL code" of every condition sent by an object of the drive; the
// type is the name in the object's identity ("Model PSV_SW\tV10").
void Collect(const kvt::DriveReport& report, std::set<std::string>& out) {
  for (const auto& r : report.objects) {
    if (!r.model) continue;
    std::string type = r.model->KX_DefaultDESCRIPTION();
    type = type.substr(type.find(' ') + 1);
    type = type.substr(0, type.find('\t'));
    for (const auto& c : r.model->SentConditions()) {
      ASSERT_FALSE(c.tree.empty()) << type << " " << c.label;
      ASSERT_EQ(c.tree[0].kind, kvt::TreeNode::Op) << type << " " << c.label;
      out.insert(type + " " + c.label + " " + std::to_string(c.tree[0].op));
    }
  }
}

// Drives a free-standing object of type T and collects its conditions.
template <class T>
void DriveAlone(std::set<std::string>& out, const std::vector<std::pair<std::string, std::string>>& settings = {}) {
  T object(true, nullptr);
  kvt::DriveOptions o;
  o.settings = settings;
  Collect(kvt::Drive(object, "B1", o), out);
}

class ConditionOperatorsTest : public testing_support::HostTest {};

TEST_F(ConditionOperatorsTest, EveryIfOfTheBuiltTypesSendsTheStatedCode) {
  const std::set<std::string> stated = {
      "PSV_VAP KX_If1 12",  // ETA_A < ETA_CRIT, the non-strict pair
      "PSV_SUBCOOLED CriticalFluxCalculation 10",
      "PSV_SUBCOOLED LimitFlowBelowCritical 10",
      "PSV_SW KX_If9 12",
      "PSV_SW KX_If10 10",
      "PSV_SW KX_If11 9",
      "POWERLAW KX_If9 9",  // EXPONENT(c, i) > RTOL
      "POWERLAW KX_If10 9",
      "PBE_MODEL KX_If1 9",  // G(r, .) > 0
      "PBE_MODEL KX_If2 9",
      "PBE_MODEL KX_If3 9",
      "NUCLEATION KX_If1 9",  // SATURATION(p) > 1.0
      "GROWTH KX_If1 9",
      // DIRECTION(i) > 0 with code 11, in BFD1, BFD2 and UBFD4 without smoothing
      "DISTRIBUTION1DREV KX_If7 11",
      "DISTRIBUTION1DREV KX_If15 11",
      "DISTRIBUTION1DREV KX_If17 11",
      "DISTRIBUTION1DREV KX_If19 11",
      "DISTRIBUTION1DREV KX_If51 11",
      "DISTRIBUTION1DREV KX_If53 11",
      "DISTRIBUTION1DREV KX_If55 11",
  };
  std::set<std::string> sent;
  kvt::DefineComponentList(kvt::kDefaultComponentList, {"A", "B"});
  DriveAlone<KX_PSV_VAP>(sent);
  DriveAlone<KX_PSV_SUBCOOLED>(sent);
  DriveAlone<KX_PSV_SW>(sent);
  // One reaction on a gamma basis (KX_If9), one on another (KX_If10).
  {
    testing_support::Driven<KX_POWERLAW> d(testing_support::Settings{{"NR", "2"}});
    std::string error;
    ASSERT_TRUE(kvt::ApplySetting(*d.object, "CBASIS(1)", "Mole gamma", error)) << error;
    d.Drive();
    Collect(d.report, sent);
  }
  for (const char* method : {"BFD1", "BFD2", "UBFD4"}) {
    kvt::ResetSession();
    DriveAlone<KX_FIXDISTRIBUTED>(sent, {{"METHOD", method}, {"SMOOTHING", "No"}});
  }
  // The population balance with its nucleation and growth submodels.
  {
    kvt::ResetSession();
    KX_PSDGLOBAL* psd = testing_support::DefinePopulationBalanceCase();
    testing_support::Holder h;
    KX_PBE_MODEL m(true, nullptr);
    Collect(testing_support::DrivePopulationBalance(h, m, *psd), sent);
  }
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_EQ(sent, stated);
}

}  // namespace

// The VOS condenser's bypass flows: the condenser passes its whole feed
// through its equilibrium, whatever thermal efficiency it is given (the one
// its equations apply is the vapour's, to the outlet's state), so no
// equation holds a bypassed flow and each stands at no flow, as reported.
#include <string>

#include "models/columns/condenservos.h"
#include "test_support.h"

using namespace testing_support;

namespace {

class VosCondenserBypassTest : public HostTest {};

TEST_F(VosCondenserBypassTest, NothingBypassesTheCondenserUnderAnyThermalEfficiency) {
  KX_CONDENSERVOS probe(true, nullptr);
  const std::vector<std::string> kinds = probe.THERMALEFFTYPE.VALID().v().Strings();
  ASSERT_FALSE(kinds.empty());
  for (const std::string& kind : kinds) {
    SCOPED_TRACE("THERMALEFFTYPE " + kind);
    kvt::ResetSession();
    kvt::DefineComponentList(kvt::kDefaultComponentList, {"BENZENE", "TOLUENE"});
    Driven<KX_CONDENSERVOS> d({{"THERMALEFFTYPE", kind}, {"EFF_THERMAL_VAP", "0.8"}});
    ASSERT_EQ(AllDiagnostics(), "");
    for (const std::string& text : EquationTexts(*d.object)) {
      EXPECT_EQ(text.find("FL_BYPASS"), std::string::npos) << text;
      EXPECT_EQ(text.find("FV_BYPASS"), std::string::npos) << text;
    }
    EXPECT_EQ(d.object->FL_BYPASS.v(), 0.0);
    EXPECT_EQ(d.object->FV_BYPASS.v(), 0.0);
  }
}

}  // namespace

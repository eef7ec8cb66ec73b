// The VOS condenser's bypass flows: whatever thermal efficiency it is given,
// no equation holds FL_BYPASS or FV_BYPASS, and each stands at no flow, as
// reported. The efficiency the equations apply is the vapour's, to the
// outlet's state: under "Vapor" a share 1 - E of the vapour reaches the
// outlet unchanged (the outlet's vapour fraction VF against the equilibrium
// one VF_EQ), stated without the bypass flows.
#include <string>

#include "models/columns/condenservos.h"
#include "test_support.h"

using namespace testing_support;

namespace {

class VosCondenserBypassTest : public HostTest {};

TEST_F(VosCondenserBypassTest, NoEquationHoldsTheBypassFlowsUnderAnyThermalEfficiency) {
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

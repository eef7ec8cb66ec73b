// Settings under which a reactor-family type sends fewer equations, or takes
// fewer terms, than its other settings, and detects no failure: the type
// sends what it states for them and reports nothing (a report would end the
// drive with status 1).
#include <functional>

#include "models/reactors/lhhw.h"
#include "models/reactors/tubrex_tcool1.h"
#include "models/reactors/tubrex_userreaction.h"
#include "test_support.h"

using namespace testing_support;

namespace {

class SettingsWithoutFaultTest : public HostTest {};

struct Sent {
  std::vector<std::string> labels;
  int calls = 0;
};

template <class T>
std::function<Sent()> Drives(const Settings& settings) {
  return [settings] {
    Driven<T> d(settings);
    return Sent{d.Labels(), static_cast<int>(d.Calls().size())};
  };
}

std::vector<std::string> Times(int n, const std::string& label) { return std::vector<std::string>(n, label); }

TEST_F(SettingsWithoutFaultTest, FewerEquationsAreSentWithoutAReport) {
  struct Row {
    const char* name;
    std::function<Sent()> drive;
    std::vector<std::string> labels;
    int calls;
  };
  // Three components; LHHW with one reaction of one term on a mole-fraction
  // basis, KBASE 0.
  std::vector<std::string> lhhw = Times(3, "KX_Eqn1");
  for (const char* label : {"KX_Eqn7", "KX_Eqn8", "KX_Eqn10", "KX_Eqn11", "KX_Eqn12", "KX_Eqn13", "KX_Eqn15"})
    lhhw.push_back(label);
  for (const char* label : {"KX_Eqn16", "KX_Eqn16", "KX_Eqn16", "KX_Eqn23", "KX_Eqn24"}) lhhw.push_back(label);
  const std::vector<Row> rows = {
      // An open flash of phases no routine takes: no call, the rate
      // equations alone.
      {"plug-flow kinetics, open flash of two liquids",
       Drives<KX_TUBREX_USERREACTION>({{"DOFLASH", "false"}, {"VALIDPHASES", "Liquid-Liquid"}}), Times(3, "KX_Eqn7"),
       0},
      // A cooling type other than the two given-temperature ones: nothing.
      {"given coolant, user flux and a computed coolant",
       Drives<KX_TUBREX_TCOOL1>({{"USERQ_FLUX", "Yes"}, {"CTYPE", "Co-Cool"}, {"NPTS", "2"}}),
       {},
       0},
      // More terms than NTERM: the terms the arrays hold.
      {"LHHW, NTERMS above NTERM",
       Drives<KX_LHHW>({{"NR", "1"}, {"NTERM", "1"}, {"NTERMS(1)", "3"}, {"CBASIS(1)", "Mole fraction"}}), lhhw, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    kvt::ResetSession();
    kvt::DefineComponentList(kvt::kDefaultComponentList, {"A", "B", "C"});
    const Sent sent = row.drive();
    EXPECT_EQ(sent.labels, row.labels);
    EXPECT_EQ(sent.calls, row.calls);
    EXPECT_EQ(AllDiagnostics(), "");
  }
}

}  // namespace

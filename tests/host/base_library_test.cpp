// The base library's ports, multiports, structures and reaction submodels as
// a model holds them, and the _EXT flash on its holder's state: members by
// name, signed reverse flows, connection ports and their flags, connections
// that equate the two ends, and the equations solved.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "frame/frame.h"
#include "kvt_solver.h"
#include "members/arrays.h"
#include "test_support.h"

using namespace kx;
using testing_support::HostTest;

namespace {

// A block with the ports of a column stage and an internal connection
// between two of them.
class KX_PORTHOLDER : public KX_GENERICMODEL {
  KX_FRAME_EXPLICIT(KX_PORTHOLDER, KX_GENERICMODEL)
 public:
  KX_MATERIALPORT LIQIN{true, nullptr};
  KX_MATERIALPORT LIQOUT{true, nullptr};
  KX_MATERIALPORTREV VAPOUT{true, nullptr};
  KX_HEATPORT OUT_HS{true, nullptr};
  KX_KX_MIMATERIALPORT FAB;
  KX_KX_MOMATERIALPORTR RELIEF;
  KX_CONNECTION LINK{true, nullptr};
  KX_FRAME_FIELDS
};
KX_FRAME_DEFINE_EXPLICIT(KX_PORTHOLDER, Model, "PORTHOLDER")
void KX_PORTHOLDER::Construct() {
  KX_GENERICMODEL::Construct();
  Registrar r(*this, m_kx.container);
  r.Port(LIQIN, "LIQIN", nullptr, KX_DirInput, KX_HostMaterial);
  r.Port(LIQOUT, "LIQOUT", nullptr, KX_DirOutput, KX_HostMaterial);
  r.Port(VAPOUT, "VAPOUT", nullptr, KX_DirOutput, KX_HostMaterial);
  r.Port(OUT_HS, "OUT_HS", nullptr, KX_DirOutput, KX_HostHeat);
  r.Port(FAB, "FAB", nullptr, KX_DirInput, KX_HostMaterial);
  r.Port(RELIEF, "RELIEF", nullptr, KX_DirOutput, KX_HostMaterial);
  r(LINK, "LINK");
}
void KX_PORTHOLDER::SetDims() { KX_GENERICMODEL::SetDims(); }
long KX_PORTHOLDER::ExecuteAssignments0(int level, int tag, long) {
  long status = KX_GENERICMODEL::ExecuteAssignments(level - 1, tag);
  Assigner a(*this, level, tag);
  a.Connect(1, LINK, LIQIN, LIQOUT);
  return status;
}
void KX_PORTHOLDER::Equations(EqnSink& s) { s.Connect(1, "KX_Connect1", LINK, LIQIN, LIQOUT); }

// A block with two relief-draw ports joined by an internal connection.
class KX_RELIEFHOLDER : public KX_GENERICMODEL {
  KX_FRAME_EXPLICIT(KX_RELIEFHOLDER, KX_GENERICMODEL)
 public:
  KX_MATERIALPORTR IN_R{true, nullptr};
  KX_MATERIALPORTR OUT_R{true, nullptr};
  KX_CONNECTION LINK{true, nullptr};
  KX_FRAME_FIELDS
};
KX_FRAME_DEFINE_EXPLICIT(KX_RELIEFHOLDER, Model, "RELIEFHOLDER")
void KX_RELIEFHOLDER::Construct() {
  KX_GENERICMODEL::Construct();
  Registrar r(*this, m_kx.container);
  r.Port(IN_R, "IN_R", nullptr, KX_DirInput, KX_HostMaterial);
  r.Port(OUT_R, "OUT_R", nullptr, KX_DirOutput, KX_HostMaterial);
  r(LINK, "LINK");
}
void KX_RELIEFHOLDER::SetDims() { KX_GENERICMODEL::SetDims(); }
long KX_RELIEFHOLDER::ExecuteAssignments0(int level, int tag, long) {
  long status = KX_GENERICMODEL::ExecuteAssignments(level - 1, tag);
  Assigner a(*this, level, tag);
  a.Connect(1, LINK, IN_R, OUT_R);
  return status;
}
void KX_RELIEFHOLDER::Equations(EqnSink& s) { s.Connect(1, "KX_Connect1", LINK, IN_R, OUT_R); }

// A block whose state a flash on the holder's state (PFLASH2) completes, with
// a side-reaction model. Its vapour enthalpy is "HVAP": the array's externals
// map binds the flash's HV to it.
class KX_FLASHHOLDER : public KX_GENERICMODEL {
  KX_FRAME_EXPLICIT(KX_FLASHHOLDER, KX_GENERICMODEL)
 public:
  KX_TEMPERATURE T{true};
  KX_PRESSURE P{true};
  KX_ARRAY_S<KX_MOLEFRACTION> Z;
  KX_ARRAY_S<KX_MOLEFRACTION> X;
  KX_ARRAY_S<KX_MOLEFRACTION> Y;
  KX_LIQFRACTION LF{true};
  KX_VAPFRACTION VF{true};
  KX_ENTH_MOL_LIQ HL{true};
  KX_ENTH_MOL_VAP HV{true};
  KX_INTEGERSET KX_PFLASH2_SET1;
  KX_ARRAY_I<KX_PROPS_FLASH2_EXT> PFLASH2;
  KX_OVKRXNMODEL IRXNMODEL{true, nullptr};
  KX_FRAME_FIELDS
};
KX_FRAME_DEFINE_EXPLICIT(KX_FLASHHOLDER, Model, "FLASHHOLDER")
void KX_FLASHHOLDER::Construct() {
  KX_GENERICMODEL::Construct();
  Registrar r(*this, m_kx.container);
  r(T, "T");
  r(P, "P");
  r(Z, "Z");
  r(X, "X");
  r(Y, "Y");
  r(LF, "LF");
  r(VF, "VF");
  r(HL, "HL");
  r(HV, "HVAP");
  r(KX_PFLASH2_SET1, "KX_PFLASH2_SET1");
  r(PFLASH2, "PFLASH2")->ExternalsMap("HV\0HVAP\0");
  r(IRXNMODEL, "IRXNMODEL");
}
void KX_FLASHHOLDER::SetDims() {
  KX_STRINGSET& c = ComponentList;
  Z.SetDim(c);
  X.SetDim(c);
  Y.SetDim(c);
  PFLASH2.SetDim(KX_PFLASH2_SET1);
  KX_GENERICMODEL::SetDims();
}
long KX_FLASHHOLDER::ExecuteAssignments0(int level, int tag, long) {
  long status = KX_GENERICMODEL::ExecuteAssignments(level - 1, tag);
  Assigner a(*this, level, tag);
  a.IndexSet(1, KX_PFLASH2_SET1, KX_IntSetValue(1, 1), 0);
  // The reaction model's state is the holder's here.
  a(2, (*IRXNMODEL.T_RXN).SPEC(), KX_FIXED);
  a(3, (*IRXNMODEL.P_RXN).SPEC(), KX_FIXED);
  for (KX_StringSetIter h(IRXNMODEL.PHASES.v()); h.Next();) {
    a(4, IRXNMODEL.RHOPHASE(h.v()).SPEC(), KX_FIXED);
    a(5, IRXNMODEL.VFPHASE(h.v()).SPEC(), KX_FIXED);
    for (KX_StringSetIter c(static_cast<KX_STRINGSET&>(ComponentList).v()); c.Next();)
      a(6, IRXNMODEL.XPHASE(h.v(), c.v()).SPEC(), KX_FIXED);
  }
  return status;
}
// The flash's feed is the holder's mixture.
void KX_FLASHHOLDER::Equations(EqnSink& s) {
  for (KX_StringSetIter c(s.val(static_cast<KX_STRINGSET&>(ComponentList))); c.Next();)
    s.Eq(1, "ZLINK", Ex(PFLASH2(1).Z(c.v())) - Z(c.v()));
}

using Settings = std::vector<std::pair<std::string, std::string>>;
void Fix(Settings& s, const std::string& path, double value) {
  s.emplace_back(path, std::to_string(value));
  s.emplace_back(path + ".SPEC", "Fixed");
}

double ValueOf(const kvt::SolveResult& r, const std::string& name) {
  for (const auto& v : r.variables) {
    std::string unquoted;
    for (char ch : v.name)
      if (ch != '"') unquoted += ch;
    if (unquoted == name) return v.value;
  }
  ADD_FAILURE() << "no variable " << name;
  return NAN;
}

class BaseLibraryTest : public HostTest {};

TEST_F(BaseLibraryTest, PortsCarryTheirStreamsAndConnectionsEquateThem) {
  kvt::DefineComponentList("Default", {"BENZENE", "TOLUENE"});
  KX_PORTHOLDER b(true, nullptr);
  ASSERT_NE(b.FAB.Connect("F1"), nullptr);
  ASSERT_NE(b.RELIEF.Connect("R1"), nullptr);
  kvt::Drive(b, "B1", kvt::DriveOptions());
  ASSERT_TRUE(kvt::Diagnostics().empty()) << AllDiagnostics();

  // Members by their registered names, compositions over the components.
  for (const char* path :
       {"LIQIN.F", "LIQIN.Z(BENZENE)", "LIQIN.T", "LIQIN.P", "LIQIN.H", "LIQIN.V", "LIQIN.FRAC", "LIQIN.CONNECTED",
        "VAPOUT.FRAC_REV", "VAPOUT.T_REV", "VAPOUT.H_REV", "VAPOUT.Z_REV(TOLUENE)", "OUT_HS.Q",
        "FAB.CONNECTION(F1).Z(TOLUENE)", "RELIEF.CONNECTION(R1).FACTOR"})
    EXPECT_NE(kvt::FindByPath(b, path), nullptr) << path;
  EXPECT_EQ(kvt::FindByPath(b, "LIQIN.Z(WATER)"), nullptr);
  // A reverse-flow port's flow is signed; a plain port's is not.
  EXPECT_LT(b.VAPOUT.F.LOWER().v(), -1e9);
  EXPECT_EQ(b.LIQIN.F.LOWER().v(), 0.0);
  // Connection ports and the ends of a connection are marked connected; the
  // other ports are not.
  EXPECT_TRUE(b.FAB.CONNECTION("F1").IsConnected.v());
  EXPECT_TRUE(b.RELIEF.CONNECTION("R1").IsConnected.v());
  EXPECT_TRUE(b.LIQIN.IsConnected.v());
  EXPECT_TRUE(b.LIQOUT.IsConnected.v());
  EXPECT_FALSE(b.VAPOUT.IsConnected.v());
  EXPECT_FALSE(b.OUT_HS.IsConnected.v());

  // The connection equates every like-named variable of the two ports: F,
  // the two Z, T, P, H, V and FRAC.
  ASSERT_EQ(b.SentConnections().size(), 1u);
  std::vector<std::string> sent;
  for (const auto& e : b.SentEquations()) sent.push_back(kvt::PrintTree(e.tree));
  ASSERT_EQ(sent.size(), 8u);
  for (const char* v : {"F", "Z(\"BENZENE\")", "Z(\"TOLUENE\")", "T", "P", "H", "V", "FRAC"}) {
    const std::string expected = std::string("B1.LIQIN.") + v + " - B1.LIQOUT." + v;
    EXPECT_NE(std::find(sent.begin(), sent.end(), expected), sent.end()) << expected;
  }
}

// The relief-draw port's untyped value is reached as FACTOR and as AUX: the
// port's own equation ties AUX to FACTOR, and a connection carries FACTOR
// alone, so that two joined ports state the tie once each and no more.
TEST_F(BaseLibraryTest, ReliefPortsOfferTheirValueUnderBothNames) {
  kvt::DefineComponentList("Default", {"BENZENE"});
  KX_RELIEFHOLDER b(true, nullptr);
  kvt::Drive(b, "B1", kvt::DriveOptions());
  ASSERT_TRUE(kvt::Diagnostics().empty()) << AllDiagnostics();
  for (const char* path : {"IN_R.FACTOR", "IN_R.AUX", "OUT_R.AUX"})
    EXPECT_NE(kvt::FindByPath(b, path), nullptr) << path;
  for (KX_MATERIALPORTR* port : {&b.IN_R, &b.OUT_R}) {
    std::vector<std::string> own;
    for (const auto& e : port->SentEquations()) own.push_back(kvt::PrintTree(e.tree));
    const std::string name = "B1." + std::string(port->Name());
    EXPECT_EQ(own, (std::vector<std::string>{name + ".AUX - " + name + ".FACTOR"}));
  }
  std::vector<std::string> joined;
  for (const auto& e : b.SentEquations()) joined.push_back(kvt::PrintTree(e.tree));
  EXPECT_NE(std::find(joined.begin(), joined.end(), "B1.IN_R.FACTOR - B1.OUT_R.FACTOR"), joined.end());
  EXPECT_EQ(std::find(joined.begin(), joined.end(), "B1.IN_R.AUX - B1.OUT_R.AUX"), joined.end());
  EXPECT_EQ(joined.size(), 8u);  // F, Z(BENZENE), T, P, H, V, FRAC and FACTOR
}

// The _EXT flash on the holder's T, P, X, Y, LF, VF, HL (bound by name) and
// HVAP (by the externals map), its own feed tied to the holder's Z, gives
// what the flash on its own state gives; the reaction model
// without reactions gives zero rates.
TEST_F(BaseLibraryTest, ExternalFlashSolvesOnItsHoldersState) {
  Settings s;
  Fix(s, "T", 95.0);
  Fix(s, "P", 1.01325);
  Fix(s, "Z(BENZENE)", 0.4);
  Fix(s, "Z(TOLUENE)", 0.6);
  kvt::DefineComponentList("Default", {"BENZENE", "TOLUENE"});
  KX_PROPS_FLASH2 own(true, nullptr);
  kvt::DriveOptions o;
  o.settings = s;
  kvt::SolveResult ownResult = kvt::Solve(kvt::Drive(own, "F", o));
  ASSERT_TRUE(ownResult.Converged()) << ownResult.message;

  KX_FLASHHOLDER b(true, nullptr);
  kvt::DriveReport r = kvt::Drive(b, "B1", o);
  ASSERT_TRUE(kvt::Diagnostics().empty()) << AllDiagnostics();
  KX_PROPS_FLASH2_EXT& f = b.PFLASH2(1);
  EXPECT_EQ(f.X.BoundObject(), &b.X);
  EXPECT_EQ(f.HV.BoundObject(), &b.HV);
  kvt::SolveResult result = kvt::Solve(r);
  ASSERT_TRUE(result.Converged()) << result.message;
  for (const char* v : {"VF", "LF", "X(BENZENE)", "Y(TOLUENE)", "HL"})
    EXPECT_NEAR(ValueOf(result, std::string("B1.") + v), ValueOf(ownResult, std::string("F.") + v), 1e-10) << v;
  EXPECT_NEAR(ValueOf(result, "B1.HVAP"), ValueOf(ownResult, "F.HV"), 1e-10);
  for (const char* v : {"RHOL", "MWL", "RHOML"})
    EXPECT_NEAR(ValueOf(result, std::string("B1.PFLASH2(1).") + v), ValueOf(ownResult, std::string("F.") + v), 1e-10)
        << v;
  EXPECT_EQ(ValueOf(result, "B1.IRXNMODEL.RATEPHASE(Vapor,BENZENE)"), 0.0);
}

// An _EXT flash whose holder lacks the state it reaches says so and sends
// no equations.
TEST_F(BaseLibraryTest, ExternalFlashWithoutAHolderIsReported) {
  kvt::DefineComponentList("Default", {"BENZENE"});
  KX_PROPS_FLASH2_EXT f(true, nullptr);
  kvt::DriveReport r = kvt::Drive(f, "F", kvt::DriveOptions());
  EXPECT_EQ(r.equations, 0);
  EXPECT_NE(AllDiagnostics().find("external member F.T cannot be bound"), std::string::npos) << AllDiagnostics();
}

// Structures are reached by name through structure references.
TEST_F(BaseLibraryTest, ReactionConfigurationIsANamedStructure) {
  KX_OVKRXNCFG cfg(true, nullptr);
  EXPECT_STREQ(KX_OVKRXNCFG::KX_ContainerId(), "Structure OVKRXNCFG\tV10");
  EXPECT_STREQ(KX_CHEMISTRY::KX_ContainerId(), "Structure CHEMISTRY\tV10");
  kvt::Drive(cfg, "RXN1", kvt::DriveOptions());
  EXPECT_NE(kvt::FindByPath(cfg, "PHASESET"), nullptr);
  EXPECT_TRUE(kvt::Diagnostics().empty()) << AllDiagnostics();
}

}  // namespace

TEST_F(BaseLibraryTest, EachMissingElementOfAPortArrayHasAStandInOfItsOwn) {
  kvt::DefineComponentList("Default", {"WATER"});
  KX_MATERIALPORT a(true, nullptr), b(true, nullptr);
  kvt::Drive(a, "A", {});
  kvt::Drive(b, "B", {});
  KX_MOLEFRACTION& a1 = a.Z("METHANOL");
  KX_MOLEFRACTION& a2 = a.Z("ETHANOL");
  KX_MOLEFRACTION& b1 = b.Z("METHANOL");
  EXPECT_EQ(a1.FullName(), "A.Z(\"METHANOL\")");
  EXPECT_EQ(a2.FullName(), "A.Z(\"ETHANOL\")");
  EXPECT_EQ(b1.FullName(), "B.Z(\"METHANOL\")");
  EXPECT_NE(&a1, &a2);
  EXPECT_NE(&a1, &b1);
  EXPECT_EQ(&a.Z("METHANOL"), &a1);
  for (KX_MOLEFRACTION* e : {&a1, &a2, &b1}) EXPECT_TRUE(e->IsInert()) << e->FullName();
  EXPECT_FALSE(a.Z("WATER").IsInert());
}

namespace {

// The flashes with entropies carry a polymer through: its switch (under
// three names), segment names, moments and segment amounts (each under two
// names), the segment
// amounts sized by the segment names the holder gave; the ideal package
// states no property of them, and while the polymer is switched on it ties
// each second name to the first.
TEST_F(BaseLibraryTest, EntropyFlashesCarryThePolymer) {
  kvt::DefineComponentList("Default", {"WATER"});
  KX_PROPS_FLASH2_ENTR two(true, nullptr);
  KX_PROPS_FLASH3_ENTR three(true, nullptr);
  for (KX_Container* flash : {static_cast<KX_Container*>(&two), static_cast<KX_Container*>(&three)}) {
    const auto names = testing_support::MemberNames(*flash);
    const auto at = std::find(names.begin(), names.end(), "POLYMERPROP");
    ASSERT_LE(at + 11, names.end());
    EXPECT_EQ(std::vector<std::string>(at, at + 11),
              (std::vector<std::string>{"POLYMERPROP", "SEGMENTS", "ZMOM", "SFLOW", "SMOM", "POLYMER_SWITCH",
                                        "SEGMENT_SET", "ZMOMC", "SFLOWC", "SMOMC", "POLYMERS"}));
  }
  kvt::DriveOptions o;
  o.settings = {{"SEGMENTS", "SEG1,SEG2"}, {"POLYMERPROP", "Yes"}};
  kvt::Drive(two, "F1", o);
  EXPECT_EQ(testing_support::AllDiagnostics(), "");
  EXPECT_EQ(two.POLY.SFLOW.BoundSet(0), &two.POLY.SEGMENTS);
  EXPECT_EQ(two.POLY.SFLOWC.BoundSet(0), &two.POLY.SEGMENTS);
  EXPECT_EQ(two.POLY.SFLOW.ElementCount(), 2);
  std::vector<std::string> polymer;
  for (const auto& e : two.SentEquations())
    if (e.label.find("MOM") != std::string::npos || e.label.find("SFLOW") != std::string::npos)
      polymer.push_back(e.label);
  EXPECT_EQ(polymer, (std::vector<std::string>{"ZMOMC", "SFLOWC(SEG1)", "SFLOWC(SEG2)", "SMOMC"}));
}

}  // namespace

// The member table of a type (declarations, registrations, sizing, global
// defaults), the assignment helpers, the checked option comparison and the
// call sites named by their rows.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "frame/frame.h"
#include "members/arrays.h"
#include "members/links.h"
#include "members/materialportrp_si.h"
#include "procedures/base_library_procedures.h"
#include "procedures/call_sites.h"
#include "test_support.h"

using testing_support::HostTest;

namespace {

// One member of every kind of the table.
// clang-format off
#define KX_FIXTABLE_MEMBERS(x)                                                 \
  x(Global, KX_REALPARAMETER, UCF1)                                            \
  x(Member, KX_YESNO, OPTION, "An option")                                     \
  x(Member, KX_INTEGERPARAMETER, N)                                            \
  x(Port, KX_MATERIALPORTRP_SI, FEED, "Feed", KX_DirInput, KX_HostMaterialRP)  \
  x(HiddenPort, KX_MATERIALPORTRP_SI, SIGNAL, nullptr, KX_DirOutput)           \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Z, (*ComponentList), "Mole fractions") \
  x(IndexedArray, KX_ARRAY_I<KX_NOTYPE>, V, "Values")                          \
  x(Externals, V, "DX\0L_EQV\0")                                               \
  x(Table, KX_ARRAY_II<KX_NOTYPE>, TAB)                                        \
  x(Ranged, KX_NOTYPE, U, UMIN, UMAX)                                          \
  x(Member, KX_NOTYPE, C)                                                      \
  x(Member, KX_NOTYPE, D)
// clang-format on

class KX_FIXTABLE : public KX_GENERICMODEL {
  KX_FRAME(KX_FIXTABLE, KX_GENERICMODEL)
  KX_FRAME_FIELDS
};
KX_FRAME_DEFINE(KX_FIXTABLE, Model, "FIXTABLE")

// A table whose first global link names a global of another class.
// clang-format off
#define KX_FIXMISLINKED_MEMBERS(x)    \
  x(Global, KX_INTEGERPARAMETER, EPS) \
  x(Global, KX_REALPARAMETER, UCF1)
// clang-format on

class KX_FIXMISLINKED : public KX_GENERICMODEL {
  KX_FRAME(KX_FIXMISLINKED, KX_GENERICMODEL)
  KX_FRAME_FIELDS
};
KX_FRAME_DEFINE(KX_FIXMISLINKED, Model, "FIXMISLINKED")
void KX_FIXMISLINKED::Assignments(kx::Assigner&) {}
void KX_FIXMISLINKED::Equations(kx::EqnSink&) {}

// The option literals the assignments and the equations compare OPTION
// ("No" by default) with; a test misspells them.
const char* g_assignmentLiteral = "No";
const char* g_equationLiteral = "No";

void KX_FIXTABLE::Assignments(kx::Assigner& a) {
  a.IndexSets([&] {
    a.IndexSet(2, KX_V_SET1, KX_IntSetValue(1, N.v()));
    a.IndexSet(3, KX_TAB_SET1, KX_IntSetValue(1, 2));
    a.IndexSet(4, KX_TAB_SET2, KX_IntSetValue(1, N.v()));
  });
  a(5, N, 3);
  a.Fixed(6, C, 2.5);
  a.ValueFixed(8, D, 4);
  if (kx::Is(OPTION, g_assignmentLiteral)) a(10, U, 1.0);
}

void KX_FIXTABLE::Equations(kx::EqnSink& s) {
  if (s.Is(OPTION, g_equationLiteral)) s.Eq(1, "KX_Eqn1", kx::Ex(C) - kx::Ex(D));
  // A call named by its class and label finds no row for this fixture.
  kx::Procedure<KXProc_PLIMIT>(s, CallSite("KX_Eqn2"), [&](KX_DynamicProcExtensions& a) {
    a.Argument(U);
    a.Argument(UMIN);
    a.Argument(UMAX);
    a.Argument(C);
  });
}

std::string Describe(const KX_Containable& m) {
  std::string s = m.Name() + " [" + (m.HasDescription() ? m.Description() : "-") + "] dir " +
                  std::to_string(static_cast<int>(m.RegisteredDirection()));
  if (auto* t = dynamic_cast<const KX_Type*>(&m)) {
    if (t->HostPortGiven()) s += " host " + std::to_string(t->HostPort());
    if (!t->IsToBeExported()) s += " hidden";
  }
  for (const auto& pair : m.ExternalsPairs()) s += " " + pair.first + "->" + pair.second;
  return s;
}

// The members an object registered under itself, described, in order.
std::vector<std::string> Registered(const KX_Container& m) {
  std::vector<std::string> registered;
  for (const KX_Containable* p : m.Properties())
    if (p->Owner() == &m) registered.push_back(Describe(*p));
  return registered;
}

// Where a member lies in its object: members are laid out in declaration order.
std::uintptr_t At(const void* member) { return reinterpret_cast<std::uintptr_t>(member); }

struct Driven {
  KX_FIXTABLE model{true, nullptr};
  kvt::DriveReport report;
  Driven() { report = kvt::Drive(model, "B1", kvt::DriveOptions{}); }
};

}  // namespace

class MemberTableTest : public HostTest {};

TEST_F(MemberTableTest, OneEntryDeclaresAndRegistersEachMemberInTheStatedOrder) {
  KX_FIXTABLE m(true, nullptr);
  // Globals first; each internal index set just before its array; the
  // description where the entry gives one; the port follow-ups; the
  // externals map on the member it follows.
  const std::vector<std::string> expected = {
      "UCF1 [" +
          std::string(kx::FindFlowsheetGlobal("UCF1")->description ? kx::FindFlowsheetGlobal("UCF1")->description
                                                                   : "-") +
          "] dir 0",
      "OPTION [An option] dir 0",
      "N [-] dir 0",
      "FEED [Feed] dir 4 host 1",
      "SIGNAL [-] dir 8 hidden",
      "Z [Mole fractions] dir 0",
      "KX_V_SET1 [-] dir 0",
      "V [Values] dir 0 DX->L_EQV",
      "KX_TAB_SET1 [-] dir 0",
      "KX_TAB_SET2 [-] dir 0",
      "TAB [-] dir 0",
      "U [-] dir 0",
      "UMIN [-] dir 0",
      "UMAX [-] dir 0",
      "C [-] dir 0",
      "D [-] dir 0",
  };
  EXPECT_EQ(Registered(m), expected);
  // Declared in the runtime's order: an internal index set after its array.
  EXPECT_LT(At(&m.V), At(&m.KX_V_SET1));
  EXPECT_LT(At(&m.TAB), At(&m.KX_TAB_SET1));
  EXPECT_LT(At(&m.KX_TAB_SET1), At(&m.KX_TAB_SET2));
  EXPECT_LT(At(&m.KX_TAB_SET2), At(&m.U));
  EXPECT_LT(At(&m.D), At(&m.m_kx));
}

// A class's links find their globals once for the class: every object's
// link of a global is described by it, and every object's link of a global
// of another class is reported.
TEST_F(MemberTableTest, EveryObjectsGlobalLinksAreDescribedOrReportedAlike) {
  const kx::FlowsheetGlobal* ucf1 = kx::FindFlowsheetGlobal("UCF1");
  ASSERT_NE(ucf1, nullptr);
  for (int object = 0; object < 2; ++object) {
    kvt::ClearDiagnostics();
    KX_FIXMISLINKED m(true, nullptr);
    ASSERT_EQ(m.Properties().size(), 2u);
    EXPECT_EQ(Describe(*m.Properties()[0]), "EPS [-] dir 0");
    EXPECT_EQ(m.Properties()[1]->Name(), "UCF1");
    EXPECT_EQ(m.Properties()[1]->HasDescription(), ucf1->description != nullptr);
    EXPECT_EQ(m.Properties()[1]->Description(), ucf1->description ? ucf1->description : "");
    ASSERT_EQ(Diagnostics().size(), 1u) << object << AllDiagnostics();
    EXPECT_TRUE(testing_support::Diagnosed("the flowsheet global EPS is a KX_REALPARAMETER"))
        << object << AllDiagnostics();
  }
}

TEST_F(MemberTableTest, StatementsAreNumberedAsWrittenAndIndexSetsGetBothPasses) {
  Driven d;
  std::vector<std::string> records;
  for (const auto& r : kvt::Assignments())
    if ((r.target.rfind("B1.", 0) == 0 && r.target.rfind("B1.FEED", 0) != 0 && r.target.rfind("B1.SIGNAL", 0) != 0) ||
        r.target == "UCF1")
      records.push_back(std::to_string(r.statement) + " " + r.target + (r.property.empty() ? "" : "." + r.property) +
                        " " + r.form + " " + r.value + (r.note.empty() ? "" : " (" + r.note + ")"));
  ASSERT_EQ(records.size(), 13u) << testing::PrintToString(records);
  // Statement 1, the global's default, comes from the table.
  EXPECT_EQ(records[0].rfind("1 ", 0), 0u) << records[0];
  EXPECT_NE(records[0].find("UCF1"), std::string::npos) << records[0];
  // The index sets with pass number 0 before the statements and 1 after
  // them; the fix-then-value and value-then-fix pairs; statement 10 under
  // its condition.
  const std::vector<std::string> expected = {
      "2 B1.KX_V_SET1 set {1, 2, 3} (index set pass 0)",
      "3 B1.KX_TAB_SET1 set {1, 2} (index set pass 0)",
      "4 B1.KX_TAB_SET2 set {1, 2, 3} (index set pass 0)",
      "5 B1.N int 3",
      "6 B1.C.SPEC spec Fixed",
      "7 B1.C double 2.5",
      "8 B1.D int 4",
      "9 B1.D.SPEC spec Fixed",
      "10 B1.U double 1",
      "2 B1.KX_V_SET1 set {1, 2, 3} (index set pass 1)",
      "3 B1.KX_TAB_SET1 set {1, 2} (index set pass 1)",
      "4 B1.KX_TAB_SET2 set {1, 2, 3} (index set pass 1)",
  };
  EXPECT_EQ(std::vector<std::string>(records.begin() + 1, records.end()), expected);
  // SetDims sized every array over its sets: three values, a 2 x 3 table.
  EXPECT_EQ(d.model.KX_V_SET1.v().SetSize(), 3);
  EXPECT_EQ(d.model.V.ElementCount(), 3);
  EXPECT_EQ(d.model.TAB.ElementCount(), 6);
}

TEST_F(MemberTableTest, AnOptionTextOutsideTheValidValuesIsAFault) {
  struct Case {
    const char* assignment;
    const char* equation;
    int faults;
  };
  const Case cases[] = {
      {"No", "Yes", 0},
      {"no", "YES", 0},    // compared ignoring case
      {"Yess", "Yes", 1},  // the assignments' comparison
      {"No", "Yess", 1},   // the equations' (reported while announcing only)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.assignment) + " " + c.equation);
    kvt::ResetSession();
    g_assignmentLiteral = c.assignment;
    g_equationLiteral = c.equation;
    Driven d;
    int faults = 0;
    for (const std::string& message : kvt::Diagnostics())
      if (message.find("valid values") != std::string::npos) {
        ++faults;
        EXPECT_NE(message.find("B1.OPTION"), std::string::npos) << message;
        EXPECT_NE(message.find("\"Yess\""), std::string::npos) << message;
      }
    EXPECT_EQ(faults, c.faults);
  }
  g_assignmentLiteral = g_equationLiteral = "No";
  // A bare text is compared without a check; a list matches any element.
  EXPECT_TRUE(kx::Is("Vol-Flow", "VOL-FLOW"));
  EXPECT_TRUE(kx::Is("CFD4", {"BFD1", "cfd4"}));
  EXPECT_FALSE(kx::Is("CFD4", {"BFD1", "CFD2"}));
}

TEST_F(MemberTableTest, ACallSiteIsFoundByClassProcedureAndLabelOrReported) {
  // The same label stands for calls of two classes at different sites.
  const kx::ProcedureCallSite* plain =
      kx::FindProcedureCallSite("KX_PSV_SW", "KXProc_PCP_MOL_LIQ", "InletLiqMolarHeatCap");
  const kx::ProcedureCallSite* polymer =
      kx::FindProcedureCallSite("KX_PSV_SW", "KXProc_PCP_MOL_LIQP", "InletLiqMolarHeatCap");
  ASSERT_TRUE(plain && polymer);
  EXPECT_EQ(plain->equationId, 145586224);
  EXPECT_EQ(polymer->equationId, 146347808);
  EXPECT_EQ(kx::FindProcedureCallSite("KX_PSV_SW", "KXProc_PLIMIT", "InletLiqMolarHeatCap"), nullptr);
  EXPECT_EQ(kx::FindProcedureCallSite("KX_PSV_SWX", "KXProc_PCP_MOL_LIQ", "InletLiqMolarHeatCap"), nullptr);
  // A call without a row is reported once and not made.
  Driven d;
  EXPECT_TRUE(d.model.ProcedureCalls().empty());
  int reports = 0;
  for (const std::string& message : kvt::Diagnostics())
    if (message.find("without a row") != std::string::npos) {
      ++reports;
      EXPECT_NE(message.find("KX_FIXTABLE calls KXProc_PLIMIT as \"KX_Eqn2\""), std::string::npos) << message;
    }
  EXPECT_EQ(reports, 1);
}

namespace {

// The kinds of array whose own internal index set stands at one position
// only, or holds texts.
// clang-format off
#define KX_FIXOWNSETS_MEMBERS(x)                                          \
  x(Member, KX_INTEGERPARAMETER, N)                                       \
  x(TextIndexedArray, KX_ARRAY_S<KX_NOTYPE>, W, "By name")                \
  x(IndexedFirst, KX_ARRAY_IS<KX_NOTYPE>, F, (*ComponentList))            \
  x(IndexedSecond, KX_ARRAY_SI<KX_NOTYPE>, S, (*ComponentList), "Second")
// clang-format on

class KX_FIXOWNSETS : public KX_GENERICMODEL {
  KX_FRAME(KX_FIXOWNSETS, KX_GENERICMODEL)
  KX_FRAME_FIELDS
};
KX_FRAME_DEFINE(KX_FIXOWNSETS, Model, "FIXOWNSETS")

void KX_FIXOWNSETS::Assignments(kx::Assigner& a) {
  a.IndexSets([&] {
    a.IndexSet(1, KX_W_SET1, KX_StrSetValue("P\"Q\""));
    a.IndexSet(2, KX_F_SET1, KX_IntSetValue(1, N.v()));
    a.IndexSet(3, KX_S_SET2, KX_IntSetValue(1, 2));
  });
  a(4, N, 3);
}

void KX_FIXOWNSETS::Equations(kx::EqnSink&) {}

}  // namespace

TEST_F(MemberTableTest, AnArraysOwnIndexSetIsRegisteredBeforeItAndBoundAtItsPosition) {
  kvt::DefineComponentList(kvt::kDefaultComponentList, {"A", "B"});
  KX_FIXOWNSETS m(true, nullptr);
  const std::vector<std::string> expected = {
      "N [-] dir 0", "KX_W_SET1 [-] dir 0", "W [By name] dir 0", "KX_F_SET1 [-] dir 0",
      "F [-] dir 0", "KX_S_SET2 [-] dir 0", "S [Second] dir 0",
  };
  EXPECT_EQ(Registered(m), expected);
  EXPECT_LT(At(&m.W), At(&m.KX_W_SET1));
  EXPECT_LT(At(&m.KX_W_SET1), At(&m.F));
  EXPECT_LT(At(&m.F), At(&m.KX_F_SET1));
  EXPECT_LT(At(&m.S), At(&m.KX_S_SET2));

  kvt::Drive(m, "B1", kvt::DriveOptions{});
  KX_Set* components = &static_cast<KX_STRINGSET&>(m.ComponentList);
  ASSERT_EQ(components->v().SetSize(), 2);
  EXPECT_EQ(m.W.BoundSet(0), &m.KX_W_SET1);
  EXPECT_EQ(m.KX_W_SET1.v().Text(), "{P, Q}");
  EXPECT_EQ(m.F.BoundSet(0), &m.KX_F_SET1);
  EXPECT_EQ(m.F.BoundSet(1), components);
  EXPECT_EQ(m.S.BoundSet(0), components);
  EXPECT_EQ(m.S.BoundSet(1), &m.KX_S_SET2);
  // The integer set follows N in its second pass.
  EXPECT_EQ(m.KX_F_SET1.v().SetSize(), 3);
  EXPECT_EQ(m.F.ElementCount(), 3 * 2);
  EXPECT_EQ(m.S.ElementCount(), 2 * 2);
}

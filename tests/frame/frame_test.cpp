// The class frame: exports, construction and destruction, identity,
// registration, the assignment passes, equation set-up and expressions.
#include <dlfcn.h>

#include <stdexcept>

#include "fixtures/fixture_types.h"
#include "frame/exports.h"
#include "test_support.h"

using testing_support::EquationTexts;
using testing_support::HostTest;
using testing_support::MemberNames;

namespace {

// A model whose construction throws after some members were built and
// registered, when asked to.
bool g_throwInConstruct = false;
// Construct throws between its two registrations, so the object is abandoned with A registered and
// B built but unregistered.
class KX_FIXTHROW : public KX_GENERICMODEL {
  KX_FRAME_EXPLICIT(KX_FIXTHROW, KX_GENERICMODEL)
 public:
  KX_NOTYPE A{true};
  KX_NOTYPE B{true};
  KX_FRAME_FIELDS
};
KX_FRAME_DEFINE_EXPLICIT(KX_FIXTHROW, Model, "FIXTHROW")
void KX_FIXTHROW::Construct() {
  KX_GENERICMODEL::Construct();
  kx::Registrar r(*this, m_kx.container);
  r(A, "A");
  // Thrown only after A is registered: clean-up has to cope with a half-filled member list, not
  // just with an empty one.
  if (g_throwInConstruct) throw std::runtime_error("runtime refused a registration");
  r(B, "B");
}
void KX_FIXTHROW::SetDims() { KX_GENERICMODEL::SetDims(); }
// The type has no statements of its own and hands the pass to its base one level down, so a call
// at level 3 runs the base's statements at level 2.
long KX_FIXTHROW::ExecuteAssignments0(int level, int tag, long) {
  return KX_GENERICMODEL::ExecuteAssignments(level - 1, tag);
}
void KX_FIXTHROW::Equations(kx::EqnSink&) {}

// A base whose SetUpEquations fails, and a type on it.
class FailingBase : public KX_GENERICMODEL {
 public:
  FailingBase(bool construct, KX_Container* container) : KX_GENERICMODEL(construct, container) {}
  // A negative count signals failure; a type built on this one has to hand it up as it is and not
  // add its own equations to it.
  int SetUpEquations() override { return -1; }
};
class KX_FIXONFAIL : public FailingBase {
  KX_FRAME_EXPLICIT(KX_FIXONFAIL, FailingBase)
 public:
  KX_NOTYPE A{true};
  KX_FRAME_FIELDS
};
KX_FRAME_DEFINE_EXPLICIT(KX_FIXONFAIL, Model, "FIXONFAIL")
void KX_FIXONFAIL::Construct() { kx::Registrar(*this, m_kx.container)(A, "A"); }
void KX_FIXONFAIL::SetDims() {}
long KX_FIXONFAIL::ExecuteAssignments0(int, int, long) { return 0; }
// One equation of its own, so that a set-up which went on after the base's failure would have
// something to add to the -1.
void KX_FIXONFAIL::Equations(kx::EqnSink& s) { s.Eq(1, "KX_Eqn1", +kx::Ex(A)); }

// Holds the fixture library open for the length of one test. A lookup gives null both when the
// library did not load and when the symbol is absent, so tests check the pointer before calling
// through it. Pointers obtained here are to be used only while the object lives, which is why each
// test declares it first.
class Library {
 public:
  // RTLD_NOW resolves the library's undefined functions at load, so one that is missing shows as a
  // null handle here and not as a crash in the middle of a test.
  Library() : m_handle(dlopen(KX_FIXTURE_LIBRARY, RTLD_NOW)) {}
  ~Library() {
    if (m_handle) dlclose(m_handle);
  }
  void* operator()(const std::string& symbol) const { return m_handle ? dlsym(m_handle, symbol.c_str()) : nullptr; }

 private:
  void* m_handle;
};

}  // namespace

class FrameTest : public HostTest {};

TEST_F(FrameTest, FactoryCreatesIndependentInstancesWithOneReference) {
  Library lib;
  auto factory = reinterpret_cast<KX_Type* (*)()>(lib("FIXMIXERFactory"));
  ASSERT_NE(factory, nullptr);
  KX_Type* a = factory();
  KX_Type* b = factory();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->RefCount(), 1);
  EXPECT_EQ(b->RefCount(), 1);
  // Counted while both instances exist: the two releases must then bring the figure down by
  // exactly two, one allocation for each instance.
  long live = kvt::LiveAllocations();
  EXPECT_EQ(a->Release(), 0u);
  EXPECT_EQ(b->Release(), 0u);
  EXPECT_EQ(kvt::LiveAllocations(), live - 2);
}

TEST_F(FrameTest, FactoryReturnsNullWhenTheAllocatorFails) {
  Library lib;
  auto factory = reinterpret_cast<KX_Type* (*)()>(lib("FIXMIXER2Factory"));
  ASSERT_NE(factory, nullptr);
  // The count before the call shows afterwards that the factory asked for storage once, did not
  // try again, and returned null where it might have thrown.
  long calls = kvt::AllocationCalls();
  kvt::FailNthAllocation(1);
  EXPECT_EQ(factory(), nullptr);
  EXPECT_EQ(kvt::AllocationCalls(), calls + 1);
}

TEST_F(FrameTest, ExportedDataHaveTheirFixedForms) {
  Library lib;
  auto info1 = reinterpret_cast<void* (*)()>(lib("FIXMIXERPropertyInfo"));
  auto info2 = reinterpret_cast<void* (*)()>(lib("FIXLARGEPropertyInfo"));
  ASSERT_TRUE(info1 && info2);
  // Repeated calls give the same address, while another type's function gives a different one: the
  // data belong to the type and are not made afresh per call.
  EXPECT_EQ(info1(), info1());
  EXPECT_NE(info1(), info2());
  EXPECT_EQ(*static_cast<std::int32_t*>(info1()), 0);
  auto* compat = static_cast<const std::int32_t*>(lib("_CompatibilityFIXSTRUCT"));
  ASSERT_NE(compat, nullptr);
  EXPECT_EQ(compat[0], 6);
  EXPECT_EQ(compat[1], 0);
  auto* jac = static_cast<const std::int32_t*>(lib("_JacDataFIXSTRUCT"));
  ASSERT_NE(jac, nullptr);
  EXPECT_EQ(jac[0], 22);
  // Entries 1 to 22 must fit a signed byte and entries 23 to 54 an unsigned one, although all are
  // stored as 32-bit integers; the two loops together read up to index 54.
  for (int i = 1; i <= 22; ++i) EXPECT_TRUE(jac[i] >= -128 && jac[i] <= 127) << i;
  for (int i = 23; i < 55; ++i) EXPECT_TRUE(jac[i] >= 0 && jac[i] <= 255) << i;
  // KX_FIXTHROW is defined in this test program, so the library must not offer a factory for it.
  EXPECT_EQ(lib("FIXTHROWFactory"), nullptr);
}

TEST_F(FrameTest, ConstructionThatThrowsLeaksNothing) {
  long live = kvt::LiveAllocations();
  g_throwInConstruct = true;
  // EXPECT and not ASSERT: a failed ASSERT would leave the test at once with the global flag still
  // set, and later constructions of the type would throw too.
  EXPECT_THROW(kx::Create<KX_FIXTHROW>(), std::runtime_error);
  g_throwInConstruct = false;
  EXPECT_EQ(kvt::LiveAllocations(), live);
  // The same type is created again with the flag cleared, which shows that the failed attempt left
  // nothing behind that hinders a good one.
  KX_Type* ok = kx::Create<KX_FIXTHROW>();
  ASSERT_NE(ok, nullptr);
  ok->Release();
  EXPECT_EQ(kvt::LiveAllocations(), live);
}

TEST_F(FrameTest, IdentityAndDerivation) {
  KX_FIXMIXER2 m(true, nullptr);
  EXPECT_STREQ(KX_FIXMIXER::KX_ContainerId(), "Model FIXMIXER\tV10");
  EXPECT_STREQ(KX_FIXSTRUCT::KX_ContainerId(), "Structure FIXSTRUCT\tV10");
  EXPECT_STREQ(m.KX_DefaultDESCRIPTION(), KX_FIXMIXER2::KX_ContainerId());
  // Letter case is ignored, but the whole identifier has to match: below, the bare name fails, and
  // so does a space in place of the tab.
  EXPECT_TRUE(m.ContainerDerivesFrom("model fixmixer2\tv10"));
  EXPECT_TRUE(m.ContainerDerivesFrom("Model FIXMIXER\tV10"));  // through the base
  EXPECT_TRUE(m.ContainerDerivesFrom("Model GENERICMODEL\tV10"));
  EXPECT_FALSE(m.ContainerDerivesFrom("FIXMIXER2"));
  EXPECT_FALSE(m.ContainerDerivesFrom("Model FIXMIXER2 V10"));
  EXPECT_EQ(m.Residuals(nullptr, 0, 0), 0);
  EXPECT_EQ(m.Jacobian(nullptr, 5, 7), 0);
}

TEST_F(FrameTest, RegistrationUnderOwnerAndDeferredConstruct) {
  KX_FIXMIXER free(true, nullptr);
  for (auto* p : free.Properties()) EXPECT_EQ(p->Owner(), &free);

  // Built with false, the container registers no members of its own, so the names found in it
  // afterwards can only come from the object it holds.
  KX_GENERICMODEL container(false, nullptr);
  KX_FIXMIXER held(true, &container);
  EXPECT_TRUE(held.Properties().empty());
  EXPECT_EQ(MemberNames(container), MemberNames(free));

  // Without construction the member list stays empty until Construct is called by hand, and then
  // equals that of an object constructed at once.
  KX_FIXMIXER late(false, nullptr);
  EXPECT_TRUE(late.Properties().empty());
  late.Construct();
  EXPECT_EQ(MemberNames(late), MemberNames(free));

  KX_FIXMIXER2 derived(true, nullptr);
  auto names = MemberNames(derived);
  // Z is the one member the derived type adds. A base registered twice would give about double the
  // names, and one registered after Z would put Z somewhere other than last.
  ASSERT_EQ(names.size(), MemberNames(free).size() + 1);  // the base registered once
  EXPECT_EQ(names.back(), "Z");
  EXPECT_EQ(names.front(), "N");
  EXPECT_STREQ(derived.N.Description().c_str(), "Number of stages");
  EXPECT_FALSE(derived.X.HasDescription());
}

TEST_F(FrameTest, CopyAssignmentCopiesMembersAndTrailingFields) {
  KX_GENERICMODEL container(false, nullptr);
  KX_FIXMIXER2 source(true, &container);
  kvt::Drive(source, "S", {});
  source.T.SetNumericValue(42.0);
  KX_FIXMIXER2 target(true, nullptr);
  target = source;
  // The target was built without a container, so this pointer can only have come from the
  // assignment.
  EXPECT_EQ(target.m_kx.container, &container);
  EXPECT_EQ(target.m_kx.groupBase, source.m_kx.groupBase);
  EXPECT_EQ(target.m_kx.localEquations, source.m_kx.localEquations);
  EXPECT_EQ(target.m_kx.localNonZeros, source.m_kx.localNonZeros);
  // Each class in the chain has its own m_kx, and the derived one hides the base's; the cast
  // reaches the base's copy, which the assignment must carry over as well.
  EXPECT_EQ(static_cast<const KX_FIXMIXER&>(target).m_kx.localEquations,
            static_cast<const KX_FIXMIXER&>(source).m_kx.localEquations);
  EXPECT_DOUBLE_EQ(target.T.v(), 42.0);
  EXPECT_EQ(&*target, &target);
}

TEST_F(FrameTest, AssignmentPassesAndStatementNumbers) {
  KX_FIXMIXER m(true, nullptr);
  m.SetIdentity("B1", nullptr);
  // N starts at 0 so that the two passes differ: pass 0 sees the range 1 to 0, which is empty, and
  // the body then gives N the value that makes the set {1, 2, 3} in pass 1.
  m.N.SetNumericValue(0);
  EXPECT_EQ(m.ExecuteAssignments(5, 9), 0);
  const auto& a = kvt::Assignments();
  std::vector<int> statements;
  for (const auto& r : a) {
    statements.push_back(r.statement);
    EXPECT_EQ(r.level, 5);
    EXPECT_EQ(r.tag, 9u);
  }
  // Statement 1 (a global-like constant), the index set in pass 0, the body
  // (7 is the untaken branch; 9 runs once per component), the set again.
  EXPECT_EQ(statements, (std::vector<int>{1, 2, 3, 4, 5, 7, 8, 9, 9, 9, 10, 11, 2}));
  EXPECT_EQ(a[1].value, "{}");  // N was 0 when pass 0 ran: the range 1 to 0
  EXPECT_NE(a[1].note.find("pass 0"), std::string::npos);
  EXPECT_EQ(a.back().value, "{1, 2, 3}");
  EXPECT_NE(a.back().note.find("pass 1"), std::string::npos);
  // Positions in the record, not statement numbers: a[4] is statement 5, a[8] the second of the
  // three runs of statement 9, and a[11] statement 11.
  EXPECT_EQ(a[4].form, "spec");
  EXPECT_EQ(a[8].form, "int");
  EXPECT_EQ(a[11].form, "bool");
  // The option took the valid set's spelling.
  EXPECT_STREQ(m.USEHEAT.v(), "Yes");
  EXPECT_EQ(m.F.Spec(), KX_FIXED);
  EXPECT_TRUE(m.P.RECORD().v());
}

TEST_F(FrameTest, DerivedTypeAssignsAtItsLevelAndItsBaseOneBelow) {
  KX_FIXMIXER2 m(true, nullptr);
  m.SetIdentity("B1", nullptr);
  m.ExecuteAssignments(3, 1);
  const auto& a = kvt::Assignments();
  ASSERT_FALSE(a.empty());
  // The base's statements come first, so the first record has level 3 - 1 = 2 and the last one the
  // level passed in.
  EXPECT_EQ(a.front().level, 2);  // the base's statements
  EXPECT_EQ(a.back().level, 3);   // the derived class's statement 1
  EXPECT_EQ(a.back().statement, 1);
  EXPECT_EQ(a.back().target, "B1.Z");
}

TEST_F(FrameTest, EquationTreesAsTheTypeStatesThem) {
  KX_FIXMIXER m(true, nullptr);
  auto report = kvt::Drive(m, "B1", {});
  EXPECT_EQ(AllDiagnostics(), "");
  // The trees hold all branches of the run-time IF, hence KX_Eqn8, 9 and 10 together. KX_Eqn6 is
  // absent because MODE, a choice made at set-up, selects KX_Eqn7 in its place. A sum over an
  // empty set stays in the tree as sigma().
  EXPECT_EQ(EquationTexts(m), (std::vector<std::string>{
                                  "KX_Eqn1: -1.0 + B1.F",
                                  "KX_Eqn2: B1.T - B1.P * B1.K",
                                  "KX_Eqn3: +B1.X",
                                  "KX_Eqn4: -B1.Y",
                                  "KX_Eqn5: B1.Q - sigma(idx(1) * B1.K, idx(2) * B1.K, idx(3) * B1.K)",
                                  "KX_Eqn7: B1.R - B1.T",
                                  "KX_Eqn8: B1.DUTY - B1.T * B1.F",
                                  "KX_Eqn9: +B1.DUTY",
                                  "KX_Eqn10: B1.DUTY - 2 * B1.P",
                                  "KX_Eqn11: B1.SUMS - sigma(B1.X, B1.X, B1.X)",
                                  "KX_Eqn12: B1.PRODS - product(B1.K, B1.K, B1.K) - maxlist(idx(1), idx(2), idx(3)) "
                                  "+ minlist(B1.T, B1.T, B1.T)",
                                  "KX_Eqn13: B1.EMPTY - sigma()",
                              }));
  // The IF raised the count by its ELSE branch only: 10 equations, not 12.
  EXPECT_EQ(report.objects[0].setUpCount, 10);
  // Twelve trees are listed, but KX_Eqn8, 9 and 10 are alternatives for a single equation: 12 - 2
  // = 10.
  EXPECT_EQ(report.objects[0].sentCount, 10);
  ASSERT_EQ(m.SentConditions().size(), 2u);
  EXPECT_EQ(m.SentConditions()[0].label, "KX_If3");
  EXPECT_EQ(m.SentConditions()[0].level, 1);
  EXPECT_EQ(m.SentConditions()[1].label, "KX_If4");
  EXPECT_EQ(m.SentConditions()[1].level, 2);
  // Groups follow the statements; a loop without equations leaves its group empty.
  std::vector<int> groups;
  // Taken relative to groupBase, so the expected numbers do not depend on where the object's
  // groups begin.
  for (const auto& e : m.SentEquations()) groups.push_back(e.group - m.m_kx.groupBase);
  // The three alternatives of the IF share group 7, and group 8 is the loop that yields no
  // equation, so the numbers go from 7 to 9.
  EXPECT_EQ(groups, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 7, 7, 9, 10, 11}));
  EXPECT_EQ(m.m_kx.localEquations, 10);
  EXPECT_EQ(m.m_kx.localNonZeros, report.nonzeros);
}

TEST_F(FrameTest, StructuralChoiceFollowsTheParameter) {
  KX_FIXMIXER m(true, nullptr);
  kvt::DriveOptions options;
  options.settings.emplace_back("MODE", "detailed");
  kvt::Drive(m, "B1", options);
  EXPECT_EQ(AllDiagnostics(), "");
  // Position 5 held KX_Eqn7 with the default setting; the other choice takes the same place.
  EXPECT_EQ(EquationTexts(m)[5], "KX_Eqn6: B1.R - B1.T ^ 2");
}

TEST_F(FrameTest, ResidualsVanishAtAConsistentState) {
  KX_FIXMIXER m(true, nullptr);
  kvt::Drive(m, "B1", {});
  // T = 150 > 100 selects KX_Eqn8.
  m.F.SetNumericValue(1.0);
  m.T.SetNumericValue(150.0);
  m.K.SetNumericValue(2.0);
  m.P.SetNumericValue(75.0);
  m.X.SetNumericValue(0.0);
  m.Y.SetNumericValue(0.0);
  m.Q.SetNumericValue(12.0);  // (1 + 2 + 3) * 2
  m.R.SetNumericValue(150.0);
  m.DUTY.SetNumericValue(150.0);
  m.SUMS.SetNumericValue(0.0);
  // KX_Eqn12 at this state: the product is 2 * 2 * 2 = 8, the largest index is 3 and the smallest
  // T is 150, so PRODS must be 8 + 3 - 150 = -139.
  m.PRODS.SetNumericValue(8.0 + 3.0 - 150.0);
  m.EMPTY.SetNumericValue(0.0);
  auto residuals = m.EvaluateResiduals();
  // One residual for each equation in force, not for each tree: only the branch that the current
  // values select is evaluated.
  ASSERT_EQ(residuals.size(), 10u);
  for (const auto& r : residuals) {
    EXPECT_TRUE(r.ok) << r.label;
    EXPECT_NEAR(r.value, 0.0, 1e-12) << r.label;
  }
  EXPECT_EQ(residuals[6].label, "KX_Eqn8");
  // Below 100 the ELSE branch's inner IF decides: P = 75 > 2 gives KX_Eqn10.
  m.T.SetNumericValue(50.0);
  residuals = m.EvaluateResiduals();
  // Position 6 belongs to the IF as a whole, so its label changes with the values while the number
  // of residuals stays the same. No new drive is needed: the conditions are evaluated again at
  // each call.
  EXPECT_EQ(residuals[6].label, "KX_Eqn10");
  EXPECT_DOUBLE_EQ(residuals[6].value, 150.0 - 2 * 75.0);
  m.P.SetNumericValue(2.0);  // P <= 2 holds at equality
  EXPECT_EQ(m.EvaluateResiduals()[6].label, "KX_Eqn9");
}

TEST_F(FrameTest, DerivedTypeContinuesItsBasesLabelsAndGroups) {
  KX_FIXMIXER2 m(true, nullptr);
  auto report = kvt::Drive(m, "B1", {});
  EXPECT_EQ(AllDiagnostics(), "");
  auto texts = EquationTexts(m);
  ASSERT_EQ(texts.size(), 13u);
  EXPECT_EQ(texts.back(), "KX_Eqn14: B1.Z - B1.T / 10");
  const KX_FIXMIXER& base = m;
  EXPECT_EQ(m.SentEquations().back().group, m.m_kx.groupBase + 1);
  // The base uses 11 groups, the empty one included, so the derived type's groups start 11 further
  // on and its only equation is group 1 counted from there.
  EXPECT_EQ(m.m_kx.groupBase, base.m_kx.groupBase + 11);
  EXPECT_EQ(m.m_kx.localEquations, 1);
  // Each class keeps the count of its own equations, 10 and 1; the report's 11 is their sum.
  EXPECT_EQ(base.m_kx.localEquations, 10);
  EXPECT_EQ(report.objects[0].sentCount, 11);
}

TEST_F(FrameTest, NegativeBaseCountTravelsUpUnchanged) {
  KX_FIXONFAIL m(true, nullptr);
  // An arbitrary mark: if it is still there afterwards, the failed set-up returned before giving
  // the type a group base.
  m.m_kx.groupBase = 77;
  EXPECT_EQ(m.SetUpEquations(), -1);
  EXPECT_EQ(m.m_kx.groupBase, 77);
}

TEST_F(FrameTest, AgreementCheckCatchesABrokenType) {
  KX_FIXBROKEN m(true, nullptr);
  kvt::Drive(m, "B1", {});
  ASSERT_FALSE(Diagnostics().empty());
  EXPECT_NE(AllDiagnostics().find("set-up and expressions disagree"), std::string::npos) << AllDiagnostics();
}

// A drive that gives back the sequences announced and sent compares them
// first, and leaves the equations, trees and conditions as a drive that
// keeps them does; a drive after it announces and sends them afresh.
TEST_F(FrameTest, ADriveThatGivesBackItsSequencesComparesThemFirst) {
  // Both kinds of drive use the same name and differ in keepSequences alone, so the equation texts
  // can be compared as they stand.
  auto drive = [](KX_ModelType& m, bool keep) {
    kvt::DriveOptions options;
    options.keepSequences = keep;
    return kvt::Drive(m, "B1", options);
  };
  KX_FIXMIXER kept(true, nullptr);
  const kvt::DriveReport keptReport = drive(kept, true);
  const std::vector<std::string> texts = EquationTexts(kept);
  ASSERT_FALSE(kept.Announced().empty());
  ASSERT_EQ(kept.Sent().size(), kept.Announced().size());
  const std::size_t conditions = kept.SentConditions().size();
  kvt::ResetSession();

  KX_FIXMIXER released(true, nullptr);
  const kvt::DriveReport report = drive(released, false);
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_TRUE(released.Announced().empty());
  EXPECT_TRUE(released.Sent().empty());
  EXPECT_EQ(EquationTexts(released), texts);
  EXPECT_EQ(released.SentConditions().size(), conditions);
  EXPECT_EQ(report.equations, keptReport.equations);
  EXPECT_EQ(report.nonzeros, keptReport.nonzeros);
  EXPECT_EQ(released.EvaluateResiduals().size(), 10u);
  // The same object is driven again, this time keeping the sequences: they must be filled anew
  // although the drive before gave them back.
  drive(released, true);
  EXPECT_EQ(AllDiagnostics(), "");
  EXPECT_EQ(released.Sent().size(), released.Announced().size());
  EXPECT_FALSE(released.Sent().empty());
  kvt::ResetSession();

  // The disagreement must be reported even when the sequences are given back, which is possible
  // only if they are compared before they go.
  KX_FIXBROKEN broken(true, nullptr);
  drive(broken, false);
  EXPECT_NE(AllDiagnostics().find("set-up and expressions disagree"), std::string::npos) << AllDiagnostics();
}

TEST_F(FrameTest, NumericFunctions) {
  KX_FIXMIXER m(true, nullptr);
  kvt::Drive(m, "B1", {});  // STAGES = {1, 2, 3}, K = 2
  EXPECT_DOUBLE_EQ(m.Sigma900000001(), 12.0);
  // Terms 2, 3, 4.
  EXPECT_DOUBLE_EQ(m.Prod900000002(-1), 24.0);
  // The argument is the position, from 0, of a term to leave out: 0 gives 3 * 4 = 12 and 1 gives 2
  // * 4 = 8. With -1 or a position past the end, such as 5, nothing is left out and the product is
  // 24.
  EXPECT_DOUBLE_EQ(m.Prod900000002(0), 12.0);
  EXPECT_DOUBLE_EQ(m.Prod900000002(1), 8.0);
  EXPECT_DOUBLE_EQ(m.Prod900000002(5), 24.0);
  // Terms 2, 4, 6.
  EXPECT_DOUBLE_EQ(m.Max900000003(-1, 0.0), 6.0);
  // Position 1, counted from 0, is the term 4: with 4.0 as second argument the result is 1, with
  // 3.0 it is 0. Position 3 is past the last term and gives the lowest finite double.
  EXPECT_DOUBLE_EQ(m.Max900000003(1, 4.0), 1.0);
  EXPECT_DOUBLE_EQ(m.Max900000003(1, 3.0), 0.0);
  EXPECT_DOUBLE_EQ(m.Max900000003(3, 0.0), -1.7976931348623157e308);
  KX_SetValue& first = m.UnionFn900000004();
  EXPECT_EQ(first.Text(), "{benzene_X, Ethanol_X, WATER_X}");
  // Taking a member out leaves two in the shared result. The call through the other instance must
  // build the set afresh, so the old reference then shows three again; a caller that needs the
  // earlier value has to copy it before the next call.
  first -= "Ethanol_X";
  KX_FIXMIXER other(true, nullptr);
  kvt::Drive(other, "B2", {});
  KX_SetValue& second = other.UnionFn900000004();
  EXPECT_EQ(&first, &second);  // one result object for the type
  EXPECT_EQ(first.SetSize(), 3);
}

// The benzene-toluene column of examples/column/column_flowsheet.h in the stand-in
// host's flowsheet: a total condenser over its reflux drum, ten trays and a
// thermosyphon reboiler, joined by streams.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "examples/column/column_flowsheet.h"
#include "kvt_settings.h"
#include "test_support.h"

using namespace testing_support;

namespace column_solve {

class ColumnSolveTest : public HostTest {};

// A column of 3 trays fed on tray 2 with a saturated liquid: small, with
// the variables of every kind of owner a column has.
kx_examples::ColumnSpecification ThreeTrays() {
  kx_examples::ColumnSpecification spec;
  spec.trays = 3;
  spec.feedTray = 2;
  kx_examples::SaturatedLiquidFeed(spec);
  return spec;
}

// The solve of a driven column stopped after its first step: its result
// lists every variable all the same.
kvt::SolveResult SolvedOnce(const kvt::DriveReport& report) {
  kvt::SolveOptions once;
  once.maxIterations = 1;
  return kvt::Solve(report, once);
}

// Two solves of the same column gave the same result, variable for variable.
void ExpectSameResult(const kvt::SolveResult& a, const kvt::SolveResult& b) {
  EXPECT_EQ(a.status, b.status);
  EXPECT_EQ(a.iterations, b.iterations);
  EXPECT_EQ(a.coupledIterations, b.coupledIterations);
  ASSERT_EQ(a.variables.size(), b.variables.size());
  for (std::size_t i = 0; i < a.variables.size(); ++i) {
    SCOPED_TRACE(std::string(a.variables[i].name));
    EXPECT_EQ(a.variables[i].name, b.variables[i].name);
    EXPECT_EQ(a.variables[i].value, b.variables[i].value);
    EXPECT_EQ(a.variables[i].free, b.variables[i].free);
    EXPECT_EQ(a.variables[i].unused, b.variables[i].unused);
  }
  EXPECT_EQ(a.unused, b.unused);
}

// The independent equilibrium-stage solution of the same column, by name
// (tests/reference/benzene_toluene_column.data, or another file there).
std::map<std::string, double> Reference(const char* file = "benzene_toluene_column.data") {
  return ReferenceValues(file);
}

// The column drives through the host's whole sequence without a diagnostic,
// its streams join every tray to its neighbours, and its specifications
// (feed, distillate and reflux flows, drum pressure and level) leave exactly
// as many equations in force as free variables they use, and pair them up.
TEST_F(ColumnSolveTest, TheColumnFlowsheetDrivesCleanAndIsSquare) {
  kx_examples::ColumnSpecification spec;
  kx_examples::SaturatedLiquidFeed(spec);
  kx_examples::BenzeneTolueneColumn column(spec);
  // Two streams for each tray below the top one (liquid in, vapour out), the
  // reflux, the overhead vapour, the condensate, the last tray's liquid and
  // the boil-up.
  EXPECT_EQ(column.flowsheet.Streams().size(), static_cast<std::size_t>(2 * (spec.trays - 1) + 5));
  const kvt::DriveReport& report = column.Drive();
  ASSERT_EQ(AllDiagnostics(), "");
  EXPECT_TRUE(report.settingsOk);
  // Each stream equates the variables its two ports have in common.
  for (const auto& e : column.flowsheet.SentEquations()) EXPECT_TRUE(e.joins) << e.label;
  const kvt::SolveResult r = SolvedOnce(column.report);
  EXPECT_NE(r.status, kvt::SolveStatus::NotSquare) << r.message;
  EXPECT_EQ(r.equations, r.freeVariables) << r.message;
  EXPECT_TRUE(r.overDetermined.equations.empty() && r.underDetermined.variables.empty()) << r.message;
}

// The result lists every variable the solve took part of: the tree's, in the
// order of its objects, then any other that its equations use, in the order
// of their first mention; each by its full name, with its variable type's
// base unit, its value and whether it is free and unused, as the variable
// itself gives them. The column's variables belong to many owners at several
// depths (ports of stages, the stages' property submodels and array
// elements), which the result names from each owner's name in turn.
TEST_F(ColumnSolveTest, TheResultNamesEachVariableAsItsObjectDoes) {
  kx_examples::BenzeneTolueneColumn column(ThreeTrays());
  const kvt::DriveReport& report = column.Drive();
  ASSERT_EQ(AllDiagnostics(), "");
  const kvt::SolveResult r = SolvedOnce(report);

  std::vector<KX_Variable*> expected;
  std::set<const void*> listed;
  auto take = [&](KX_VarParam* v) {
    auto* var = dynamic_cast<KX_Variable*>(v);
    if (var && var->IsSolverVariable() && listed.insert(var).second) expected.push_back(var);
  };
  for (const auto& o : report.objects) take(dynamic_cast<KX_VarParam*>(o.object));
  for (const auto& o : report.objects) {
    if (!o.model) continue;
    for (const auto& e : o.model->SentEquations()) {
      std::vector<KX_VarParam*> vars;
      if (e.procedure) e.procedure->EquationVariables(vars);
      for (const auto& n : e.tree)
        if (n.kind == kvt::TreeNode::Var) vars.push_back(n.var);
      for (KX_VarParam* v : vars) take(v);
    }
  }
  ASSERT_EQ(r.variables.size(), expected.size());
  std::set<const KX_Containable*> owners;
  std::set<long> depths;
  std::vector<std::string_view> unused;
  int withUnit = 0;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const kvt::SolvedVariable& s = r.variables[i];
    const KX_Variable* v = expected[i];
    SCOPED_TRACE(v->FullName());
    EXPECT_EQ(s.name, v->FullName());
    const auto* real = dynamic_cast<const KX_REALVARIABLE*>(v);
    EXPECT_EQ(s.unit, real && real->Unit() ? real->Unit() : "");
    EXPECT_EQ(s.value, v->NumericValue());
    EXPECT_EQ(s.free, v->Spec() != KX_FIXED);
    if (s.unused) unused.push_back(s.name);
    EXPECT_TRUE(s.free || !s.unused);
    withUnit += !s.unit.empty();
    owners.insert(v->Owner());
    depths.insert(std::count(s.name.begin(), s.name.end(), '.'));
  }
  EXPECT_EQ(r.unused, unused);
  // What makes the check worth its name: members of many owners at several
  // depths, with and without a unit, used and unused.
  EXPECT_GE(owners.size(), 20u);
  EXPECT_GE(depths.size(), 3u);
  EXPECT_GT(withUnit, 0);
  EXPECT_LT(withUnit, static_cast<int>(expected.size()));
  EXPECT_FALSE(unused.empty());
}

// The drive records each object's kind as its class makes it; a report
// whose records carry none (each object then read to tell) is solved to
// the same result, variable for variable.
TEST_F(ColumnSolveTest, TheRecordsKindsGiveTheSolveOfObjectsReadToTell) {
  kx_examples::BenzeneTolueneColumn recorded(ThreeTrays()), unrecorded(ThreeTrays());
  recorded.Drive();
  unrecorded.Drive();
  ASSERT_EQ(AllDiagnostics(), "");
  using Kind = kvt::ObjectRecord::Kind;
  int reals = 0, parameters = 0;
  for (const kvt::ObjectRecord& o : recorded.report.objects) {
    auto* vp = dynamic_cast<KX_VarParam*>(o.object);
    auto* var = dynamic_cast<KX_Variable*>(o.object);
    const Kind expected = dynamic_cast<KX_REALVARIABLE*>(o.object) ? Kind::RealVariable
                          : var                                    ? Kind::Variable
                                                                   : Kind::Other;
    EXPECT_EQ(static_cast<int>(o.kind), static_cast<int>(expected)) << o.object->FullName();
    reals += expected == Kind::RealVariable;
    parameters += vp && !var;
  }
  // Every kind is there to tell apart.
  EXPECT_GT(reals, 0);
  EXPECT_GT(parameters, 0);
  for (kvt::ObjectRecord& o : unrecorded.report.objects) o.kind = Kind::Unrecorded;
  ExpectSameResult(SolvedOnce(recorded.report), SolvedOnce(unrecorded.report));
}

// Each variable leaf of the equations records what its object is, as the
// host received it; trees whose leaves record nothing (each object then read
// to tell) are solved to the same result, variable for variable.
TEST_F(ColumnSolveTest, TheLeavesKindsGiveTheSolveOfObjectsReadToTell) {
  kx_examples::BenzeneTolueneColumn recorded(ThreeTrays()), unrecorded(ThreeTrays());
  recorded.Drive();
  unrecorded.Drive();
  ASSERT_EQ(AllDiagnostics(), "");
  using Leaf = kvt::TreeNode::Leaf;
  auto eachLeaf = [](const kvt::DriveReport& report, auto&& visit) {
    for (const kvt::ObjectRecord& o : report.objects) {
      if (!o.model) continue;
      for (const kvt::SentEquation& e : o.model->SentEquations())
        for (const kvt::TreeNode& n : e.tree)
          if (n.kind == kvt::TreeNode::Var) visit(const_cast<kvt::TreeNode&>(n));
    }
  };
  std::map<Leaf, int> kinds;
  eachLeaf(recorded.report, [&](kvt::TreeNode& n) {
    const Leaf expected = !n.var                                  ? Leaf::Unrecorded
                          : dynamic_cast<KX_REALVARIABLE*>(n.var) ? Leaf::RealVariable
                          : dynamic_cast<KX_Variable*>(n.var)     ? Leaf::Variable
                          : n.var->IsText()                       ? Leaf::Text
                                                                  : Leaf::Other;
    EXPECT_EQ(static_cast<int>(n.leaf), static_cast<int>(expected)) << (n.var ? n.var->FullName() : "");
    ++kinds[expected];
  });
  // Leaves of variables and of parameters, whose objects the collection
  // takes in different ways.
  EXPECT_GT(kinds[Leaf::RealVariable], 0);
  EXPECT_GT(kinds[Leaf::Other], 0);
  eachLeaf(unrecorded.report, [](kvt::TreeNode& n) { n.leaf = Leaf::Unrecorded; });
  const kvt::SolveResult a = kvt::Solve(recorded.report);
  EXPECT_TRUE(a.Converged()) << a.message;
  ExpectSameResult(a, kvt::Solve(unrecorded.report));
}

// A column whose caller reads nothing more of the report's lists gives them
// back once its start has collected the system: the report's objects and
// pattern are empty, its counts stand, and what reads the objects after it
// (the flowsheet's start, a solve on a system of its own) has them made
// again as the drive listed them. Its start and solve, and a second solve
// after them, are those of a column that kept its lists, variable for
// variable.
TEST_F(ColumnSolveTest, AReportsListsGivenBackAreMadeAgainForWhatReadsThem) {
  kx_examples::BenzeneTolueneColumn kept(ThreeTrays()), released(ThreeTrays());
  released.keepReportLists = false;
  kept.Drive();
  released.Drive();
  ASSERT_EQ(AllDiagnostics(), "");
  const kvt::DriveReport& report = released.report;
  EXPECT_FALSE(kept.report.listsReleased);
  ASSERT_TRUE(report.listsReleased);
  EXPECT_EQ(report.objects.capacity(), 0u);
  EXPECT_EQ(report.patternFirst.capacity(), 0u);
  EXPECT_EQ(report.patternSecond.capacity(), 0u);
  EXPECT_FALSE(kept.report.patternFirst.empty());
  EXPECT_EQ(report.equations, kept.report.equations);
  EXPECT_EQ(report.nonzeros, kept.report.nonzeros);
  // Made again: the same objects in the same order, each of its kind, the
  // models with theirs.
  std::vector<kvt::ObjectRecord> made;
  const std::vector<kvt::ObjectRecord>& again = kvt::ObjectsOf(report, made);
  EXPECT_EQ(&again, &made);
  std::vector<kvt::ObjectRecord> unused;
  EXPECT_EQ(&kvt::ObjectsOf(kept.report, unused), &kept.report.objects);
  ASSERT_EQ(again.size(), kept.report.objects.size());
  for (std::size_t k = 0; k < again.size(); ++k) {
    const kvt::ObjectRecord& a = again[k];
    const kvt::ObjectRecord& b = kept.report.objects[k];
    ASSERT_EQ(a.object->FullName(), b.object->FullName()) << k;
    EXPECT_EQ(static_cast<int>(a.kind), static_cast<int>(b.kind)) << b.object->FullName();
    EXPECT_EQ(a.model != nullptr, b.model != nullptr) << b.object->FullName();
    EXPECT_EQ(static_cast<const void*>(a.model), a.model ? static_cast<const void*>(a.object) : nullptr);
  }
  EXPECT_EQ(released.flowsheet.StartFromFeeds(report), kept.flowsheet.StartFromFeeds(kept.report));
  EXPECT_EQ(released.flowsheet.StartFromFeeds(report), 1);
  const kvt::SolveResult first = released.Solve();
  EXPECT_TRUE(first.Converged()) << first.message;
  ExpectSameResult(kept.Solve(), first);
  // A second solve, on a system of its own collected from the objects made
  // again, from the point the first reached.
  const kvt::SolveResult second = released.Solve(kvt::SolveOptions());
  EXPECT_TRUE(second.Converged()) << second.message;
  EXPECT_EQ(second.variables.size(), first.variables.size());
  ExpectSameResult(kept.Solve(kvt::SolveOptions()), second);
  EXPECT_EQ(AllDiagnostics(), "");
}

// The result owns the text of its names and units, and its copies share it:
// a copy reads every name, unit and unused name as the solve wrote them
// after the result it was copied from, the column and its tree are gone
// (the column's names fill more than one of the blocks the text is
// written into).
TEST_F(ColumnSolveTest, TheResultKeepsItsNamesAfterTheTreeIsGone) {
  kvt::SolveResult kept;
  std::vector<std::string> names, units, unused;
  {
    kx_examples::BenzeneTolueneColumn column(ThreeTrays());
    column.Drive();
    ASSERT_EQ(AllDiagnostics(), "");
    const kvt::SolveResult r = SolvedOnce(column.report);
    for (const auto& v : r.variables) {
      names.emplace_back(v.name);
      units.emplace_back(v.unit);
    }
    unused.assign(r.unused.begin(), r.unused.end());
    kept = r;
  }
  ASSERT_EQ(kept.variables.size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(kept.variables[i].name, names[i]);
    EXPECT_EQ(kept.variables[i].unit, units[i]) << names[i];
  }
  EXPECT_EQ(std::vector<std::string>(kept.unused.begin(), kept.unused.end()), unused);
  EXPECT_FALSE(unused.empty());
}

// The feed is a saturated liquid at the column's pressure: the stand-in's
// package gives it the temperature and enthalpy the independent reference
// computes (tests/reference/benzene_toluene_column.data).
TEST_F(ColumnSolveTest, TheFeedIsTheReferencesSaturatedLiquid) {
  const std::map<std::string, double> ref = Reference();
  ASSERT_TRUE(ref.count("feed_T") && ref.count("feed_H"));
  kx_examples::ColumnSpecification spec;
  spec.feedT = spec.feedH = 0.0;
  kx_examples::SaturatedLiquidFeed(spec);
  EXPECT_NEAR(spec.feedT, ref.at("feed_T"), 1e-6);
  EXPECT_NEAR(spec.feedH, ref.at("feed_H"), 1e-9);
}

// The solved values of the column by the reference's names: the condenser
// (its temperature and composition are the drum's too), both duties, and
// the temperature, compositions and flows of every stage. The drum is the
// reference's total condenser (its liquid at its bubble point), the trays
// are its stages 1 to N and the reboiler its last equilibrium stage.
std::vector<std::pair<std::string, double>> SolvedByReferenceName(const kx_examples::BenzeneTolueneColumn& column,
                                                                  int trays) {
  const std::vector<kx_examples::ProfileRow> rows = column.Profile();
  std::vector<std::pair<std::string, double>> solved = {
      {"condenser_T", rows[0].t},          {"condenser_T", rows[1].t},       {"distillate_X_BENZENE", rows[0].x},
      {"distillate_X_BENZENE", rows[1].x}, {"condenser_duty", rows[0].duty}, {"bottoms_X_BENZENE", rows.back().x},
      {"reboiler_duty", rows.back().duty},
  };
  for (int k = 1; k <= trays + 1; ++k) {
    const kx_examples::ProfileRow& row = rows[static_cast<std::size_t>(k + 1)];
    const std::string name = k <= trays ? "stage" + std::to_string(k) : std::string("reboiler");
    for (auto [what, value] : {std::pair<const char*, double>{"_T", row.t},
                               {"_X_BENZENE", row.x},
                               {"_Y_BENZENE", row.y},
                               {"_V", row.v},
                               {"_L", row.l}})
      solved.emplace_back(name + what, value);
  }
  return solved;
}

// The column of `trays` trays fed on `feedTray` at `reflux` kmol/h
// (`distillate` kmol/h, the feed a saturated liquid), driven.
std::unique_ptr<kx_examples::BenzeneTolueneColumn> DrivenColumn(int trays, int feedTray, double reflux,
                                                                double distillate = 50.0) {
  auto column = std::make_unique<kx_examples::BenzeneTolueneColumn>(
      kx_examples::SaturatedFeedColumn(trays, feedTray, reflux, distillate));
  column->Drive();
  return column;
}

// The column of `trays` trays fed on `feedTray` at `reflux` kmol/h
// (`distillate` kmol/h), solved as kx-column solves it (one solve, as
// specified) in at most `mostSteps` coupled Newton steps, against the
// equilibrium-stage solution in `file`: each value `compared` picks matches
// it to 1e-6 (relative; absolute for values under 1e-3). `count` is how
// many were compared.
void ExpectSolvedToReference(int trays, int feedTray, double reflux, const char* file, int mostSteps,
                             const std::function<bool(const std::string&)>& compared, int& count,
                             double distillate = 50.0) {
  SCOPED_TRACE(file);
  count = 0;
  const std::map<std::string, double> ref = Reference(file);
  ASSERT_FALSE(ref.empty());
  const std::unique_ptr<kx_examples::BenzeneTolueneColumn> driven = DrivenColumn(trays, feedTray, reflux, distillate);
  kx_examples::BenzeneTolueneColumn& column = *driven;
  ASSERT_EQ(AllDiagnostics(), "");
  const kvt::SolveResult& r = column.Solve();
  ASSERT_TRUE(r.Converged()) << r.message;
  EXPECT_LE(r.coupledIterations, mostSteps);
  EXPECT_EQ(AllDiagnostics(), "");
  for (const auto& [name, value] : SolvedByReferenceName(column, trays)) {
    if (!compared(name)) continue;
    ASSERT_TRUE(ref.count(name)) << name;
    EXPECT_NEAR(value, ref.at(name), 1e-6 * std::max(std::fabs(ref.at(name)), 1e-3)) << name;
    ++count;
  }
  kvt::ResetSession();
}

// Solved at steady state in one solve from the feed's state and the
// stages' estimate, the column agrees with the independent equilibrium-stage
// solution within 0.1 %: the distillate and bottoms compositions, the
// temperature, the compositions and the flows of every stage, and both
// duties. At a reflux ratio of 3 a Newton solve from the types' defaults
// ran off to a tray at thousands of degrees.
TEST_F(ColumnSolveTest, TheColumnSolvesToTheIndependentEquilibriumStageSolution) {
  const std::pair<const char*, double> cases[] = {{"benzene_toluene_column.data", 100.0},
                                                  {"benzene_toluene_column_r3.data", 150.0}};
  for (const auto& [file, reflux] : cases) {
    SCOPED_TRACE(file);
    const std::map<std::string, double> ref = Reference(file);
    kx_examples::ColumnSpecification spec;
    spec.reflux = reflux;
    kx_examples::SaturatedLiquidFeed(spec);
    const std::unique_ptr<kx_examples::BenzeneTolueneColumn> driven = DrivenColumn(spec.trays, spec.feedTray, reflux);
    kx_examples::BenzeneTolueneColumn& column = *driven;
    ASSERT_EQ(AllDiagnostics(), "");
    const kvt::SolveResult& r = column.Solve();
    ASSERT_TRUE(r.Converged()) << r.message;
    EXPECT_EQ(r.equations, r.freeVariables);
    EXPECT_LE(r.scaledResidualNorm, kvt::SolveOptions().tolerance);
    EXPECT_EQ(AllDiagnostics(), "");

    const std::vector<kx_examples::ProfileRow> rows = column.Profile();
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(spec.trays + 3));
    for (const auto& [name, value] : SolvedByReferenceName(column, spec.trays)) {
      ASSERT_TRUE(ref.count(name)) << name;
      EXPECT_NEAR(value, ref.at(name), 1e-3 * std::fabs(ref.at(name))) << name;
    }
    // The column's overall balances close: the bottoms are the feed less
    // the distillate, and the duties differ by what the products carry away.
    EXPECT_NEAR(rows.back().l, spec.feed - spec.distillate, 1e-6);
    EXPECT_NEAR(column.Value("C.LIQOUT.F"), spec.reflux + spec.distillate, 1e-6);
    const double in = spec.feed * spec.feedH + rows.back().duty + rows[0].duty;
    const double out = spec.distillate * column.Value("S1.HL") + rows.back().l * column.Value("R.HL");
    EXPECT_NEAR(in, out, 1e-6 * rows.back().duty);
    kvt::ResetSession();
  }
}

// The condenser's duty is the Q of its energy balance, which states it over
// its inlet flow plus the flowsheet's EPS (1e-5 kmol/h): EPS times the heat
// of condensing, some 3e-7 GJ/h, more than the heat the condensing takes
// from the column, as the reference computes it too. Against the reference
// it holds to a tenth of that term (a comparison to 1e-6 of the duty does
// not see it), and with that term taken off, the heat the condensing takes
// closes the column's energy balance to the same.
TEST_F(ColumnSolveTest, TheCondenserDutyIsItsBalancesQAsTheReferenceStatesIt) {
  constexpr double kEps = 1e-5;  // kmol/h, the flowsheet's EPS
  const struct {
    const char* file;
    int feedTray;
    double reflux;
  } cases[] = {{"benzene_toluene_column.data", 5, 100.0},
               {"benzene_toluene_column_r6.data", 5, 300.0},
               {"benzene_toluene_column_f8_r0.6.data", 8, 30.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::map<std::string, double> ref = Reference(c.file);
    ASSERT_TRUE(ref.count("condenser_duty"));
    const std::unique_ptr<kx_examples::BenzeneTolueneColumn> column = DrivenColumn(10, c.feedTray, c.reflux);
    ASSERT_TRUE(column->Solve().Converged()) << column->result.message;
    const std::vector<kx_examples::ProfileRow> rows = column->Profile();
    const double inlet = column->Value("C.VAPIN.F");  // the top tray's vapour, kmol/h
    const double term = kEps * (column->Value("C.VAPIN.H") - column->Value("C.LIQOUT.H"));  // GJ/h
    EXPECT_GT(term, 2.5e-7);
    EXPECT_NEAR(rows[0].duty, ref.at("condenser_duty"), 0.1 * term);
    EXPECT_NEAR(rows[0].duty, -(inlet + kEps) * (column->Value("C.VAPIN.H") - column->Value("C.LIQOUT.H")), 1e-9);
    kx_examples::ColumnSpecification spec;
    kx_examples::SaturatedLiquidFeed(spec);
    const double in = spec.feed * spec.feedH + rows.back().duty + rows[0].duty + term;
    const double out = spec.distillate * column->Value("S1.HL") + rows.back().l * column->Value("R.HL");
    EXPECT_NEAR(in, out, 0.1 * term);
    kvt::ResetSession();
  }
}

// The start the drive leaves is the column's solution, not a column of feed
// everywhere: its estimate solves every stage's component and energy
// balances, so each tray's and the reboiler's liquid, temperature and flows
// match the equilibrium-stage solution to 1e-6, the drum holds the top
// tray's vapour condensed at its bubble point (the condenser's outlet
// liquid, all but the trace of vapour its smoothed phase condition holds),
// and no tray weeps. The 80-tray column is mostly a pinch at the feed's
// composition with a short run to the bottoms: a start that lost the pinch
// (a profile run to pure toluene forty trays up) is caught here.
TEST_F(ColumnSolveTest, TheStartIsAProfileCloseToTheSolution) {
  struct StartCase {
    int trays;
    const char* file;
  };
  for (const StartCase& c :
       {StartCase{10, "benzene_toluene_column.data"}, StartCase{80, "benzene_toluene_column_n80.data"}}) {
    SCOPED_TRACE(c.file);
    const std::map<std::string, double> ref = Reference(c.file);
    ASSERT_FALSE(ref.empty());
    kx_examples::ColumnSpecification spec;
    spec.trays = c.trays;
    kx_examples::SaturatedLiquidFeed(spec);
    kx_examples::BenzeneTolueneColumn column(spec);
    column.Drive();
    ASSERT_EQ(AllDiagnostics(), "");
    auto started = [&](const std::string& path) {
      auto* v = dynamic_cast<KX_VarParam*>(kvt::FindByPath(column.flowsheet, path));
      return v ? v->NumericValue() : std::nan("");
    };
    for (int k = 1; k <= c.trays + 1; ++k) {
      const std::string stage = k <= c.trays ? "stage" + std::to_string(k) : std::string("reboiler");
      const std::string path = k <= c.trays ? kx_examples::BenzeneTolueneColumn::Stage(k + 1) + "." : std::string("R.");
      auto near = [&](const std::string& name) { return 1e-6 * std::max(std::fabs(ref.at(stage + name)), 1e-3); };
      EXPECT_NEAR(started(path + "X(BENZENE)"), ref.at(stage + "_X_BENZENE"), near("_X_BENZENE")) << stage;
      EXPECT_NEAR(started(path + "T"), ref.at(stage + "_T"), near("_T")) << stage;
      EXPECT_NEAR(started(path + "VAPOUT.F"), ref.at(stage + "_V"), near("_V")) << stage;
      EXPECT_NEAR(started(path + "LIQOUT.F"), ref.at(stage + "_L"), near("_L")) << stage;
      if (k <= c.trays) {
        EXPECT_EQ(started(path + "FL_WEEP"), 0.0) << stage;
      }
    }
    EXPECT_NEAR(started("S1.X(BENZENE)"), ref.at("distillate_X_BENZENE"), 1e-6);
    EXPECT_NEAR(started("S1.T"), ref.at("condenser_T"), 1e-4);
    EXPECT_NEAR(started("C.PFLASH2(1).LF"), 1.0, 1e-6);
    kvt::ResetSession();
  }
}

// A column of a table solved to its reference: `trays` trays fed on
// `feedTray` at `reflux` and `distillate` kmol/h, against `file`. Each row
// is a test of its own, so that the test program's shards share the table's
// columns between them (a table of long columns run as one test ended the
// 32-bit run on its own, minutes after the other shards).
struct ReferenceColumn {
  int trays;
  double reflux;  // kmol/h
  const char* file;
  int feedTray = 5;
  double distillate = 50.0;  // kmol/h
  bool everyStage = true;    // every stage compared, not only the column's ends
};

// Shown by its reference file where a test of the table fails.
void PrintTo(const ReferenceColumn& c, std::ostream* out) { *out << c.file; }

// The test's name: its reference file's, without the common prefix and the
// suffix, its other characters made underscores ("n80_f30", "r1_2"); the
// column of the file with no suffix, ten trays at the defaults, "n10".
std::string ReferenceColumnName(const ::testing::TestParamInfo<ReferenceColumn>& info) {
  std::string name = info.param.file;
  for (const char* cut : {"benzene_toluene_column", ".data"})
    if (const auto at = name.find(cut); at != std::string::npos) name.erase(at, std::string(cut).size());
  std::replace_if(
      name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
  name.erase(0, name.find_first_not_of('_'));
  return name.empty() ? "n10" : name;
}

class OtherRefluxesAndSizes : public ColumnSolveTest, public ::testing::WithParamInterface<ReferenceColumn> {};

// The column at other reflux ratios, sizes, feed trays and distillates (50
// kmol/h where none is given), solved as kx-column solves it (one solve, as
// specified), matches the equilibrium-stage calculation to 1e-6 (relative;
// absolute for values under 1e-3) on every stage, in at most 18 coupled
// Newton steps (three times the steps a plain Newton's method takes on the
// column's equilibrium-stage equations from a column of feed). With 25 trays
// the column stalled before the conditions of the IFs were followed step by
// step; with 40 it stalled while the row scales changed under the line
// search; with 80 (and with 40 in the 32-bit build) it stalled from a start
// that left the trays' holdups at the types' defaults, and from a poorer
// start the steps clipped mole fractions to 0 and held the trays above and
// below the feed at pure components, and a row scaled at the start weighed
// next to nothing once its terms had shrunk.
TEST_P(OtherRefluxesAndSizes, MatchTheEquilibriumStageSolution) {
  const ReferenceColumn& c = GetParam();
  int count = 0;
  ExpectSolvedToReference(
      c.trays, c.feedTray, c.reflux, c.file, 18, [](const std::string&) { return true; }, count, c.distillate);
  EXPECT_EQ(count, 7 + 5 * (c.trays + 1)) << c.file;
}

INSTANTIATE_TEST_SUITE_P(
    ColumnSolveTest, OtherRefluxesAndSizes,
    ::testing::Values(ReferenceColumn{10, 60.0, "benzene_toluene_column_r1.2.data"},
                      ReferenceColumn{10, 100.0, "benzene_toluene_column.data"},
                      ReferenceColumn{10, 150.0, "benzene_toluene_column_r3.data"},
                      ReferenceColumn{10, 300.0, "benzene_toluene_column_r6.data"},
                      ReferenceColumn{20, 100.0, "benzene_toluene_column_n20.data"},
                      ReferenceColumn{25, 100.0, "benzene_toluene_column_n25.data"},
                      ReferenceColumn{40, 100.0, "benzene_toluene_column_n40.data"},
                      ReferenceColumn{80, 100.0, "benzene_toluene_column_n80.data"},
                      // The feed on the last tray, and on tray 8 at a reflux
                      // ratio of 0.6: started with the trays' outlet
                      // compositions left to follow equation by equation,
                      // both stalled.
                      ReferenceColumn{10, 100.0, "benzene_toluene_column_f10.data", 10},
                      ReferenceColumn{10, 30.0, "benzene_toluene_column_f8_r0.6.data", 8},
                      // Fed on tray 30 of 80: the profile of constant molar
                      // overflow from the feed's composition stalled at a
                      // pinch, and the column with it.
                      ReferenceColumn{80, 100.0, "benzene_toluene_column_n80_f30.data", 30},
                      // Fed on tray 100 of 200 at a reflux ratio of 1.2, near
                      // the least reflux: pinched on both sides of the feed,
                      // neither product pure.
                      ReferenceColumn{200, 60.0, "benzene_toluene_column_n200_f100_r1.2.data", 100},
                      // Fed on tray 2 of 100 at a reflux ratio of 0.83, a
                      // distillate of 60 kmol/h: the estimate's
                      // pseudo-transient steps, their time step grown by the
                      // balances' ratio alone, crept to their step limit
                      // unsettled, and the column did not converge from there.
                      ReferenceColumn{100, 50.0, "benzene_toluene_column_n100_f2_d60.data", 2, 60.0},
                      // The same on tray 2 of 200: the estimate's compositions
                      // for the flows of constant molar overflow settled with
                      // the front at tray 17 and the bottoms' benzene at
                      // 6e-47, the log-odds' steps with the energy balances'
                      // flows did not move the front the 180 trays to the
                      // reboiler, where the pinch under the feed puts it (x
                      // 6.7e-4 in the bottoms), and the column stalled at a
                      // scaled residual of 6.6e-6.
                      ReferenceColumn{200, 50.0, "benzene_toluene_column_n200_f2_d60.data", 2, 60.0}),
    ReferenceColumnName);

class ColumnsFedInTheirMiddle : public ColumnSolveTest, public ::testing::WithParamInterface<ReferenceColumn> {};

// Fed in their middle with the distillate at the feed's benzene, long
// columns make both products pure, and where the composition front stands
// along the column is set by the products' impurities alone (4e-8 of each
// at 80 trays fed on tray 30, 1e-28 at 200 trays fed on tray 100): a change
// of a front tray's benzene balance by its rounding (a relative 1e-15) moves
// the exact solution's profile by 2.6e-8 in x at 80 trays fed on tray 30,
// by 2.3e-6 fed on tray 40, by 1.6e-4 fed on tray 40 at a reflux ratio of
// 3, and at 200 trays by 0.57 to 0.75, the front moved by tens of trays. So
// double precision determines the profile only as far as that. These
// columns converge, in a few coupled steps, and match the equilibrium-stage
// solution computed in 120-digit arithmetic (tests/reference/
// benzene_toluene.py column-exact) to 1e-6 (relative; absolute for values
// under 1e-3) at their ends (the products, the duties, the condenser and
// the reboiler), and fed on tray 30 of 80 on every stage. The rest of
// their profiles are as near as their solution's rounding leaves them: at
// 200 trays the front stands some fifty trays below the exact solution's
// (as IPOPT's does on an independent model of the column).
TEST_P(ColumnsFedInTheirMiddle, MatchTheExactSolution) {
  const ReferenceColumn& c = GetParam();
  const std::set<std::string> ends = {
      "condenser_T", "distillate_X_BENZENE", "condenser_duty",     "bottoms_X_BENZENE", "reboiler_duty",
      "reboiler_T",  "reboiler_X_BENZENE",   "reboiler_Y_BENZENE", "reboiler_V",        "reboiler_L"};
  int count = 0;
  ExpectSolvedToReference(
      c.trays, c.feedTray, c.reflux, c.file, 8,
      [&](const std::string& name) { return c.everyStage || ends.count(name) > 0; }, count);
  EXPECT_GE(count, static_cast<int>(ends.size())) << c.file;
}

INSTANTIATE_TEST_SUITE_P(
    ColumnSolveTest, ColumnsFedInTheirMiddle,
    ::testing::Values(ReferenceColumn{80, 100.0, "benzene_toluene_column_n80_f30_exact.data", 30},
                      ReferenceColumn{80, 100.0, "benzene_toluene_column_n80_f40_exact.data", 40, 50.0, false},
                      ReferenceColumn{80, 150.0, "benzene_toluene_column_n80_f30_r3_exact.data", 30, 50.0, false},
                      ReferenceColumn{80, 150.0, "benzene_toluene_column_n80_f40_r3_exact.data", 40, 50.0, false},
                      ReferenceColumn{200, 100.0, "benzene_toluene_column_n200_f100_exact.data", 100, 50.0, false},
                      ReferenceColumn{200, 150.0, "benzene_toluene_column_n200_f100_r3_exact.data", 100, 50.0, false}),
    ReferenceColumnName);

// A column's test name: its trays and feed tray ("n380_f57").
template <class Column>
std::string TraysAndFeedTray(const ::testing::TestParamInfo<Column>& info) {
  return "n" + std::to_string(info.param.trays) + "_f" + std::to_string(info.param.feedTray);
}

// Tall columns fed near their top with a small distillate make a top so
// pure that its toluene falls far below what a double holds (1e-330 at the
// top of 800 trays fed on tray 791 with 7 kmol/h of distillate): the start
// must carry such traces by their logarithms, and the drum's inlet must
// not be left to a balance in a trace that has vanished. Whatever the
// trays, the ends of such a column follow from its balances
// (tests/reference/benzene_toluene.py column-pure-top): these converge in
// a few coupled steps and match them to 1e-6 (relative; absolute for
// values under 1e-3). The sanitizer build runs all of them, each in seconds
// (ctest's output gives each one's time); under the 32-bit emulator one
// takes minutes, so the 32-bit build runs none.
struct TallColumn {
  int trays;
  int feedTray;
};

void PrintTo(const TallColumn& c, std::ostream* out) { *out << c.trays << " trays fed on tray " << c.feedTray; }

class TallColumnsWithAPureTop : public ColumnSolveTest, public ::testing::WithParamInterface<TallColumn> {};

TEST_P(TallColumnsWithAPureTop, MatchTheEndsTheBalancesGive) {
  const TallColumn& c = GetParam();
  if (sizeof(void*) != 8) GTEST_SKIP() << "a column this tall runs in the native builds";
  const char* file = "benzene_toluene_column_pure_top.data";
  const std::map<std::string, double> ref = Reference(file);
  int count = 0;
  ExpectSolvedToReference(
      c.trays, c.feedTray, 702.1, file, 8, [&](const std::string& name) { return ref.count(name) > 0; }, count, 7.024);
  // Both ends of the condenser and the drum, both duties, the bottoms and
  // the reboiler's temperature and liquid.
  EXPECT_EQ(count, 9);
}

INSTANTIATE_TEST_SUITE_P(ColumnSolveTest, TallColumnsWithAPureTop,
                         ::testing::Values(TallColumn{600, 591}, TallColumn{800, 791}, TallColumn{900, 830},
                                           TallColumn{1000, 991}),
                         TraysAndFeedTray<TallColumn>);

// Columns between the sweeps' grid points whose estimate of the stages
// ended far from settled, and which did not converge from it: fed on tray
// 244 of 360 at a reflux of 586.851 kmol/h with 48.9023 kmol/h of
// distillate, whose top is pure benzene, and on tray 24 of 397 at 603.249
// kmol/h with 62.8487 kmol/h, whose bottoms are pure toluene. Each
// converges in a few coupled steps to the ends its balances give: the first
// to those of tests/reference/benzene_toluene.py column-pure-top (to 1e-6,
// relative; absolute for values under 1e-3); the second with the feed's
// benzene all in the distillate (its fraction F zB / D, to 1e-6 relative)
// and the bottoms' below 1e-6. They take a few seconds each in an optimised
// native build; the 32-bit emulated build runs none.
// The column driven and solved as kx-column solves it, in at most
// `mostCoupled` coupled steps and `mostSingle` on blocks of one equation,
// into `rows` (its profile).
void ExpectSolvedInSteps(int trays, int feedTray, double reflux, double distillate, int mostCoupled, int mostSingle,
                         std::vector<kx_examples::ProfileRow>& rows) {
  const std::unique_ptr<kx_examples::BenzeneTolueneColumn> driven = DrivenColumn(trays, feedTray, reflux, distillate);
  ASSERT_EQ(AllDiagnostics(), "");
  const kvt::SolveResult& r = driven->Solve();
  ASSERT_TRUE(r.Converged()) << r.message;
  EXPECT_LE(r.coupledIterations, mostCoupled);
  EXPECT_LE(r.iterations - r.coupledIterations, mostSingle);
  rows = driven->Profile();
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(trays + 3));
}

struct ColumnBetweenTheGrids {
  int trays;
  int feedTray;
  double reflux;
  double distillate;
  const char* pureTop;  // the reference of its ends where its top is pure, else null
};

void PrintTo(const ColumnBetweenTheGrids& c, std::ostream* out) {
  *out << c.trays << " trays fed on tray " << c.feedTray << ", reflux " << c.reflux << ", distillate " << c.distillate;
}

class ColumnsBetweenTheGrids : public ColumnSolveTest, public ::testing::WithParamInterface<ColumnBetweenTheGrids> {};

TEST_P(ColumnsBetweenTheGrids, ConvergeToTheEndsTheirBalancesGive) {
  const ColumnBetweenTheGrids& c = GetParam();
  if (sizeof(void*) != 8) GTEST_SKIP() << "a column this tall runs in the native builds";
  if (c.pureTop) {
    const std::map<std::string, double> ref = Reference(c.pureTop);
    int count = 0;
    ExpectSolvedToReference(
        c.trays, c.feedTray, c.reflux, c.pureTop, 8, [&](const std::string& name) { return ref.count(name) > 0; },
        count, c.distillate);
    EXPECT_EQ(count, 9);
    return;
  }
  std::vector<kx_examples::ProfileRow> rows;
  ASSERT_NO_FATAL_FAILURE(ExpectSolvedInSteps(c.trays, c.feedTray, c.reflux, c.distillate, 8, 1000000, rows));
  const double feed = 100.0, benzene = 0.5 * feed;
  EXPECT_NEAR(rows.front().x, benzene / c.distillate, 1e-6 * benzene / c.distillate);  // the condensate
  EXPECT_NEAR(rows.back().l, feed - c.distillate, 1e-6);
  EXPECT_LT(rows.back().x, 1e-6);  // the bottoms
  EXPECT_GE(rows.back().x, 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    ColumnSolveTest, ColumnsBetweenTheGrids,
    ::testing::Values(ColumnBetweenTheGrids{360, 244, 586.851, 48.9023,
                                            "benzene_toluene_column_r586.851_d48.9023_pure_top.data"},
                      ColumnBetweenTheGrids{397, 24, 603.249, 62.8487, nullptr}),
    TraysAndFeedTray<ColumnBetweenTheGrids>);

// Columns whose first estimate settles only by one of the start's later
// rules: fed on tray 147 of 557 at a reflux of 1296 kmol/h, and on tray 57
// of 380 at 1968, by the estimate of the compositions of their least
// largest balance; five more fed on tray 57 at 1968 (373, 377, 378, 379 and
// 385 trays), whose compositions' steps for the flows held trap stages far
// purer than their neighbours, 378 by its neighbours' profiles; the
// low-reflux columns fed on tray 162 of 488 at 25.51 and on tray 201 of 373
// at 23.91, and the columns near their least reflux fed on tray 47 of 287
// at 22.7901 kmol/h, on tray 57 of 174 at 25.1506 and on tray 367 of 519 at
// 34.1395, by the flows' passes that go on while they converge; and the
// columns of 790 to 793 trays fed on tray 594 at a reflux of 3641.41 kmol/h
// with 44.2659 kmol/h of distillate, whose first estimate leaves the
// bottoms at 1e-6 benzene where the feed's 50 kmol/h leave at least 0.103
// to bottoms under that distillate, by the front moved to the overall
// balance. Those fed on tray 147 of 557, on tray 57 at 1968 and on tray 594
// take the start's quick profile, stepped from the product the balance
// fixes, which settles them before the first estimate is made. Each
// converges in the steps of its neighbours (6 to 8 coupled, 14 to 17 on
// blocks of one equation: at most three times those). Those fed on tray 57
// at 1968 converge to the products that another Newton's method gave from
// their neighbours' profile (xD 0.915416, Qc -63.045 GJ/h); the three near
// their least reflux to the ends of their equilibrium-stage solutions
// (tests/reference/benzene_toluene.py column-exact); the columns of 790 to
// 793 trays, whose top is pure benzene, to the ends of
// tests/reference/benzene_toluene.py column-pure-top. They take one to five
// seconds each in the sanitizer build; the 32-bit emulated build runs none.
struct ColumnOnceUnsettled {
  int trays;
  int feedTray;
  double reflux;
  double distillate;
  double xD;                   // the distillate's benzene where known, else 0
  double qc;                   // the condenser's duty (GJ/h) where known
  const char* ends = nullptr;  // the reference of its ends (both duties, T and x) where known
};

void PrintTo(const ColumnOnceUnsettled& c, std::ostream* out) {
  *out << c.trays << " trays fed on tray " << c.feedTray << ", reflux " << c.reflux << ", distillate " << c.distillate;
}

constexpr const char* kPocketEnds = "benzene_toluene_column_r3641.41_d44.2659_pure_top.data";
// The equilibrium-stage solutions of the three columns near their least reflux.
constexpr const char* kN287Ends = "benzene_toluene_column_n287_f47_r22.7901_d20.3068_exact.data";
constexpr const char* kN174Ends = "benzene_toluene_column_n174_f57_r25.1506_d34.8263_exact.data";
constexpr const char* kN519Ends = "benzene_toluene_column_n519_f367_r34.1395_d30.209_exact.data";

class ColumnsOnceUnsettled : public ColumnSolveTest, public ::testing::WithParamInterface<ColumnOnceUnsettled> {};

TEST_P(ColumnsOnceUnsettled, ConvergeInTheStepsOfTheirNeighbours) {
  const ColumnOnceUnsettled& c = GetParam();
  if (sizeof(void*) != 8) GTEST_SKIP() << "a column this tall runs in the native builds";
  std::vector<kx_examples::ProfileRow> rows;
  ASSERT_NO_FATAL_FAILURE(ExpectSolvedInSteps(c.trays, c.feedTray, c.reflux, c.distillate, 8, 3 * 17, rows));
  if (c.xD > 0.0) {
    EXPECT_NEAR(rows[1].x, c.xD, 1e-6);  // the drum's liquid, the distillate
    EXPECT_NEAR(rows.front().duty, c.qc, 1e-3);
  }
  if (c.ends) {
    SCOPED_TRACE(c.ends);
    const std::map<std::string, double> ref = Reference(c.ends);
    const kx_examples::ProfileRow &condenser = rows.front(), &reboiler = rows.back();
    const std::pair<const char*, double> solved[] = {
        {"condenser_T", condenser.t},      {"distillate_X_BENZENE", rows[1].x}, {"condenser_duty", condenser.duty},
        {"bottoms_X_BENZENE", reboiler.x}, {"reboiler_T", reboiler.t},          {"reboiler_duty", reboiler.duty}};
    for (const auto& [name, value] : solved) {
      ASSERT_TRUE(ref.count(name)) << name;
      EXPECT_NEAR(value, ref.at(name), 1e-6 * std::max(std::fabs(ref.at(name)), 1e-3)) << name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ColumnSolveTest, ColumnsOnceUnsettled,
                         ::testing::Values(ColumnOnceUnsettled{557, 147, 1296.0, 71.844, 0.0, 0.0},
                                           ColumnOnceUnsettled{380, 57, 1968.0, 54.62, 0.915416, -63.045},
                                           ColumnOnceUnsettled{373, 57, 1968.0, 54.62, 0.915416, -63.045},
                                           ColumnOnceUnsettled{377, 57, 1968.0, 54.62, 0.915416, -63.045},
                                           ColumnOnceUnsettled{378, 57, 1968.0, 54.62, 0.915416, -63.045},
                                           ColumnOnceUnsettled{379, 57, 1968.0, 54.62, 0.915416, -63.045},
                                           ColumnOnceUnsettled{385, 57, 1968.0, 54.62, 0.915416, -63.045},
                                           ColumnOnceUnsettled{488, 162, 25.51, 33.767, 0.0, 0.0},
                                           ColumnOnceUnsettled{373, 201, 23.91, 52.425, 0.0, 0.0},
                                           ColumnOnceUnsettled{287, 47, 22.7901, 20.3068, 0.0, 0.0, kN287Ends},
                                           ColumnOnceUnsettled{174, 57, 25.1506, 34.8263, 0.0, 0.0, kN174Ends},
                                           ColumnOnceUnsettled{519, 367, 34.1395, 30.209, 0.0, 0.0, kN519Ends},
                                           ColumnOnceUnsettled{790, 594, 3641.41, 44.2659, 0.0, 0.0, kPocketEnds},
                                           ColumnOnceUnsettled{791, 594, 3641.41, 44.2659, 0.0, 0.0, kPocketEnds},
                                           ColumnOnceUnsettled{792, 594, 3641.41, 44.2659, 0.0, 0.0, kPocketEnds},
                                           ColumnOnceUnsettled{793, 594, 3641.41, 44.2659, 0.0, 0.0, kPocketEnds}),
                         TraysAndFeedTray<ColumnOnceUnsettled>);

// A column the solver cannot solve (a reflux far past any the column's
// trays can carry) stops with its reason: its coupled block's attempts end
// once a run of steps makes no progress, once their first steps make no
// headway at all, once a damped step moves nothing, once the line search
// finds no Newton step nor fraction of one that lowers the residuals in
// several of its last steps, or once they have tried a number of points in
// proportion to the steps they are allowed (a line search that backtracks
// far and a damped step each try many), and the last says which, with the
// block and where its residual is largest. Such a column's path to its end
// is chaotic, and which rule ends which of the 5-tray columns here can
// differ between the x86-64 and the 32-bit builds; each must end on one of
// them, and between them on two at least. At 1e6, 2e6 and 5e6 the line
// search's steps near the end are carried by a damped step every other
// step, the ones between taken at fractions near 1e-5 of the Newton step:
// counted over its last steps they end the attempt, where counted only
// when running they let it go on to its trial points' limit ("no
// convergence on a block of ...: 417 trial points"). At 80 trays the rules
// are those named: at 1e8 both attempts hold the largest scaled residual
// within a hundredth of its start for their first ten steps (each ran on
// for twenty, to the rule of a run of steps), and at 1e6 the trust
// region's first ten lower it to three quarters of its start only (it ran
// on for twenty), then the line search stands near a point with a
// singular Jacobian, where 4 of its last 8 steps are damped ones that
// lower nothing (each still moves some unknown by more than the rounding
// of its own size, so none has come to rest).
TEST_F(ColumnSolveTest, AColumnThatDoesNotSolveStopsWithItsReason) {
  const kvt::SolveOptions options;
  const int allowed = 3 * options.maxIterations;  // every method's steps on one block
  // The trust region and the line search with the scales of each point, each
  // at most 8 points for each step it is allowed, and one step's line search
  // and damped step past it.
  const int points = 2 * (8 * options.maxIterations + 100);
  // In the message, after "no progress on a block of K equations: ".
  const std::string damped = "steps no Newton step nor any fraction of one lowered the residuals";
  const std::string run = "steps did not halve its largest scaled residual";
  const std::string first = "its first 10 steps did not lower its largest scaled residual to 0.707107 of its start";
  const std::string stuck = "a damped step moved no unknown by more than";
  struct FailedCase {
    int trays;
    double reflux;
    const char* rule;  // the rule that ends it, where the builds agree on it
    int coupledSteps;  // at most
  };
  const FailedCase cases[] = {
      {5, 1e6, nullptr, allowed * 3 / 4}, {5, 1.5e6, nullptr, allowed * 3 / 4}, {5, 2e6, nullptr, allowed * 3 / 4},
      {5, 5e6, nullptr, allowed * 3 / 4}, {5, 1e8, nullptr, allowed * 3 / 4},   {80, 1e6, damped.c_str(), 22},
      {80, 1e8, first.c_str(), 20},
  };
  std::set<std::string> seen;
  for (const FailedCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.trays) + " trays, reflux " + std::to_string(c.reflux));
    kx_examples::ColumnSpecification spec;
    spec.trays = c.trays;
    spec.reflux = c.reflux;
    kx_examples::SaturatedLiquidFeed(spec);
    kx_examples::BenzeneTolueneColumn column(spec);
    column.Drive();
    ASSERT_EQ(AllDiagnostics(), "");
    const kvt::SolveResult& r = column.Solve(options);
    EXPECT_EQ(r.status, kvt::SolveStatus::NotConverged) << r.message;
    EXPECT_NE(r.message.find("largest at COLUMN."), std::string::npos) << r.message;
    EXPECT_LE(r.coupledIterations, c.coupledSteps) << r.message;
    EXPECT_LE(r.coupledTrials, points) << r.message;
    EXPECT_EQ(r.message.rfind("no progress on a block of ", 0), 0u) << r.message;
    int rules = 0;
    for (const std::string& rule : {damped, run, first, stuck})
      if (r.message.find(rule) != std::string::npos) {
        ++rules;
        if (c.trays == 5) seen.insert(rule);
      }
    EXPECT_EQ(rules, 1) << r.message;
    if (c.rule) {
      EXPECT_NE(r.message.find(c.rule), std::string::npos) << r.message;
    }
    kvt::ResetSession();
  }
  EXPECT_GE(seen.size(), 2u);
}

}  // namespace column_solve

// The solver's collection on a tiny tree: which free variables it takes as
// unknowns (a variable fixed or free, one no equation mentions), what it
// reads of them, the unknowns each equation's row mentions (each once, in a
// row of a few or of many), the rows in force as an IF's condition moves
// and the unknowns that choose them, and the joins of a connection that
// determine nothing.
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "frame/frame.h"
#include "solver_system.h"
#include "test_support.h"

using namespace kx;

namespace {

// X + Y = P, Y = Q X (or, with BRANCHED, Y = Q X where Z > 1 and W = X
// elsewhere) and Z = 2; V is in no equation.
class KX_UNITCOLLECT : public KX_GENERICMODEL {
  KX_FRAME_EXPLICIT(KX_UNITCOLLECT, KX_GENERICMODEL)
 public:
  KX_FalseLOGICALPARAMETER BRANCHED{true};
  KX_NOTYPE X{true};
  KX_NOTYPE Y{true};
  KX_NOTYPE Z{true};
  KX_NOTYPE W{true};
  KX_NOTYPE V{true};
  KX_NOTYPE P{true};
  KX_REALPARAMETER Q{true};
  KX_FRAME_FIELDS
};

KX_FRAME_DEFINE_EXPLICIT(KX_UNITCOLLECT, Model, "UNITCOLLECT")

void KX_UNITCOLLECT::Construct() {
  KX_GENERICMODEL::Construct();
  Registrar r(*this, m_kx.container);
  r(BRANCHED, "BRANCHED");
  r(X, "X");
  r(Y, "Y");
  r(Z, "Z");
  r(W, "W");
  r(V, "V");
  r(P, "P");
  r(Q, "Q");
}
void KX_UNITCOLLECT::SetDims() { KX_GENERICMODEL::SetDims(); }
long KX_UNITCOLLECT::ExecuteAssignments0(int level, int tag, long status) {
  status = KX_GENERICMODEL::ExecuteAssignments(level - 1, tag);
  Assigner a(*this, level, tag);
  a(1, Q, 3.0);
  return status;
}
void KX_UNITCOLLECT::Equations(EqnSink& s) {
  s.Eq(1, "KX_Eqn1", X + Y - P);
  if (s.val(BRANCHED))
    s.If(
        2, "KX_If1", Gt(Z, 1.0), [&] { s.Eq(2, "KX_Eqn2", Y - Q * X); }, [&] { s.Eq(2, "KX_Eqn3", W - X); });
  else
    s.Eq(2, "KX_Eqn2", Y - Q * X);
  s.Eq(3, "KX_Eqn4", Z - 2.0);
}

// F + G = 3 and G = 2 H over a fraction, a positive variable and another
// whose bounds and scale the model assigns, and a fourth, E, no equation
// mentions.
class KX_UNITBOUNDS : public KX_GENERICMODEL {
  KX_FRAME_EXPLICIT(KX_UNITBOUNDS, KX_GENERICMODEL)
 public:
  KX_FRACTION F{true};
  KX_POSITIVE G{true};
  KX_NOTYPE H{true};
  KX_FRACTION E{true};
  KX_FRAME_FIELDS
};

KX_FRAME_DEFINE_EXPLICIT(KX_UNITBOUNDS, Model, "UNITBOUNDS")

void KX_UNITBOUNDS::Construct() {
  KX_GENERICMODEL::Construct();
  Registrar r(*this, m_kx.container);
  r(F, "F");
  r(G, "G");
  r(H, "H");
  r(E, "E");
}
void KX_UNITBOUNDS::SetDims() { KX_GENERICMODEL::SetDims(); }
long KX_UNITBOUNDS::ExecuteAssignments0(int level, int tag, long status) {
  status = KX_GENERICMODEL::ExecuteAssignments(level - 1, tag);
  Assigner a(*this, level, tag);
  a(1, H.LOWER(), 0.25);
  a(2, H.UPPER(), 4.0);
  a(3, H.SCALE(), 20.0);
  return status;
}
void KX_UNITBOUNDS::Equations(EqnSink& s) {
  s.Eq(1, "KX_Eqn1", F + G - 3.0);
  s.Eq(2, "KX_Eqn2", G - 2.0 * H);
}

// One wide equation over V(1) ... V(N), each named twice: the sum of all
// of them, then of all of them again from the last, then V(1) once more,
// equal to 1; and V(1) = 1 alone.
class KX_UNITWIDE : public KX_GENERICMODEL {
  KX_FRAME_EXPLICIT(KX_UNITWIDE, KX_GENERICMODEL)
 public:
  KX_INTEGERPARAMETER N{true};
  KX_INTEGERSET POINTS;
  KX_ARRAY_I<KX_NOTYPE> V;
  KX_FRAME_FIELDS
};

KX_FRAME_DEFINE_EXPLICIT(KX_UNITWIDE, Model, "UNITWIDE")

void KX_UNITWIDE::Construct() {
  KX_GENERICMODEL::Construct();
  Registrar r(*this, m_kx.container);
  r(N, "N");
  r(POINTS, "POINTS");
  r(V, "V");
}
void KX_UNITWIDE::SetDims() {
  (*V).SetDim(*POINTS);
  KX_GENERICMODEL::SetDims();
}
long KX_UNITWIDE::ExecuteAssignments0(int level, int tag, long status) {
  status = KX_GENERICMODEL::ExecuteAssignments(level - 1, tag);
  Assigner a(*this, level, tag);
  a(1, N, 3);
  a(2, POINTS, KX_IntSetValue(1, N.v()));
  return status;
}
void KX_UNITWIDE::Equations(EqnSink& s) {
  const int n = s.val(N);
  Ex total = Ex((*V)(1));
  for (int k = 2; k <= n; ++k) total = total + (*V)(k);
  for (int k = n; k >= 1; --k) total = total + (*V)(k);
  s.Eq(1, "KX_Eqn1", total + (*V)(1) - 1.0);
  s.Eq(2, "KX_Eqn2", Ex((*V)(1)) - 1.0);
}

using kvt::solver::Row;
using kvt::solver::SystemAccess;
using Settings = testing_support::Settings;

// The tree driven with the settings, and its System.
struct Collected {
  std::unique_ptr<KX_UNITCOLLECT> object{new KX_UNITCOLLECT(true, nullptr)};
  kvt::DriveReport drive;
  std::unique_ptr<SystemAccess> system;
  explicit Collected(const Settings& settings) {
    kvt::DriveOptions d;
    d.settings = settings;
    drive = kvt::Drive(*object, "B1", d);
    system = std::make_unique<SystemAccess>(drive, kvt::SolveOptions());
  }
};

std::vector<std::string> RowTexts(const SystemAccess& s, const std::vector<Row>& rows) {
  std::vector<std::string> texts;
  for (const Row& row : rows) texts.push_back(s.RowText(row));
  return texts;
}

class SolverCollectTest : public testing_support::HostTest {};

TEST_F(SolverCollectTest, TheFreeVariablesAreTheUnknownsAndEachRowListsThoseItMentions) {
  using Names = std::vector<std::string>;
  struct Case {
    const char* what;
    Settings settings;
    Names unknowns, fixed, rows;
    std::size_t given;  // the fixed variables' and parameters' leaves the tapes read
  };
  const Case cases[] = {
      {"P fixed",
       {{"P", "4"}, {"P.SPEC", "Fixed"}},
       {"B1.X", "B1.Y", "B1.Z"},
       {"B1.P"},
       {"KX_Eqn1: B1.X, B1.Y", "KX_Eqn2: B1.Y, B1.X", "KX_Eqn4: B1.Z"},
       2},
      // Free, P is an unknown of the first equation, and Q the one number given.
      {"P free",
       {},
       {"B1.X", "B1.Y", "B1.Z", "B1.P"},
       {},
       {"KX_Eqn1: B1.X, B1.Y, B1.P", "KX_Eqn2: B1.Y, B1.X", "KX_Eqn4: B1.Z"},
       1},
      // Y fixed as well: each equation lists only what is free of it.
      {"P and Y fixed",
       {{"P.SPEC", "Fixed"}, {"Y.SPEC", "Fixed"}},
       {"B1.X", "B1.Z"},
       {"B1.Y", "B1.P"},
       {"KX_Eqn1: B1.X", "KX_Eqn2: B1.X", "KX_Eqn4: B1.Z"},
       4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kvt::ResetSession();
    Collected t(c.settings);
    const SystemAccess& s = *t.system;
    EXPECT_EQ(s.UnknownNames(), c.unknowns);
    // W and V, free, are in no equation sent: they keep no place.
    EXPECT_EQ(s.UnmentionedNames(), (Names{"B1.W", "B1.V"}));
    EXPECT_EQ(s.FixedNames(), c.fixed);
    EXPECT_EQ(s.GivenLeaves(), c.given);
    // No model sends conditions: the rows are made once, and are those in force.
    EXPECT_EQ(RowTexts(s, s.FixedRows()), c.rows);
    EXPECT_EQ(RowTexts(s, s.ActiveRows()), c.rows);
  }
}

// A row lists each unknown its equation mentions once, in the order of
// their first mentions, however many the equation mentions: a few, as many
// as the collection looks for along the row's list, one more, and many.
TEST_F(SolverCollectTest, ARowListsEachUnknownOnceInTheOrderOfItsFirstMention) {
  for (int n : {3, 15, 16, 17, 40}) {
    SCOPED_TRACE(n);
    kvt::ResetSession();
    KX_UNITWIDE object(true, nullptr);
    kvt::DriveOptions d;
    d.settings = {{"N", std::to_string(n)}};
    const kvt::DriveReport drive = kvt::Drive(object, "B1", d);
    const SystemAccess s(drive, kvt::SolveOptions());
    std::vector<std::string> names;
    std::string wide = "KX_Eqn1:";
    for (int k = 1; k <= n; ++k) {
      names.push_back("B1.V(" + std::to_string(k) + ")");
      wide += (k == 1 ? " " : ", ") + names.back();
    }
    EXPECT_EQ(s.UnknownNames(), names);
    EXPECT_EQ(RowTexts(s, s.FixedRows()), (std::vector<std::string>{wide, "KX_Eqn2: B1.V(1)"}));
  }
}

TEST_F(SolverCollectTest, TheBoundsScaleAndValueAreReadOfTheUnknownsMentionedAlone) {
  Collected t(Settings{{"X", "5"},
                       {"X.LOWER", "-2"},
                       {"X.UPPER", "8"},
                       {"X.SCALE", "40"},
                       {"V", "7"},
                       {"V.LOWER", "6"},
                       {"V.SCALE", "3"},
                       // A scale that is not positive keeps the floor 1.
                       {"Y.SCALE", "-1"}});
  const SystemAccess& s = *t.system;
  const auto& u = s.Unknowns();
  ASSERT_EQ(u.size(), 4u);
  EXPECT_EQ(u[0].lower, -2.0);
  EXPECT_EQ(u[0].upper, 8.0);
  EXPECT_EQ(s.Floor(0), 40.0);
  EXPECT_EQ(s.Value(0), 5.0);
  EXPECT_EQ(s.Floor(1), 1.0);
  EXPECT_EQ(u[3].var, &t.object->P);
  // V is in no equation: it is no unknown, and nothing of it is read.
  EXPECT_EQ(s.UnmentionedNames(), (std::vector<std::string>{"B1.W", "B1.V"}));
}

// What the solver reads of an unknown's bounds and scale is what the
// variable's properties hold: its type's defaults where neither the model
// nor a setting assigned them, the model's where it did, a setting's over
// the model's.
TEST_F(SolverCollectTest, TheBoundsAndScaleReadAreThePropertiesValues) {
  struct Case {
    const char* what;
    Settings settings;
    double hLower, gUpper;
  };
  const Case cases[] = {{"as the types and the model give them", {}, 0.25, 1e35},
                        {"with settings", {{"H.LOWER", "0.5"}, {"G.UPPER", "7"}}, 0.5, 7.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kvt::ResetSession();
    KX_UNITBOUNDS object(true, nullptr);
    kvt::DriveOptions d;
    d.settings = c.settings;
    const kvt::DriveReport drive = kvt::Drive(object, "B1", d);
    const SystemAccess s(drive, kvt::SolveOptions());
    ASSERT_EQ(s.UnknownNames(), (std::vector<std::string>{"B1.F", "B1.G", "B1.H"}));
    const auto& u = s.Unknowns();
    const double expected[][3] = {{0.0, 1.0, 1.0}, {0.0, c.gUpper, 1.0}, {c.hLower, 4.0, 20.0}};
    KX_REALVARIABLE* variables[] = {&object.F, &object.G, &object.H};
    for (std::size_t j = 0; j < 3; ++j) {
      SCOPED_TRACE(s.UnknownNames()[j]);
      EXPECT_EQ(u[j].lower, expected[j][0]);
      EXPECT_EQ(u[j].upper, expected[j][1]);
      EXPECT_EQ(s.Floor(static_cast<int>(j)), expected[j][2]);
      EXPECT_EQ(u[j].lower, variables[j]->LOWER().v());
      EXPECT_EQ(u[j].upper, variables[j]->UPPER().v());
      EXPECT_EQ(s.Floor(static_cast<int>(j)), variables[j]->SCALE().v());
    }
  }
}

TEST_F(SolverCollectTest, TheRowsInForceFollowTheConditionAndNameTheUnknownsThatChooseThem) {
  Collected t(Settings{{"BRANCHED", "TRUE"}, {"P.SPEC", "Fixed"}});
  const SystemAccess& s = *t.system;
  // A model that sends conditions has its rows made at each pass.
  EXPECT_TRUE(s.FixedRows().empty());
  // Z = 1 at the start: the ELSE branch W = X.
  EXPECT_EQ(RowTexts(s, s.ActiveRows()),
            (std::vector<std::string>{"KX_Eqn1: B1.X, B1.Y", "KX_Eqn3: B1.W, B1.X", "KX_Eqn4: B1.Z"}));
  t.object->Z.SetNumericValue(2.0);
  EXPECT_EQ(RowTexts(s, s.ActiveRows()),
            (std::vector<std::string>{"KX_Eqn1: B1.X, B1.Y", "KX_Eqn2: B1.Y, B1.X", "KX_Eqn4: B1.Z"}));
  const auto& sent = t.object->SentEquations();
  ASSERT_EQ(sent.size(), 4u);
  for (const auto& e : sent)
    EXPECT_EQ(s.ChooserNames(&e), e.label == "KX_Eqn2" || e.label == "KX_Eqn3" ? std::vector<std::string>{"B1.Z"}
                                                                               : std::vector<std::string>{})
        << e.label;
}

TEST_F(SolverCollectTest, AJoinOfTwoUnknownsNoOtherRowUsesIsSetAside) {
  Collected t(Settings{});
  const SystemAccess& s = *t.system;
  // Hand-made rows over the unknowns X (0), Y (1), Z (2) and W (3).
  kvt::SentEquation join, plain;
  join.joins = true;
  join.label = "join";
  plain.label = "plain";
  const std::vector<int> zw{2, 3}, xy{0, 1}, x{0};
  auto rows = [&](std::vector<std::pair<kvt::SentEquation*, const std::vector<int>*>> made) {
    std::vector<Row> out;
    for (const auto& [e, uses] : made) {
      Row r;
      r.eq = e;
      r.unknowns = kvt::solver::UnknownList(uses->data(), uses->size());
      out.push_back(r);
    }
    s.DropIdleJoins(out);
    std::vector<std::string> labels;
    for (const Row& r : out) labels.push_back(r.eq->label);
    return labels;
  };
  using Labels = std::vector<std::string>;
  // Z = W, which nothing else uses: set aside.
  EXPECT_EQ(rows({{&plain, &x}, {&join, &zw}}), (Labels{"plain"}));
  // X = Y where another row uses X: kept.
  EXPECT_EQ(rows({{&plain, &x}, {&join, &xy}}), (Labels{"plain", "join"}));
  // The same unknowns in an equation that is no join: kept.
  EXPECT_EQ(rows({{&plain, &zw}}), (Labels{"plain"}));
}

}  // namespace

// The solver's flat tapes of equation trees: the value is the host's
// evaluation of the tree, the partials of the reverse pass are the one-walk
// forward partials, and a tree that is not one complete tree never
// evaluates; the size of a tree's terms comes from its tape's values.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/fixture_types.h"
#include "kvt_tape.h"
#include "test_support.h"

namespace {

class EquationTapeTest : public testing_support::HostTest {};

// Each variable leaf's slot: A, B, C wanted (slots 0, 1, 2), D not.
std::vector<int> SlotsOf(const kvt::Tree& tree, const KX_FIXLARGE& m) {
  std::vector<int> slots;
  for (const kvt::TreeNode& n : tree) {
    if (n.kind != kvt::TreeNode::Var) continue;
    slots.push_back(n.var == &m.A ? 0 : n.var == &m.B ? 1 : n.var == &m.C ? 2 : -1);
  }
  return slots;
}

// The variables A to D, and a text option "Bar" beside them.
struct WithOption {
  KX_FIXLARGE m{true, nullptr};
  KX_STRINGPARAMETER option{true};
  KX_Value bar{"Bar", 0u, 1u, 1};
  WithOption() {
    option.AddProperty(&m, "OPTION", nullptr, KX_DirNone, false);
    option.Assign(&bar);
  }
};

TEST_F(EquationTapeTest, ValuesAndPartialsAgreeWithTheTreeWalk) {
  WithOption w;
  KX_FIXLARGE& m = w.m;
  KX_STRINGPARAMETER& option = w.option;
  using namespace kx;
  auto run = [&](EOp op, int operands) {
    RunBuilder r(op);
    for (int k = 0; k < operands; ++k)
      r.Add(k % 3 == 0 ? Ex(m.A) * (k + 1) : k % 3 == 1 ? Ex(m.B) + k : Ex(m.C) / (k + 2));
    return r.Close();
  };
  const Ex a(m.A), b(m.B), c(m.C), d(m.D);
  const std::vector<Ex> cases = {
      Pow(a, b) - Sqrt(a) / Log10(a + 1.5) + d * c,
      Tanh(-b) * Abs(b) + Sin(a) - Cos(+b) * Exp(c * d),
      Max(a, Sqr(b)) - Min(Ln(a), b) + Delay(a, 3.0),
      // Runs short and long: the product's partials of a long run come from
      // its partial products before and after each operand.
      run(OpSigma, 3) * run(OpProduct, 3) - run(OpMaxList, 3) / run(OpMinList, 3),
      run(OpSigma, 400) + run(OpProduct, 12) * run(OpMaxList, 40) - run(OpMinList, 40),
      // Runs of one and of two operands, evaluated as operators of that many.
      run(OpSigma, 1) * run(OpProduct, 2) + run(OpMaxList, 2) - run(OpMinList, 1) / run(OpSigma, 2),
      // A variable used many times and the same subtree twice.
      a * a * a - (a + b) * (a + b) / (c - d),
      And(Ge(a, 1.7), Or(Lt(b, a), Gt(a, 5))) * a + Le(b, -0.5) * b,
      // Texts compare ignoring case; their comparisons have no partials.
      (Eq("bar", option) + 2 * Ne("BAR", option)) * a + 4 * Eq("baz", option) * b,
      RunBuilder(OpSigma).Close() + d,
      Ex(2.5) * d,
  };
  // Points: ordinary values, a point where a partial is not finite (the
  // square root's at 0), and one where operands tie (max and min).
  struct Point {
    double a, b, c, d;
  };
  const std::vector<Point> points = {{1.7, -0.4, 0.9, 2.0}, {0.0, 1.3, -2.0, 0.5}, {1.3, 1.3, 1.3, 1.3}};
  // Every tape in one store, as the solver keeps them: evaluating one leaves
  // the others' values as they were.
  kvt::EquationTapes tapes;
  for (const Ex& e : cases) {
    const kvt::Tree tree = e.ToTree();
    ASSERT_EQ(kvt::CheckTree(tree), "") << kvt::PrintTree(tree);
    const int tape = tapes.Add(tree, SlotsOf(tree, m));
    ASSERT_TRUE(tapes.Valid(tape)) << kvt::PrintTree(tree);
    EXPECT_EQ(tapes.Nodes(tape), tree.size() - static_cast<std::size_t>(
                                                   std::count_if(tree.begin(), tree.end(), [](const kvt::TreeNode& n) {
                                                     return n.kind == kvt::TreeNode::Op && n.op == OpEndList;
                                                   })));
    for (const Point& p : points) {
      m.A.SetNumericValue(p.a);
      m.B.SetNumericValue(p.b);
      m.C.SetNumericValue(p.c);
      m.D.SetNumericValue(p.d);
      const std::string where = kvt::PrintTree(tree).substr(0, 120) + " at A = " + std::to_string(p.a);
      bool ok = false;
      const double walked = kvt::EvaluateTree(tree, ok);
      double taped = 0.0;
      EXPECT_EQ(tapes.Evaluate(tape, taped), ok && std::isfinite(walked)) << where;
      if (std::isfinite(walked)) {
        EXPECT_EQ(taped, walked) << where;
      }
      std::vector<double> forward;
      kvt::DifferentiateTree(tree, {&m.A, &m.B, &m.C}, forward);
      double reverse[3] = {-1.0, -1.0, -1.0};
      tapes.Partials(tape, reverse, 3);
      for (int k = 0; k < 3; ++k) {
        if (!std::isfinite(forward[static_cast<std::size_t>(k)])) {
          // A partial that is not finite is mended by the solver from
          // differences: the tape need only say so too.
          EXPECT_FALSE(std::isfinite(reverse[k])) << where << " partial " << k;
          continue;
        }
        EXPECT_NEAR(reverse[k], forward[static_cast<std::size_t>(k)],
                    1e-13 * std::max(1.0, std::fabs(forward[static_cast<std::size_t>(k)])))
            << where << " partial " << k;
      }
      // The same pass written as a row's entries, over those another row
      // left: each its unknown's, its partial the same to the bit.
      const int unknowns[3] = {7, 2, 5};
      std::pair<int, double> entries[3] = {{-1, 9.0}, {-1, -9.0}, {-1, 0.5}};
      tapes.Partials(tape, entries, unknowns, 3);
      for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(entries[k].first, unknowns[k]) << where;
        EXPECT_EQ(std::memcmp(&entries[k].second, &reverse[k], sizeof(double)), 0)
            << where << " partial " << k << ": " << entries[k].second << " and " << reverse[k];
      }
    }
  }
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}

// The tree of `e` added to the tapes and evaluated (into `v`) at A = 2,
// B = -3, C = 0.5 and D = 4: its tape.
int EvaluatedAtThePoint(kvt::EquationTapes& tapes, const kx::Ex& e, KX_FIXLARGE& m, double& v) {
  const kvt::Tree tree = e.ToTree();
  EXPECT_EQ(kvt::CheckTree(tree), "");
  const int tape = tapes.Add(tree, SlotsOf(tree, m));
  m.A.SetNumericValue(2.0);
  m.B.SetNumericValue(-3.0);
  m.C.SetNumericValue(0.5);
  m.D.SetNumericValue(4.0);
  EXPECT_TRUE(tapes.Evaluate(tape, v));
  return tape;
}

// The size of a tree's terms, read from the values of the tape's last
// evaluation: sums add their terms' sizes, products multiply them, a
// quotient divides by its divisor's value, other operators carry their
// operands' sizes through their partials except from a written number, and
// a logical operator is its value. Sized by hand at A = 2, B = -3, C = 0.5,
// D = 4.
TEST_F(EquationTapeTest, TermSizesFromTheLastEvaluation) {
  WithOption w;
  KX_FIXLARGE& m = w.m;
  KX_STRINGPARAMETER& option = w.option;
  using namespace kx;
  const Ex a(m.A), b(m.B), c(m.C), d(m.D);
  auto run = [&](EOp op) {
    RunBuilder r(op);
    r.Add(a);
    r.Add(b);
    r.Add(c);
    return r.Close();
  };
  const double e = std::exp(0.5);
  const struct {
    const char* what;
    Ex tree;
    double size;
  } cases[] = {
      {"a difference", a - b, 5.0},
      {"a difference of equal terms is not sized by its value", a - a, 4.0},
      {"a product and a sum", a * b - c, 6.5},
      {"a quotient", (a + b) / c, 10.0},
      {"a negation", -b + d, 7.0},
      {"a function, its partial times its operand's size", Sqr(a) - d, 8.0 + 4.0},
      {"a written exponent carries nothing", Pow(a, Ex(3.0)), 24.0},
      {"a variable exponent carries its size too", Pow(d, c), 0.25 * 4.0 + 2.0 * std::log(4.0) * 0.5},
      {"a function whose value is above what it carries", Exp(c) - 1.0, e + 1.0},
      {"a logical operator is its value", Ge(a, 1.0) * a, 2.0},
      {"runs", run(OpSigma) + run(OpProduct), 5.5 + 3.0},
      {"a run of nothing", RunBuilder(OpSigma).Close() + d, 4.0},
  };
  kvt::EquationTapes tapes;
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    double v = 0.0;
    const int tape = EvaluatedAtThePoint(tapes, k.tree, m, v);
    // The values moved after the evaluation: the size stays the point's.
    m.A.SetNumericValue(100.0);
    EXPECT_NEAR(tapes.TermSize(tape), k.size, 1e-14 * k.size) << k.what;
    EXPECT_GE(tapes.TermSize(tape), std::fabs(v)) << k.what;
  }
  // A tree that compares texts, and one that is not complete, are not sized.
  const kvt::Tree texts = ((Eq("bar", option) + 1.0) * a).ToTree();
  const int texty = tapes.Add(texts, SlotsOf(texts, m));
  double v = 0.0;
  ASSERT_TRUE(tapes.Evaluate(texty, v));
  EXPECT_EQ(tapes.TermSize(texty), HUGE_VAL);
  kvt::TreeNode sub;
  sub.kind = kvt::TreeNode::Op;
  sub.op = OpSub;
  const int broken = tapes.Add({sub}, {});
  EXPECT_EQ(tapes.TermSize(broken), HUGE_VAL);
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}

// A sum that is a factor (an operand of a product, a quotient or a
// function) weighs its value, and one that varies at least the share given
// of its operands' sizes: at A = 2, B = -3, C = 0.5 (the three that vary)
// and D = 4 (a fixed value), with a share of 1e-3. The row's own sum,
// under a sign, a fixed factor or a fixed divisor, keeps its terms' sizes.
TEST_F(EquationTapeTest, AFactorWeighsItsValueNotItsOperands) {
  WithOption w;
  KX_FIXLARGE& m = w.m;
  using namespace kx;
  const Ex a(m.A), b(m.B), c(m.C), d(m.D);
  const double share = 1e-3;
  const struct {
    const char* what;
    Ex tree;
    double size;
  } cases[] = {
      {"a quotient of a sum by a variable: the sum is a factor", (a + b) / c, 1.0 / 0.5},
      {"a factor that cancels weighs its share of its operands", (a - a) * c + d, 4e-3 * 0.5 + 4.0},
      {"through a function", Exp(a - a) - 1.0, 1.0 + 1.0},
      {"two factors that vary, each its value", (a + b) * (a - a), 1.0 * 4e-3},
      {"a sum of fixed values is exact: its value", (d - 4.0) * a + c, 0.5},
      {"the row's own sum under a sign and a fixed factor", -(Ex(3.0) * (a - a)), 3.0 * 4.0},
      {"the row's own sum over a fixed divisor", (a - a) / d, 4.0 / 4.0},
  };
  kvt::EquationTapes tapes;
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    double v = 0.0;
    const int tape = EvaluatedAtThePoint(tapes, k.tree, m, v);
    EXPECT_NEAR(tapes.TermSize(tape, share), k.size, 1e-14 * k.size) << k.what;
    EXPECT_GE(tapes.TermSize(tape, share), std::fabs(v)) << k.what;
  }
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}

TEST_F(EquationTapeTest, ATreeThatIsNotOneCompleteTreeNeverEvaluates) {
  KX_FIXLARGE m(true, nullptr);
  m.A.SetNumericValue(2.0);
  auto op = [](int code) {
    kvt::TreeNode n;
    n.kind = kvt::TreeNode::Op;
    n.op = code;
    return n;
  };
  kvt::TreeNode a;
  a.kind = kvt::TreeNode::Var;
  a.var = &m.A;
  kvt::TreeNode one;
  one.kind = kvt::TreeNode::Real;
  one.real = 1.0;
  const std::vector<std::pair<const char*, kvt::Tree>> cases = {
      {"empty", {}},
      {"an operand short", {op(OpSub), a}},
      {"a node after the tree", {op(OpSub), a, one, one}},
      {"a run not closed", {op(OpSigma), a, one}},
      {"an end of a list outside a run", {op(OpAdd), a, op(OpEndList), one}},
      // Inside a run, but where the innermost open operator is not one: the
      // end of the list does not close the operator short of an operand.
      {"an end of a list inside a run, an operand short",
       {op(OpSigma), op(OpAdd), a, op(OpEndList), one, op(OpEndList)}},
      {"a run closed, its operator an operand short", {op(OpSub), op(OpSigma), a, op(OpEndList)}},
      {"an unknown operator", {op(3), a, one}},
      {"an operator code past the table", {op(200), a, one}},
  };
  kvt::EquationTapes tapes;
  // A complete tree before them and after them: A - 1 = 1, its partial 1.
  const int before = tapes.Add({op(OpSub), a, one}, {0});
  for (const auto& [what, tree] : cases) {
    bool ok = true;
    kvt::EvaluateTree(tree, ok);
    EXPECT_FALSE(ok) << what;
    const int tape = tapes.Add(tree, {0, 0});
    EXPECT_FALSE(tapes.Valid(tape)) << what;
    double v = 7.0;
    EXPECT_FALSE(tapes.Evaluate(tape, v)) << what;
    double d[1] = {5.0};
    tapes.Partials(tape, d, 1);
    EXPECT_EQ(d[0], 0.0) << what;
    // As a row's entries: its unknown's, with a zero partial.
    std::pair<int, double> entry[1] = {{-1, 5.0}};
    const int unknown[1] = {4};
    tapes.Partials(tape, entry, unknown, 1);
    EXPECT_EQ(entry[0], std::make_pair(4, 0.0)) << what;
  }
  const int after = tapes.Add({op(OpAdd), one, a}, {0});
  m.A.SetNumericValue(2.0);
  for (int tape : {before, after}) {
    double v = 0.0;
    ASSERT_TRUE(tapes.Evaluate(tape, v));
    EXPECT_EQ(v, tape == before ? 1.0 : 3.0);
    double d[1] = {0.0};
    tapes.Partials(tape, d, 1);
    EXPECT_EQ(d[0], 1.0);
  }
}

// A tape is written into room that may hold the nodes of a tape cut before
// it (one that was not a complete tree): each tree laid out over the nodes
// of every other, of other kinds at the same places, gives the values,
// partials and term sizes it gives in a store of its own, and the tape
// before the cut one keeps its own whether the store's arrays then grew or
// were given room ahead.
TEST_F(EquationTapeTest, ATapeLaidOverTheRoomOfACutOneIsItsOwn) {
  WithOption w;
  KX_FIXLARGE& m = w.m;
  using namespace kx;
  const Ex a(m.A), b(m.B), c(m.C), d(m.D);
  RunBuilder sum(OpSigma);
  sum.Add(a * b);
  sum.Add(Ex(3) * c);
  sum.Add(Time() + 1.0);
  const std::vector<Ex> cases = {
      a * b - c / d,
      Ex(2.5) * d + Sqr(a) - Ex(2),
      (Eq("bar", w.option) + 1.0) * a - Ne("baz", w.option) * b,
      sum.Close() + Pow(c, Ex(3.0)),
      Time() * a + b,
  };
  // A and B read the array of values, C and D their objects.
  double values[2] = {0.0, 0.0};
  auto placesOf = [&](const kvt::Tree& tree) {
    std::vector<int> places;
    for (const kvt::TreeNode& n : tree)
      if (n.kind == kvt::TreeNode::Var) places.push_back(n.var == &m.A ? 0 : n.var == &m.B ? 1 : -1);
    return places;
  };
  struct Result {
    bool ok;
    double value, d[3], size;
  };
  auto results = [&](kvt::EquationTapes& tapes, int tape) {
    Result r{};
    r.ok = tapes.Evaluate(tape, r.value);
    std::fill(r.d, r.d + 3, -1.0);
    tapes.Partials(tape, r.d, 3);
    r.size = tapes.TermSize(tape);
    return r;
  };
  auto expectSame = [](const Result& got, const Result& want, const std::string& where) {
    EXPECT_EQ(got.ok, want.ok) << where;
    EXPECT_EQ(got.value, want.value) << where;
    for (int k = 0; k < 3; ++k) EXPECT_EQ(got.d[k], want.d[k]) << where << " partial " << k;
    EXPECT_EQ(got.size, want.size) << where;
  };
  kvt::TreeNode extra;
  extra.kind = kvt::TreeNode::Real;
  extra.real = 1.0;
  m.C.SetNumericValue(0.75);
  m.D.SetNumericValue(-2.0);
  for (std::size_t over = 0; over < cases.size(); ++over) {
    for (std::size_t k = 0; k < cases.size(); ++k) {
      const kvt::Tree before = cases[over].ToTree();
      kvt::Tree cut = before;
      cut.push_back(extra);
      const kvt::Tree tree = cases[k].ToTree();
      ASSERT_EQ(kvt::CheckTree(tree), "") << kvt::PrintTree(tree);
      kvt::EquationTapes alone, laid;
      for (kvt::EquationTapes* t : {&alone, &laid}) t->ReadUnknownsFrom(values, true);
      const int own = alone.Add(tree, SlotsOf(tree, m), placesOf(tree));
      const int first = laid.Add(before, SlotsOf(before, m), placesOf(before));
      // The store's arrays either grow as the tapes come or are given room
      // ahead, after a tape is laid out.
      if (k % 2 == 1) laid.Reserve(1000, 8);
      ASSERT_FALSE(laid.Valid(laid.Add(cut, SlotsOf(cut, m), placesOf(cut))));
      const int tape = laid.Add(tree, SlotsOf(tree, m), placesOf(tree));
      kvt::EquationTapes firstAlone;
      firstAlone.ReadUnknownsFrom(values, true);
      const int firstOwn = firstAlone.Add(before, SlotsOf(before, m), placesOf(before));
      const std::string where = kvt::PrintTree(tree).substr(0, 80) + " over " + kvt::PrintTree(before).substr(0, 80);
      ASSERT_EQ(laid.Nodes(tape), alone.Nodes(own)) << where;
      for (const double x : {1.5, -0.5}) {
        values[0] = x;
        values[1] = 2.0 - x;
        expectSame(results(laid, tape), results(alone, own), where);
        expectSame(results(laid, first), results(firstAlone, firstOwn), where + ", the tape before");
      }
    }
  }
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}

// Leaves laid out with a place among the unknowns read the solver's array of
// values, not their variables' objects (which hold other values here, so a
// read of the wrong one shows); a leaf without a place, and a text variable
// given one, still read their objects. A change of the array is seen by the
// next evaluation of the same tape.
TEST_F(EquationTapeTest, LeavesWithAPlaceReadTheArrayOfValues) {
  WithOption w;
  KX_FIXLARGE& m = w.m;
  using namespace kx;
  const Ex a(m.A), b(m.B), c(m.C);
  const kvt::Tree tree = ((a + b) * c + Eq("bar", w.option) * 10.0).ToTree();
  ASSERT_EQ(kvt::CheckTree(tree), "") << kvt::PrintTree(tree);
  std::vector<int> places;
  for (const kvt::TreeNode& n : tree) {
    if (n.kind != kvt::TreeNode::Var) continue;
    places.push_back(n.var == &m.A ? 0 : n.var == &m.B ? 1 : n.var == &w.option ? 2 : -1);
  }
  ASSERT_EQ(places.size(), 4u);
  m.A.SetNumericValue(100.0);
  m.B.SetNumericValue(100.0);
  m.C.SetNumericValue(2.0);
  double values[3] = {1.5, -0.25, 7.0};
  kvt::EquationTapes tapes;
  tapes.ReadUnknownsFrom(values);
  const int tape = tapes.Add(tree, SlotsOf(tree, m), places);
  struct Case {
    double a, b;  // the array's values of A and B
    double value, dA, dC;
  };
  // value (A + B) C + 10 for the text that matches; dF/dA = dF/dB = C = 2.
  const Case cases[] = {{1.5, -0.25, 12.5, 2.0, 1.25}, {3.0, -0.25, 15.5, 2.0, 2.75}, {0.0, 0.0, 10.0, 2.0, 0.0}};
  auto check = [&](kvt::EquationTapes& t, int number, const char* layout) {
    for (const Case& k : cases) {
      values[0] = k.a;
      values[1] = k.b;
      double value = 0.0;
      ASSERT_TRUE(t.Evaluate(number, value)) << layout;
      EXPECT_EQ(value, k.value) << layout << ", A = " << k.a;
      double d[3] = {-1.0, -1.0, -1.0};
      t.Partials(number, d, 3);
      EXPECT_EQ(d[0], k.dA) << layout << ", A = " << k.a;
      EXPECT_EQ(d[1], k.dA) << layout << ", A = " << k.a;
      EXPECT_EQ(d[2], k.dC) << layout << ", A = " << k.a;
    }
  };
  check(tapes, tape, "a place for the text too");
  // Tapes told that every leaf with a place is a number (the solver's
  // unknowns): the text, without a place, is read from its object as
  // before, and the numbers from the array.
  {
    std::vector<int> numbers = places;
    std::replace(numbers.begin(), numbers.end(), 2, -1);  // the text's place
    kvt::EquationTapes told;
    told.ReadUnknownsFrom(values, true);
    check(told, told.Add(tree, SlotsOf(tree, m), numbers), "places for the numbers alone");
  }
  // Laid out without places, the same tree reads the objects.
  const int plain = tapes.Add(tree, SlotsOf(tree, m));
  double value = 0.0;
  ASSERT_TRUE(tapes.Evaluate(plain, value));
  EXPECT_EQ(value, 410.0);
}

// A tape's values are not written as it is laid out, nor its adjoints
// cleared for each reverse pass: a tape read before its first evaluation
// is read at zero, whatever its store's storage held, and a varying
// operand whose operator passes it no partial (a comparison in a tape with
// texts, a product by zero) gets none, whatever the pass over the tape
// before left in its place.
TEST_F(EquationTapeTest, NothingLeftInTheStorageReachesATape) {
  WithOption w;
  KX_FIXLARGE& m = w.m;
  using namespace kx;
  const Ex a(m.A), b(m.B), c(m.C);
  // Storage freed with values that are not numbers in it, which the store
  // may take again.
  { std::vector<double> freed(4096, std::nan("")); }
  kvt::EquationTapes tapes;
  tapes.Reserve(4000, 8);
  const kvt::Tree product = (a * b - Sqr(c)).ToTree();
  const int unevaluated = tapes.Add(product, SlotsOf(product, m));
  double d[3] = {-1.0, -1.0, -1.0};
  tapes.Partials(unevaluated, d, 3);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(d[k], 0.0) << "partial " << k << " before the first evaluation";
  EXPECT_EQ(tapes.TermSize(unevaluated), 0.0);

  // Eq("bar", OPTION) A + Eq(A, 1.3) B, the second comparison of numbers
  // written by hand (the builder compares texts alone).
  auto node = [](kvt::TreeNode::Kind kind) {
    kvt::TreeNode n;
    n.kind = kind;
    return n;
  };
  auto op = [&](int code) {
    kvt::TreeNode n = node(kvt::TreeNode::Op);
    n.op = code;
    return n;
  };
  auto var = [&](KX_VarParam* v) {
    kvt::TreeNode n = node(kvt::TreeNode::Var);
    n.var = v;
    return n;
  };
  kvt::TreeNode bar = node(kvt::TreeNode::Text);
  bar.text = "bar";
  kvt::TreeNode limit = node(kvt::TreeNode::Real);
  limit.real = 1.3;
  const kvt::Tree compared = {op(OpAdd), op(OpMul), op(OpEq),  bar,   var(&w.option), var(&m.A),
                              op(OpMul), op(OpEq),  var(&m.A), limit, var(&m.B)};
  ASSERT_EQ(kvt::CheckTree(compared), "") << kvt::PrintTree(compared);
  const int texts = tapes.Add(compared, SlotsOf(compared, m));
  // A product by zero: C's partial is A B = 0 at B = 0.
  const kvt::Tree byZero = (a * b * c + c).ToTree();
  const int zero = tapes.Add(byZero, SlotsOf(byZero, m));
  // A pass over a longer tape first leaves its adjoints in the places the
  // other tapes' operands take.
  RunBuilder run(OpSigma);
  for (int k = 0; k < 12; ++k) run.Add(Sqr(a * (k + 1)) + b * c * (k + 2));
  const kvt::Tree longer = run.Close().ToTree();
  const int before = tapes.Add(longer, SlotsOf(longer, m));
  m.A.SetNumericValue(1.3);
  m.C.SetNumericValue(0.75);
  const struct {
    int tape;
    double b, value, d[3];
  } cases[] = {{texts, 2.0, 1.3 + 2.0, {1.0, 1.0, 0.0}}, {zero, 0.0, 0.75, {0.0, 1.3 * 0.75, 1.0}}};
  for (const auto& k : cases) {
    m.B.SetNumericValue(k.b);
    double v = 0.0;
    ASSERT_TRUE(tapes.Evaluate(before, v));
    double ignored[3];
    tapes.Partials(before, ignored, 3);
    ASSERT_TRUE(tapes.Evaluate(k.tape, v));
    EXPECT_EQ(v, k.value) << k.tape;
    double got[3] = {-1.0, -1.0, -1.0};
    tapes.Partials(k.tape, got, 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(got[i], k.d[i]) << "tape " << k.tape << ", partial " << i;
  }
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}

}  // namespace

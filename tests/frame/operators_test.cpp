// The operator list: every partial derivative it states agrees with central
// differences of the value it states, and the library's evaluation of its own
// expressions agrees with the host's evaluation of the trees it sends.
#include <cmath>
#include <string>
#include <vector>

#include "fixtures/fixture_types.h"
#include "test_support.h"

namespace {

struct Operator {
  int code;
  const char* name;
  int arity;
};
#define KX_OPERATOR(name, code, symbol, arity, ...) {name, #name, arity},
const Operator kOperators[] = {KX_EOP_LIST(KX_OPERATOR)};
#undef KX_OPERATOR

using Wide = long double;

}  // namespace

TEST(OperatorListTest, EveryPartialDerivativeMatchesCentralDifferences) {
  // Operand values away from every kink and branch of the list (|a0 - a1|
  // well above the step), in two sign patterns; a point where an operator has
  // no real value is skipped for that operator.
  const std::vector<std::vector<Wide>> points = {{1.3L, 0.7L, 2.1L}, {-1.7L, 0.6L, -0.9L}, {0.45L, 2.5L, 1.1L}};
  const Wide h = 1e-6L;
  int checked = 0;
  for (const Operator& op : kOperators) {
    if (op.arity == 0) continue;  // OpEndList, OpTime: no operands
    const int n = op.arity < 0 ? 3 : op.arity;
    for (const auto& point : points) {
      std::vector<Wide> a(point.begin(), point.begin() + n);
      if (!std::isfinite(EOpMath<Wide>::Value(op.code, a.data(), n))) continue;
      for (int i = 0; i < n; ++i) {
        std::vector<Wide> up = a, down = a;
        up[static_cast<std::size_t>(i)] += h;
        down[static_cast<std::size_t>(i)] -= h;
        const Wide difference =
            (EOpMath<Wide>::Value(op.code, up.data(), n) - EOpMath<Wide>::Value(op.code, down.data(), n)) / (2 * h);
        const Wide partial = EOpMath<Wide>::Partial(op.code, a.data(), n, i);
        EXPECT_NEAR(static_cast<double>(partial), static_cast<double>(difference),
                    1e-7 * std::max(1.0, std::fabs(static_cast<double>(difference))))
            << op.name << " operand " << i << " at (" << static_cast<double>(a[0]) << ", "
            << static_cast<double>(a[n > 1 ? 1 : 0]) << ", ...)";
        ++checked;
      }
    }
  }
  // Each of the 31 operators with operands, at one point at least.
  EXPECT_GE(checked, 31);
}

TEST(OperatorListTest, TheHostAndTheLibraryReadOneList) {
  for (const Operator& op : kOperators) {
    const kvt::OpInfo* info = kvt::FindOp(op.code);
    ASSERT_NE(info, nullptr) << op.name;
    EXPECT_STREQ(info->name, op.name);
    EXPECT_EQ(info->arity, op.arity) << op.name;
  }
  for (int code : {2, 3, 4, 7, 14, 100, -1, 1000}) EXPECT_EQ(kvt::FindOp(code), nullptr) << code;
}

class OperatorEvaluationTest : public testing_support::HostTest {};

TEST_F(OperatorEvaluationTest, TheLibraryEvaluatesItsExpressionsAsTheHostEvaluatesTheirTrees) {
  KX_FIXLARGE m(true, nullptr);
  m.A.SetNumericValue(1.7);
  m.B.SetNumericValue(-0.4);
  KX_STRINGPARAMETER option(true);
  option.AddProperty(&m, "OPTION", nullptr, KX_DirNone, false);
  KX_Value bar("Bar", 0u, 1u, 1);
  option.Assign(&bar);
  using namespace kx;
  auto run = [&](EOp op) {
    RunBuilder r(op);
    r.Add(Ex(m.A));
    r.Add(Ex(m.B) * 2);
    r.Add(Exp(Ex(m.B)));
    return r.Close();
  };
  const std::vector<Ex> cases = {
      Pow(Ex(m.A), Ex(m.B)) - Sqrt(Ex(m.A)) / Log10(Ex(m.A) + 1.5),
      Tanh(-Ex(m.B)) * Abs(Ex(m.B)) + Sin(Ex(m.A)) - Cos(+Ex(m.B)),
      Max(Ex(m.A), Sqr(Ex(m.B))) - Min(Ln(Ex(m.A)), Ex(m.B)) + Delay(Ex(m.A), 3.0),
      run(OpSigma) * run(OpProduct) - run(OpMaxList) / run(OpMinList),
      And(Ge(Ex(m.A), 1.7), Or(Lt(Ex(m.B), Ex(m.A)), Gt(Ex(m.A), 5))),
      Le(Ex(m.B), -0.5),
      RunBuilder(OpSigma).Close(),
      // Texts compare ignoring case.
      Eq("bar", option) + 2 * Ne("BAR", option) + 4 * Eq("baz", option),
  };
  for (const Ex& e : cases) {
    const kvt::Tree tree = e.ToTree();
    ASSERT_EQ(kvt::CheckTree(tree), "") << kvt::PrintTree(tree);
    bool ok = false;
    const double host = kvt::EvaluateTree(tree, ok);
    ASSERT_TRUE(ok) << kvt::PrintTree(tree);
    EXPECT_DOUBLE_EQ(e.Eval(), host) << kvt::PrintTree(tree);
  }
  EXPECT_EQ(cases.back().Eval(), 1.0);
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}

// An expression keeps small trees inside itself and larger ones in storage of
// its own; copies, moves and joins on either side of that limit keep every
// node, and a copy used as an operand leaves the original as it was.
TEST(ExpressionStorageTest, CopiesMovesAndJoinsKeepEveryNodeAtAnySize) {
  using kx::Ex;
  for (int leaves = 1; leaves <= 12; ++leaves) {
    Ex chain(1);
    std::string text = "1";
    for (int k = 2; k <= leaves; ++k) {
      chain = chain + Ex(k);
      text += " + " + std::to_string(k);
    }
    const std::string context = std::to_string(leaves) + " leaves";
    ASSERT_EQ(chain.size(), 2 * leaves - 1) << context;

    Ex copied(chain);
    Ex moved(std::move(copied));
    Ex assigned(0);
    assigned = moved;
    Ex reassigned(0);
    reassigned = std::move(assigned);
    for (const Ex* e : {&chain, &moved, &reassigned}) EXPECT_EQ(kvt::PrintTree(e->ToTree()), text) << context;

    // The same tree on both sides of an operator, and under a run.
    const Ex product = chain * chain;
    const std::string side = leaves == 1 ? text : "(" + text + ")";
    EXPECT_EQ(kvt::PrintTree(product.ToTree()), side + " * " + side) << context;
    kx::RunBuilder run(OpSigma);
    run.Add(chain);
    run.Add(-chain);
    run.Add(Ex(0.5));
    EXPECT_EQ(kvt::PrintTree(run.Close().ToTree()), "sigma(" + text + ", -" + side + ", 0.5)") << context;
    EXPECT_EQ(kvt::PrintTree(chain.ToTree()), text) << context;
  }
}

// An expression given as more than one operand of one operator keeps its
// nodes for each of them, inside itself or in storage of its own.
TEST(ExpressionStorageTest, AnOperandGivenTwiceIsJoinedTwice) {
  using kx::Ex;
  for (int leaves : {1, 2, 12}) {
    Ex chain(1);
    std::string text = "1";
    for (int k = 2; k <= leaves; ++k) {
      chain = chain + Ex(k);
      text += " + " + std::to_string(k);
    }
    const std::string side = leaves == 1 ? text : "(" + text + ")";
    const int size = chain.size();
    const Ex squared = Ex::Join(OpMul, {&chain, &chain});
    EXPECT_EQ(squared.size(), 2 * size + 1) << leaves << " leaves";
    EXPECT_EQ(kvt::PrintTree(squared.ToTree()), side + " * " + side) << leaves << " leaves";
  }
}

// An operator joins its operands into one tree whatever storage each holds
// its nodes in (a small first operand is put before a large second one that
// has room for both, within the second's storage): the tree is the
// operator, then the first operand's tree, then the second's.
TEST(ExpressionStorageTest, JoinsPutTheFirstOperandBeforeTheSecondAtAnySize) {
  using kx::Ex;
  // First operands of 1, 3 and 23 nodes (inside the expression, and not).
  const auto chain = [](int leaves) {
    Ex e(1);
    for (int k = 2; k <= leaves; ++k) e = e + Ex(k);
    return e;
  };
  // Second operands: runs of 1 to 20 leaves, built with room for `room`
  // operands given at once, or none.
  const auto run = [](int leaves, int room) {
    kx::RunBuilder r = room > 0 ? kx::RunBuilder(OpSigma, room) : kx::RunBuilder(OpSigma);
    for (int k = 1; k <= leaves; ++k) r.Add(Ex(1.0 / k));
    return r.Close();
  };
  // A tree in the host's prefix order: the operator, then its operands'.
  const auto prefix = [](int op, std::initializer_list<kvt::Tree> operands) {
    kvt::Tree tree(1);
    tree[0].op = op;
    for (const kvt::Tree& o : operands) tree.insert(tree.end(), o.begin(), o.end());
    return tree;
  };
  struct Join {
    EOp op;
    Ex (*make)(Ex, Ex);
    double (*value)(double, double);
  };
  const std::vector<Join> joins = {
      {OpSub, [](Ex a, Ex b) { return a - b; }, [](double a, double b) { return a - b; }},
      {OpDiv, [](Ex a, Ex b) { return a / b; }, [](double a, double b) { return a / b; }},
      {OpPow, [](Ex a, Ex b) { return kx::Pow(a, b); }, [](double a, double b) { return std::pow(a, b); }},
  };
  const kvt::Tree seven = Ex(7).ToTree();
  for (int firstLeaves : {1, 2, 12})
    for (int leaves = 1; leaves <= 20; ++leaves)
      for (int room : {0, leaves, 3 * leaves})
        for (const Join& join : joins) {
          const std::string context = std::to_string(firstLeaves) + " and " + std::to_string(leaves) +
                                      " leaves, room " + std::to_string(room) + ", operator " + std::to_string(join.op);
          const Ex first = chain(firstLeaves), second = run(leaves, room);
          // Joined as built, each operand's storage handed over.
          const Ex joined = join.make(chain(firstLeaves), run(leaves, room));
          const kvt::Tree expected = prefix(join.op, {first.ToTree(), second.ToTree()});
          ASSERT_EQ(joined.size(), first.size() + second.size() + 1) << context;
          const kvt::Tree tree = joined.ToTree();
          ASSERT_EQ(kvt::CheckTree(tree), "") << context;
          EXPECT_EQ(kvt::PrintTree(tree), kvt::PrintTree(expected)) << context;
          EXPECT_DOUBLE_EQ(joined.Eval(), join.value(first.Eval(), second.Eval())) << context;
          // A literal before the joined tree, as a residual puts one.
          const Ex residual = Ex(7) - join.make(chain(firstLeaves), run(leaves, room));
          EXPECT_EQ(kvt::PrintTree(residual.ToTree()), kvt::PrintTree(prefix(OpSub, {seven, expected}))) << context;
        }
}

// What the stand-in host refuses or reports: assignments and their
// precedence, tree shapes, condition structure, pattern bounds.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "fixtures/fixture_types.h"
#include "test_support.h"

using testing_support::HostTest;

class HostChecksTest : public HostTest {};

namespace {
// A model B1 holding a submodel SUB that holds a real variable X.
struct ModelChain {
  KX_GENERICMODEL top{true, nullptr};
  KX_GENERICMODEL sub{true, nullptr};
  KX_REALVARIABLE x{true};
  ModelChain() {
    top.SetIdentity("B1", nullptr);
    sub.AddProperty(&top, "SUB", nullptr, KX_DirNone, false);
    x.AddProperty(&sub, "X", nullptr, KX_DirNone, false);
  }
};

// A model B1 whose expressions are open, writing its pattern entries (up to
// `room`) from a and b.
struct SendingModel {
  KX_FIXLARGE m{true, nullptr};
  std::vector<int> p1, p2;
  int* a;
  int* b;
  explicit SendingModel(std::size_t room) : p1(room), p2(room), a(p1.data()), b(p2.data()) {
    m.SetIdentity("B1", nullptr);
    kvt::SetPatternBuffers(p1.data(), p1.data() + room, p2.data(), p2.data() + room);
    m.SetUpEquations();
    m.ResetExpressions();
  }
  ~SendingModel() { kvt::SetPatternBuffers(nullptr, nullptr, nullptr, nullptr); }
};
}  // namespace

TEST_F(HostChecksTest, HigherLevelWinsAndEqualLevelsTakeTheLaterCall) {
  KX_FIXMIXER m(true, nullptr);
  m.SetIdentity("B1", nullptr);
  KX_Value low(1.0, 0u, 1u, 1), high(2.0, 0u, 5u, 2), lowAgain(3.0, 0u, 1u, 3), sameHigh(4.0, 0u, 5u, 4);
  EXPECT_EQ(m.T.Assign(&low), KX_AssignDone);
  EXPECT_EQ(m.T.Assign(&high), KX_AssignDone);
  EXPECT_EQ(m.T.Assign(&lowAgain), KX_AssignOverridden);
  EXPECT_DOUBLE_EQ(m.T.v(), 2.0);
  EXPECT_EQ(m.T.Assign(&sameHigh), KX_AssignDone);
  EXPECT_DOUBLE_EQ(m.T.v(), 4.0);
  EXPECT_FALSE(kvt::Assignments()[2].applied);
}

// A property that says it holds a value already is left as it was when the
// value is assigned at its level (a round's noting of its changes passes it
// over); a value in another form, or another value, is not said to be held.
TEST_F(HostChecksTest, AValueAPropertyHoldsAlreadyLeavesItAsItWasWhenAssigned) {
  KX_FIXMIXER m(true, nullptr);
  m.SetIdentity("B1", nullptr);
  KX_STRINGPARAMETER text(true);
  text.AddProperty(&m, "TEXT", nullptr, KX_DirNone, false);
  KX_LOGICALPARAMETER flag(true);
  flag.AddProperty(&m, "FLAG", nullptr, KX_DirNone, false);
  const RQValue detailed("Detailed", kvString);
  const struct {
    KX_VarParamProp* property;
    RQValue held, given;
    bool holds;
    const char* what;
  } cases[] = {
      {&m.T, RQValue::OfReal(2.5), RQValue::OfReal(2.5), true, "a real"},
      {&m.T, RQValue::OfReal(2.0), RQValue::OfInteger(2), true, "a real given an integer"},
      {&m.T, RQValue::OfReal(2.0), RQValue::OfReal(std::nextafter(2.0, 3.0)), false, "the next real"},
      {&m.T.LOWER(), RQValue::OfReal(-1.0), RQValue::OfReal(-1.0), true, "a bound"},
      {&m.T.SPEC(), RQValue::OfSpec(KX_FIXED), RQValue::OfSpec(KX_FIXED), true, "a specification"},
      {&m.T.SPEC(), RQValue::OfSpec(KX_FIXED), RQValue::OfSpec(KX_FREE), false, "another specification"},
      {&m.K, RQValue::OfReal(0.5), RQValue::OfReal(0.5), true, "a real parameter"},
      {&m.N, RQValue::OfInteger(3), RQValue::OfInteger(3), true, "an integer"},
      {&m.N, RQValue::OfInteger(3), RQValue::OfReal(3.0), false, "an integer given a real"},
      {&m.MODE, detailed, detailed, true, "an option"},
      {&m.MODE, detailed, RQValue("DETAILED", kvString), true, "an option spelled otherwise"},
      {&m.MODE, detailed, RQValue("Simple", kvString), false, "another option"},
      {&text, RQValue("abc", kvString), RQValue("ABC", kvString), false, "a text in other case"},
      {&flag, RQValue::OfLogical(true), RQValue::OfInteger(1), true, "a logical given an integer"},
      {&flag, RQValue::OfLogical(true), RQValue("true", kvString), false, "a logical given a text"},
      {&m.STAGES, KX_IntSetValue(1, 3), KX_IntSetValue(1, 3), true, "a set made again"},
      {&m.STAGES, KX_IntSetValue(1, 3), KX_IntSetValue(1, 4), false, "another set"},
      {&m.COMPS, KX_StrSetValue("A\"B\""), RQValue("A", kvString), false, "a string set given one text"},
  };
  int statement = 0;
  for (const auto& c : cases) {
    KX_Value first(c.held, 0u, 5u, ++statement), again(c.given, 0u, 5u, ++statement);
    ASSERT_EQ(c.property->Assign(&first), KX_AssignDone) << c.what;
    RQValue before, after;
    ASSERT_TRUE(c.property->HeldValue(before)) << c.what;
    EXPECT_EQ(c.property->HoldsAlready(c.given), c.holds) << c.what;
    c.property->Assign(&again);
    ASSERT_TRUE(c.property->HeldValue(after)) << c.what;
    if (c.holds) {
      EXPECT_EQ(after.ValueType(), before.ValueType()) << c.what;
      EXPECT_EQ(after.Text(), before.Text()) << c.what;
      EXPECT_EQ(after.Real(), before.Real()) << c.what;
    }
  }
  EXPECT_EQ(AllDiagnostics(), "");
}

TEST_F(HostChecksTest, OptionOutsideItsValidSetIsRefused) {
  KX_FIXMIXER m(true, nullptr);
  m.SetIdentity("B1", nullptr);
  EXPECT_STREQ(m.MODE.v(), "Simple");
  KX_Value bad("Rigorous", 0u, 1u, 7);
  EXPECT_EQ(m.MODE.Assign(&bad), KX_AssignRefused);
  EXPECT_STREQ(m.MODE.v(), "Simple");
  ASSERT_EQ(Diagnostics().size(), 1u);
  EXPECT_NE(Diagnostics()[0].find("\"Rigorous\" is not one of {Detailed, Simple}"), std::string::npos)
      << Diagnostics()[0];
  KX_Value good("DETAILED", 0u, 1u, 8);
  EXPECT_EQ(m.MODE.Assign(&good), KX_AssignDone);
  EXPECT_STREQ(m.MODE.v(), "Detailed");
}

// A text without valid values takes any text; the valid set it is given
// later (as types give one from a list) refuses the others, and its default
// is given again by name as an option's is.
TEST_F(HostChecksTest, ATextTakesTheValidSetItIsGivenLater) {
  KX_FIXMIXER m(true, nullptr);
  m.SetIdentity("B1", nullptr);
  KX_STRINGPARAMETER text(true);
  text.AddProperty(&m, "SOLVENT", nullptr, KX_DirNone, false);
  KX_Value any("anything", 0u, 1u, 1);
  EXPECT_EQ(text.Assign(&any), KX_AssignDone);
  EXPECT_STREQ(text.v(), "anything");
  EXPECT_EQ(text.VALID().v().SetSize(), 0);
  EXPECT_TRUE(text.VALID().IsDefaultAssignment());
  KX_Value valid(KX_StrSetValue("Water\"Benzene\""), 0u, 1u, 2);
  EXPECT_EQ(text.Property("valid")->Assign(&valid), KX_AssignDone);
  EXPECT_EQ(kvt::Assignments().back().target, "B1.SOLVENT");
  EXPECT_EQ(kvt::Assignments().back().property, "VALID");
  KX_Value outside("Toluene", 0u, 1u, 3), inside("WATER", 0u, 1u, 4);
  EXPECT_EQ(text.Assign(&outside), KX_AssignRefused);
  EXPECT_STREQ(text.v(), "anything");
  ASSERT_EQ(Diagnostics().size(), 1u);
  EXPECT_NE(Diagnostics()[0].find("\"Toluene\" is not one of {Benzene, Water}"), std::string::npos) << Diagnostics()[0];
  EXPECT_EQ(text.Assign(&inside), KX_AssignDone);
  EXPECT_STREQ(text.v(), "Water");
  // An option's valid set is there from the start and by either name.
  EXPECT_EQ(&m.MODE.VALID(), m.MODE.Property("VALID"));
  EXPECT_EQ(m.MODE.VALID().v().Text(), "{Detailed, Simple}");
}

TEST_F(HostChecksTest, WrongValueKindsAreRefused) {
  KX_FIXMIXER m(true, nullptr);
  m.SetIdentity("B1", nullptr);
  KX_Value text("x", 0u, 1u, 1), spec(KX_FIXED, 0u, 1u, 2), real(2.5, 0u, 1u, 3);
  EXPECT_EQ(m.T.Assign(&text), KX_AssignRefused);
  EXPECT_EQ(m.T.Assign(&spec), KX_AssignRefused);
  EXPECT_EQ(m.N.Assign(&real), KX_AssignRefused);  // not a whole number
  EXPECT_EQ(m.T.ISMATCHED().Assign(&real), KX_AssignRefused);
  EXPECT_EQ(Diagnostics().size(), 4u);
}

// A value given to what holds none (a submodel) is refused saying what it
// holds, where the assignment names it.
TEST_F(HostChecksTest, AValueGivenToAnObjectWithoutOneSaysWhatItHolds) {
  ModelChain chain;
  KX_Value v(1.0, 0u, 1u, 7);
  EXPECT_EQ(chain.sub.Assign(&v), KX_AssignRefused);
  ASSERT_EQ(Diagnostics().size(), 1u) << AllDiagnostics();
  EXPECT_NE(Diagnostics()[0].find("(statement 7)"), std::string::npos) << Diagnostics()[0];
  EXPECT_NE(Diagnostics()[0].find("B1.SUB"), std::string::npos) << Diagnostics()[0];
  EXPECT_NE(Diagnostics()[0].find("refused: it holds members, not a value of its own: assign those"), std::string::npos)
      << Diagnostics()[0];
}

TEST_F(HostChecksTest, AssignmentToAnUnregisteredMemberIsReported) {
  KX_NOTYPE loose(true);
  KX_Value v(1.0, 0u, 1u, 12);
  loose.Assign(&v);
  ASSERT_EQ(Diagnostics().size(), 1u);
  EXPECT_NE(Diagnostics()[0].find("not registered"), std::string::npos);
}

TEST_F(HostChecksTest, MalformedTreesAreReported) {
  struct Case {
    std::vector<int> ops;  // op codes; -1 stands for a variable leaf, -2 for 0.0, -3 for the integer 0
    const char* fault;
  } cases[] = {
      {{OpSub, -1}, "OpSub expects 2 operands, got 1"},
      {{OpSigma, -1, -1}, "OpSigma run not closed by OpEndList"},
      {{OpAdd, -1, OpEndList}, "OpAdd expects 2 operands, got OpEndList after 1"},
      {{OpPlus, -1, -1}, "1 node(s) after a complete tree"},
      {{77, -1}, "unknown operator code 77"},
      {{OpSub, -1, OpDiv, -1, -2}, "divides by a literal zero"},
      {{OpDiv, -1, -3}, "divides by a literal zero"},
  };
  for (const auto& c : cases) {
    kvt::ResetSession();
    SendingModel sending(8);
    KX_FIXLARGE& m = sending.m;
    int* a = sending.a;
    int* b = sending.b;
    int count = 0;
    m.AddEquation("KX_Eqn1", count, 1);
    for (int op : c.ops) {
      if (op == -1)
        m.AddTerm(m.A, a, b, 0);
      else if (op == -2)
        m.AddTerm(0.0, 0);
      else if (op == -3)
        m.AddTerm(0, 0);
      else
        m.AddOp(static_cast<EOp>(op), 0);
    }
    EXPECT_GT(m.FinishExpressions(), 0);
    EXPECT_NE(testing_support::HostTest::AllDiagnostics().find(c.fault), std::string::npos) << c.fault << "\n"
                                                                                            << AllDiagnostics();
  }
}

// The announcements and what is sent are compared entry by entry, each
// entry's leaves against its own: the first entry that differs is named,
// with the label sent there, whatever entries without leaves stand before.
TEST_F(HostChecksTest, SetUpAndExpressionsAreComparedEntryByEntry) {
  // Leaves: 'A', 'B', or a digit for a loop index of that value.
  struct Case {
    std::vector<std::string> announced, sent;  // one text of leaves per equation
    const char* fault;                         // "" where they agree
  } cases[] = {
      {{"A", "", "BA"}, {"A", "", "BA"}, ""},
      {{"A", "", "B1"}, {"A", "", "B1"}, ""},
      {{"A", "", "BA"}, {"A", "", "AB"}, "entry 3 (KX_Eqn3): the nonzeros announced are not the variable terms sent"},
      {{"A", "", "B"}, {"AB", "", "B"}, "entry 1 (KX_Eqn1): announced 1 nonzeros, sent 2 variable terms"},
      {{"A", "B", ""}, {"A", "", "B"}, "entry 2 (KX_Eqn2): announced 1 nonzeros, sent 0 variable terms"},
      {{"A1", "B"}, {"A2", "B"}, "entry 1 (KX_Eqn1): the nonzeros announced are not the variable terms sent"},
      {{"A", "12"}, {"A", "13"}, "entry 2 (KX_Eqn2): the nonzeros announced are not the variable terms sent"},
      {{"A", "B"}, {"A"}, "set-up announced 2 entries, expressions sent 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    kvt::ResetSession();
    KX_FIXLARGE m(true, nullptr);
    m.SetIdentity("B1", nullptr);
    std::vector<int> p1(16), p2(16);
    kvt::SetPatternBuffers(p1.data(), p1.data() + 16, p2.data(), p2.data() + 16);
    int* a = p1.data();
    int* b = p2.data();
    auto var = [&m](char leaf) -> KX_VarParam& { return leaf == 'A' ? m.A : m.B; };
    m.SetUpEquations();
    for (const std::string& leaves : c.announced) {
      m.SetGroupLimits(1);
      for (char leaf : leaves) {
        if (std::isdigit(static_cast<unsigned char>(leaf))) {
          KX_IntegerSetIter at(KX_SetValue(leaf - '0'));
          at.Next();
          m.AddNonZero(at);
        } else {
          m.AddNonZero(var(leaf));
        }
      }
    }
    m.ResetExpressions();
    int count = 0;
    for (const std::string& leaves : c.sent) {
      m.AddEquation(("KX_Eqn" + std::to_string(count + 1)).c_str(), count, 1);
      // A run of the leaves (an empty run for none): one sound tree each.
      m.AddOp(OpSigma, count - 1);
      for (char leaf : leaves) {
        if (std::isdigit(static_cast<unsigned char>(leaf))) {
          KX_IntegerSetIter at(KX_SetValue(leaf - '0'));
          at.Next();
          m.AddTerm(at, a, b, count - 1);
        } else {
          m.AddTerm(var(leaf), a, b, count - 1);
        }
      }
      m.AddOp(OpEndList, count - 1);
    }
    // The lists of the entries give each entry its own leaves.
    ASSERT_EQ(m.Announced().size(), c.announced.size());
    for (std::size_t k = 0; k < c.announced.size(); ++k)
      EXPECT_EQ(m.Announced()[k].leaves.size(), c.announced[k].size()) << "announced entry " << k + 1;
    ASSERT_EQ(m.Sent().size(), c.sent.size());
    for (std::size_t k = 0; k < c.sent.size(); ++k) {
      EXPECT_EQ(m.Sent()[k].leaves.size(), c.sent[k].size()) << "sent entry " << k + 1;
      EXPECT_EQ(m.Sent()[k].label, "KX_Eqn" + std::to_string(k + 1));
    }
    const int faults = m.FinishExpressions();
    if (*c.fault) {
      EXPECT_GT(faults, 0);
      EXPECT_NE(AllDiagnostics().find(
                    std::string("B1: ") +
                    (std::strncmp(c.fault, "entry", 5) == 0 ? "set-up and expressions disagree at " : "") + c.fault),
                std::string::npos)
          << AllDiagnostics();
    } else {
      EXPECT_EQ(faults, 0) << AllDiagnostics();
      EXPECT_EQ(AllDiagnostics(), "");
    }
    kvt::SetPatternBuffers(nullptr, nullptr, nullptr, nullptr);
  }
}

// Only a divisor that is a literal zero is the fault: 0.0 / 2.0 is none.
// An equation's label is read before the list of equations makes room for
// it: a label the model's own list holds stays the label it was, also where
// the list grows past the room set-up gave it (none announced here).
TEST_F(HostChecksTest, AnEquationTakesALabelItsOwnListHolds) {
  SendingModel sending(64);
  KX_FIXLARGE& m = sending.m;
  int* a = sending.a;
  int* b = sending.b;
  int count = 0;
  const std::string first = "KX_Eqn1";
  m.AddEquation(first.c_str(), count, 1);
  m.AddTerm(m.A, a, b, count - 1);
  for (int k = 1; k < 20; ++k) {
    m.AddEquation(m.SentEquations().front().label.c_str(), count, 1);
    m.AddTerm(m.A, a, b, count - 1);
  }
  ASSERT_EQ(m.SentEquations().size(), 20u);
  for (const kvt::SentEquation& e : m.SentEquations()) EXPECT_EQ(e.label, first);
}

TEST_F(HostChecksTest, OnlyALiteralZeroDivisorIsReported) {
  kvt::Tree t(3);
  t[0].kind = kvt::TreeNode::Op;
  t[0].op = OpDiv;
  t[1].kind = t[2].kind = kvt::TreeNode::Real;
  t[1].real = 0.0;
  t[2].real = 2.0;
  EXPECT_EQ(kvt::CheckTree(t), "");
  t[2].real = 0.0;
  EXPECT_EQ(kvt::CheckTree(t), "divides by a literal zero");
}

namespace {
// Whether a prefix tree is sound by the rules the host checks, read
// recursively from the operator table: each operator takes its arity of
// operands (a run: any number, closed by OpEndList), an OpEndList stands only
// where a run closes, no divisor is a literal zero, nothing follows the root.
bool SoundOperand(const kvt::Tree& t, std::size_t& pos) {
  auto endsRun = [&](std::size_t at) { return t[at].kind == kvt::TreeNode::Op && t[at].op == OpEndList; };
  if (pos >= t.size()) return false;
  const kvt::TreeNode& n = t[pos++];
  if (n.kind != kvt::TreeNode::Op) return true;
  const kvt::OpInfo* info = kvt::FindOp(n.op);
  if (!info || n.op == OpEndList) return false;
  if (info->arity < 0) {
    while (pos < t.size() && !endsRun(pos))
      if (!SoundOperand(t, pos)) return false;
    return pos++ < t.size();
  }
  for (int i = 0; i < info->arity; ++i) {
    if (pos < t.size() && endsRun(pos)) return false;
    const kvt::TreeNode& root = t[std::min(pos, t.size() - 1)];
    if (!SoundOperand(t, pos)) return false;
    if (n.op == OpDiv && i == 1 &&
        ((root.kind == kvt::TreeNode::Real && root.real == 0.0) ||
         (root.kind == kvt::TreeNode::Int && root.integer == 0)))
      return false;
  }
  return true;
}
bool Sound(const kvt::Tree& t) {
  std::size_t pos = 0;
  return !t.empty() && SoundOperand(t, pos) && pos == t.size();
}

// Calls visit(tree) for every tree of one to five nodes drawn from
// leaves (zero literals among them), operators of each arity, a run, its
// end and an unknown code.
template <class Visit>
void ForEveryShortTree(Visit visit) {
  std::vector<kvt::TreeNode> alphabet;
  auto leaf = [&](kvt::TreeNode::Kind kind, double real, int integer) {
    kvt::TreeNode n;
    n.kind = kind;
    if (kind == kvt::TreeNode::Real) n.real = real;
    if (kind == kvt::TreeNode::Int) n.integer = integer;
    alphabet.push_back(n);
  };
  leaf(kvt::TreeNode::Var, 0, 0);
  leaf(kvt::TreeNode::Real, 0.0, 0);
  leaf(kvt::TreeNode::Real, 2.0, 0);
  leaf(kvt::TreeNode::Int, 0, 0);
  for (int op : {int(OpSub), int(OpDiv), int(OpNeg), int(OpSigma), int(OpEndList), int(OpTime), 77}) {
    kvt::TreeNode n;
    n.kind = kvt::TreeNode::Op;
    n.op = op;
    alphabet.push_back(n);
  }
  for (std::size_t length = 1; length <= 5; ++length) {
    std::vector<std::size_t> pick(length, 0);
    for (;;) {
      kvt::Tree t;
      for (std::size_t k : pick) t.push_back(alphabet[k]);
      visit(t);
      std::size_t at = 0;
      while (at < length && ++pick[at] == alphabet.size()) pick[at++] = 0;
      if (at == length) break;
    }
  }
}
}  // namespace

// Every short tree: the check passes exactly the sound ones and names a
// fault for every other. A quick pass over the nodes decides most trees;
// it may not pass one the full walk refuses (a divisor met at the wrong
// operand, a run left open).
TEST_F(HostChecksTest, TreeCheckPassesExactlyTheSoundTrees) {
  int sound = 0, refused = 0;
  ForEveryShortTree([&](const kvt::Tree& t) {
    if (HasFatalFailure()) return;  // one tree named, not every one after it
    const std::string fault = kvt::CheckTree(t);
    ASSERT_EQ(fault.empty(), Sound(t)) << kvt::PrintTree(t) << ": " << fault;
    ++(fault.empty() ? sound : refused);
  });
  EXPECT_GT(sound, 0);
  EXPECT_GT(refused, 0);
}

// Operators nested deeper than the quick pass keeps room for are judged by
// the full walk, sound or not.
TEST_F(HostChecksTest, TreeCheckJudgesDeeplyNestedTrees) {
  kvt::TreeNode neg, x;
  neg.kind = kvt::TreeNode::Op;
  neg.op = OpNeg;
  x.kind = kvt::TreeNode::Var;
  kvt::Tree t(200, neg);
  EXPECT_EQ(kvt::CheckTree(t), "OpNeg expects 1 operands, got 0");
  t.push_back(x);
  EXPECT_EQ(kvt::CheckTree(t), "");
  t.push_back(x);
  EXPECT_EQ(kvt::CheckTree(t), "1 node(s) after a complete tree");
}

namespace {
// Sends a tree's nodes to a model's open equation as a type sends them, a
// variable leaf as the model's A.
void SendNodes(KX_FIXLARGE& m, const kvt::Tree& t, int index, int*& first, int*& second) {
  for (const kvt::TreeNode& n : t) {
    switch (n.kind) {
      case kvt::TreeNode::Op:
        m.AddOp(static_cast<EOp>(n.op), index);
        break;
      case kvt::TreeNode::Var:
        m.AddTerm(m.A, first, second, index);
        break;
      case kvt::TreeNode::Real:
        m.AddTerm(n.real, index);
        break;
      default:
        m.AddTerm(n.integer, index);
        break;
    }
  }
}
// The fault the check after the expressions named for the model's equation
// E1 ("" for none).
std::string EquationFault(const std::string& model) {
  const std::string at = model + ": equation E1: ";
  for (const auto& d : kvt::Diagnostics())
    if (d.compare(0, at.size(), at) == 0) return d.substr(at.size());
  return "";
}
kvt::Tree Nodes(std::initializer_list<int> ops) {
  kvt::Tree t;
  for (int op : ops) {
    kvt::TreeNode n;
    if (op == -1) {
      n.kind = kvt::TreeNode::Var;
    } else {
      n.kind = kvt::TreeNode::Op;
      n.op = op;
    }
    t.push_back(n);
  }
  return t;
}
}  // namespace

// Every tree of up to five nodes, sent node by node as a type sends an
// equation: the host's check after the expressions names exactly the fault
// CheckTree names for it (none for a sound tree), whether the receipt or
// the walk decides it, and the equation keeps every node sent, in order.
TEST_F(HostChecksTest, TreesSentNodeByNodeAreJudgedAsTheCheckJudgesThem) {
  KX_FIXLARGE m(true, nullptr);
  m.SetIdentity("B1", nullptr);
  std::vector<int> p1(8), p2(8);
  kvt::SetPatternBuffers(p1.data(), p1.data() + 8, p2.data(), p2.data() + 8);
  int sound = 0, refused = 0;
  ForEveryShortTree([&](const kvt::Tree& t) {
    if (HasFatalFailure()) return;  // one tree named, not every one after it
    kvt::ClearDiagnostics();
    m.ResetExpressions();
    int count = 0;
    int* a = p1.data();
    int* b = p2.data();
    m.AddEquation("E1", count, 1);
    SendNodes(m, t, 0, a, b);
    m.FinishExpressions();
    const std::string fault = kvt::CheckTree(t);
    ASSERT_EQ(EquationFault("B1"), fault) << kvt::PrintTree(t);
    const kvt::Tree& kept = m.SentEquations()[0].tree;
    ASSERT_EQ(kept.size(), t.size());
    for (std::size_t k = 0; k < t.size(); ++k) {
      ASSERT_EQ(kept[k].kind, t[k].kind);
      ASSERT_EQ(kept[k].kind == kvt::TreeNode::Op ? kept[k].op : 0, t[k].kind == kvt::TreeNode::Op ? t[k].op : 0);
    }
    ++(fault.empty() ? sound : refused);
  });
  EXPECT_GT(sound, 0);
  EXPECT_GT(refused, 0);
  kvt::SetPatternBuffers(nullptr, nullptr, nullptr, nullptr);
}

// Runs nested deeper than the receipt follows them, and an equation whose
// nodes came partly before and partly after its list was read, or while
// another model received an equation of its own: each is judged whole, as
// CheckTree judges its nodes, and keeps every node in order.
TEST_F(HostChecksTest, EquationsReceivedInPiecesOrNestedDeepAreJudgedWhole) {
  std::vector<int> p1(256), p2(256);
  kvt::SetPatternBuffers(p1.data(), p1.data() + 256, p2.data(), p2.data() + 256);
  kvt::Tree deep;
  for (int k = 0; k < 40; ++k) deep.push_back(Nodes({OpSigma, -1})[0]);
  deep.push_back(Nodes({-1})[0]);
  for (int k = 0; k < 40; ++k) deep.push_back(Nodes({OpEndList})[0]);
  kvt::Tree deepOpen(deep.begin(), deep.end() - 1);
  const kvt::Tree sum = Nodes({OpAdd, -1, OpMul, -1, -1});
  const kvt::Tree unclosed = Nodes({OpAdd, -1, OpMul, -1});
  const kvt::Tree trailing = Nodes({OpAdd, -1, -1, -1});
  enum class Break { None, Read, OtherModel };
  struct Case {
    const kvt::Tree* tree;
    std::size_t split;  // nodes sent before the break
    Break brk;
  } cases[] = {
      {&deep, deep.size(), Break::None},
      {&deepOpen, deepOpen.size(), Break::None},
      {&sum, 2, Break::Read},
      {&unclosed, 2, Break::Read},
      {&trailing, 3, Break::Read},
      {&sum, 3, Break::OtherModel},
      {&unclosed, 1, Break::OtherModel},
      {&trailing, 2, Break::OtherModel},
      {&sum, 0, Break::OtherModel},
  };
  for (const Case& c : cases) {
    const kvt::Tree& t = *c.tree;
    kvt::ResetSession();
    kvt::SetPatternBuffers(p1.data(), p1.data() + 256, p2.data(), p2.data() + 256);
    KX_FIXLARGE m(true, nullptr), other(true, nullptr);
    m.SetIdentity("B1", nullptr);
    other.SetIdentity("B2", nullptr);
    m.ResetExpressions();
    other.ResetExpressions();
    int count = 0, otherCount = 0;
    int* a = p1.data();
    int* b = p2.data();
    m.AddEquation("E1", count, 1);
    const kvt::Tree before(t.begin(), t.begin() + static_cast<long>(c.split));
    const kvt::Tree after(t.begin() + static_cast<long>(c.split), t.end());
    SendNodes(m, before, 0, a, b);
    if (c.brk == Break::Read) {
      EXPECT_EQ(m.SentEquations()[0].tree.size(), before.size());
    } else if (c.brk == Break::OtherModel) {
      other.AddEquation("E1", otherCount, 1);
      SendNodes(other, sum, 0, a, b);
    }
    SendNodes(m, after, 0, a, b);
    m.FinishExpressions();
    other.FinishExpressions();
    const std::string fault = kvt::CheckTree(t);
    EXPECT_EQ(EquationFault("B1"), fault) << kvt::PrintTree(t) << " split at " << c.split;
    EXPECT_EQ(EquationFault("B2"), "");
    const kvt::Tree& kept = m.SentEquations()[0].tree;
    ASSERT_EQ(kept.size(), t.size());
    for (std::size_t k = 0; k < t.size(); ++k) EXPECT_EQ(kept[k].kind, t[k].kind);
    if (c.brk == Break::OtherModel) {
      EXPECT_EQ(other.SentEquations()[0].tree.size(), sum.size());
    }
  }
  EXPECT_EQ(kvt::CheckTree(deepOpen), "OpSigma run not closed by OpEndList");
  kvt::SetPatternBuffers(nullptr, nullptr, nullptr, nullptr);
}

// Each equation's nodes are received where an earlier equation's lay, and
// the room grows while a long one comes: every node kept is the node made
// afresh for what was sent (no operator code on a leaf, no variable's mark
// on another leaf, no part of a real left under an integer, no value on an
// operator), whatever was in its place before.
TEST_F(HostChecksTest, ANodeReceivedWhereAnEarlierLayIsTheNodeMadeAfresh) {
  SendingModel s(512);
  KX_FIXLARGE& m = s.m;
  int count = 0;
  std::vector<kvt::Tree> expected;
  auto op = [&](int code) {
    kvt::TreeNode n;
    n.op = code;
    expected.back().push_back(n);
    m.AddOp(static_cast<EOp>(code), count - 1);
  };
  auto var = [&]() {
    kvt::TreeNode n;
    n.kind = kvt::TreeNode::Var;
    n.var = &m.A;
    n.leaf = kvt::LeafOf(&m.A);
    expected.back().push_back(n);
    m.AddTerm(m.A, s.a, s.b, count - 1);
  };
  // A literal of the kind of its type (a real or an integer).
  auto literal = [&](auto x) {
    kvt::TreeNode n;
    if constexpr (std::is_same_v<decltype(x), double>) {
      n.kind = kvt::TreeNode::Real;
      n.real = x;
    } else {
      n.kind = kvt::TreeNode::Int;
      n.integer = x;
    }
    expected.back().push_back(n);
    m.AddTerm(x, count - 1);
  };
  auto equation = [&](const char* label) {
    m.AddEquation(label, count, 1);
    expected.emplace_back();
  };
  // A run of 150 operands: variables and reals whose every byte is set.
  const double full = -std::numeric_limits<double>::quiet_NaN();
  equation("E1");
  op(OpSigma);
  for (int k = 0; k < 150; ++k) k % 2 ? var() : literal(full);
  op(OpEndList);
  // The same places: integers where the variables were, operands without
  // operands where the reals were.
  equation("E2");
  op(OpSigma);
  for (int k = 0; k < 150; ++k) k % 2 ? literal(7) : op(OpTime);
  op(OpEndList);
  // A variable where a run was opened, a real where a variable was.
  equation("E3");
  op(OpAdd);
  var();
  literal(0.5);
  // Nothing was announced for them: the one fault is the count of entries.
  EXPECT_EQ(m.FinishExpressions(), 1);
  EXPECT_EQ(Diagnostics(), std::vector<std::string>{"B1: set-up announced 0 entries, expressions sent 3"});
  const std::vector<kvt::SentEquation>& sent = m.SentEquations();
  ASSERT_EQ(sent.size(), expected.size());
  for (std::size_t e = 0; e < sent.size(); ++e) {
    const kvt::Tree& kept = sent[e].tree;
    ASSERT_EQ(kept.size(), expected[e].size()) << sent[e].label;
    for (std::size_t k = 0; k < kept.size(); ++k) {
      const kvt::TreeNode& got = kept[k];
      const kvt::TreeNode& want = expected[e][k];
      // The value's bytes a node made afresh sets: a real's, else a
      // pointer's (a cleared pointer under an integer).
      const std::size_t bytes = want.kind == kvt::TreeNode::Real ? sizeof want.real : sizeof want.var;
      ASSERT_TRUE(got.kind == want.kind && got.leaf == want.leaf && got.op == want.op &&
                  std::memcmp(&got.var, &want.var, bytes) == 0)
          << sent[e].label << " node " << k;
    }
    EXPECT_TRUE(sent[e].checked) << sent[e].label;
  }
}

TEST_F(HostChecksTest, ConditionWithoutItsThenBranchMarkIsReported) {
  KX_FIXLARGE m(true, nullptr);
  m.SetIdentity("B1", nullptr);
  m.ResetExpressions();
  m.AddCondExpress(0, "KX_If1", 1);
  m.AddOp(OpGt, -1);
  m.AddTerm(1.0, -1);
  m.AddTerm(0.0, -1);
  m.EndCondExpress(-1);
  m.AddConditional();
  m.FinishExpressions();
  EXPECT_NE(AllDiagnostics().find("opened without AddConditional"), std::string::npos) << AllDiagnostics();
}

TEST_F(HostChecksTest, PatternCursorOutsideItsBufferIsNeverWritten) {
  KX_FIXLARGE m(true, nullptr);
  m.SetIdentity("B1", nullptr);
  int buffer[2] = {-1, -1}, other[2] = {-1, -1};
  kvt::SetPatternBuffers(buffer, buffer + 1, other, other + 1);
  int* a = buffer;
  int* b = other;
  m.ResetExpressions();
  int count = 0;
  m.AddEquation("KX_Eqn1", count, 1);
  m.AddOp(OpSub, 0);
  m.AddTerm(m.A, a, b, 0);
  m.AddTerm(m.B, a, b, 0);  // the buffer holds one entry
  EXPECT_EQ(buffer[1], -1);
  EXPECT_EQ(a, buffer + 1);
  EXPECT_NE(AllDiagnostics().find("outside the pattern buffer"), std::string::npos);
  kvt::SetPatternBuffers(nullptr, nullptr, nullptr, nullptr);
}

TEST_F(HostChecksTest, OperatorTableEvaluatesAndDifferentiates) {
  KX_FIXLARGE m(true, nullptr);
  m.A.SetNumericValue(2.0);
  m.B.SetNumericValue(3.0);
  using namespace kx;
  struct Case {
    Ex e;
    double value;
    double dA;  // derivative with respect to A
  } cases[] = {
      {Pow(Ex(m.A), 3), 8.0, 12.0},
      {Ex(m.A) / m.B, 2.0 / 3.0, 1.0 / 3.0},
      {Sqr(Ex(m.A)) - Ln(Ex(m.B)), 4.0 - std::log(3.0), 4.0},
      {Max(Ex(m.A), m.B), 3.0, 0.0},
      {Min(Ex(m.A), m.B), 2.0, 1.0},
      {Exp(Ex(m.A) * 0.5), std::exp(1.0), 0.5 * std::exp(1.0)},
      {Ge(Ex(m.A), 2.0), 1.0, 0.0},
      {Gt(Ex(m.A), 2.0), 0.0, 0.0},  // OpGt is the strict one
      {Lt(Ex(m.A), 2.0), 0.0, 0.0},  // OpLt holds exactly when OpGe fails
      {Le(Ex(m.A), 2.0), 1.0, 0.0},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(c.e.Eval(), c.value, 1e-12);
    kvt::Tree t = c.e.ToTree();
    EXPECT_NEAR(kvt::DifferentiateTree(t, &m.A), c.dA, 1e-12) << kvt::PrintTree(t);
  }
}

// The derivatives with respect to several variables in one walk are, bit
// for bit, those of one walk per variable: the solver's steps do not depend
// on which it takes. A variable the tree does not use has derivative 0.
TEST_F(HostChecksTest, DerivativesInOneWalkAreThoseOfOneWalkEach) {
  KX_FIXLARGE m(true, nullptr);
  m.A.SetNumericValue(2.0);
  m.B.SetNumericValue(3.0);
  using namespace kx;
  using Node = kvt::TreeNode;
  auto op = [](EOp o) {
    Node n;
    n.op = o;
    return n;
  };
  auto var = [](KX_VarParam& v) {
    Node n;
    n.kind = Node::Var;
    n.var = &v;
    return n;
  };
  auto real = [](double x) {
    Node n;
    n.kind = Node::Real;
    n.real = x;
    return n;
  };
  const std::vector<kvt::Tree> trees = {
      Pow(Ex(m.A), Ex(m.B)).ToTree(),
      (Ex(m.A) * m.B - Exp(Ex(m.A) / m.B)).ToTree(),
      (Sqrt(Ex(m.A) * m.A + Sqr(Ex(m.B))) / Ln(Ex(m.B))).ToTree(),
      Max(Ex(m.A) * 2.0, m.B).ToTree(),
      // A run: the product A B A (partials 2 A B and A^2), and a sum with a
      // literal.
      {op(OpProduct), var(m.A), var(m.B), var(m.A), op(OpEndList)},
      {op(OpSigma), var(m.B), real(4.0), op(OpMul), var(m.A), var(m.A), op(OpEndList)},
      // Operators over literals alone, inside a tree that moves with A: (1 + 2) A - 5 / 2.
      {op(OpSub), op(OpMul), op(OpAdd), real(1.0), real(2.0), var(m.A), op(OpDiv), real(5.0), real(2.0)},
  };
  const std::vector<const KX_VarParam*> vars = {&m.A, &m.C, &m.B};  // no tree uses C
  for (const kvt::Tree& t : trees) {
    ASSERT_EQ(kvt::CheckTree(t), "") << kvt::PrintTree(t);
    std::vector<double> d;
    kvt::DifferentiateTree(t, vars, d);
    ASSERT_EQ(d.size(), vars.size());
    for (std::size_t k = 0; k < vars.size(); ++k)
      EXPECT_EQ(d[k], kvt::DifferentiateTree(t, vars[k])) << kvt::PrintTree(t) << " variable " << k;
    EXPECT_EQ(d[1], 0.0);
  }
  std::vector<double> d;
  bool ok = false;
  EXPECT_EQ(kvt::EvaluateTree(trees[6], vars, d, ok), 3.5);
  EXPECT_TRUE(ok);
  EXPECT_EQ(d, (std::vector<double>{3.0, 0.0, 0.0}));
  kvt::DifferentiateTree(trees[4], vars, d);
  EXPECT_DOUBLE_EQ(d[0], 12.0);  // 2 A B
  EXPECT_DOUBLE_EQ(d[2], 4.0);   // A^2
  kvt::DifferentiateTree(trees[5], vars, d);
  EXPECT_DOUBLE_EQ(d[0], 4.0);  // 2 A
  EXPECT_DOUBLE_EQ(d[2], 1.0);
}

// Members are found by name ignoring case, the first registered of two equal
// names wins, and a released or renamed member is found as it now is.
TEST_F(HostChecksTest, MembersAreFoundByNameAsTheyStandNow) {
  KX_GENERICMODEL holder(true, nullptr);
  holder.SetIdentity("H", nullptr);
  auto* t = new KX_REALVARIABLE(true);
  auto* first = new KX_REALVARIABLE(true);
  auto* second = new KX_REALVARIABLE(true);
  for (auto* v : {t, first, second}) v->AddRef();
  t->AddProperty(&holder, "Temp", nullptr, KX_DirNone, false);
  first->AddProperty(&holder, "TWIN", nullptr, KX_DirNone, false);
  second->AddProperty(&holder, "twin", nullptr, KX_DirNone, false);
  ASSERT_EQ(Diagnostics().size(), 1u);  // the second "twin" is reported
  EXPECT_EQ(holder.FindProperty("TEMP"), t);
  EXPECT_EQ(holder.FindProperty("Twin"), first);
  EXPECT_EQ(holder.FindProperty("nothing"), nullptr);
  first->Release();
  EXPECT_EQ(holder.FindProperty("TWIN"), second);
  t->SetIdentity("T2", nullptr);
  EXPECT_EQ(holder.FindProperty("Temp"), nullptr);
  EXPECT_EQ(holder.FindProperty("t2"), t);
  t->Release();
  second->Release();
  EXPECT_TRUE(holder.Properties().empty());
}

// A registration keeps the texts it was given, not where they lay: names and
// descriptions given from one buffer whose text changes between
// registrations (the same addresses with other texts, and the same texts at
// those addresses again) are each member's own, stay so when the buffer
// is overwritten, and are found by name as given.
TEST_F(HostChecksTest, RegisteredTextsAreTheTextsGivenWhateverLiesAtTheirAddressesLater) {
  KX_GENERICMODEL holder(true, nullptr);
  holder.SetIdentity("H", nullptr);
  char name[32], description[32];
  struct Given {
    const char* name;
    const char* description;
    KX_Direction direction;
  };
  const Given given[] = {{"FIRST", "one", KX_DirNone},
                         {"SECOND", "two", KX_DirNone},
                         {"FIRSTX", "one", KX_DirInput},
                         {"FIRST2", nullptr, KX_DirNone},
                         {"THIRD", "one more", KX_DirOutput}};
  std::vector<std::unique_ptr<KX_REALVARIABLE>> members;
  for (int pass = 0; pass < 2; ++pass)
    for (const Given& g : given) {
      std::snprintf(name, sizeof name, "%s_%d", g.name, pass);
      if (g.description) std::snprintf(description, sizeof description, "%s", g.description);
      members.push_back(std::make_unique<KX_REALVARIABLE>(true));
      members.back()->AddProperty(&holder, name, g.description ? description : nullptr, g.direction, false);
    }
  std::memset(name, 'Z', sizeof name - 1);
  std::memset(description, 'Z', sizeof description - 1);
  for (int pass = 0, k = 0; pass < 2; ++pass)
    for (const Given& g : given) {
      const std::string expected = std::string(g.name) + "_" + std::to_string(pass);
      const KX_REALVARIABLE& m = *members[static_cast<std::size_t>(k++)];
      EXPECT_EQ(m.Name(), expected);
      EXPECT_EQ(m.HasDescription(), g.description != nullptr) << expected;
      EXPECT_EQ(m.Description(), g.description ? g.description : "") << expected;
      EXPECT_EQ(m.RegisteredDirection(), g.direction) << expected;
      EXPECT_EQ(m.FullName(), "H." + expected);
      std::string lower = expected;
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      EXPECT_EQ(holder.FindProperty(lower.c_str()), &m) << expected;
    }
  EXPECT_TRUE(Diagnostics().empty());
}

// Objects of one class register their members from the same addresses in
// the same order: an object whose texts at those addresses differ from the
// object's before (a name, a description, a name that is a twin of one
// before it) is named and described by its own texts, and its twin is
// reported as any twin is.
TEST_F(HostChecksTest, ObjectsOfOneClassGivingOtherTextsAtTheSameAddressesKeepTheirOwn) {
  struct Given {
    const char* names[3];
    const char* descriptions[3];
    const char* twin;  // the name reported twice, if any
  };
  const Given given[] = {
      {{"ALPHA", "BETA", "GAMMA"}, {"one", nullptr, "three"}, nullptr},
      {{"ALPHA", "BETA", "GAMMA"}, {"one", nullptr, "three"}, nullptr},
      {{"DELTA", "EPSILON", "GAMMA"}, {"one", nullptr, "other"}, nullptr},
      {{"ALPHA", "alpha", "GAMMA"}, {"one", nullptr, "three"}, "alpha"},
      {{"ALPHA", "BETA", "GAMMA"}, {"one", nullptr, "three"}, nullptr},
  };
  char names[3][16], descriptions[3][16];
  for (const Given& g : given) {
    kvt::ClearDiagnostics();
    KX_GENERICMODEL holder(true, nullptr);
    holder.SetIdentity("H", nullptr);
    std::vector<std::unique_ptr<KX_REALVARIABLE>> members;
    for (int k = 0; k < 3; ++k) {
      std::snprintf(names[k], sizeof names[k], "%s", g.names[k]);
      if (g.descriptions[k]) std::snprintf(descriptions[k], sizeof descriptions[k], "%s", g.descriptions[k]);
      members.push_back(std::make_unique<KX_REALVARIABLE>(true));
      members.back()->AddProperty(&holder, names[k], g.descriptions[k] ? descriptions[k] : nullptr, KX_DirNone, false);
    }
    for (int k = 0; k < 3; ++k) {
      const KX_REALVARIABLE& m = *members[static_cast<std::size_t>(k)];
      EXPECT_EQ(m.Name(), g.names[k]);
      EXPECT_EQ(m.HasDescription(), g.descriptions[k] != nullptr) << g.names[k];
      EXPECT_EQ(m.Description(), g.descriptions[k] ? g.descriptions[k] : "") << g.names[k];
      EXPECT_EQ(m.FullName(), std::string("H.") + g.names[k]);
    }
    // The first of twins is the one found.
    EXPECT_EQ(holder.FindProperty(g.names[0]), members[0].get());
    if (!g.twin) {
      EXPECT_EQ(holder.FindProperty(g.names[1]), members[1].get());
      EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
    } else {
      ASSERT_EQ(Diagnostics().size(), 1u);
      EXPECT_NE(Diagnostics().front().find(std::string("two members named \"") + g.twin + "\" registered under H"),
                std::string::npos)
          << Diagnostics().front();
    }
    EXPECT_EQ(holder.FindProperty(g.names[2]), members[2].get());
  }
}

// A fixed name is shared by the objects given it: each goes by it under its
// own owner, one renamed takes a name of its own and leaves the others
// theirs, and a registered member given it is renamed in its owner's index.
TEST_F(HostChecksTest, ObjectsGivenOneFixedNameEachGoByItUnderTheirOwnOwner) {
  static const KX_Containable::FixedName kShared("SHARED_PART");
  KX_GENERICMODEL first(true, nullptr), second(true, nullptr);
  first.SetIdentity("B1", nullptr);
  second.SetIdentity("B2", nullptr);
  {
    KX_REALVARIABLE a(true), b(true);
    a.SetIdentity(kShared, &first);
    b.SetIdentity(kShared, &second);
    EXPECT_EQ(a.FullName(), "B1.SHARED_PART");
    EXPECT_EQ(b.FullName(), "B2.SHARED_PART");
    EXPECT_EQ(first.ComponentList.FullName(), "B1.ComponentList");
    EXPECT_EQ(second.ComponentList.FullName(), "B2.ComponentList");
    a.SetIdentity("OWN_PART", &first);
    EXPECT_EQ(a.FullName(), "B1.OWN_PART");
    EXPECT_EQ(b.FullName(), "B2.SHARED_PART");
    // Given the fixed name again after a name of its own.
    a.SetIdentity(kShared, &second);
    EXPECT_EQ(a.FullName(), "B2.SHARED_PART");
  }
  KX_REALVARIABLE member(true);
  member.AddProperty(&first, "X", nullptr, KX_DirNone, false);
  member.SetIdentity(kShared, &first);
  EXPECT_EQ(member.FullName(), "B1.SHARED_PART");
  EXPECT_EQ(first.FindProperty("shared_part"), &member);
  EXPECT_EQ(first.FindProperty("X"), nullptr);
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}

// An object named by the host (an array element, a top object) and then
// registered under its own name, or renamed to it, keeps that name.
TEST_F(HostChecksTest, AnObjectRegisteredUnderItsOwnNameKeepsIt) {
  KX_GENERICMODEL holder(true, nullptr);
  holder.SetIdentity("H", nullptr);
  KX_REALVARIABLE v(true);
  v.SetIdentity("AN_ELEMENT_NAME_LONGER_THAN_SIXTEEN(1)", nullptr);
  v.AddProperty(&holder, v.Name().c_str(), nullptr, KX_DirNone, false);
  EXPECT_EQ(v.Name(), "AN_ELEMENT_NAME_LONGER_THAN_SIXTEEN(1)");
  EXPECT_EQ(holder.FindProperty("an_element_name_longer_than_sixteen(1)"), &v);
  v.SetIdentity(v.Name(), nullptr);
  EXPECT_EQ(v.FullName(), "H.AN_ELEMENT_NAME_LONGER_THAN_SIXTEEN(1)");
  EXPECT_EQ(holder.FindProperty("AN_ELEMENT_NAME_LONGER_THAN_SIXTEEN(1)"), &v);
  EXPECT_TRUE(Diagnostics().empty());
}

// Copying a member copies its value, never its name or registration: each
// member stays what its owner finds under its own name, with its own full
// name, and a copy of an unregistered member stays unnamed.
TEST_F(HostChecksTest, CopyingAMemberKeepsItsNameAndRegistration) {
  KX_GENERICMODEL holder(true, nullptr);
  holder.SetIdentity("H", nullptr);
  KX_REALVARIABLE a(true), b(true);
  a.AddProperty(&holder, "A", nullptr, KX_DirNone, false);
  b.AddProperty(&holder, "B_LONGER_THAN_SIXTEEN", "described", KX_DirOutput, false);
  b.SetNumericValue(7.5);
  a = b;
  EXPECT_DOUBLE_EQ(a.v(), 7.5);
  EXPECT_EQ(a.Name(), "A");
  EXPECT_EQ(a.FullName(), "H.A");
  EXPECT_FALSE(a.HasDescription());
  EXPECT_EQ(a.RegisteredDirection(), KX_DirNone);
  EXPECT_EQ(holder.FindProperty("a"), &a);
  EXPECT_EQ(holder.FindProperty("b_longer_than_sixteen"), &b);
  EXPECT_EQ(b.Description(), "described");
  EXPECT_EQ(b.RegisteredDirection(), KX_DirOutput);
  KX_REALVARIABLE copy(b);
  EXPECT_DOUBLE_EQ(copy.v(), 7.5);
  EXPECT_EQ(copy.Name(), "");
  EXPECT_FALSE(copy.IsRegistered());
  EXPECT_EQ(holder.Properties().size(), 2u);
  EXPECT_TRUE(Diagnostics().empty());
}

// Members registered alike give the same description and direction, each
// its own: with a description or none (an empty one is one), in either
// direction.
TEST_F(HostChecksTest, RegistrationsKeepDescriptionAndDirectionApart) {
  KX_GENERICMODEL holder(true, nullptr);
  holder.SetIdentity("H", nullptr);
  KX_REALVARIABLE in1(true), in2(true), out(true), empty(true), none(true), plain(true);
  in1.AddProperty(&holder, "IN1", "Feed flow, described at some length", KX_DirInput, false);
  in2.AddProperty(&holder, "IN2", "Feed flow, described at some length", KX_DirInput, false);
  out.AddProperty(&holder, "OUT", "Feed flow, described at some length", KX_DirOutput, false);
  empty.AddProperty(&holder, "EMPTY", "", KX_DirNone, false);
  none.AddProperty(&holder, "NONE", nullptr, KX_DirOutput, false);
  plain.AddProperty(&holder, "PLAIN", nullptr, KX_DirNone, false);
  struct Case {
    const KX_REALVARIABLE& member;
    bool described;
    const char* description;
    KX_Direction direction;
  };
  const Case cases[] = {{in1, true, "Feed flow, described at some length", KX_DirInput},
                        {in2, true, "Feed flow, described at some length", KX_DirInput},
                        {out, true, "Feed flow, described at some length", KX_DirOutput},
                        {empty, true, "", KX_DirNone},
                        {none, false, "", KX_DirOutput},
                        {plain, false, "", KX_DirNone}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.member.HasDescription(), c.described) << c.member.Name();
    EXPECT_EQ(c.member.Description(), c.description) << c.member.Name();
    EXPECT_EQ(c.member.RegisteredDirection(), c.direction) << c.member.Name();
  }
  // Registered alike, the two share the one text.
  EXPECT_EQ(&in1.Description(), &in2.Description());
  EXPECT_TRUE(Diagnostics().empty());
}

// Every property of a member names itself and reaches the member, in a copy
// too, and an assignment to it is recorded under the member's name.
KX_INTEGER_OPTION_TYPE(KX_CHECKEDCHOICE, "1\":3\"")

TEST_F(HostChecksTest, PropertiesNameThemselvesAndReachTheirMember) {
  KX_FIXMIXER m(true, nullptr);
  m.SetIdentity("B1", nullptr);
  KX_CHECKEDCHOICE choice(true);
  KX_TEMPERATURE copy(m.T);
  struct Case {
    KX_VarParamProp& property;
    KX_Containable* member;
    const char* name;
  };
  const Case cases[] = {{m.T.SPEC(), &m.T, "SPEC"},
                        {m.T.ISMATCHED(), &m.T, "ISMATCHED"},
                        {m.T.ISCONNECTED(), &m.T, "ISCONNECTED"},
                        {m.T.LOWER(), &m.T, "LOWER"},
                        {m.T.UPPER(), &m.T, "UPPER"},
                        {m.T.SCALE(), &m.T, "SCALE"},
                        {m.T.VALUE(), &m.T, "VALUE"},
                        {m.T.RECORD(), &m.T, "RECORD"},
                        {copy.LOWER(), &copy, "LOWER"},
                        {copy.RECORD(), &copy, "RECORD"},
                        {m.K.LOWER(), &m.K, "LOWER"},
                        {m.K.UPPER(), &m.K, "UPPER"},
                        {m.K.VALUE(), &m.K, "VALUE"},
                        {m.N.VALUE(), &m.N, "VALUE"},
                        {m.MODE.VALUE(), &m.MODE, "VALUE"},
                        {m.MODE.VALID(), &m.MODE, "VALID"},
                        {choice.VALID(), &choice, "VALID"},
                        {choice.VALUE(), &choice, "VALUE"}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.property.Carrier(), c.member) << c.name;
    EXPECT_STREQ(c.property.PropertyName(), c.name);
  }
  KX_Value lower(250.0, 0u, 1u, 5), value(300.0, 0u, 1u, 6);
  EXPECT_EQ(m.T.LOWER().Assign(&lower), KX_AssignDone);
  EXPECT_EQ(kvt::Assignments().back().target, "B1.T");
  EXPECT_EQ(kvt::Assignments().back().property, "LOWER");
  EXPECT_DOUBLE_EQ(m.T.LOWER().v(), 250.0);
  EXPECT_EQ(m.T.VALUE().Assign(&value), KX_AssignDone);
  EXPECT_EQ(kvt::Assignments().back().property, "VALUE");
  EXPECT_DOUBLE_EQ(m.T.v(), 300.0);
  EXPECT_DOUBLE_EQ(m.T.VALUE().Real(), 300.0);
  // The copy was made before: what was assigned went to the member alone.
  EXPECT_DOUBLE_EQ(copy.LOWER().v(), KX_TEMPERATURE(true).LOWER().v());
  EXPECT_DOUBLE_EQ(copy.v(), KX_TEMPERATURE(true).v());
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
  // A property is named by its member alone: a name of its own is refused.
  m.T.LOWER().SetIdentity("LOW", &m);
  ASSERT_EQ(Diagnostics().size(), 1u);
  EXPECT_NE(Diagnostics()[0].find("\"LOW\""), std::string::npos) << Diagnostics()[0];
  EXPECT_EQ(m.T.LOWER().Name(), "");
  EXPECT_EQ(m.T.LOWER().Owner(), nullptr);
  EXPECT_EQ(m.T.LOWER().Carrier(), &m.T);
}

// A variable's time derivative is one object, named for the variable; a
// copy takes its value (0 from a variable whose derivative was never asked
// for).
TEST_F(HostChecksTest, ADerivativeIsOneObjectAndCopiesWithItsVariable) {
  KX_FIXMIXER m(true, nullptr);
  m.SetIdentity("B1", nullptr);
  KX_Derivative& d = m.T.DERIVATIVE();
  EXPECT_EQ(&m.T.DERIVATIVE(), &d);
  EXPECT_EQ(d.FullName(), "$B1.T");
  EXPECT_TRUE(d.IsSolverVariable());
  EXPECT_NE(d.Id(), m.T.Id());
  d.SetNumericValue(2.5);
  KX_TEMPERATURE copy(m.T);
  EXPECT_NE(&copy.DERIVATIVE(), &d);
  EXPECT_DOUBLE_EQ(copy.DERIVATIVE().NumericValue(), 2.5);
  KX_TEMPERATURE fresh(true), other(true);
  copy = fresh;
  EXPECT_DOUBLE_EQ(copy.DERIVATIVE().NumericValue(), 0.0);
  other = m.T;
  EXPECT_DOUBLE_EQ(other.DERIVATIVE().NumericValue(), 2.5);
}

// RECORD copies with its variable whichever of the two was ever asked for
// it (a variable never asked records nothing), and an assignment to it
// stays with the variable assigned.
TEST_F(HostChecksTest, RecordCopiesWithItsVariable) {
  KX_TEMPERATURE recorded(true), never(true), target(true), other(true);
  KX_Value yes(true, 0u, 1u, 7);
  EXPECT_EQ(recorded.RECORD().Assign(&yes), KX_AssignDone);
  target = recorded;
  EXPECT_TRUE(target.RECORD().v());
  target = never;
  EXPECT_FALSE(target.RECORD().v());
  other = never;
  EXPECT_FALSE(other.RECORD().v());
  KX_TEMPERATURE copy(recorded);
  EXPECT_TRUE(copy.RECORD().v());
  EXPECT_TRUE(copy.RECORD().IsDefaultAssignment());
  EXPECT_FALSE(recorded.RECORD().IsDefaultAssignment());
}

// A real variable's bounds and scale, read by value or through their
// properties, are its type's until assigned; a copy takes the other's
// bounds, scale and unit, whichever of the two was asked for them and so
// keeps them in its block.
TEST_F(HostChecksTest, BoundsScaleAndUnitCopyWithTheirVariable) {
  enum Asked { NotAsked, Scale, Derivative };
  struct Case {
    const char* what;
    bool fromAssigned;
    Asked toAsked;  // what of the copy was asked for before, making its block
    double upper;   // expected of the copy; lower 0 and scale 1 as the fraction's
  };
  const Case cases[] = {{"neither asked", false, NotAsked, 1.0},
                        {"the copied assigned", true, NotAsked, 0.8},
                        {"the copy asked before", false, Scale, 1.0},
                        {"the copy's derivative asked before", false, Derivative, 1.0},
                        {"both", true, Scale, 0.8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KX_FRACTION from(true);
    KX_TEMPERATURE to(true);
    EXPECT_EQ(to.LowerValue(), -246.0);
    EXPECT_EQ(to.UpperValue(), 5000.0);
    EXPECT_STREQ(to.Unit(), "C");
    KX_Value upper(0.8, 0u, 1u, 3);
    if (c.fromAssigned) {
      EXPECT_EQ(from.UPPER().Assign(&upper), KX_AssignDone);
    }
    if (c.toAsked == Scale) {
      EXPECT_EQ(to.SCALE().v(), 1.0);
    }
    if (c.toAsked == Derivative) {
      // The block made for another part holds the type's bounds and unit.
      to.DERIVATIVE().SetNumericValue(1.0);
      EXPECT_EQ(to.LowerValue(), -246.0);
      EXPECT_EQ(to.UpperValue(), 5000.0);
      EXPECT_STREQ(to.Unit(), "C");
    }
    static_cast<KX_REALVARIABLE&>(to) = from;
    EXPECT_EQ(to.LowerValue(), 0.0);
    EXPECT_EQ(to.UpperValue(), c.upper);
    EXPECT_EQ(to.ScaleValue(), 1.0);
    EXPECT_STREQ(to.Unit(), "");
    EXPECT_EQ(to.LOWER().v(), 0.0);
    EXPECT_EQ(to.UPPER().v(), c.upper);
    EXPECT_EQ(to.SCALE().v(), 1.0);
    // Asking made the block: the values read stay those of the properties.
    to.LOWER().Set(-1.0);
    EXPECT_EQ(to.LowerValue(), -1.0);
    EXPECT_EQ(from.UpperValue(), c.upper);
  }
}

// A variable's fixed-or-free code shares a word with what names its
// property and finds its carrier, and the solver's mark lies beside it: each
// code and the largest mark are kept whole and apart, the property still
// finding its variable, and a copy takes the code but not the mark.
TEST_F(HostChecksTest, ASpecificationCodeAndTheSolversMarkAreKeptApart) {
  KX_FIXMIXER m(true, nullptr);
  m.SetIdentity("B1", nullptr);
  const KX_SpecType codes[] = {KX_FIXED, KX_INITIAL, KX_RATEINITIAL, KX_FREE};
  const std::uint32_t marks[] = {0xFFFFFFFFu, 1u};
  for (std::uint32_t mark : marks)
    for (KX_SpecType code : codes) {
      SCOPED_TRACE(std::to_string(code) + " " + std::to_string(mark));
      m.T.SetSolverMark(mark);
      KX_Value given(code, 0u, 1u, 1);
      EXPECT_EQ(m.T.SPEC().Assign(&given), KX_AssignDone);
      EXPECT_EQ(m.T.Spec(), code);
      EXPECT_EQ(m.T.SolverMark(), mark);
      EXPECT_EQ(m.T.SPEC().Carrier(), &m.T);
      EXPECT_STREQ(m.T.SPEC().PropertyName(), "SPEC");
      EXPECT_EQ(m.P.Spec(), KX_FREE);
      EXPECT_EQ(m.P.SolverMark(), 0u);
      KX_TEMPERATURE copy(m.T);
      EXPECT_EQ(copy.Spec(), code);
      EXPECT_EQ(copy.SolverMark(), 0u);
    }
  // A code outside the four is refused and leaves the one in force.
  KX_Value wrong(static_cast<KX_SpecType>(3), 0u, 1u, 2);
  EXPECT_EQ(m.T.SPEC().Assign(&wrong), KX_AssignRefused);
  EXPECT_EQ(m.T.Spec(), KX_FREE);
  EXPECT_EQ(m.T.SolverMark(), 1u);
  ASSERT_EQ(Diagnostics().size(), 1u);
}

// A parameter's properties that hold nothing but what the member stands for
// (VALUE), or that most parameters never use (a real parameter's bounds),
// are made at the first ask, in one block for the member: the member alone
// takes no block, reading its value or bounds makes none, asking makes one
// that later asks share, and it goes with the member.
TEST_F(HostChecksTest, AParametersRarePropertiesAreMadeAtTheFirstAsk) {
  struct Case {
    const char* what;
    std::unique_ptr<KX_VarParam> (*make)();
    const char* text;  // the value as the member and VALUE read it
  };
  const Case cases[] = {
      {"real", [] { return std::unique_ptr<KX_VarParam>(new KX_REALPARAMETER(true, 2.5)); }, "2.5"},
      {"integer", [] { return std::unique_ptr<KX_VarParam>(new KX_INTEGERPARAMETER(true, 7)); }, "7"},
      {"logical", [] { return std::unique_ptr<KX_VarParam>(new KX_FalseLOGICALPARAMETER(true)); }, "false"},
      {"option", [] { return std::unique_ptr<KX_VarParam>(new KX_MODE_FIXMIXER(true)); }, "Simple"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const long live = kvt::LiveAllocations();
    {
      std::unique_ptr<KX_VarParam> member = c.make();
      ASSERT_NE(member, nullptr);
      const long alone = kvt::LiveAllocations();
      EXPECT_EQ(member->ValueText(), c.text);
      if (auto* real = dynamic_cast<KX_REALPARAMETER*>(member.get())) {
        EXPECT_EQ(real->LowerValue(), -1e35);
        EXPECT_EQ(real->UpperValue(), 1e35);
      }
      EXPECT_EQ(kvt::LiveAllocations(), alone);
      KX_VarParamProp* value = member->Property("VALUE");
      ASSERT_NE(value, nullptr);
      EXPECT_EQ(kvt::LiveAllocations(), alone + 1);
      EXPECT_EQ(value->Carrier(), member.get());
      EXPECT_EQ(value->ValueText(), c.text);
      EXPECT_EQ(member->Property("value"), value);
      if (auto* real = dynamic_cast<KX_REALPARAMETER*>(member.get())) {
        EXPECT_EQ(real->LOWER().v(), -1e35);
        EXPECT_EQ(real->UPPER().v(), 1e35);
        EXPECT_EQ(real->LOWER().Carrier(), real);
        EXPECT_EQ(&real->VALUE(), value);
      }
      EXPECT_EQ(kvt::LiveAllocations(), alone + 1);
      // The property stands for the member: a value set on the member reads
      // through it.
      member->SetNumericValue(1.0);
      EXPECT_EQ(value->ValueText(), member->ValueText());
    }
    EXPECT_EQ(kvt::LiveAllocations(), live);
  }
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}

// A real parameter's bounds copy with it whichever of the two was asked for
// them (and so keeps them in its block); the copy's properties are its own,
// at the type's level, and the parameter copied from keeps its own.
TEST_F(HostChecksTest, AParametersBoundsCopyWithOrWithoutTheirBlock) {
  struct Case {
    const char* what;
    bool fromAssigned, toAsked;
    double lower;  // expected of the copy
  };
  const Case cases[] = {{"neither asked", false, false, -1e35},
                        {"the copied assigned", true, false, 3.0},
                        {"the copy asked before", false, true, -1e35},
                        {"both", true, true, 3.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KX_REALPARAMETER from(true, 4.0), to(true);
    KX_Value lower(3.0, 0u, 1u, 1);
    if (c.fromAssigned) {
      EXPECT_EQ(from.LOWER().Assign(&lower), KX_AssignDone);
    }
    if (c.toAsked) {
      to.UPPER().Set(9.0);
    }
    to = from;
    KX_REALPARAMETER made(from);
    for (KX_REALPARAMETER* copy : {&to, &made}) {
      EXPECT_EQ(copy->v(), 4.0);
      EXPECT_EQ(copy->LowerValue(), c.lower);
      EXPECT_EQ(copy->UpperValue(), 1e35);
      EXPECT_EQ(copy->LOWER().v(), c.lower);
      EXPECT_EQ(copy->LOWER().Carrier(), copy);
      EXPECT_TRUE(copy->LOWER().IsDefaultAssignment());
      copy->LOWER().Set(-2.0);
    }
    EXPECT_EQ(from.LowerValue(), c.lower);
    EXPECT_EQ(from.LOWER().IsDefaultAssignment(), !c.fromAssigned);
  }
}

// Properties kept in a block made at the first ask record as any property:
// under their member's name, and a round that gives them the same again is
// no change, while another value is one (the first round made the blocks,
// the later ones find them).
TEST_F(HostChecksTest, PropertiesMadeAtTheFirstAskRecordAlikeEveryRound) {
  KX_FIXMIXER m(true, nullptr);
  m.SetIdentity("B1", nullptr);
  struct Case {
    const char* property;
    KX_VarParam* member;
    KX_Value same, other;
    const char* read;  // the member after the other value
  };
  const Case cases[] = {
      {"LOWER", &m.K, KX_Value(1.0, 0u, 1u, 1), KX_Value(2.0, 0u, 1u, 1), "0"},
      {"UPPER", &m.K, KX_Value(5.0, 0u, 1u, 2), KX_Value(6.0, 0u, 1u, 2), "0"},
      {"VALUE", &m.K, KX_Value(3.0, 0u, 1u, 3), KX_Value(4.0, 0u, 1u, 3), "4"},
      {"VALUE", &m.N, KX_Value(3, 0u, 1u, 4), KX_Value(4, 0u, 1u, 4), "4"},
      {"VALUE", &m.MODE, KX_Value("Detailed", 0u, 1u, 5), KX_Value("simple", 0u, 1u, 5), "Simple"},
      {"VALUE", &m.USEHEAT, KX_Value("Yes", 0u, 1u, 6), KX_Value("No", 0u, 1u, 6), "No"},
      {"VALID", &m.MODE, KX_Value(KX_StrSetValue("Detailed\"Simple\""), 0u, 1u, 7),
       KX_Value(KX_StrSetValue("Detailed\"Simple\"Rigorous\""), 0u, 1u, 7), "Simple"},
      {"LOWER", &m.T, KX_Value(10.0, 0u, 1u, 8), KX_Value(11.0, 0u, 1u, 8), "0"},
  };
  auto run = [&](bool other) {
    for (const Case& c : cases)
      EXPECT_EQ(c.member->Property(c.property)->Assign(const_cast<KX_Value*>(other ? &c.other : &c.same)),
                KX_AssignDone)
          << c.property;
  };
  kvt::ClearAssignments();
  run(false);
  const auto& first = kvt::Assignments();
  ASSERT_EQ(first.size(), std::size(cases));
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].target, cases[i].member->FullName());
    EXPECT_EQ(first[i].property, cases[i].property);
  }
  kvt::StartAssignmentRound();
  run(false);
  EXPECT_FALSE(kvt::AssignmentRoundChanged());
  kvt::StartAssignmentRound();
  run(true);
  EXPECT_TRUE(kvt::AssignmentRoundChanged());
  kvt::EndAssignmentRounds();
  for (const Case& c : cases)
    if (std::strcmp(c.property, "VALUE") == 0) {
      EXPECT_EQ(c.member->ValueText(), c.read) << c.property;
    }
  EXPECT_EQ(m.K.LowerValue(), 2.0);
  EXPECT_EQ(m.K.UpperValue(), 6.0);
  EXPECT_EQ(m.T.LowerValue(), 11.0);
  EXPECT_EQ(m.MODE.VALID().v().Text(), "{Detailed, Rigorous, Simple}");
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}

// A text parameter's value reads as given whatever it came from: its type's
// default, an element of the default valid set or of a valid set assigned
// (which may change or go after), any text, or another parameter, whose
// later values it does not follow; the empty text as well.
TEST_F(HostChecksTest, ATextParameterKeepsItsTextWhereverItCameFrom) {
  KX_FIXMIXER m(true, nullptr);
  m.SetIdentity("B1", nullptr);
  KX_STRINGPARAMETER& text = m.MODE;
  EXPECT_STREQ(text.v(), "Simple");
  KX_MODE_FIXMIXER copy(text);
  EXPECT_STREQ(copy.v(), "Simple");
  KX_Value detailed("detailed", 0u, 1u, 1);
  EXPECT_EQ(text.Assign(&detailed), KX_AssignDone);
  EXPECT_STREQ(text.v(), "Detailed");
  EXPECT_STREQ(copy.v(), "Simple");
  copy = m.MODE;
  EXPECT_STREQ(copy.v(), "Detailed");
  // A valid set assigned: its spelling is kept after the set changes.
  KX_Value valid(KX_StrSetValue("Fast\"Slow\""), 0u, 1u, 2), fast("FAST", 0u, 1u, 3);
  EXPECT_EQ(text.VALID().Assign(&valid), KX_AssignDone);
  EXPECT_EQ(text.Assign(&fast), KX_AssignDone);
  EXPECT_STREQ(text.v(), "Fast");
  KX_Value other(KX_StrSetValue("Other\""), 0u, 1u, 4);
  EXPECT_EQ(text.VALID().Assign(&other), KX_AssignDone);
  EXPECT_STREQ(text.v(), "Fast");
  copy = m.MODE;
  EXPECT_STREQ(copy.v(), "Fast");
  // Any text, the empty one included, in a parameter without valid values,
  // and copies both ways between a text of its own and one that lasts.
  KX_STRINGPARAMETER free(true);
  free.AddProperty(&m, "NOTE", nullptr, KX_DirNone, false);
  EXPECT_STREQ(free.v(), "");
  std::string given = "a note of some length, longer than a short text";
  {
    KX_Value note(given.c_str(), 0u, 1u, 5);
    EXPECT_EQ(free.Assign(&note), KX_AssignDone);
  }
  given.assign(given.size(), 'x');
  EXPECT_EQ(free.ValueText(), "a note of some length, longer than a short text");
  KX_STRINGPARAMETER kept(free);
  KX_Value empty("", 0u, 1u, 6);
  EXPECT_EQ(free.Assign(&empty), KX_AssignDone);
  EXPECT_STREQ(free.v(), "");
  EXPECT_STREQ(kept.v(), "a note of some length, longer than a short text");
  kept = free;
  EXPECT_STREQ(kept.v(), "");
  free = copy;
  EXPECT_STREQ(free.v(), "Fast");
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}

// A text set finds its texts, ignoring case, through an index laid out at
// the first search and again after each change of its elements; a copy
// searches its own elements, before and after either changes.
TEST_F(HostChecksTest, ASetsTextIndexFollowsItsElementsAndItsCopies) {
  KX_FIXMIXER m(true, nullptr);
  m.SetIdentity("B1", nullptr);
  KX_STRINGSET& names = m.COMPS;
  EXPECT_EQ(names.Position("A"), -1);
  names.Assign(std::make_unique<KX_Value>(KX_StrSetValue("b\"A\""), 0u, 1u, 1).get());
  EXPECT_EQ(names.Position("a"), 0);
  EXPECT_EQ(names.Position("B"), 1);
  EXPECT_EQ(names.Position("c"), -1);
  KX_STRINGSET copy(names);
  names.Assign(std::make_unique<KX_Value>(KX_StrSetValue("C\"b\"A\""), 0u, 1u, 2).get());
  EXPECT_EQ(names.Position("c"), 2);
  EXPECT_EQ(names.Position("B"), 1);
  EXPECT_EQ(copy.Position("c"), -1);
  EXPECT_EQ(copy.Position("b"), 1);
  copy = names;
  EXPECT_EQ(copy.Position("C"), 2);
  names.Assign(std::make_unique<KX_Value>(KX_SetValue(static_cast<unsigned short>(kvSet)), 0u, 1u, 3).get());
  EXPECT_EQ(names.Position("a"), -1);
  EXPECT_EQ(copy.Position("a"), 0);
  // An integer set has no texts to find.
  KX_INTEGERSET& numbers = m.STAGES;
  numbers.Assign(std::make_unique<KX_Value>(KX_IntSetValue(1, 3), 0u, 1u, 4).get());
  EXPECT_EQ(numbers.Position("1"), -1);
  EXPECT_EQ(numbers.Position(2), 1);
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}

// Members that leave an owner which lives on leave it consistent before any
// lookup follows: a name given up is free for the next registration (no
// report of two members of one name), a member made after others left is
// found under its own name alone, and a rename after several members left
// (the last, then one before others) finds the renamed member only.
TEST_F(HostChecksTest, AnOwnerThatLivesOnIsConsistentAfterMembersLeave) {
  KX_GENERICMODEL holder(true, nullptr);
  holder.SetIdentity("H", nullptr);
  auto make = [&](const char* name) {
    auto* v = new KX_REALVARIABLE(true);
    v->AddRef();
    v->AddProperty(&holder, name, nullptr, KX_DirNone, false);
    return v;
  };
  KX_REALVARIABLE* a = make("A");
  KX_REALVARIABLE* b = make("B");
  KX_REALVARIABLE* c = make("C");
  KX_REALVARIABLE* d = make("D");
  c->Release();  // from the middle
  d->Release();  // the last, with no lookup between
  KX_REALVARIABLE* again = make("c");
  EXPECT_TRUE(Diagnostics().empty());
  EXPECT_EQ(holder.FindProperty("C"), again);
  EXPECT_EQ(holder.FindProperty("D"), nullptr);
  b->Release();
  a->SetIdentity("A2", nullptr);
  EXPECT_EQ(holder.FindProperty("a2"), a);
  EXPECT_EQ(holder.FindProperty("A"), nullptr);
  EXPECT_EQ(holder.FindProperty("B"), nullptr);
  EXPECT_EQ(holder.Properties(), (KX_Container::Members{a, again}));
  again->Release();
  a->Release();
  EXPECT_TRUE(holder.Properties().empty());
  EXPECT_EQ(holder.FindProperty("C"), nullptr);
  EXPECT_TRUE(Diagnostics().empty());
}

// An owner destroyed with its members, some of them its own parts and some
// held elsewhere: those that outlive it are left unregistered and without
// an owner, named by their own name alone, and go later without reaching
// back (the sanitizers' build stops at a read of the owner gone).
TEST_F(HostChecksTest, MembersThatOutliveTheirOwnerAreLeftWithoutOne) {
  auto* kept = new KX_REALVARIABLE(true);
  kept->AddRef();
  {
    ModelChain chain;
    KX_REALVARIABLE y(true);
    y.AddProperty(&chain.sub, "Y", nullptr, KX_DirNone, false);
    kept->AddProperty(&chain.sub, "KEPT", nullptr, KX_DirNone, false);
    auto* z = new KX_REALVARIABLE(true);
    z->AddRef();
    z->AddProperty(&chain.sub, "Z", nullptr, KX_DirNone, false);
    EXPECT_EQ(kept->FullName(), "B1.SUB.KEPT");
    z->Release();
    EXPECT_EQ(chain.sub.FindProperty("Z"), nullptr);
    EXPECT_EQ(chain.sub.FindProperty("kept"), kept);
  }
  EXPECT_FALSE(kept->IsRegistered());
  EXPECT_EQ(kept->Owner(), nullptr);
  EXPECT_EQ(kept->FullName(), "KEPT");
  kept->Release();
  EXPECT_TRUE(Diagnostics().empty());
}

// The name index keeps every member findable while many members come, go in
// an order other than the reverse of their registration, and are renamed:
// after each change, each member present is found by its name in another
// case and no member gone is found.
TEST_F(HostChecksTest, NameIndexFollowsManyRegistrationsReleasesAndRenames) {
  KX_GENERICMODEL holder(true, nullptr);
  holder.SetIdentity("H", nullptr);
  std::vector<KX_REALVARIABLE*> members;
  std::vector<std::string> names;
  for (int i = 0; i < 150; ++i) {
    auto* v = new KX_REALVARIABLE(true);
    v->AddRef();
    names.push_back("m" + std::to_string(i));
    v->AddProperty(&holder, names.back().c_str(), nullptr, KX_DirNone, false);
    members.push_back(v);
  }
  auto upper = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
  };
  auto check = [&](const char* step) {
    for (std::size_t i = 0; i < members.size(); ++i)
      if (members[i])
        EXPECT_EQ(holder.FindProperty(upper(names[i]).c_str()), members[i]) << step << " " << names[i];
      else
        EXPECT_EQ(holder.FindProperty(names[i].c_str()), nullptr) << step << " " << names[i];
  };
  check("registered");
  // Every third member goes, walking forward, then every fifth of the rest
  // is renamed.
  for (std::size_t i = 0; i < members.size(); i += 3) {
    members[i]->Release();
    members[i] = nullptr;
  }
  check("released");
  for (std::size_t i = 1; i < members.size(); i += 5)
    if (members[i]) {
      const std::string before = names[i];
      names[i] = "renamed" + std::to_string(i);
      members[i]->SetIdentity(names[i], nullptr);
      EXPECT_EQ(holder.FindProperty(before.c_str()), nullptr) << before;
    }
  check("renamed");
  EXPECT_TRUE(Diagnostics().empty());
  // Of two names equal ignoring case the first registered is found (the
  // second is reported), and the later one once the first goes, whatever
  // left the owner between them.
  KX_REALVARIABLE* first = new KX_REALVARIABLE(true);
  KX_REALVARIABLE* later = new KX_REALVARIABLE(true);
  first->AddRef();
  later->AddRef();
  first->AddProperty(&holder, "Twin", nullptr, KX_DirNone, false);
  members[2]->Release();
  members[2] = nullptr;
  later->AddProperty(&holder, "TWIN", nullptr, KX_DirNone, false);
  EXPECT_EQ(Diagnostics().size(), 1u);
  EXPECT_EQ(holder.FindProperty("twin"), first);
  first->Release();
  EXPECT_EQ(holder.FindProperty("twin"), later);
  check("twins");
  later->Release();
  for (auto* v : members)
    if (v) v->Release();
  EXPECT_TRUE(holder.Properties().empty());
}

// A registration reports a twin, a member registered under the same name
// ignoring case, exactly while one is registered: not for a name whose
// member left out of order (the index then stands as it was until it is
// laid out again) or was renamed away, but for a name a member was renamed
// to; and the member registered is found by its name afterwards (the first
// of twins).
TEST_F(HostChecksTest, ARegistrationFindsATwinExactlyWhileOneIsRegisteredNow) {
  KX_GENERICMODEL holder(true, nullptr);
  holder.SetIdentity("H", nullptr);
  std::vector<KX_REALVARIABLE*> members;
  for (int i = 0; i < 40; ++i) {
    members.push_back(new KX_REALVARIABLE(true));
    members.back()->AddRef();
    members.back()->AddProperty(&holder, ("m" + std::to_string(i)).c_str(), nullptr, KX_DirNone, false);
  }
  // Renamed first: the member that then leaves, out of order, leaves the
  // index as it stood (the positions after it off by one) for the first
  // registration to find.
  members[7]->SetIdentity("other7", nullptr);
  members[5]->Release();
  members[5] = nullptr;
  ASSERT_TRUE(Diagnostics().empty()) << AllDiagnostics();
  struct Case {
    const char* name;
    KX_REALVARIABLE* twin;  // the member found first by that name, or null
  };
  std::vector<KX_REALVARIABLE*> added;
  const auto registered = [&](const char* name) {
    added.push_back(new KX_REALVARIABLE(true));
    added.back()->AddRef();
    added.back()->AddProperty(&holder, name, nullptr, KX_DirNone, false);
    return added.back();
  };
  const Case cases[] = {
      {"M6", members[6]},     {"M5", nullptr},      {"m7", nullptr},
      {"OTHER7", members[7]}, {"m39", members[39]}, {"M0", members[0]},
  };
  for (const Case& c : cases) {
    const std::size_t before = Diagnostics().size();
    KX_REALVARIABLE* made = registered(c.name);
    EXPECT_EQ(Diagnostics().size(), before + (c.twin ? 1 : 0)) << c.name << ": " << AllDiagnostics();
    EXPECT_EQ(holder.FindProperty(c.name), c.twin ? c.twin : made) << c.name;
  }
  // The M5 registered above is the twin of another m5.
  const std::size_t before = Diagnostics().size();
  registered("m5");
  EXPECT_EQ(Diagnostics().size(), before + 1);
  EXPECT_EQ(holder.FindProperty("m5"), added[1]);
  for (auto* v : added) v->Release();
  for (auto* v : members)
    if (v) v->Release();
  EXPECT_TRUE(holder.Properties().empty());
}

// A container of a class another of its class grew large in makes its
// index at that size from its first member: a few members, then many more
// than the first one had, are each found, and names that are not there are
// not.
TEST_F(HostChecksTest, NameIndexOfAClassGrownLargeBeforeFindsFewMembersAndMore) {
  std::vector<std::unique_ptr<KX_REALVARIABLE>> kept;
  auto fill = [&](KX_GENERICMODEL& owner, int from, int to) {
    for (int i = from; i < to; ++i) {
      kept.push_back(std::make_unique<KX_REALVARIABLE>(true));
      kept.back()->AddProperty(&owner, ("v" + std::to_string(i)).c_str(), nullptr, KX_DirNone, false);
    }
  };
  auto found = [&](KX_GENERICMODEL& owner, int from, int to) {
    int count = 0;
    for (int i = from; i < to; ++i) {
      KX_Containable* m = owner.FindProperty(("V" + std::to_string(i)).c_str());
      count += m && m->Owner() == &owner && m->Name() == "v" + std::to_string(i);
    }
    return count;
  };
  {
    KX_GENERICMODEL large(true, nullptr);
    fill(large, 0, 300);
    EXPECT_EQ(found(large, 0, 300), 300);
    kept.clear();
  }
  KX_GENERICMODEL later(true, nullptr);
  fill(later, 0, 5);
  EXPECT_EQ(found(later, 0, 5), 5);
  EXPECT_EQ(later.FindProperty("v5"), nullptr);
  EXPECT_EQ(later.FindProperty("v299"), nullptr);
  fill(later, 5, 700);
  EXPECT_EQ(found(later, 0, 700), 700);
  EXPECT_EQ(later.FindProperty("v700"), nullptr);
  EXPECT_TRUE(Diagnostics().empty());
  kept.clear();
}

// A registration that finds its owner's list full, or its name index left
// as it stood by a member gone out of order, makes room or lays the index
// out again before it probes it (as the first registration makes both): the
// members present are each found, the name of the member gone is no twin,
// the name of one present is, and the list keeps the registration order.
// (A class of its own: the sizes its list grows to are this test's alone.)
TEST_F(HostChecksTest, ARegistrationMeetingAFullListOrAStaleIndexFindsEveryMember) {
  struct Holder : KX_GENERICMODEL {
    Holder() : KX_GENERICMODEL(true, nullptr) {}
  };
  struct Case {
    bool gone;  // a member leaves out of order just before the registration
    bool full;  // the list is filled to its room before it
    const char* name;
    bool twin;
  };
  const Case cases[] = {
      {true, false, "delta", false},
      {true, false, "EPSILON", true},
      {false, true, "EPSILON", true},
      {false, true, "new", false},
  };
  // Names far apart in their hashes: a stale index's slot of one member
  // names another by its position.
  const char* const named[] = {"alpha", "beta", "gamma", "delta", "epsilon", "zeta"};
  for (const Case& c : cases) {
    kvt::ClearDiagnostics();
    Holder holder;
    holder.SetIdentity("H", nullptr);
    std::vector<std::unique_ptr<KX_REALVARIABLE>> members;
    auto add = [&](const std::string& name) {
      members.push_back(std::make_unique<KX_REALVARIABLE>(true));
      members.back()->AddProperty(&holder, name.c_str(), nullptr, KX_DirNone, false);
    };
    for (const char* name : named) add(name);
    while (c.full && holder.Properties().size() < holder.Properties().capacity())
      add("f" + std::to_string(members.size()));
    if (c.gone) members[3].reset();
    ASSERT_EQ(holder.Properties().size() == holder.Properties().capacity(), c.full);
    add(c.name);
    KX_REALVARIABLE* made = members.back().get();
    EXPECT_EQ(Diagnostics().size(), c.twin ? 1u : 0u) << c.name << ": " << AllDiagnostics();
    KX_Container::Members expected;
    for (const auto& m : members)
      if (m) expected.push_back(m.get());
    EXPECT_EQ(holder.Properties(), expected) << c.name;
    for (const auto& m : members) {
      if (m && m.get() != made) {
        EXPECT_EQ(holder.FindProperty(m->Name().c_str()), m.get()) << m->Name();
      }
    }
    EXPECT_EQ(holder.FindProperty(c.name), c.twin ? members[4].get() : made) << c.name;
    if (c.gone) {
      EXPECT_EQ(holder.FindProperty("DELTA"), c.twin ? nullptr : made);
    }
    members.clear();
    EXPECT_TRUE(holder.Properties().empty());
  }
}

// Two names of one hash share their run of the name index and the hash bits
// its slots keep: each is found as itself in either case, a twin of one (the
// same name in the other case) is reported and found once the first goes,
// and a rename, or the container emptied and filled again in the other
// order, leaves each found as it now stands.
TEST_F(HostChecksTest, NamesOfOneHashAreToldApartByTheirText) {
  // Found by trying "n0", "n1" ... in turn until two met (the index keeps 32
  // bits of the hash in either build, the same bits).
  const std::string first = "n112717", second = "n1169200";
  ASSERT_EQ(KX_Container::NameHashOf(first.c_str()), KX_Container::NameHashOf(second.c_str()))
      << "the names' hash has changed: this test needs two other names of one hash";
  auto upper = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
  };
  ASSERT_EQ(KX_Container::NameHashOf(upper(first).c_str()), KX_Container::NameHashOf(first.c_str()));
  KX_GENERICMODEL holder(true, nullptr);
  holder.SetIdentity("H", nullptr);
  auto made = [&](const std::string& name) {
    auto* v = new KX_REALVARIABLE(true);
    v->AddRef();
    v->AddProperty(&holder, name.c_str(), nullptr, KX_DirNone, false);
    return v;
  };
  KX_REALVARIABLE* a = made(first);
  KX_REALVARIABLE* b = made(upper(second));
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
  EXPECT_EQ(holder.FindProperty(upper(first).c_str()), a);
  EXPECT_EQ(holder.FindProperty(second.c_str()), b);
  KX_REALVARIABLE* twin = made(upper(first));
  EXPECT_EQ(Diagnostics().size(), 1u);
  EXPECT_EQ(holder.FindProperty(first.c_str()), a);
  a->Release();  // not the last registered: the index is laid out again
  EXPECT_EQ(holder.FindProperty(first.c_str()), twin);
  EXPECT_EQ(holder.FindProperty(second.c_str()), b);
  b->SetIdentity("other", nullptr);
  EXPECT_EQ(holder.FindProperty(second.c_str()), nullptr);
  EXPECT_EQ(holder.FindProperty("OTHER"), b);
  EXPECT_EQ(holder.FindProperty(first.c_str()), twin);
  twin->Release();
  b->Release();
  EXPECT_TRUE(holder.Properties().empty());
  EXPECT_EQ(holder.FindProperty(first.c_str()), nullptr);
  KX_REALVARIABLE* c = made(second);
  KX_REALVARIABLE* d = made(first);
  EXPECT_EQ(holder.FindProperty(upper(first).c_str()), d);
  EXPECT_EQ(holder.FindProperty(upper(second).c_str()), c);
  EXPECT_EQ(Diagnostics().size(), 1u);
  d->Release();
  c->Release();
}

// The name index places the first 65,535 members of a container; those
// registered after them are found one by one by the hashes they keep: every
// member is found by its name, a twin is reported whether its first lies in
// the index or past it, and renames and releases on either side leave every
// member found as it now stands. (A class of its own: the sizes its index
// and list grow to here are not those of any other container.)
TEST_F(HostChecksTest, MembersPastTheNameIndexAreFoundAsWell) {
  struct LargeHolder : KX_GENERICMODEL {
    LargeHolder() : KX_GENERICMODEL(true, nullptr) {}
  } holder;
  constexpr int kMembers = 65535 + 40;
  std::vector<std::unique_ptr<KX_LOGICALPARAMETER>> members;
  std::vector<std::string> names;
  auto add = [&](const std::string& name) {
    members.push_back(std::make_unique<KX_LOGICALPARAMETER>(true));
    names.push_back(name);
    members.back()->AddProperty(&holder, name.c_str(), nullptr, KX_DirNone, false);
  };
  for (int i = 0; i < kMembers; ++i) add("p" + std::to_string(i));
  ASSERT_TRUE(Diagnostics().empty()) << AllDiagnostics();
  auto allFound = [&](const char* step) {
    int missed = 0;
    for (std::size_t i = 0; i < members.size(); ++i) {
      if (!members[i]) continue;
      std::string asked = names[i];
      asked[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(asked[0])));
      missed += holder.FindProperty(asked.c_str()) != members[i].get();
    }
    EXPECT_EQ(missed, 0) << step;
  };
  allFound("registered");
  EXPECT_EQ(holder.FindProperty("p65575"), nullptr);
  // Twins of a member in the index and of one past it, both registered past
  // it: each reported, the first found.
  add("P10");
  add("P65560");
  EXPECT_EQ(Diagnostics().size(), 2u) << AllDiagnostics();
  EXPECT_EQ(holder.FindProperty("p10"), members[10].get());
  EXPECT_EQ(holder.FindProperty("p65560"), members[65560].get());
  members.pop_back();
  members.pop_back();
  names.resize(members.size());
  // Renamed past the index and in it; then one member of each side leaves
  // out of order.
  members[65550]->SetIdentity("Q1", nullptr);
  members[20]->SetIdentity("Q2", nullptr);
  names[65550] = "q1";
  names[20] = "q2";
  EXPECT_EQ(holder.FindProperty("p65550"), nullptr);
  EXPECT_EQ(holder.FindProperty("p20"), nullptr);
  allFound("renamed");
  members[65540].reset();
  members[30].reset();
  EXPECT_EQ(holder.FindProperty("p65540"), nullptr);
  EXPECT_EQ(holder.FindProperty("p30"), nullptr);
  allFound("released");
  // A name registered now past the index, the name a member left with.
  add("p30");
  EXPECT_EQ(holder.FindProperty("P30"), members.back().get());
  EXPECT_EQ(Diagnostics().size(), 2u) << AllDiagnostics();
  allFound("registered again");
  members.clear();
  EXPECT_TRUE(holder.Properties().empty());
}

// A member's full name follows every rename above it, however often it has
// been read before; a member whose owner goes keeps its own name.
TEST_F(HostChecksTest, FullNamesFollowRenamesAboveThem) {
  auto* top = new KX_GENERICMODEL(true, nullptr);
  top->AddRef();
  top->SetIdentity("B1", nullptr);
  KX_GENERICMODEL sub(true, nullptr);
  sub.AddProperty(top, "SUB", nullptr, KX_DirNone, false);
  KX_REALVARIABLE x(true);
  x.AddProperty(&sub, "X", nullptr, KX_DirNone, false);
  EXPECT_EQ(x.FullName(), "B1.SUB.X");
  EXPECT_EQ(x.FullName(), "B1.SUB.X");
  top->SetIdentity("B2", nullptr);
  EXPECT_EQ(x.FullName(), "B2.SUB.X");
  sub.SetIdentity("INNER", nullptr);
  EXPECT_EQ(sub.FullName(), "B2.INNER");
  EXPECT_EQ(x.FullName(), "B2.INNER.X");
  x.SetIdentity("Y", nullptr);
  EXPECT_EQ(x.FullName(), "B2.INNER.Y");
  top->SetIdentity("", nullptr);
  EXPECT_EQ(x.FullName(), "INNER.Y");
  top->Release();  // sub goes with its owner's registration
  EXPECT_EQ(x.FullName(), "INNER.Y");
}

// The objects below a top object are listed in pre-order with their depths,
// also where the walk climbs several levels at once; the containers are
// listed in the same order.
TEST_F(HostChecksTest, ObjectsAreListedInPreOrderWithTheirDepths) {
  KX_GENERICMODEL top(true, nullptr);
  top.SetIdentity("T", nullptr);
  KX_GENERICMODEL a(true, nullptr), b(true, nullptr), c(true, nullptr), d(true, nullptr);
  KX_REALVARIABLE x(true), y(true), z(true);
  a.AddProperty(&top, "A", nullptr, KX_DirNone, false);
  b.AddProperty(&a, "B", nullptr, KX_DirNone, false);
  c.AddProperty(&b, "C", nullptr, KX_DirNone, false);
  x.AddProperty(&c, "X", nullptr, KX_DirNone, false);
  y.AddProperty(&a, "Y", nullptr, KX_DirNone, false);
  z.AddProperty(&top, "Z", nullptr, KX_DirNone, false);
  d.AddProperty(&top, "D", nullptr, KX_DirNone, false);

  auto text = [](const std::vector<kvt::WalkEntry>& objects) {
    std::string s;
    for (const kvt::WalkEntry& e : objects) s += e.object->Name() + std::to_string(e.depth) + " ";
    return s;
  };
  const std::string expected = "T0 A1 B2 C3 X4 Y2 Z1 D1 ";
  std::vector<kvt::WalkEntry> objects;
  kvt::CollectObjects(top, objects);
  EXPECT_EQ(text(objects), expected);

  std::vector<kvt::WalkEntry> again;
  std::vector<KX_Container*> containers;
  kvt::CollectObjects(top, again, containers);
  EXPECT_EQ(text(again), expected);
  std::string names;
  for (KX_Container* k : containers) names += k->Name() + " ";
  EXPECT_EQ(names, "T A B C D ");

  std::vector<KX_Type*> plain;
  kvt::CollectObjects(x, plain);
  ASSERT_EQ(plain.size(), 1u);  // an object that contains nothing
  EXPECT_EQ(plain[0], &x);
}

// Inertness is kept between questions, and follows every change that moves
// it: an owner marked inert after its members were asked, an object moved
// under an inert owner and out again (with what is registered below it), an
// inert owner that goes.
TEST_F(HostChecksTest, InertnessFollowsMarksAndOwners) {
  ModelChain chain;
  KX_GENERICMODEL& top = chain.top;
  KX_GENERICMODEL& sub = chain.sub;
  KX_REALVARIABLE& x = chain.x;
  KX_GENERICMODEL element(true, nullptr);
  KX_REALVARIABLE y(true);
  y.AddProperty(&element, "Y", nullptr, KX_DirNone, false);
  element.SetIdentity("E(1)", &top);
  for (const KX_Containable* o : std::vector<const KX_Containable*>{&top, &sub, &x, &element, &y})
    EXPECT_FALSE(o->IsInert()) << o->FullName();

  sub.MarkInert();
  EXPECT_TRUE(sub.IsInert());
  EXPECT_TRUE(x.IsInert());
  EXPECT_FALSE(top.IsInert());
  EXPECT_FALSE(y.IsInert());

  element.SetIdentity("E(1)", &sub);
  EXPECT_TRUE(element.IsInert());
  EXPECT_TRUE(y.IsInert());
  element.SetIdentity("E(1)", &top);
  EXPECT_FALSE(element.IsInert());
  EXPECT_FALSE(y.IsInert());

  // A member registered under an inert owner is inert from the start, and
  // no longer once that owner is gone.
  auto* gone = new KX_GENERICMODEL(true, nullptr);
  gone->AddRef();
  gone->MarkInert();
  KX_REALVARIABLE z(true);
  z.AddProperty(gone, "Z", nullptr, KX_DirNone, false);
  EXPECT_TRUE(z.IsInert());
  gone->Release();
  EXPECT_FALSE(z.IsInert());
  EXPECT_TRUE(x.IsInert());
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}

// What the host refuses and reports for inertness is judged as it stands at
// each question: a member assigned and used as a leaf while nothing was
// inert, then reached through an owner marked inert since, is refused and
// reported; once that owner goes, the member's own again is accepted.
TEST_F(HostChecksTest, AssignmentsAndLeavesFollowAnOwnerMarkedInertSince) {
  ModelChain chain;
  KX_REALVARIABLE& x = chain.x;
  auto* owner = new KX_GENERICMODEL(true, nullptr);
  owner->AddRef();
  owner->SetIdentity("INERT", nullptr);
  KX_REALVARIABLE z(true);
  z.AddProperty(owner, "Z", nullptr, KX_DirNone, false);
  KX_Value first(2.0, 0u, 1u, 1), second(3.0, 0u, 1u, 2), third(4.0, 0u, 1u, 3);
  EXPECT_EQ(z.Assign(&first), KX_AssignDone);
  chain.top.AddNonZero(x);  // outside an equation: that alone is reported
  ASSERT_EQ(Diagnostics().size(), 1u);

  owner->MarkInert();
  kvt::ClearDiagnostics();
  EXPECT_EQ(z.Assign(&second), KX_AssignRefused);
  EXPECT_EQ(z.Real(), 2.0);
  chain.sub.MarkInert();
  chain.top.AddNonZero(x);
  EXPECT_EQ(Diagnostics(),
            (std::vector<std::string>{
                "assignment (statement 2) to INERT.Z ignored: the element is outside its array's index sets",
                "B1: equation leaf B1.SUB.X is outside its array's index sets",
                "B1: nonzero B1.SUB.X announced outside an equation"}));

  owner->Release();
  EXPECT_EQ(z.Assign(&third), KX_AssignDone);
  EXPECT_EQ(z.Real(), 4.0);
}

// The record of an assignment of a real carries the value's readable text
// when it is read, written as the value stood when it was assigned.
TEST_F(HostChecksTest, RecordsOfRealsReadAsTheValueAssigned) {
  KX_FIXMIXER m(true, nullptr);
  m.SetIdentity("B1", nullptr);
  KX_Value third(1.0 / 3.0, 0u, 1u, 1), text("DETAILED", 0u, 1u, 2), big(6.02214076e23, 0u, 1u, 3);
  m.T.Assign(&third);
  m.MODE.Assign(&text);
  ASSERT_EQ(kvt::Assignments().size(), 2u);
  EXPECT_EQ(kvt::Assignments()[0].value, kvt::FormatReal(1.0 / 3.0));
  EXPECT_EQ(kvt::Assignments()[0].target, "B1.T");
  EXPECT_EQ(kvt::Assignments()[1].value, "DETAILED");
  m.T.Assign(&big);
  third.ResetValue(2.5);
  m.T.Assign(&third);  // the same level: the later call stands
  const auto& records = kvt::Assignments();
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0].value, kvt::FormatReal(1.0 / 3.0));
  EXPECT_EQ(records[2].value, "6.02214076e+23");
  EXPECT_EQ(records[3].value, "2.5");
  kvt::ClearAssignments();
  EXPECT_TRUE(kvt::Assignments().empty());
}

// Records keep the order of the calls whichever way they come (an Assign, a
// record the host writes itself, a note added to the last one) and read the
// same before and after they have been read once.
TEST_F(HostChecksTest, RecordsKeepTheirOrderAndNotesAcrossReads) {
  KX_FIXMIXER m(true, nullptr);
  m.SetIdentity("B1", nullptr);
  auto line = [](const kvt::AssignmentRecord& r) {
    return std::to_string(r.statement) + " " + r.target + (r.property.empty() ? "" : "." + r.property) + " " + r.form +
           " " + r.value + " " + std::to_string(r.tag) + "/" + std::to_string(r.level) +
           (r.applied ? " applied" : " not applied") + (r.note.empty() ? "" : " (" + r.note + ")");
  };
  auto lines = [&] {
    std::vector<std::string> out;
    for (const auto& r : kvt::Assignments()) out.push_back(line(r));
    return out;
  };
  KX_Value high(2.0, 3u, 5u, 1), low(0.25, 3u, 1u, 2), fixed(KX_FIXED, 3u, 5u, 3);
  m.T.Assign(&high);
  kvt::AnnotateLastAssignment("first");
  kvt::AnnotateLastAssignment("second");
  m.T.Assign(&low);
  kvt::AssignmentRecord connection;
  connection.statement = 4;
  connection.target = "B1.C";
  connection.form = "connection";
  connection.value = "B1.IN to B1.OUT";
  connection.level = 5;
  connection.applied = true;
  connection.note = "kept";
  kvt::RecordAssignment(connection);
  kvt::AnnotateLastAssignment("joined");
  m.T.SPEC().Assign(&fixed);
  const std::vector<std::string> expected = {
      "1 B1.T double 2 3/5 applied (first; second)",
      "2 B1.T double 0.25 3/1 not applied (overridden by level 5)",
      "4 B1.C connection B1.IN to B1.OUT 0/5 applied (kept; joined)",
      "3 B1.T.SPEC spec Fixed 3/5 applied",
  };
  // Each record written out alone (as a report that shows a few does) reads
  // as the records written out together, before and after those are.
  auto oneByOne = [&] {
    std::vector<std::string> out;
    for (std::size_t k = 0; k < kvt::AssignmentCount(); ++k) out.push_back(line(kvt::AssignmentAt(k)));
    return out;
  };
  EXPECT_EQ(oneByOne(), expected);
  EXPECT_EQ(lines(), expected);
  EXPECT_EQ(lines(), expected);
  // A note to a record already read, then records after it.
  kvt::AnnotateLastAssignment("late");
  m.T.Assign(&high);
  EXPECT_EQ(lines().at(3), "3 B1.T.SPEC spec Fixed 3/5 applied (late)");
  EXPECT_EQ(lines().at(4), "1 B1.T double 2 3/5 applied");
  EXPECT_EQ(oneByOne(), lines());
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}

// The notes the host gives on its own (an assignment overridden by a higher
// level, an index set's pass) read as their texts whatever came before them:
// levels that share a place in the host's table of notes, a note joined to
// one the record has, and the records cleared in between.
TEST_F(HostChecksTest, OverrideAndPassNotesReadAsTheirTexts) {
  KX_FIXMIXER m(true, nullptr);
  m.SetIdentity("B1", nullptr);
  auto notes = [] {
    std::vector<std::string> out;
    for (const auto& r : kvt::Assignments()) out.push_back(r.note);
    return out;
  };
  // Levels 5, 13 and 1000005 a multiple of eight apart; T, P and F each
  // assigned high first, then low.
  KX_Value at5(2.0, 0u, 5u, 1), at13(2.0, 0u, 13u, 2), atUser(2.0, 0u, 1000005u, 3), low(1.0, 0u, 1u, 4);
  const struct {
    KX_REALVARIABLE* target;
    KX_Value* high;
    const char* note;
  } overrides[] = {{&m.T, &at5, "overridden by level 5"},
                   {&m.P, &at13, "overridden by level 13"},
                   {&m.F, &atUser, "overridden by level 1000005"}};
  for (int round = 0; round < 2; ++round) {
    kvt::ClearAssignments();
    // Another note first: the words the records use are given anew.
    m.K.Assign(&low);
    kvt::AnnotateLastAssignment(round == 0 ? "a note" : "another note");
    std::vector<std::string> expected{round == 0 ? "a note" : "another note"};
    for (const auto& o : overrides) {
      o.target->Assign(o.high);
      o.target->Assign(&low);
      expected.insert(expected.end(), {"", o.note});
    }
    // The first level again, after the others took its place.
    m.T.Assign(&low);
    expected.push_back("overridden by level 5");
    EXPECT_EQ(notes(), expected) << "round " << round;
  }

  KX_Value set(KX_IntSetValue(1, 3), 0u, 5u, 7), lowSet(KX_IntSetValue(1, 2), 0u, 1u, 8), notASet(2.0, 0u, 5u, 9);
  // A value of no statement, to a set its pass has given already.
  KX_Value provided(KX_IntSetValue(1, 4), 0u, 5u, 0);
  for (int round = 0; round < 2; ++round) {
    kvt::ClearAssignments();
    m.K.Assign(&low);
    kvt::AnnotateLastAssignment(round == 0 ? "a note" : "another note");
    m.InitialiseInternalIndexSet(m.STAGES, &set, 0);
    m.InitialiseInternalIndexSet(m.STAGES, &set, 1);
    m.InitialiseInternalIndexSet(m.STAGES, &lowSet, 0);
    m.InitialiseInternalIndexSet(m.KX_STAGES_SET1, &notASet, 1);
    m.InitialiseInternalIndexSet(m.KX_STAGES_SET1, &set, 2);
    m.InitialiseInternalIndexSet(m.KX_STAGES_SET1, &set, 0);
    m.InitialiseInternalIndexSet(m.STAGES, &provided, 1);
    EXPECT_EQ(notes(), (std::vector<std::string>{
                           round == 0 ? "a note" : "another note",
                           "index set pass 0",
                           "index set pass 1",
                           "overridden by level 5; index set pass 0",
                           "a set was expected, not 2; index set pass 1",
                           "index set pass 2",
                           "index set pass 0",
                           "elements provided by the runtime, pass 1",
                       }))
        << "round " << round;
  }
  // A pass with no value makes no record: its note goes to the record before,
  // which reads it though it was read already.
  kvt::ClearAssignments();
  m.InitialiseInternalIndexSet(m.STAGES, &set, 1);
  m.K.Assign(&low);
  kvt::Assignments();
  m.InitialiseInternalIndexSet(m.STAGES, nullptr, 1);
  EXPECT_EQ(notes(), (std::vector<std::string>{"index set pass 1", "index set pass 1"}));
  // The pass outside 0 and 1, the value that is not a set and the pass with
  // no value, each reported once.
  EXPECT_EQ(Diagnostics().size(), 3u) << AllDiagnostics();
}

// A round of assignments is compared with the round before it record by
// record: the same records (a set given anew with the same elements, the
// records read in the middle of the round) are no change; another value,
// level, set element or number of records is one.
TEST_F(HostChecksTest, ARoundIsComparedWithTheRoundBeforeRecordByRecord) {
  struct Round {
    double t;
    unsigned level;
    int top;  // the set is 1..top
    bool extra;
  };
  const Round base{2.0, 5, 3, false};
  const struct {
    const char* what;
    Round first, second;
    bool read;  // the records read after the round's first record
    bool changed;
  } cases[] = {
      {"the same records", base, base, false, false},
      {"the same records, read in the middle", base, base, true, false},
      {"another value", base, {2.5, 5, 3, false}, false, true},
      {"another level", base, {2.0, 6, 3, false}, false, true},
      {"another element of a set", base, {2.0, 5, 4, false}, true, true},
      {"one record more", base, {2.0, 5, 3, true}, false, true},
      {"one record fewer", {2.0, 5, 3, true}, base, false, true},
  };
  for (const auto& c : cases) {
    KX_FIXMIXER m(true, nullptr);
    m.SetIdentity("B1", nullptr);
    auto run = [&](const Round& r, bool read) {
      KX_Value t(r.t, 3u, r.level, 1);
      m.T.Assign(&t);
      if (read) kvt::Assignments();
      KX_Value s(KX_IntSetValue(1, r.top), 3u, 5u, 2);
      m.STAGES.Assign(&s);
      KX_Value k(1.0, 3u, 5u, 3);
      if (r.extra) m.K.Assign(&k);
    };
    kvt::ClearAssignments();
    run(c.first, false);
    kvt::StartAssignmentRound();
    run(c.second, c.read);
    EXPECT_EQ(kvt::AssignmentRoundChanged(), c.changed) << c.what;
    // The records are the second round's alone, whole.
    const auto& records = kvt::Assignments();
    ASSERT_EQ(records.size(), c.second.extra ? 3u : 2u) << c.what;
    EXPECT_EQ(records[1].value, "{" + std::string(c.second.top == 4 ? "1, 2, 3, 4" : "1, 2, 3") + "}") << c.what;
  }
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}

// A set assigned again with one element more is kept by its record as that
// element: the records read back each whole set, and two rounds are alike
// where their sets are, whatever element each step added.
TEST_F(HostChecksTest, ASetGrownOneElementAtATimeReadsBackWholeAndComparesByItsElements) {
  using Sets = std::vector<std::vector<int>>;
  const Sets grown{{2}, {2, 5}, {1, 2, 5}, {1, 2, 5, 9}};
  const struct {
    const char* what;
    Sets second;
    bool changed;
  } cases[] = {
      {"the same sets", grown, false},
      {"another element added in the middle", {{2}, {2, 5}, {2, 3, 5}, {2, 3, 5, 9}}, true},
      {"the same sets, reached by other steps", {{2}, {2, 5}, {2, 5, 9}, {1, 2, 5, 9}}, true},
      {"a set that does not grow", {{2}, {2, 5}, {1, 2, 5}, {1, 2, 5}}, true},
  };
  for (const auto& c : cases) {
    KX_FIXMIXER m(true, nullptr);
    m.SetIdentity("B1", nullptr);
    const auto run = [&](const Sets& sets) {
      for (const auto& elements : sets) {
        std::string literal;
        for (int e : elements) literal += std::to_string(e) + '"';
        KX_Value v(KX_IntSetValue(literal.c_str()), 3u, 5u, 2);
        m.STAGES.Assign(&v);
      }
    };
    kvt::ClearAssignments();
    run(grown);
    kvt::StartAssignmentRound();
    run(c.second);
    EXPECT_EQ(kvt::AssignmentRoundChanged(), c.changed) << c.what;
    const auto& records = kvt::Assignments();
    ASSERT_EQ(records.size(), c.second.size()) << c.what;
    for (std::size_t k = 0; k < records.size(); ++k) {
      std::string text;
      for (int e : c.second[k]) text += (text.empty() ? "" : ", ") + std::to_string(e);
      EXPECT_EQ(records[k].value, "{" + text + "}") << c.what << " " << k;
    }
  }
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}

// Two rounds that give the same value to members of one owner at the same
// place differ where the members' names differ, by one byte anywhere in
// names of any length, and not where the member is the same.
TEST_F(HostChecksTest, ARoundGivingAnotherMemberAtTheSamePlaceIsAChange) {
  for (const std::size_t length : {1u, 2u, 3u, 4u, 5u, 7u, 8u, 9u, 12u, 15u, 16u, 17u, 40u, 300u}) {
    const std::string name(length, 'G');
    const std::size_t stride = length > 40 ? 37 : 1;
    for (std::size_t at = 0; at < length; at += stride) {
      std::string other = name;
      other[at] = 'H';
      KX_FIXMIXER m(true, nullptr);
      m.SetIdentity("B1", nullptr);
      KX_REALPARAMETER first(true), second(true);
      first.AddProperty(&m, name.c_str(), nullptr, KX_DirNone, false);
      second.AddProperty(&m, other.c_str(), nullptr, KX_DirNone, false);
      const auto changed = [&](KX_REALPARAMETER& before, KX_REALPARAMETER& after) {
        kvt::ClearAssignments();
        KX_Value v(1.5, 0u, 1u, 1);
        before.Assign(&v);
        kvt::StartAssignmentRound();
        after.Assign(&v);
        return kvt::AssignmentRoundChanged();
      };
      EXPECT_TRUE(changed(first, second)) << length << " bytes, another at " << at;
      EXPECT_TRUE(changed(second, first)) << length << " bytes, another at " << at;
      EXPECT_FALSE(changed(first, first)) << length << " bytes";
      kvt::ClearAssignments();
    }
  }
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}

// Two rounds whose texts run end to end alike differ where a record's owner
// differs: a member of "Z" named "R" and a record of the target "R" with no
// owner, each after a member of "Z", are another target, whether the round's
// outcome is asked for at its end or also after its first record.
TEST_F(HostChecksTest, ARoundWithTheSameTextsBelowAnotherOwnerIsAChange) {
  KX_GENERICMODEL z(true, nullptr);
  z.SetIdentity("Z", nullptr);
  KX_REALPARAMETER q(true), r(true);
  q.AddProperty(&z, "Q", nullptr, KX_DirNone, false);
  r.AddProperty(&z, "R", nullptr, KX_DirNone, false);
  KX_Value v(1.5, 0u, 1u, 1);
  const auto play = [&](bool owned, bool askFirst) {
    q.Assign(&v);
    // Asked after its first record, the round has one record fewer so far.
    if (askFirst) {
      EXPECT_TRUE(kvt::AssignmentRoundChanged());
    }
    if (owned) {
      r.Assign(&v);
      return;
    }
    kvt::AssignmentRecord written;
    written.statement = 1;
    written.target = "R";
    written.form = v.FormName();
    written.level = 1;
    written.applied = true;
    kvt::RecordRealAssignment(std::move(written), 1.5);
  };
  for (const bool askFirst : {false, true})
    for (const bool first : {false, true})
      for (const bool second : {false, true}) {
        kvt::ClearAssignments();
        play(first, false);
        kvt::StartAssignmentRound();
        play(second, askFirst);
        EXPECT_EQ(kvt::AssignmentRoundChanged(), first != second) << first << second << askFirst;
        const auto& records = kvt::Assignments();
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(records[1].target, second ? "Z.R" : "R");
      }
  kvt::EndAssignmentRounds();
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}

// A round whose records are the round before's but for their notes is no
// change though its notes, past the most distinct texts the records keep as
// words, are kept beside its records where the round before's were none;
// another value after them is one.
TEST_F(HostChecksTest, NotesKeptBesideARoundsRecordsAreNoChange) {
  constexpr int kWords = 65534;  // the texts the records keep as words
  constexpr int kRecords = kWords + 20;
  const auto round = [&](bool noted, int otherAt) {
    for (int k = 0; k < kRecords; ++k) {
      kvt::AssignmentRecord r;
      r.statement = 1;
      r.target = "B1.M";
      r.property = "P";
      r.form = "F";
      r.value = k == otherAt ? "w" : "v";
      if (noted || k < kWords - 2) r.note = "N" + std::to_string(k);
      kvt::RecordAssignment(r);
    }
  };
  for (const int otherAt : {-1, kWords + 10}) {
    kvt::ClearAssignments();
    round(false, -1);
    kvt::StartAssignmentRound();
    round(true, otherAt);
    EXPECT_EQ(kvt::AssignmentRoundChanged(), otherAt >= 0) << otherAt;
    EXPECT_EQ(kvt::AssignmentAt(kRecords - 1).note, "N" + std::to_string(kRecords - 1));
  }
  kvt::EndAssignmentRounds();
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}

// A record names its target as it stood when it was assigned: a rename above
// it between two assignments shows in the later records alone, however often
// the name was read before the rename.
TEST_F(HostChecksTest, RecordsNameTheirTargetAsItStoodWhenAssigned) {
  ModelChain chain;
  KX_GENERICMODEL& top = chain.top;
  KX_GENERICMODEL& sub = chain.sub;
  KX_REALVARIABLE& x = chain.x;
  KX_Value one(1.0, 0u, 1u, 1), fixed(KX_FIXED, 0u, 1u, 2);
  x.Assign(&one);
  x.SPEC().Assign(&fixed);
  EXPECT_EQ(x.FullName(), "B1.SUB.X");
  top.SetIdentity("B2", nullptr);
  x.Assign(&one);
  sub.SetIdentity("INNER", nullptr);
  x.LOWER().Assign(&one);
  x.SetIdentity("Y", nullptr);
  x.VALUE().Assign(&one);
  std::vector<std::string> targets;
  for (const auto& r : kvt::Assignments()) targets.push_back(r.target + (r.property.empty() ? "" : "." + r.property));
  const std::vector<std::string> expected = {"B1.SUB.X", "B1.SUB.X.SPEC", "B2.SUB.X", "B2.INNER.X.LOWER",
                                             "B2.INNER.Y.VALUE"};
  EXPECT_EQ(targets, expected);
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}

// A value of every kind reads in its record as the value's own text, and a
// round that gives each the same value again is no change, while a round
// that gives one of them another value of the same text's length is one.
TEST_F(HostChecksTest, RecordsOfEveryKindOfValueReadAsTheValue) {
  KX_FIXMIXER m(true, nullptr);
  m.SetIdentity("B1", nullptr);
  KX_LOGICALPARAMETER flag(true);
  flag.AddProperty(&m, "FLAG", nullptr, KX_DirNone, false);
  auto run = [&](int n, bool b, KX_SpecType code) {
    KX_Value count(n, 0u, 1u, 1), logical(b, 0u, 1u, 2), spec(code, 0u, 1u, 3), text("DETAILED", 0u, 1u, 4),
        asValue(RQValue::OfInteger(n), 0u, 1u, 5), set(KX_StrSetValue("A\"B\""), 0u, 1u, 6);
    m.N.Assign(&count);
    flag.Assign(&logical);
    m.T.SPEC().Assign(&spec);
    m.MODE.Assign(&text);
    m.N.Assign(&asValue);
    m.COMPS.Assign(&set);
  };
  run(7, false, KX_FIXED);
  std::vector<std::string> values;
  for (const auto& r : kvt::Assignments()) values.push_back(r.form + " " + r.value);
  const std::vector<std::string> expected = {"int 7",         "bool false", "spec Fixed",
                                             "text DETAILED", "value 7",    "set {A, B}"};
  EXPECT_EQ(values, expected);
  const struct {
    const char* what;
    int n;
    bool b;
    KX_SpecType code;
    bool changed;
  } rounds[] = {
      {"the same values", 7, false, KX_FIXED, false},
      {"another integer", 8, false, KX_FIXED, true},
      {"another logical value", 7, true, KX_FIXED, true},
      {"another specification", 7, false, KX_FREE, true},
  };
  for (const auto& r : rounds) {
    kvt::StartAssignmentRound();
    run(7, false, KX_FIXED);
    kvt::StartAssignmentRound();
    run(r.n, r.b, r.code);
    EXPECT_EQ(kvt::AssignmentRoundChanged(), r.changed) << r.what;
  }
  kvt::EndAssignmentRounds();
  // The records are the last round's: its own specification.
  EXPECT_EQ(kvt::Assignments()[2].value, "Free");
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}

// A set's record holds the elements it was given: changed or gone afterwards,
// the value leaves the record reading as the set did when assigned, and a
// round that gives the changed set is a change.
TEST_F(HostChecksTest, ASetsRecordKeepsTheElementsAssigned) {
  KX_FIXMIXER m(true, nullptr);
  m.SetIdentity("B1", nullptr);
  const auto twoNames = [] {
    RQValue v = KX_StrSetValue("A");
    v += "b";
    return v;
  };
  const struct {
    const char* what;
    KX_Type* member;
    RQValue set, more;
    const char* text;
  } cases[] = {
      {"names", &m.COMPS, twoNames(), KX_StrSetValue("Z"), "{A, b}"},
      {"integers", &m.STAGES, KX_IntSetValue(1, 3), KX_IntSetValue(9, 9), "{1, 2, 3}"},
      {"no element", &m.COMPS, KX_SetValue(static_cast<unsigned short>(kvSet)), KX_StrSetValue("Z"), "{}"},
  };
  for (const auto& c : cases) {
    kvt::ClearAssignments();
    RQValue names = c.set;
    {
      KX_Value given(names, 0u, 1u, 1);
      c.member->Assign(&given);
    }
    EXPECT_EQ(names.Text(), c.text) << c.what;
    names += c.more;
    ASSERT_NE(names.Text(), c.text) << c.what;
    ASSERT_EQ(kvt::Assignments().size(), 1u) << c.what;
    EXPECT_EQ(kvt::Assignments()[0].value, c.text) << c.what;
    kvt::StartAssignmentRound();
    KX_Value again(names, 0u, 1u, 1);
    c.member->Assign(&again);
    EXPECT_TRUE(kvt::AssignmentRoundChanged()) << c.what;
    EXPECT_EQ(kvt::Assignments()[0].value, names.Text()) << c.what;
    kvt::StartAssignmentRound();
    c.member->Assign(&again);
    EXPECT_FALSE(kvt::AssignmentRoundChanged()) << c.what;
    kvt::EndAssignmentRounds();
  }
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}

// A record reads its target as its owner's full name and its own name, and
// its property as given, whichever owners the records before it were below:
// owners taken in turn, one owner's members around a record the host writes
// itself, an owner named alike but another object, names around the length
// where a name's kept length takes more room, an unnamed member, a member
// with no owner, and a property text changed where it lies between calls
// (to another text, to its own start, and to itself with more after it).
TEST_F(HostChecksTest, RecordsReadTheirTargetsAcrossOwnersAndNames) {
  ModelChain chain;
  KX_GENERICMODEL other(true, nullptr), twin(true, nullptr);
  other.AddProperty(&chain.top, "OTHER", nullptr, KX_DirNone, false);
  twin.SetIdentity("B1", nullptr);
  KX_REALVARIABLE inTop(true), inOther(true), inTwin(true), lone(true), unnamed(true);
  inTop.AddProperty(&chain.top, "T0", nullptr, KX_DirNone, false);
  inOther.AddProperty(&other, "X", nullptr, KX_DirNone, false);
  inTwin.AddProperty(&twin, "T", nullptr, KX_DirNone, false);
  lone.SetIdentity("LONE", nullptr);
  unnamed.SetIdentity("", &chain.sub);
  std::vector<KX_REALVARIABLE> longNamed(4, KX_REALVARIABLE(true));
  const std::size_t lengths[] = {254, 255, 256, 300};
  for (std::size_t k = 0; k < longNamed.size(); ++k)
    longNamed[k].AddProperty(&chain.sub, std::string(lengths[k], static_cast<char>('A' + k)).c_str(), nullptr,
                             KX_DirNone, false);
  char property[8] = "FIRST";
  KX_Value one(1.0, 0u, 1u, 1);
  kvt::AssignmentRecord written;
  written.target = "B1.C";
  written.form = "connection";
  struct Step {
    KX_VarParamProp* member;  // null: the host's own record
    const char* property;
    std::string expected;
  };
  const std::string sub = "B1.SUB.";
  const Step steps[] = {
      {&chain.x, nullptr, "B1.SUB.X"},
      {&inOther, nullptr, "B1.OTHER.X"},
      {&chain.x, "SPEC", "B1.SUB.X.SPEC"},
      {nullptr, nullptr, "B1.C"},
      {&chain.x, "LOWER", "B1.SUB.X.LOWER"},
      {&inTop, nullptr, "B1.T0"},
      {&inTwin, nullptr, "B1.T"},
      {&lone, nullptr, "LONE"},
      {&unnamed, nullptr, "B1.SUB."},
      {&longNamed[0], nullptr, sub + std::string(254, 'A')},
      {&longNamed[1], nullptr, sub + std::string(255, 'B')},
      {&longNamed[2], "SPEC", sub + std::string(256, 'C') + ".SPEC"},
      {&longNamed[3], nullptr, sub + std::string(300, 'D')},
      {&chain.x, property, "B1.SUB.X.FIRST"},
      {&chain.x, property, "B1.SUB.X.OTHER"},
      {&chain.x, property, "B1.SUB.X.OTHE"},
      {&chain.x, property, "B1.SUB.X.OTHERS"},
      {&chain.x, nullptr, "B1.SUB.X"},
  };
  // Every step's assignment, the property's text changed in place where a
  // step expects it.
  const auto play = [&] {
    for (const Step& step : steps) {
      if (step.expected == "B1.SUB.X.OTHER") std::strcpy(property, "OTHER");
      if (step.expected == "B1.SUB.X.OTHE") std::strcpy(property, "OTHE");
      if (step.expected == "B1.SUB.X.OTHERS") std::strcpy(property, "OTHERS");
      if (!step.member)
        kvt::RecordAssignment(written);
      else if (step.property)
        step.member->AssignAs(&one, step.property);
      else
        step.member->Assign(&one);
    }
  };
  play();
  const auto targets = [] {
    std::vector<std::string> out;
    for (const auto& r : kvt::Assignments()) out.push_back(r.target + (r.property.empty() ? "" : "." + r.property));
    return out;
  };
  std::vector<std::string> expected;
  for (const Step& step : steps) expected.push_back(step.expected);
  EXPECT_EQ(targets(), expected);
  for (std::size_t k = 0; k < expected.size(); ++k) {
    const kvt::AssignmentRecord r = kvt::AssignmentAt(k);
    EXPECT_EQ(r.target + (r.property.empty() ? "" : "." + r.property), expected[k]) << k;
  }
  // The same steps again are the same round; the owner renamed between two
  // rounds is another, though each member keeps its own name.
  const auto again = [&] {
    std::strcpy(property, "FIRST");
    kvt::StartAssignmentRound();
    play();
    return kvt::AssignmentRoundChanged();
  };
  EXPECT_FALSE(again());
  EXPECT_EQ(targets(), expected);
  other.SetIdentity("ELSE", nullptr);
  EXPECT_TRUE(again());
  EXPECT_EQ(targets().at(1), "B1.ELSE.X");
  EXPECT_FALSE(again());
  kvt::EndAssignmentRounds();
  // The member with no owner is reported, as any member assigned
  // unregistered is.
  ASSERT_EQ(Diagnostics().size(), 1u) << AllDiagnostics();
  EXPECT_NE(Diagnostics()[0].find("not registered: LONE"), std::string::npos) << AllDiagnostics();
}

// Property names, forms and notes past the most distinct texts the records
// keep as words are kept beside their records: they read as given, compare
// between rounds as texts, and a note joined to one reads joined.
TEST_F(HostChecksTest, RecordsPastTheWordsTheyShareReadAsGiven) {
  constexpr int kRecords = 70000;
  const auto record = [](int k, const char* last) {
    kvt::AssignmentRecord r;
    r.statement = k;
    r.target = "B1.M" + std::to_string(k % 7);
    r.property = k + 1 == kRecords ? std::string(last) : "P" + std::to_string(k);
    r.form = "F" + std::to_string(k);
    r.value = std::to_string(k);
    r.note = "N" + std::to_string(k);
    kvt::RecordAssignment(r);
  };
  const auto round = [&](const char* last) {
    for (int k = 0; k < kRecords; ++k) record(k, last);
  };
  round("LAST");
  kvt::AnnotateLastAssignment("more");
  kvt::AnnotateLastAssignment("N5");
  const struct {
    int place;
    const char* target;
    const char* property;
    const char* form;
    const char* note;
  } cases[] = {
      {0, "B1.M0", "P0", "F0", "N0"},
      {30000, "B1.M5", "P30000", "F30000", "N30000"},
      {kRecords - 2, "B1.M5", "P69998", "F69998", "N69998"},
      {kRecords - 1, "B1.M6", "LAST", "F69999", "N69999; more; N5"},
  };
  for (const auto& c : cases) {
    for (const kvt::AssignmentRecord& r : {kvt::AssignmentAt(static_cast<std::size_t>(c.place)),
                                           kvt::Assignments().at(static_cast<std::size_t>(c.place))}) {
      EXPECT_EQ(r.target, c.target) << c.place;
      EXPECT_EQ(r.property, c.property) << c.place;
      EXPECT_EQ(r.form, c.form) << c.place;
      EXPECT_EQ(r.note, c.note) << c.place;
      EXPECT_EQ(r.value, std::to_string(c.place)) << c.place;
    }
  }
  // An index set's pass notes, once the table is full, kept beside their
  // records too.
  KX_FIXMIXER m(true, nullptr);
  m.SetIdentity("B1", nullptr);
  KX_Value set(KX_IntSetValue(1, 3), 0u, 5u, 7);
  for (int pass : {0, 0, 1}) m.InitialiseInternalIndexSet(m.STAGES, &set, pass);
  for (std::size_t k = 0; k < 3; ++k)
    EXPECT_EQ(kvt::AssignmentAt(kRecords + k).note, k < 2 ? "index set pass 0" : "index set pass 1") << k;
  kvt::StartAssignmentRound();
  round("LAST");
  for (int pass : {0, 0, 1}) m.InitialiseInternalIndexSet(m.STAGES, &set, pass);
  EXPECT_FALSE(kvt::AssignmentRoundChanged());
  kvt::StartAssignmentRound();
  round("LASTS");
  EXPECT_TRUE(kvt::AssignmentRoundChanged());
  EXPECT_EQ(kvt::AssignmentAt(kRecords - 1).property, "LASTS");
  kvt::EndAssignmentRounds();
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}

// Readable reals: ten significant digits, exponents as printf writes them.
TEST_F(HostChecksTest, RealsReadAsPrintfWritesThemWithTenDigits) {
  for (double x : {0.0, -0.5, 1.0 / 3.0, 1e-5, 123456789012.0, 6.02214076e23, -2.5e-300, 1e10, 1e9}) {
    char expected[40];
    std::snprintf(expected, sizeof expected, "%.10g", x);
    EXPECT_EQ(kvt::FormatReal(x), expected) << x;
  }
}

// A connection pairs each variable of the first end with the first variable
// of the second whose name below its end is the same ignoring case, in the
// first end's order: names of one length that differ in their first byte
// or only past it are told apart, a variable below a member container is
// named by its path, and one without a partner (or a parameter) is left
// out. The announcement counts what the equations then send.
TEST_F(HostChecksTest, AConnectionPairsTheEndsVariablesByTheirNamesIgnoringCase) {
  SendingModel s(64);
  KX_GENERICMODEL first{true, nullptr}, second{true, nullptr}, firstSub{true, nullptr}, secondSub{true, nullptr};
  first.AddProperty(&s.m, "P1", nullptr, KX_DirNone, false);
  second.AddProperty(&s.m, "P2", nullptr, KX_DirNone, false);
  KX_REALVARIABLE f{true}, t{true}, xa{true}, sa{true}, only{true};
  KX_REALVARIABLE p{true}, bigF{true}, bigT{true}, xb{true}, bigSA{true}, later{true};
  KX_REALPARAMETER k1{true, 1.0}, k2{true, 1.0};
  f.AddProperty(&first, "f", nullptr, KX_DirNone, false);
  t.AddProperty(&first, "T", nullptr, KX_DirNone, false);
  xa.AddProperty(&first, "XA", nullptr, KX_DirNone, false);
  k1.AddProperty(&first, "K", nullptr, KX_DirNone, false);
  firstSub.AddProperty(&first, "sub", nullptr, KX_DirNone, false);
  sa.AddProperty(&firstSub, "a", nullptr, KX_DirNone, false);
  only.AddProperty(&first, "ONLY", nullptr, KX_DirNone, false);
  p.AddProperty(&second, "P", nullptr, KX_DirNone, false);
  bigF.AddProperty(&second, "F", nullptr, KX_DirNone, false);
  xb.AddProperty(&second, "XB", nullptr, KX_DirNone, false);
  k2.AddProperty(&second, "k", nullptr, KX_DirNone, false);
  bigT.AddProperty(&second, "t", nullptr, KX_DirNone, false);
  secondSub.AddProperty(&second, "SUB", nullptr, KX_DirNone, false);
  bigSA.AddProperty(&secondSub, "A", nullptr, KX_DirNone, false);
  later.AddProperty(&second, "Xa", nullptr, KX_DirNone, false);
  int count = 0;
  s.m.Connection(_kvtexpEmptyContainer, first, second, 1, count);
  EXPECT_EQ(count, 4);
  int sent = 0;
  s.m.Connection(_kvtexpEmptyContainer, first, second, 1)->AddEquations(&s.m, s.a, s.b, sent, "S1");
  EXPECT_EQ(sent, 4);
  std::vector<std::string> texts;
  for (const kvt::SentEquation& e : s.m.SentEquations()) texts.push_back(kvt::PrintTree(e.tree));
  const std::vector<std::string> expected = {"B1.P1.f - B1.P2.F", "B1.P1.T - B1.P2.t", "B1.P1.XA - B1.P2.Xa",
                                             "B1.P1.sub.a - B1.P2.SUB.A"};
  EXPECT_EQ(texts, expected);
  EXPECT_EQ(testing_support::AllDiagnostics(), "");
}

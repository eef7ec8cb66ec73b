// Values of the runtime: literal set texts, order of elements, set algebra,
// kinds, iterators.
#include <climits>

#include "test_support.h"

using testing_support::HostTest;

class ValuesTest : public HostTest {};

TEST_F(ValuesTest, LiteralSetTexts) {
  struct Case {
    const char* literal;
    unsigned short kind;
    const char* text;
  } cases[] = {
      {"Liquid\"Solid\"Vapor\"", kvStringSet, "{Liquid, Solid, Vapor}"},
      {"Vapor\"liquid\"Solid\"", kvStringSet, "{liquid, Solid, Vapor}"},  // ascending, case ignored
      {"1\":4\"", kvIntegerSet, "{1, 2, 3, 4}"},                          // a range
      {"0\"7\"", kvIntegerSet, "{0, 7}"},
      {"7\"0\"3\":5\"", kvIntegerSet, "{0, 3, 4, 5, 7}"},
      {"", kvStringSet, "{}"},
      {"A\"a\"", kvStringSet, "{A}"},  // equal but for case: one element
  };
  for (const auto& c : cases) {
    RQValue v(c.literal, c.kind);
    EXPECT_EQ(v.Text(), c.text) << c.literal;
    EXPECT_EQ(v.ValueType() & 8, 8) << c.literal;
  }
  EXPECT_EQ(KX_StrSetValue("b\"A\"").LiteralText(), "A\"b\"");
  EXPECT_EQ(Diagnostics().size(), 0u);
}

// A text cut at some bytes is the start of the whole text, and tells the
// whole text's bytes: a set's elements past the cut are counted by the
// digits of their class (the signs and the powers of ten are where a count
// would slip), the others as they are.
TEST_F(ValuesTest, ACutTextIsTheWholeTextsStartAndTellsItsBytes) {
  KX_IntSetValue classes(INT_MIN, INT_MIN);
  for (int n : {-1000000000, -999999999, -100, -99, -10, -9, -1, 0, 9, 10, 99, 100, 999999999, 1000000000, INT_MAX})
    classes += n;
  ASSERT_EQ(classes.Text(),
            "{-2147483648, -1000000000, -999999999, -100, -99, -10, -9, -1, 0, 9, 10, 99, 100, "
            "999999999, 1000000000, 2147483647}");
  const struct {
    const char* what;
    RQValue value;
    std::size_t most;
  } cases[] = {
      {"integers of every class, cut in the first", classes, 3},
      {"cut in a separator", classes, 13},
      {"cut after one element of a class", classes, 26},
      {"cut before the brace", classes, classes.Text().size() - 1},
      {"not cut", classes, classes.Text().size()},
      {"cut at nothing", classes, 0},
      {"a range", KX_IntSetValue(1, 20001), 200},
      {"texts", KX_StrSetValue("Liquid\"Solid\"Vapor\""), 9},
      {"an empty set", KX_IntSetValue(3, 2), 1},
      {"an integer", RQValue::OfInteger(-12345), 3},
  };
  for (const auto& c : cases) {
    const std::string whole = c.value.Text();
    std::size_t size = 0;
    EXPECT_EQ(c.value.Text(c.most, size), whole.substr(0, c.most)) << c.what;
    EXPECT_EQ(size, whole.size()) << c.what;
  }
  // The range's bytes counted apart: 88,899 digits of 1 to 20001, two bytes
  // between each two and the braces.
  std::size_t size = 0;
  KX_IntSetValue(1, 20001).Text(200, size);
  EXPECT_EQ(size, 88899u + 2u * 20000u + 2u);
}

TEST_F(ValuesTest, KindsAsTheConversionsReadThem) {
  EXPECT_EQ(RQValue("x", kvString).ValueType(), 5);
  EXPECT_EQ(RQValue::OfInteger(3).ValueType(), 2);
  EXPECT_EQ(KX_SetValue(static_cast<unsigned short>(8)).ValueType(), 8);
  EXPECT_EQ(KX_SetValue(static_cast<unsigned short>(8)).SetSize(), 0);
  EXPECT_EQ(KX_SetValue("a").ValueType() & 5, 5);
  EXPECT_EQ(KX_SetValue(4).ValueType() & 5, 0);
  EXPECT_EQ(KX_IntSetValue(3, 2).SetSize(), 0);  // hi < lo: empty
}

// A range whose upper end lies below its lower one is empty, at the ends of
// the integer range too: the smallest int as the upper end is no element
// of any range that starts above it.
TEST_F(ValuesTest, ARangeIsEmptyWheneverItsUpperEndLiesBelowItsLowerOne) {
  struct Case {
    int lo, hi;
    std::vector<int> elements;
  } cases[] = {{0, INT_MIN, {}},
               {1, INT_MIN, {}},
               {-3, INT_MIN, {}},
               {INT_MAX, INT_MIN, {}},
               {INT_MIN + 1, INT_MIN, {}},
               {0, INT_MIN + 1, {}},
               {INT_MAX, INT_MAX - 1, {}},
               {INT_MIN, INT_MIN, {INT_MIN}},
               {INT_MIN, INT_MIN + 1, {INT_MIN, INT_MIN + 1}},
               {INT_MAX, INT_MAX, {INT_MAX}},
               {0, 0, {0}},
               {1, 3, {1, 2, 3}}};
  for (const auto& c : cases) {
    EXPECT_EQ(testing_support::Elements(KX_IntSetValue(c.lo, c.hi)), c.elements) << c.lo << ", " << c.hi;
    std::vector<int> walked;
    for (KX_IntegerSetIter it(c.lo, c.hi); it.Next();) walked.push_back(it.v());
    EXPECT_EQ(walked, c.elements) << c.lo << ".." << c.hi;
  }
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}

// A real or a text read as an integer truncates toward zero and saturates at
// the integer range instead of wrapping; NaN reads as 0. The integer
// parameter the solver writes through its numeric value holds the same way.
TEST_F(ValuesTest, RealsAndTextsReadAsIntegersStayInRange) {
  const double huge = 1e308, nan = std::nan("");
  struct Case {
    double real;
    int expected;
  } cases[] = {{2.9, 2},         {-2.9, -2}, {2147483648.0, INT_MAX}, {-2147483649.0, INT_MIN}, {huge, INT_MAX},
               {-huge, INT_MIN}, {nan, 0},   {HUGE_VAL, INT_MAX}};
  for (const auto& c : cases) {
    EXPECT_EQ(RQValue::OfReal(c.real).Integer(), c.expected) << c.real;
    KX_INTEGERPARAMETER p;
    p.SetNumericValue(c.real);
    EXPECT_EQ(p.v(), c.expected) << c.real;
  }
  EXPECT_EQ(RQValue("2147483648", kvString).Integer(), INT_MAX);
  EXPECT_EQ(RQValue("-99999999999", kvString).Integer(), INT_MIN);
  EXPECT_EQ(RQValue("12", kvString).Integer(), 12);
}

TEST_F(ValuesTest, SetAlgebra) {
  KX_StrSetValue a("CO2\"H2O\"N2\"");
  KX_StrSetValue b("h2o\"O2\"");
  RQValue u = a;
  u += b;
  EXPECT_EQ(u.Text(), "{CO2, H2O, N2, O2}");
  RQValue d = a;
  d -= b;
  EXPECT_EQ(d.Text(), "{CO2, N2}");
  RQValue i = a;
  i *= b;
  EXPECT_EQ(i.Text(), "{H2O}");
  RQValue e = a;
  e -= "n2";
  e += "";
  EXPECT_EQ(e.Text(), "{, CO2, H2O}");
  e -= "";
  EXPECT_EQ(e.SetSize(), 2);
  EXPECT_TRUE(KX_StrSetValue("A\"B\"") == KX_StrSetValue("b\"a\""));
  EXPECT_TRUE(KX_SetValue(static_cast<unsigned short>(8)) != a);
  EXPECT_TRUE(a >= "h2o");
  EXPECT_FALSE(a >= "O2");
  KX_IntSetValue r(1, 5);
  EXPECT_TRUE(r >= 5);
  EXPECT_FALSE(r >= 6);
  RQValue mixed = a;
  mixed += KX_IntSetValue(1, 2);  // a text set and an integer set do not combine
  EXPECT_EQ(mixed.Text(), a.Text());
  EXPECT_EQ(Diagnostics().size(), 1u);
}

// Membership and a set's positions, for a whole range (found at once from
// its ends) and for sets with gaps, at the ends of the integer range too.
TEST_F(ValuesTest, MembershipAndPositionsOfRangesAndSetsWithGaps) {
  struct Case {
    const char* literal;
    int element;
    int position;  // -1: not an element
  } cases[] = {
      {"1\":5\"", 1, 0},
      {"1\":5\"", 5, 4},
      {"1\":5\"", 0, -1},
      {"1\":5\"", 6, -1},
      {"-3\":-1\"", -2, 1},
      {"1\"3\"5\"", 3, 1},
      {"1\"3\"5\"", 2, -1},
      {"1\"3\"5\"", 4, -1},
      {"1\"2\"4\"", 3, -1},  // as many elements as 2..4 has, with a gap
      {"-2147483648\"2147483647\"", 2147483647, 1},
      {"-2147483648\"2147483647\"", 0, -1},
      {"2147483646\":2147483647\"", 2147483647, 1},
      {"2147483646\":2147483647\"", -2147483648, -1},
      {"-2147483648\":-2147483647\"", 2147483647, -1},
      {"", 0, -1},
  };
  KX_Container owner;
  KX_INTEGERSET set;
  set.AddProperty(&owner, "S", nullptr, KX_DirNone, false);
  for (const Case& c : cases) {
    const KX_IntSetValue value(c.literal);
    EXPECT_EQ(value >= c.element, c.position >= 0 ? 1 : 0) << c.literal << " " << c.element;
    KX_Value v(KX_SetValue(value), 0u, 1u, 1);
    set.Assign(&v);
    EXPECT_EQ(set.Position(c.element), c.position) << c.literal << " " << c.element;
  }
  EXPECT_TRUE(Diagnostics().empty());
}

TEST_F(ValuesTest, CompareIgnoringCase) {
  EXPECT_EQ(RQValue::CompareCI("Vapor-Liquid", "VAPOR-liquid"), 0);
  EXPECT_NE(RQValue::CompareCI("Vapor", "Vapour"), 0);
  EXPECT_EQ(RQValue::CompareCI(nullptr, ""), 0);
}

TEST_F(ValuesTest, IteratorsWalkInSetOrder) {
  std::vector<std::string> seen;
  for (KX_StringSetIter it(KX_StrSetValue("b\"C\"a\"")); it.Next();) seen.push_back(it.v());
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "C"}));
  KX_IntegerSetIter i(KX_IntSetValue(2, 4));
  EXPECT_EQ(i.Elements(), 3);
  int sum = 0;
  while (i.Next()) sum += i.v();
  EXPECT_EQ(sum, 9);
  EXPECT_FALSE(i.Next());
  i.Reset();
  ASSERT_TRUE(i.Next());
  EXPECT_EQ(i.Integer(), 2);
  KX_IntegerSetIter empty(KX_IntSetValue(1, 0));
  EXPECT_FALSE(empty.Next());
  EXPECT_EQ(empty.v(), 0);  // read past the end: a diagnostic, not a crash
  EXPECT_EQ(Diagnostics().size(), 1u);
}

// A range makes a set of the 110,000 elements the README states a set holds
// at most; one element more is refused with a diagnostic naming the count
// and the most, and the set holds none of them.
TEST_F(ValuesTest, ASetHoldsTheStatedMostElementsAndRefusesOneMore) {
  struct Case {
    const char* what;
    KX_IntSetValue set;
    int size;           // the elements it holds
    const char* named;  // the refusal's text ("" where none)
  } cases[] = {
      {"the range 1..110000", KX_IntSetValue(1, 110000), 110000, ""},
      {"the range 1..110001", KX_IntSetValue(1, 110001), 0, "has 110001 elements, more than the 110000 a set may have"},
      {"the range -5..109994", KX_IntSetValue(-5, 109994), 110000, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.set.SetSize(), c.size);
  }
  const std::string reported = AllDiagnostics();
  EXPECT_EQ(Diagnostics().size(), 1u) << reported;
  for (const Case& c : cases) {
    if (*c.named) {
      EXPECT_NE(reported.find(c.named), std::string::npos) << c.what << ": " << reported;
    }
  }
}

// An iterator over a range lo..hi walks what the set KX_IntSetValue(lo, hi)
// holds, element by element, whether it holds the range's ends or the set:
// the edges of the integer range, the one-element form, an empty range and
// one past a set's most (refused, with its diagnostic, as the set refuses
// it); its set, asked for, is that set.
TEST_F(ValuesTest, RangeIteratorsWalkWhatTheirSetHolds) {
  const int most = 110000;  // the most a set holds, as the README states it
  struct Case {
    int lo, hi;
  } cases[] = {{1, 1},
               {1, 5},
               {-3, 2},
               {0, INT_MIN},
               {7, INT_MIN},
               {3, 2},
               {1, 0},
               {INT_MAX - 2, INT_MAX},
               {INT_MIN, INT_MIN + 2},
               {1, most},
               {1, most + 1},
               {-most, -1}};
  for (const auto& c : cases) {
    kvt::ClearDiagnostics();
    const KX_IntSetValue set(c.lo, c.hi);
    const std::vector<int> expected = testing_support::Elements(set);
    const std::size_t refusals = Diagnostics().size();
    kvt::ClearDiagnostics();
    KX_IntegerSetIter it(c.lo, c.hi);
    EXPECT_EQ(Diagnostics().size(), refusals) << c.lo << ".." << c.hi;
    EXPECT_EQ(it.Elements(), static_cast<int>(expected.size())) << c.lo << ".." << c.hi;
    std::vector<int> walked;
    while (it.Next()) walked.push_back(it.v());
    EXPECT_EQ(walked, expected) << c.lo << ".." << c.hi;
    EXPECT_FALSE(it.Valid());
    EXPECT_EQ(testing_support::Elements(KX_IntSetValue(it.Set())), expected) << c.lo << ".." << c.hi;
    it.Reset();
    if (!expected.empty()) {
      ASSERT_TRUE(it.Next());
      EXPECT_EQ(it.Integer(), expected.front());
    }
  }
  // Read before its first step, an iterator over a range reports the set it
  // walks, as one over that set does.
  kvt::ClearDiagnostics();
  KX_IntegerSetIter range(2, 4);
  EXPECT_EQ(range.v(), 0);
  KX_IntegerSetIter set(KX_IntSetValue(2, 4));
  EXPECT_EQ(set.v(), 0);
  ASSERT_EQ(Diagnostics().size(), 1u) << AllDiagnostics();
  EXPECT_EQ(Diagnostics()[0], "integer set iterator read outside its set {2, 3, 4}");
  // A copy walks on from where the original stood.
  KX_IntegerSetIter from(10, 12);
  ASSERT_TRUE(from.Next());
  KX_IntegerSetIter copy = from;
  ASSERT_TRUE(copy.Next());
  EXPECT_EQ(copy.v(), 11);
  EXPECT_EQ(from.v(), 10);
}

// Copies of a set value share its elements until one changes: each change
// reaches only the value changed, whichever copy it is made to, and a value
// combined with itself gives the set algebra's result.
TEST_F(ValuesTest, CopiesOfASetChangeApart) {
  const KX_StrSetValue original("CO2\"H2O\"N2\"");
  RQValue copy = original;
  copy += "Ar";
  copy -= "h2o";
  EXPECT_EQ(copy.Text(), "{Ar, CO2, N2}");
  EXPECT_EQ(original.Text(), "{CO2, H2O, N2}");
  RQValue other = original;
  RQValue cleared = original;
  cleared.Clear(0);
  EXPECT_EQ(cleared.SetSize(), 0);
  EXPECT_EQ(other.Text(), "{CO2, H2O, N2}");
  EXPECT_TRUE(other == original);

  struct Case {
    const char* op;
    RQValue& (RQValue::*apply)(const RQValue&);
    const char* texts;
    const char* integers;
  } cases[] = {
      {"+=", &RQValue::operator+=, "{CO2, H2O, N2}", "{1, 2, 3}"},
      {"-=", &RQValue::operator-=, "{}", "{}"},
      {"*=", &RQValue::operator*=, "{CO2, H2O, N2}", "{1, 2, 3}"},
  };
  for (const auto& c : cases) {
    RQValue texts = original;
    (texts.*c.apply)(texts);
    EXPECT_EQ(texts.Text(), c.texts) << c.op;
    RQValue integers = KX_IntSetValue(1, 3);
    (integers.*c.apply)(integers);
    EXPECT_EQ(integers.Text(), c.integers) << c.op;
    RQValue shared = original;  // the same with the elements shared
    RQValue alias = shared;
    (shared.*c.apply)(alias);
    EXPECT_EQ(shared.Text(), c.texts) << c.op;
    EXPECT_EQ(alias.Text(), "{CO2, H2O, N2}") << c.op;
  }
  EXPECT_EQ(original.Text(), "{CO2, H2O, N2}");
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}

// Ranges made alike hold the same elements, and each changes apart from the
// others made of the same range, whichever operation changes it: at both
// ends of the ranges made once and shared, and just past them.
TEST_F(ValuesTest, RangesMadeAlikeChangeApart) {
  struct Case {
    int lo, hi;
  } ranges[] = {{1, 1}, {0, 0}, {1, 16}, {0, 15}, {1, 17}, {0, 16}, {2, 3}, {-1, 0}};
  const auto elementsOf = [](int lo, int hi) {
    std::vector<int> elements;
    for (int i = lo; i <= hi; ++i) elements.push_back(i);
    return elements;
  };
  // Each changes every range (none is empty).
  struct Change {
    const char* op;
    void (*apply)(RQValue&, int lo);
  } changes[] = {
      {"+= 100", [](RQValue& v, int) { v += 100; }},
      {"-= lo", [](RQValue& v, int lo) { v -= lo; }},
      {"*= {1000}", [](RQValue& v, int) { v *= KX_IntSetValue(1000, 1000); }},
      {"Clear", [](RQValue& v, int) { v.Clear(0); }},
  };
  for (const auto& r : ranges)
    for (const auto& c : changes) {
      KX_IntSetValue changed(r.lo, r.hi), kept(r.lo, r.hi);
      c.apply(changed, r.lo);
      const std::vector<int> expected = elementsOf(r.lo, r.hi);
      EXPECT_EQ(testing_support::Elements(kept), expected) << r.lo << ".." << r.hi << " " << c.op;
      EXPECT_EQ(testing_support::Elements(KX_IntSetValue(r.lo, r.hi)), expected) << r.lo << ".." << r.hi << " " << c.op;
      EXPECT_NE(testing_support::Elements(changed), expected) << r.lo << ".." << r.hi << " " << c.op;
      EXPECT_TRUE(kept == KX_IntSetValue(r.lo, r.hi));
    }
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}

// A copy, or an assignment, takes the text of a text value and of nothing
// else: a set assigned over a text leaves no text behind.
TEST_F(ValuesTest, CopiesAndAssignmentsCarryTextsOnlyWithTexts) {
  const RQValue text("Vapor-Liquid", kvString);
  const RQValue copy = text;
  EXPECT_STREQ(copy.String(), "Vapor-Liquid");
  EXPECT_EQ(copy.ValueType(), kvString);
  RQValue value = KX_IntSetValue(1, 2);
  value = text;
  EXPECT_EQ(value.ValueType(), kvString);
  EXPECT_STREQ(value.String(), "Vapor-Liquid");
  value = KX_IntSetValue(1, 2);
  EXPECT_EQ(value.ValueType(), kvIntegerSet);
  EXPECT_EQ(value.Text(), "{1, 2}");
  value = RQValue("Vapor-Liquid-Liquid", kvString);
  value = RQValue::OfReal(2.5);
  EXPECT_EQ(value.Text(), "2.5");
  EXPECT_EQ(value.Real(), 2.5);
  value = RQValue("4", kvString);
  EXPECT_EQ(value.Integer(), 4);
  const RQValue number = RQValue::OfInteger(3);
  RQValue assigned("Liquid", kvString);
  assigned = number;
  EXPECT_EQ(assigned.Text(), "3");
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}

// A union merges two ascending sets: where two texts are equal but for case
// the set added to keeps its spelling, whichever way the elements
// interleave, and a set given elements past its last grows at its end.
TEST_F(ValuesTest, UnionKeepsTheSpellingOfTheSetAddedTo) {
  struct Case {
    const char* into;
    const char* add;
    const char* text;
  } cases[] = {
      {"b\"D\"f\"", "A\"c\"E\"g\"", "{A, b, c, D, E, f, g}"},  // interleaved
      {"b\"D\"", "d\"B\"", "{b, D}"},                          // all present: this value's spelling
      {"B\"c\"", "b\"C\"d\"", "{B, c, d}"},                    // some present
      {"A\"b\"", "C\"d\"", "{A, b, C, d}"},                    // past the last
      {"C\"d\"", "A\"b\"", "{A, b, C, d}"},                    // before the first
      {"", "x\"Y\"", "{x, Y}"},                                // nothing of its own
      {"x\"Y\"", "", "{x, Y}"},
  };
  for (const auto& c : cases) {
    RQValue u = KX_StrSetValue(c.into);
    u += KX_StrSetValue(c.add);
    EXPECT_EQ(u.Text(), c.text) << c.into << " += " << c.add;
  }
  RQValue ints = KX_IntSetValue("2\"5\"9\"");
  ints += KX_IntSetValue("1\"5\"7\"12\"");
  EXPECT_EQ(ints.Text(), "{1, 2, 5, 7, 9, 12}");
  // A set made from texts sorts them once and keeps the first spelling.
  EXPECT_EQ(KX_StrSetValue(std::vector<std::string>{"Zn", "cu", "ZN", "Cu", "ag"}).Text(), "{ag, cu, Zn}");
  EXPECT_EQ(KX_StrSetValue(std::vector<std::string>{}).ValueType(), kvStringSet);
  EXPECT_EQ(Diagnostics().size(), 0u);
}

// Adding elements a set has already changes nothing and copies nothing: a
// copy keeps sharing the original's texts (a multiport connected again
// under a name it has costs no copy of its names).
TEST_F(ValuesTest, AddingElementsPresentCopiesNothing) {
  const KX_StrSetValue original("A\"b\"C\"d\"E\"f\"g\"H\"i\"J\"k\"L\"m\"N\"o\"P\"q\"R\"");
  struct Case {
    const char* add;
    bool shared;
  } cases[] = {
      {"c\"", true},                             // one present, found by bisection
      {"A\"R\"", true},                          // the ends
      {"a\"b\"c\"d\"e\"f\"g\"h\"i\"j\"", true},  // many present, found in one walk
      {"c\"cc\"", false},                        // one absent: the copy takes its own elements
  };
  for (const auto& c : cases) {
    RQValue copy = original;
    copy += KX_StrSetValue(c.add);
    EXPECT_EQ(copy.Strings().data() == original.Strings().data(), c.shared) << c.add;
    EXPECT_EQ(original.SetSize(), 18) << c.add;
  }
  RQValue integers = KX_IntSetValue(1, 100);
  const RQValue held = integers;
  integers += 50;
  EXPECT_EQ(integers.Integers().data(), held.Integers().data());
  integers += 101;
  EXPECT_NE(integers.Integers().data(), held.Integers().data());
  EXPECT_EQ(integers.SetSize(), 101);
  EXPECT_EQ(held.SetSize(), 100);
}

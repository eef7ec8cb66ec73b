// Set-indexed arrays: element creation through the element factory (on
// demand and by the host), lookup ignoring case, tuple order, resizing, and
// access outside the index sets.
#include "members/arrays.h"

#include <cctype>
#include <functional>
#include <map>
#include <stdexcept>

#include "fixtures/fixture_types.h"
#include "kvt_element_array.h"
#include "kvt_varparam.h"
#include "test_support.h"

using testing_support::HostTest;

namespace {

// A variable type that counts its constructions and destructions and can be
// told to fail in its constructor.
class CountedVar : public KX_REALVARIABLE {
 public:
  explicit CountedVar(bool construct = true) : KX_REALVARIABLE(construct) {
    if (throwNext) {
      throwNext = false;
      throw std::runtime_error("element constructor failed");
    }
    ++built;
  }
  ~CountedVar() override { ++destroyed; }
  CountedVar& operator*() { return *this; }
  static int built;
  static int destroyed;
  static bool throwNext;
};
int CountedVar::built = 0;
int CountedVar::destroyed = 0;
bool CountedVar::throwNext = false;

// A reference element: it names an object and converts to it (built by its
// default constructor, like a structure reference).
KX_REALVARIABLE& NamedObject() {
  static KX_REALVARIABLE object(true);
  return object;
}
class NameRef : public KX_STRINGPARAMETER {
 public:
  NameRef() : KX_STRINGPARAMETER(true) { ++built; }
  operator KX_REALVARIABLE&() { return NamedObject(); }
  static int built;
};
int NameRef::built = 0;

// An owner for free-standing arrays and sets: "B1".
class ArrayTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    owner.SetIdentity("B1", nullptr);
    CountedVar::built = CountedVar::destroyed = 0;
  }
  template <class M>
  M& Add(M& member, const char* name) {
    member.AddProperty(&owner, name, nullptr, KX_DirNone, false);
    return member;
  }
  static void Give(KX_Set& set, const char* literal, bool integers) {
    KX_Value v(KX_SetValue(RQValue(literal, integers ? kvIntegerSet : kvStringSet)), 0u, 1u, 1);
    set.Assign(&v);
  }
  static void Give(KX_VarParamProp& p, double x) {
    KX_Value v(x, 0u, 1u, 2);
    p.Assign(&v);
  }
  // X over N, 1 to 2, its two elements made.
  void TwoElements(KX_INTEGERSET& n, KX_ARRAY_I<CountedVar>& x) {
    Add(n, "N");
    Add(x, "X");
    Give(n, "1\":2\"", true);
    x.SetDim(n);
    EXPECT_EQ(x.CreateMissingElements(), 2);
  }
  static std::vector<std::string> Names(KX_Type& array) {
    std::vector<KX_Type*> elements;
    array.ContainedObjects(elements);
    std::vector<std::string> names;
    for (KX_Type* e : elements) names.push_back(e->FullName());
    return names;
  }

  KX_Container owner;
};

}  // namespace

TEST_F(ArrayTest, DefaultArrayHoldsNothingAndAccessBeforeSizingIsInert) {
  KX_ARRAY_I<KX_NOTYPE> x;
  Add(x, "X");
  EXPECT_EQ(&*x, &x);
  EXPECT_EQ(&x.v(), &x);
  EXPECT_EQ(x.ElementCount(), 0);
  EXPECT_FALSE(x.IsBound());
  KX_NOTYPE& e = x(1);
  EXPECT_TRUE(e.IsInert());
  EXPECT_EQ(e.FullName(), "B1.X(1)");
  EXPECT_EQ(Diagnostics(), std::vector<std::string>{"array B1.X has no element (1): it is not sized yet"});
  EXPECT_EQ(x.CreateMissingElements(), 0);
  EXPECT_TRUE(Names(x).empty());
}

TEST_F(ArrayTest, ElementsAreMadeOnDemandThroughTheFactoryAndKept) {
  KX_INTEGERSET n;
  KX_ARRAY_I<CountedVar> x;
  Add(n, "N");
  Add(x, "X");
  Give(n, "1\":3\"", true);
  x.SetDim(n);
  EXPECT_EQ(x.ElementCount(), 0);

  long calls = kvt::AllocationCalls();
  CountedVar& e2 = x(2);
  EXPECT_EQ(kvt::AllocationCalls(), calls + 1);
  EXPECT_EQ(CountedVar::built, 1);
  EXPECT_FALSE(e2.IsInert());
  EXPECT_EQ(e2.FullName(), "B1.X(2)");
  Give(e2, 7.5);
  EXPECT_EQ(&x(2), &e2);
  EXPECT_EQ(x(2).v(), 7.5);
  EXPECT_EQ(kvt::FindByPath(owner, "X(2)"), &e2);

  // The host makes the rest; the one made on demand counts as made too.
  EXPECT_EQ(x.CreateMissingElements(), 3);
  EXPECT_EQ(x.CreateMissingElements(), 0);
  EXPECT_EQ(Names(x), (std::vector<std::string>{"B1.X(1)", "B1.X(2)", "B1.X(3)"}));
  EXPECT_EQ(CountedVar::built, 3);
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}

TEST_F(ArrayTest, TextIndicesIgnoreCaseAndKeepTheSetSpelling) {
  KX_STRINGSET sizes(true);
  KX_ARRAY_S<KX_NOTYPE> y;
  Add(sizes, "SIZES");
  Add(y, "Y");
  Give(sizes, "1600 gal\"Water\"", false);
  y.SetDim(sizes);
  KX_NOTYPE& a = y("1600 GAL");
  EXPECT_EQ(&y("1600 gal"), &a);
  EXPECT_EQ(a.FullName(), "B1.Y(\"1600 gal\")");
  EXPECT_EQ(y("WATER").Name(), "Y(\"Water\")");
  EXPECT_EQ(kvt::FindByPath(owner, "Y(\"1600 GAL\")"), &a);
  EXPECT_EQ(kvt::FindByPath(owner, "y(1600 gal)"), &a);
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}

// A path is split at the dots outside parentheses: an element name may hold
// dots, and the part after the element is its member or property.
TEST_F(ArrayTest, PathsSplitAtDotsOutsideAnElementsName) {
  KX_STRINGSET grades(true);
  KX_ARRAY_S<CountedVar> y;
  Add(grades, "GRADES");
  Add(y, "Y");
  Give(grades, "1.5\"A.B.C\"", false);
  y.SetDim(grades);
  EXPECT_EQ(y.CreateMissingElements(), 2);
  CountedVar& a = y("1.5");
  CountedVar& b = y("A.B.C");
  EXPECT_EQ(kvt::FindByPath(owner, "Y(1.5)"), &a);
  EXPECT_EQ(kvt::FindByPath(owner, "y(\"a.b.c\")"), &b);
  EXPECT_EQ(kvt::FindByPath(owner, "Y(a.b.c).SPEC"), &b.SPEC());
  EXPECT_EQ(kvt::FindByPath(owner, "Y(1.5).upper"), &a.UPPER());
  // A property names nothing before the path's last part.
  EXPECT_EQ(kvt::FindByPath(owner, "Y(1.5).SPEC.SPEC"), nullptr);
  std::string error;
  EXPECT_FALSE(kvt::ApplySetting(owner, "Y(A.B.C).SPEC.X", "Fixed", error));
  EXPECT_EQ(error.rfind("no member Y(A.B.C).SPEC.X in B1: Y(A.B.C).SPEC is a property of B1.Y(\"A.B.C\"), which holds "
                        "a value and no members",
                        0),
            0u)
      << error;
  EXPECT_FALSE(kvt::ApplySetting(owner, "Y(1.5).NOPE", "1", error));
  EXPECT_EQ(error.rfind("no member Y(1.5).NOPE in B1", 0), 0u) << error;
  EXPECT_TRUE(kvt::ApplySetting(owner, "Y(A.B.C).SPEC", "Fixed", error)) << error;
  EXPECT_EQ(b.SPEC().v(), KX_FIXED);
}

// An iterator walks the elements its set had when it was made, and the
// texts it gives stay readable, while the set takes new values; such a text
// reaches an element only while the set holds it, in any spelling.
TEST_F(ArrayTest, AnIteratorKeepsItsElementsWhileTheSetChanges) {
  KX_STRINGSET c(true);
  KX_ARRAY_S<CountedVar> y;
  Add(c, "C");
  Add(y, "Y");
  Give(c, "A\"B\"C\"", false);
  y.SetDim(c);
  std::vector<std::string> seen, names;
  for (KX_StringSetIter it(c.v()); it.Next();) {
    const char* text = it.v();
    CountedVar& element = y(text);
    names.push_back(element.IsInert() ? "inert" : element.FullName());
    if (seen.empty()) Give(c, "b\"D\"", false);
    seen.push_back(text);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(names, (std::vector<std::string>{"B1.Y(\"A\")", "B1.Y(\"b\")", "inert"}));
  EXPECT_EQ(Diagnostics(),
            (std::vector<std::string>{"array B1.Y has no element (\"C\"): \"C\" is not in its index set {b, D}"}));
}

// An element outside a set of thousands names the set by its first
// elements and counts the others, as every list of a message does: a loop
// over elements outside its sets (a user's list of thousands of names)
// writes a line for each, not the whole set.
TEST_F(ArrayTest, AnElementOutsideALargeSetNamesTheSetByItsFirstElements) {
  KX_STRINGSET names(true);
  KX_INTEGERSET numbers;
  KX_ARRAY_S<CountedVar> y;
  KX_ARRAY_I<CountedVar> x;
  Add(names, "NAMES");
  Add(numbers, "NUMBERS");
  Add(y, "Y");
  Add(x, "X");
  std::vector<std::string> texts;
  for (int i = 0; i < 15000; ++i) texts.push_back("C" + std::to_string(10000 + i));
  KX_Value many(KX_StrSetValue(texts), 0u, 1u, 1);
  names.Assign(&many);
  Give(numbers, "1\":20000\"", true);
  y.SetDim(names);
  x.SetDim(numbers);
  for (int i = 0; i < 100; ++i) EXPECT_TRUE(y(("Z" + std::to_string(i)).c_str()).IsInert());
  EXPECT_TRUE(x(0).IsInert());
  ASSERT_EQ(Diagnostics().size(), 101u);
  EXPECT_EQ(Diagnostics()[0],
            "array B1.Y has no element (\"Z0\"): \"Z0\" is not in its index set {C10000, C10001, C10002, C10003, "
            "C10004 and 14995 more}");
  EXPECT_EQ(Diagnostics()[100],
            "array B1.X has no element (0): 0 is not in its index set {1, 2, 3, 4, 5 and 19995 more}");
  std::size_t bytes = 0;
  for (const std::string& d : Diagnostics()) bytes += d.size();
  EXPECT_LE(bytes, 101u * 120u);
}

TEST_F(ArrayTest, NullAllocatorMakesNoElementAndNoCrash) {
  KX_INTEGERSET n;
  KX_ARRAY_I<CountedVar> q;
  Add(n, "N");
  Add(q, "Q");
  Give(n, "1\":3\"", true);
  q.SetDim(n);
  long live = kvt::LiveAllocations();

  // The factory itself: null, and no constructor runs.
  kvt::FailNthAllocation(1);
  EXPECT_EQ(q.NewElement(), nullptr);
  EXPECT_EQ(CountedVar::built, 0);
  EXPECT_EQ(kvt::LiveAllocations(), live);

  // On demand: the access gives the inert stand-in and says why.
  kvt::FailNthAllocation(1);
  CountedVar& e = q(1);
  EXPECT_TRUE(e.IsInert());
  EXPECT_EQ(q.ElementCount(), 0);
  EXPECT_NE(AllDiagnostics().find("array B1.Q: no element made for Q(1) (the element factory gave none)"),
            std::string::npos)
      << AllDiagnostics();
  EXPECT_FALSE(q(1).IsInert());  // storage is had again

  // The host's fill: the element that got no storage is made next time.
  kvt::FailNthAllocation(1);
  EXPECT_EQ(q.CreateMissingElements(), 2);  // Q(1) on demand, Q(3); not Q(2)
  EXPECT_EQ(q.CreateMissingElements(), 1);
  EXPECT_EQ(Names(q), (std::vector<std::string>{"B1.Q(1)", "B1.Q(2)", "B1.Q(3)"}));
  EXPECT_EQ(kvt::LiveAllocations(), live + 3);
}

TEST_F(ArrayTest, ConstructorThrowGivesTheStorageBackAndPassesOn) {
  KX_INTEGERSET n;
  KX_ARRAY_I<CountedVar> q;
  Add(n, "N");
  Add(q, "Q");
  Give(n, "1\"", true);
  q.SetDim(n);
  long live = kvt::LiveAllocations();
  CountedVar::throwNext = true;
  EXPECT_THROW(q.NewElement(), std::runtime_error);
  EXPECT_EQ(kvt::LiveAllocations(), live);
  CountedVar::throwNext = true;
  EXPECT_THROW(q(1), std::runtime_error);
  EXPECT_EQ(q.ElementCount(), 0);
  EXPECT_EQ(kvt::LiveAllocations(), live);
}

TEST_F(ArrayTest, ModelElementsAreFreeStandingAndDrivenByTheHost) {
  KX_FIXARRAYS m(true, nullptr);
  kvt::DriveOptions options;
  options.settings.emplace_back("NTRAY", "3");
  auto report = kvt::Drive(m, "B1", options);
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();

  EXPECT_EQ(Names(m.TRAYS), (std::vector<std::string>{"B1.TRAYS(1)", "B1.TRAYS(2)", "B1.TRAYS(3)"}));
  KX_FIXTRAY& t2 = m.TRAYS(2);
  EXPECT_EQ(t2.X.Owner(), &t2);  // built with (true, no container): members under itself
  EXPECT_EQ(t2.m_kx.container, nullptr);
  // Assigned in the call that sized the set, before the host made the rest.
  EXPECT_EQ(t2.X.v(), 2.0);
  EXPECT_EQ(t2.X.Spec(), KX_FIXED);  // its own assignments ran
  EXPECT_EQ(kvt::FindByPath(m, "TRAYS(3).X"), &m.TRAYS(3).X);
  EXPECT_EQ(testing_support::EquationTexts(t2), std::vector<std::string>{"KX_Eqn1: B1.TRAYS(2).Y - 2 * B1.TRAYS(2).X"});
  EXPECT_EQ(report.equations, 3 + 3);
}

TEST_F(ArrayTest, MultiIndexTuplesKeepTheirOrder) {
  KX_STRINGSET s1(true), s3(true);
  KX_INTEGERSET i2;
  KX_ARRAY_SIS<KX_POS_LARGE> w;
  Add(s1, "S1");
  Add(i2, "I2");
  Add(s3, "S3");
  Add(w, "W");
  Give(s1, "b\"A\"", false);
  Give(i2, "2\"1\"", true);
  Give(s3, "B\"a\"", false);
  w.SetDim(s1, i2, s3);

  KX_POS_LARGE& ab = w("A", 2, "B");
  EXPECT_NE(&ab, &w("B", 2, "A"));
  EXPECT_EQ(&w("a", 2, "b"), &ab);
  EXPECT_EQ(ab.Name(), "W(\"A\",2,\"B\")");

  EXPECT_EQ(w.CreateMissingElements(), 8);
  EXPECT_EQ(Names(w), (std::vector<std::string>{"B1.W(\"A\",1,\"a\")", "B1.W(\"A\",1,\"B\")", "B1.W(\"A\",2,\"a\")",
                                                "B1.W(\"A\",2,\"B\")", "B1.W(\"b\",1,\"a\")", "B1.W(\"b\",1,\"B\")",
                                                "B1.W(\"b\",2,\"a\")", "B1.W(\"b\",2,\"B\")"}));
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}

// An array that counts the walks over its elements.
template <class Array>
class WalkedArray : public Array {
 public:
  void ContainedObjects(std::vector<KX_Type*>& out) override {
    ++walks;
    Array::ContainedObjects(out);
  }
  int walks = 0;
};

// A path finds an element by its indices, as its name writes them, without
// double quotes and ignoring case, and never makes one: a setting of each
// of thousands of elements walks none of them.
TEST_F(ArrayTest, PathsFindElementsByTheirIndicesWithoutAWalk) {
  KX_STRINGSET s(true);
  KX_INTEGERSET n;
  WalkedArray<KX_ARRAY_SI<CountedVar>> w;
  Add(s, "S");
  Add(n, "N");
  Add(w, "W");
  Give(s, "b\"A,c\"", false);
  Give(n, "1\":2000\"", true);
  w.SetDim(s, n);
  CountedVar& a7 = w("A,c", 7);
  EXPECT_EQ(w.CreateMissingElements(), 4000);
  const std::vector<std::pair<const char*, KX_Type*>> cases = {
      {"W(\"A,c\",7)", &a7},      {"w(a,C,7)", nullptr},      {"W(\"a,c\",\"7\")", &a7},
      {"W(\"A,c\",07)", nullptr}, {"W(\"A,c\",+7)", nullptr}, {"W(\"A,c\",7", nullptr},
      {"W(B,2001)", nullptr},     {"W(B)", nullptr},          {"W(b,2000)", &w("B", 2000)}};
  const int walks = w.walks;
  for (const auto& [path, element] : cases) EXPECT_EQ(kvt::FindByPath(owner, path), element) << path;
  std::string error;
  for (int i = 1; i <= 2000; ++i)
    ASSERT_TRUE(kvt::ApplySetting(owner, "W(b," + std::to_string(i) + ")", std::to_string(i), error)) << error;
  EXPECT_EQ(w("b", 1999).v(), 1999.0);
  EXPECT_EQ(w.walks, walks);
  // An element of the sets not made yet is not made by a path.
  Give(n, "1\":2001\"", true);
  w.SetDim(s, n);
  EXPECT_EQ(kvt::FindByPath(owner, "W(b,2001)"), nullptr);
  EXPECT_EQ(w.ElementCount(), 4000);
}

TEST_F(ArrayTest, EveryKindTakesItsIndicesInOrder) {
  KX_INTEGERSET I;
  KX_STRINGSET S(true);
  Add(I, "I");
  Add(S, "S");
  Give(I, "1\"2\"", true);
  Give(S, "A\"b\"", false);
  KX_ARRAY_II<KX_NOTYPE> ii;
  KX_ARRAY_IS<KX_NOTYPE> is;
  KX_ARRAY_SI<KX_NOTYPE> si;
  KX_ARRAY_SS<KX_NOTYPE> ss;
  KX_ARRAY_III<KX_NOTYPE> iii;
  KX_ARRAY_SII<KX_NOTYPE> sii;
  KX_ARRAY_SSS<KX_INTEGERPARAMETER> sss;
  KX_ARRAY_SISS<KX_NOTYPE> siss;
  KX_ARRAY_ISS<KX_NOTYPE> iss;
  ii.SetDim(I, I);
  is.SetDim(I, S);
  si.SetDim(S, I);
  ss.SetDim(S, S);
  iii.SetDim(I, I, I);
  sii.SetDim(S, I, I);
  sss.SetDim(S, S, S);
  siss.SetDim(S, I, S, S);
  iss.SetDim(I, S, S);
  EXPECT_EQ(ii(2, 1).Name(), "(2,1)");
  EXPECT_NE(&ii(2, 1), &ii(1, 2));
  EXPECT_EQ(is(2, "B").Name(), "(2,\"b\")");
  EXPECT_EQ(si("b", 1).Name(), "(\"b\",1)");
  EXPECT_NE(&ss("A", "b"), &ss("b", "A"));
  EXPECT_EQ(iii(1, 2, 1).Name(), "(1,2,1)");
  EXPECT_EQ(sii("A", 2, 1).Name(), "(\"A\",2,1)");
  EXPECT_EQ(sss("b", "A", "b").Name(), "(\"b\",\"A\",\"b\")");
  EXPECT_EQ(siss("A", 2, "b", "A").Name(), "(\"A\",2,\"b\",\"A\")");
  EXPECT_EQ(iss(1, "b", "a").Name(), "(1,\"b\",\"A\")");
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
  // A parameter element is built with true: it has its properties.
  EXPECT_NE(sss("A", "A", "A").Property("VALUE"), nullptr);
}

TEST_F(ArrayTest, ResizingFollowsTheSets) {
  KX_INTEGERSET n;
  KX_ARRAY_I<CountedVar> x;
  Add(n, "N");
  Add(x, "X");
  Give(n, "1\":3\"", true);
  x.SetDim(n);
  x.CreateMissingElements();
  Give(x(2), 7.0);
  CountedVar* kept = &x(2);

  Give(n, "2\":4\"", true);
  EXPECT_EQ(x.CreateMissingElements(), 1);
  EXPECT_EQ(Names(x), (std::vector<std::string>{"B1.X(2)", "B1.X(3)", "B1.X(4)"}));
  EXPECT_EQ(CountedVar::destroyed, 1);
  EXPECT_EQ(&x(2), kept);
  EXPECT_EQ(x(2).v(), 7.0);

  Give(n, "", true);
  EXPECT_EQ(x.CreateMissingElements(), 0);
  EXPECT_EQ(x.ElementCount(), 0);
  EXPECT_EQ(CountedVar::destroyed, 4);
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}

// Sized over a set without elements, an array has no tuple and makes
// nothing, whichever of its sets is the empty one; it makes its elements, in
// tuple order, once the set is given some, and an array bound afresh or
// rebound from an empty set to a full one makes them at the host's next
// pass. One that has elements and is rebound over an empty set lets them go.
TEST_F(ArrayTest, AnArrayOverAnEmptySetMakesItsElementsOnceTheSetHasSome) {
  KX_INTEGERSET n, none;
  KX_STRINGSET s(true), empty(true);
  KX_ARRAY_IS<CountedVar> x, y;
  Add(n, "N");
  Add(none, "NONE");
  Add(s, "S");
  Add(empty, "EMPTY");
  Add(x, "X");
  Add(y, "Y");
  Give(n, "1\":2\"", true);
  Give(none, "", true);
  Give(s, "", false);
  Give(empty, "", false);

  x.SetDim(n, s);
  y.SetDim(none, empty);
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(x.CreateMissingElements(), 0);
    EXPECT_EQ(y.CreateMissingElements(), 0);
  }
  EXPECT_EQ(CountedVar::built, 0);

  Give(s, "b\"A\"", false);
  EXPECT_EQ(x.CreateMissingElements(), 4);
  EXPECT_EQ(Names(x), (std::vector<std::string>{"B1.X(1,\"A\")", "B1.X(1,\"b\")", "B1.X(2,\"A\")", "B1.X(2,\"b\")"}));
  EXPECT_EQ(x.CreateMissingElements(), 0);

  // The empty set first, then a full one in its place.
  y.SetDim(n, empty);
  EXPECT_EQ(y.CreateMissingElements(), 0);
  y.SetDim(n, s);
  EXPECT_EQ(y.CreateMissingElements(), 4);
  EXPECT_EQ(Names(y), (std::vector<std::string>{"B1.Y(1,\"A\")", "B1.Y(1,\"b\")", "B1.Y(2,\"A\")", "B1.Y(2,\"b\")"}));

  x.SetDim(none, s);
  EXPECT_EQ(x.CreateMissingElements(), 0);
  EXPECT_EQ(x.ElementCount(), 0);
  EXPECT_EQ(CountedVar::destroyed, 4);
  EXPECT_EQ(CountedVar::built, 8);
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}

// An array renamed while its sets stand (to a name of the same length or
// another) has its elements named again by the host's next pass, which
// makes none; passed again, their names stand.
TEST_F(ArrayTest, ElementsOfARenamedArrayAreNamedAgainByTheNextPass) {
  for (const char* name : {"Y", "XS"}) {
    KX_INTEGERSET n;
    KX_ARRAY_I<CountedVar> x;
    TwoElements(n, x);
    x.SetIdentity(name, &owner);
    for (int pass = 0; pass < 2; ++pass) {
      EXPECT_EQ(x.CreateMissingElements(), 0) << name;
      const std::string b1 = std::string("B1.") + name;
      EXPECT_EQ(Names(x), (std::vector<std::string>{b1 + "(1)", b1 + "(2)"})) << name;
    }
  }
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}

// An array whose sets stay empty holds no block of its own: a miss makes it
// before any element, and the elements made later (the owner renamed since)
// are named as the array is named then, found again by lookups and kept
// apart from the stand-ins; emptied and filled again (from one round to the
// next), the sets bring their elements back.
TEST_F(ArrayTest, AnArrayMissedBeforeItsFirstElementNamesAndFindsTheElementsMadeLater) {
  KX_INTEGERSET n;
  KX_ARRAY_I<CountedVar> x;
  Add(n, "N");
  Add(x, "X");
  x.SetDim(n);
  EXPECT_EQ(x.CreateMissingElements(), 0);
  EXPECT_TRUE(x(2).IsInert());
  EXPECT_EQ(x(2).FullName(), "B1.X(2)");

  owner.SetIdentity("B2", nullptr);
  Give(n, "1\":3\"", true);
  x.SetDim(n);
  // (The stand-ins are counted too: the elements by the difference.)
  const int before = CountedVar::built;
  EXPECT_EQ(x.CreateMissingElements(), 3);
  EXPECT_EQ(CountedVar::built, before + 3);
  EXPECT_EQ(Names(x), (std::vector<std::string>{"B2.X(1)", "B2.X(2)", "B2.X(3)"}));
  CountedVar& two = x(2);
  EXPECT_FALSE(two.IsInert());
  EXPECT_EQ(two.FullName(), "B2.X(2)");
  EXPECT_EQ(&x(3), kvt::FindByPath(owner, "X(3)"));
  EXPECT_TRUE(x(7).IsInert());
  EXPECT_EQ(x(7).FullName(), "B2.X(7)");
  EXPECT_EQ(&x(2), &two);

  Give(n, "", true);
  EXPECT_EQ(x.CreateMissingElements(), 0);
  EXPECT_EQ(x.ElementCount(), 0);
  Give(n, "2\":3\"", true);
  const int refilled = CountedVar::built;
  EXPECT_EQ(x.CreateMissingElements(), 2);
  EXPECT_EQ(CountedVar::built, refilled + 2);
  EXPECT_EQ(Names(x), (std::vector<std::string>{"B2.X(2)", "B2.X(3)"}));
  EXPECT_FALSE(x(3).IsInert());
  EXPECT_EQ(CountedVar::destroyed, 3);
  EXPECT_EQ(Diagnostics(),
            (std::vector<std::string>{"array B1.X has no element (2): 2 is not in its index set {}",
                                      "array B2.X has no element (7): 7 is not in its index set {1, 2, 3}"}));
}

// Bound again to other sets, an array is laid out and filled for them: also
// when the set they share was given its value after every other, so that the
// newest value of the two bindings is the same.
TEST_F(ArrayTest, BindingOtherSetsIsFollowedWhicheverSetChangedLast) {
  KX_INTEGERSET a, b, c;
  Add(a, "A");
  Add(b, "B");
  Add(c, "C");
  Give(b, "1\":2\"", true);
  Give(c, "5\":6\"", true);
  Give(a, "1\"", true);
  KX_ARRAY_II<CountedVar> x;
  Add(x, "X");
  x.SetDim(a, b);
  EXPECT_EQ(x.CreateMissingElements(), 2);
  x.SetDim(a, c);
  EXPECT_TRUE(x(1, 2).IsInert());
  EXPECT_EQ(x.CreateMissingElements(), 2);
  EXPECT_EQ(Names(x), (std::vector<std::string>{"B1.X(1,5)", "B1.X(1,6)"}));
  EXPECT_EQ(CountedVar::destroyed, 2);
  EXPECT_FALSE(x(1, 6).IsInert());
  x.SetDim(a, b);
  EXPECT_EQ(x.CreateMissingElements(), 2);
  EXPECT_EQ(Names(x), (std::vector<std::string>{"B1.X(1,1)", "B1.X(1,2)"}));
  EXPECT_EQ(CountedVar::destroyed, 4);
  EXPECT_EQ(Diagnostics(),
            std::vector<std::string>{"array B1.X has no element (1,2): 2 is not in its index set {5, 6}"});
}

// An index bound to a set of the other kind is reported at every binding,
// the same sets bound again included, and a set that takes a value of the
// other kind is reported at the next binding; sets of their indices' kinds,
// bound again, are not.
TEST_F(ArrayTest, ASetOfTheOtherKindIsReportedAtEachBinding) {
  KX_INTEGERSET n;
  KX_STRINGSET c(true);
  Add(n, "N");
  Add(c, "C");
  Give(n, "1\":2\"", true);
  Give(c, "A\"", false);
  KX_ARRAY_S<CountedVar> y;
  KX_ARRAY_SI<CountedVar> z;
  Add(y, "Y");
  Add(z, "Z");
  for (int round = 0; round < 2; ++round) {
    y.SetDim(c);
    z.SetDim(c, n);
  }
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
  const std::string yIsInteger = "array B1.Y: index 1 is bound to B1.N, not a string set";
  const std::string zIsText = "array B1.Z: index 2 is bound to B1.C, not an integer set";
  // (A message given again is recorded once: cleared between the rounds.)
  for (int round = 0; round < 2; ++round) {
    y.SetDim(n);
    z.SetDim(c, c);
    EXPECT_EQ(Diagnostics(), (std::vector<std::string>{yIsInteger, zIsText})) << round;
    kvt::ClearDiagnostics();
  }
  y.SetDim(c);
  z.SetDim(c, n);
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
  // The string set takes the integer set's value: bound to the same sets
  // as before, the arrays see its new kind.
  static_cast<KX_Set&>(c) = n;
  EXPECT_EQ(c.v().ValueType(), kvIntegerSet);
  y.SetDim(c);
  z.SetDim(c, n);
  EXPECT_EQ(Diagnostics(), (std::vector<std::string>{"array B1.Y: index 1 is bound to B1.C, not a string set",
                                                     "array B1.Z: index 1 is bound to B1.C, not a string set"}));
}

// An element made on demand while the sets were larger goes when the sets
// come back to what they were at the host's last pass.
TEST_F(ArrayTest, SetsThatChangeAndChangeBackLeaveNoElementOutside) {
  KX_INTEGERSET n;
  KX_ARRAY_I<CountedVar> x;
  TwoElements(n, x);
  EXPECT_EQ(x.CreateMissingElements(), 0);
  Give(n, "1\":3\"", true);
  Give(x(3), 1.0);
  Give(n, "1\":2\"", true);
  EXPECT_EQ(x.CreateMissingElements(), 1);  // the one made on demand
  EXPECT_EQ(Names(x), (std::vector<std::string>{"B1.X(1)", "B1.X(2)"}));
  EXPECT_EQ(CountedVar::destroyed, 1);
  EXPECT_EQ(x.CreateMissingElements(), 0);
  EXPECT_EQ(CountedVar::built, 3);
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}

// A set that changes an element but keeps its size: a lookup by the new
// element reaches an element of its own, the old element is outside, and
// the host's pass destroys it.
TEST_F(ArrayTest, LookupsFollowASetThatChangesInPlace) {
  KX_INTEGERSET n;
  KX_STRINGSET c(true);
  KX_ARRAY_I<CountedVar> x;
  KX_ARRAY_S<CountedVar> y;
  Add(n, "N");
  Add(c, "C");
  Add(x, "X");
  Add(y, "Y");
  Give(n, "1\"2\"", true);
  Give(c, "A\"b\"", false);
  x.SetDim(n);
  y.SetDim(c);
  EXPECT_EQ(x.CreateMissingElements() + y.CreateMissingElements(), 4);
  CountedVar* x2 = &x(2);
  CountedVar* yb = &y("B");
  Give(*x2, 2.0);
  Give(*yb, 2.0);

  Give(n, "1\"3\"", true);
  Give(c, "A\"c\"", false);
  CountedVar& x3 = x(3);
  CountedVar& yc = y("C");
  EXPECT_NE(&x3, x2);
  EXPECT_NE(&yc, yb);
  EXPECT_FALSE(x3.IsInert());
  EXPECT_EQ(x3.FullName(), "B1.X(3)");
  EXPECT_EQ(yc.FullName(), "B1.Y(\"c\")");
  EXPECT_NE(x3.v(), 2.0);
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
  EXPECT_TRUE(x(2).IsInert());
  EXPECT_TRUE(y("b").IsInert());
  EXPECT_EQ(Diagnostics(),
            (std::vector<std::string>{"array B1.X has no element (2): 2 is not in its index set {1, 3}",
                                      "array B1.Y has no element (\"b\"): \"b\" is not in its index set {A, c}"}));

  EXPECT_EQ(x.CreateMissingElements() + y.CreateMissingElements(), 2);  // the two made on demand
  EXPECT_EQ(CountedVar::destroyed, 2);
  EXPECT_EQ(Names(x), (std::vector<std::string>{"B1.X(1)", "B1.X(3)"}));
  EXPECT_EQ(Names(y), (std::vector<std::string>{"B1.Y(\"A\")", "B1.Y(\"c\")"}));
}

// The set's own index and stamp: every element found by any spelling at
// its position in set order (a set larger than the index's first table),
// nothing else found; the stamp changes with the elements or their spelling
// and only then.
TEST_F(ArrayTest, SetsFindTextsIgnoringCaseAndStampEachChange) {
  KX_STRINGSET c(true);
  Add(c, "C");
  std::string literal;
  for (int i = 0; i < 40; ++i) literal += (i % 2 ? "comp" : "COMP") + std::to_string(i) + "\"";
  Give(c, literal.c_str(), false);
  const std::vector<std::string>& texts = c.v().Strings();
  ASSERT_EQ(texts.size(), 40u);
  for (std::size_t p = 0; p < texts.size(); ++p) {
    std::string other = texts[p];
    for (char& ch : other) ch = static_cast<char>(std::isupper(ch) ? std::tolower(ch) : std::toupper(ch));
    EXPECT_EQ(c.Position(texts[p].c_str()), static_cast<int>(p)) << texts[p];
    EXPECT_EQ(c.Position(other.c_str()), static_cast<int>(p)) << other;
  }
  for (const char* absent : {"COMP40", "COMP", "", "comp1 ", "COMP01"}) EXPECT_EQ(c.Position(absent), -1) << absent;
  EXPECT_EQ(c.Position(nullptr), -1);
  EXPECT_EQ(c.Position(3), -1);

  KX_INTEGERSET n;
  Add(n, "N");
  Give(n, "2\"5\"9\"", true);
  EXPECT_EQ(n.Position(5), 1);
  EXPECT_EQ(n.Position(4), -1);
  EXPECT_EQ(n.Position("5"), -1);

  Give(c, "Water\"Ethanol\"", false);
  const unsigned long stamp = c.Stamp();
  Give(c, "Ethanol\"Water\"", false);  // the same elements
  EXPECT_EQ(c.Stamp(), stamp);
  Give(c, "ethanol\"Water\"", false);  // a new spelling
  EXPECT_NE(c.Stamp(), stamp);
  EXPECT_EQ(c.Position("ETHANOL"), 0);
  const unsigned long respelt = c.Stamp();
  Give(c, "ethanol\"Wine\"", false);  // as many elements, one other
  EXPECT_NE(c.Stamp(), respelt);
  EXPECT_EQ(c.Position("water"), -1);
  EXPECT_EQ(c.Position("WINE"), 1);
  KX_STRINGSET copy(c);
  EXPECT_NE(copy.Stamp(), c.Stamp());
  EXPECT_EQ(copy.Position("wine"), 1);
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}

// Elements made on demand out of order, one of them left outside by a set
// that changed, then the host's pass: every walk is in tuple order, each
// element keeps its identity, and every lookup reaches its own element in
// any order and spelling.
TEST_F(ArrayTest, ElementsMadeInAnyOrderStayInTupleOrder) {
  KX_STRINGSET c(true);
  KX_INTEGERSET n;
  KX_ARRAY_SI<CountedVar> x;
  Add(c, "C");
  Add(n, "N");
  Add(x, "X");
  Give(c, "b\"A\"c\"", false);
  Give(n, "1\"2\"", true);
  x.SetDim(c, n);
  CountedVar* c2 = &x("C", 2);
  x("a", 1);
  CountedVar* b2 = &x("B", 2);
  EXPECT_EQ(Names(x), (std::vector<std::string>{"B1.X(\"A\",1)", "B1.X(\"b\",2)", "B1.X(\"c\",2)"}));

  // "A" leaves, "a0" and "D" come: "A",1 stays until the pass, between the
  // new elements in tuple order.
  Give(c, "a0\"b\"c\"D\"", false);
  CountedVar* d1 = &x("d", 1);
  CountedVar* a02 = &x("A0", 2);
  EXPECT_EQ(Names(x), (std::vector<std::string>{"B1.X(\"A\",1)", "B1.X(\"a0\",2)", "B1.X(\"b\",2)", "B1.X(\"c\",2)",
                                                "B1.X(\"D\",1)"}));
  EXPECT_EQ(x.CreateMissingElements(), 5 + 4);  // five made on demand, four by the pass
  EXPECT_EQ(CountedVar::destroyed, 1);
  EXPECT_EQ(Names(x), (std::vector<std::string>{"B1.X(\"a0\",1)", "B1.X(\"a0\",2)", "B1.X(\"b\",1)", "B1.X(\"b\",2)",
                                                "B1.X(\"c\",1)", "B1.X(\"c\",2)", "B1.X(\"D\",1)", "B1.X(\"D\",2)"}));
  const std::vector<std::pair<CountedVar*, CountedVar*>> kept = {
      {&x("c", 2), c2}, {&x("B", 2), b2}, {&x("D", 1), d1}, {&x("a0", 2), a02}};
  for (const auto& k : kept) EXPECT_EQ(k.first, k.second) << k.second->FullName();

  // Every element by its own name, walked forwards, backwards and in the
  // other case.
  std::vector<KX_Type*> elements;
  x.ContainedObjects(elements);
  const std::vector<std::pair<const char*, int>> tuples = {{"a0", 1}, {"a0", 2}, {"b", 1}, {"b", 2},
                                                           {"c", 1},  {"c", 2},  {"D", 1}, {"D", 2}};
  for (int pass = 0; pass < 3; ++pass) {
    for (std::size_t k = 0; k < tuples.size(); ++k) {
      const std::size_t i = pass == 1 ? tuples.size() - 1 - k : k;
      std::string text = tuples[i].first;
      if (pass == 2)
        for (char& ch : text) ch = static_cast<char>(std::isupper(ch) ? std::tolower(ch) : std::toupper(ch));
      EXPECT_EQ(&x(text.c_str(), tuples[i].second), elements[i]) << text << "," << tuples[i].second;
    }
  }
  EXPECT_EQ(x.CreateMissingElements(), 0);
  EXPECT_EQ(CountedVar::built, 5 + 4);
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}

// Sets whose product is too large to index by position: elements are still
// made on demand, found again and kept in tuple order.
TEST_F(ArrayTest, ArraysTooLargeToIndexKeepTheirElements) {
  KX_INTEGERSET n;
  Add(n, "N");
  Give(n, "1\":50\"", true);
  KX_ARRAY_III<CountedVar> x;
  Add(x, "X");
  x.SetDim(n, n, n);
  CountedVar* last = &x(50, 50, 50);
  CountedVar* mid = &x(7, 1, 3);
  CountedVar* first = &x(1, 1, 1);
  EXPECT_EQ(&x(7, 1, 3), mid);
  EXPECT_EQ(&x(50, 50, 50), last);
  EXPECT_EQ(&x(1, 1, 1), first);
  EXPECT_EQ(Names(x), (std::vector<std::string>{"B1.X(1,1,1)", "B1.X(7,1,3)", "B1.X(50,50,50)"}));
  EXPECT_TRUE(x(51, 1, 1).IsInert());
  EXPECT_EQ(Diagnostics(),
            std::vector<std::string>{
                "array B1.X has no element (51,1,1): 51 is not in its index set {1, 2, 3, 4, 5 and 45 more}"});
  EXPECT_EQ(x.ElementCount(), 3);
}

// An array too large to index by position finds each element a loop asks
// for, walking forward, back, on the spot or after an element made before
// the others has moved every place in its list.
TEST_F(ArrayTest, LookupsOverAnArrayTooLargeToIndexFindTheirOwnElements) {
  KX_INTEGERSET n;
  Add(n, "N");
  Give(n, "1\":300\"", true);  // 90,000 tuples
  KX_ARRAY_II<CountedVar> x;
  Add(x, "X");
  x.SetDim(n, n);
  std::vector<CountedVar*> made;
  for (int i = 1; i <= 20; ++i) made.push_back(&x(i, 2 * i));
  const auto walk = [&](const std::vector<int>& order) {
    for (int k : order) EXPECT_EQ(&x(k + 1, 2 * (k + 1)), made[static_cast<std::size_t>(k)]) << k;
  };
  std::vector<int> forward(20);
  for (int k = 0; k < 20; ++k) forward[static_cast<std::size_t>(k)] = k;
  walk(forward);
  walk({19, 18, 17, 3, 2, 1, 0});
  walk({5, 5, 6, 6, 5, 7, 0, 19});
  CountedVar* early = &x(1, 1);
  walk(forward);
  // Two elements that share their first index.
  EXPECT_EQ(&x(1, 2), made[0]);
  EXPECT_EQ(&x(1, 1), early);
  EXPECT_EQ(&x(1, 2), made[0]);
  EXPECT_EQ(x(5, 10).FullName(), "B1.X(5,10)");
  EXPECT_EQ(x.ElementCount(), 21);
  EXPECT_EQ(CountedVar::built, 21);
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}

// Arrays laid out densely read an element at the position after the one
// found last, or at that one, before they search: every walk over the
// elements, in any order and spelling, with one or two indices, finds the
// element made for the tuple, and a set changed in place is followed.
TEST_F(ArrayTest, LookupsAtTheLastPlaceFoundFindTheElementsOfTheirTuples) {
  KX_STRINGSET c(true);
  KX_INTEGERSET n;
  KX_ARRAY_S<CountedVar> y;
  KX_ARRAY_SI<CountedVar> z;
  KX_ARRAY_IS<CountedVar> w;
  Add(c, "C");
  Add(n, "N");
  Add(y, "Y");
  Add(z, "Z");
  Add(w, "W");
  Give(c, "A\"B\"C\"D\"E\"", false);
  Give(n, "1\":3\"", true);
  y.SetDim(c);
  z.SetDim(c, n);
  w.SetDim(n, c);
  EXPECT_EQ(y.CreateMissingElements() + z.CreateMissingElements() + w.CreateMissingElements(), 35);
  // Each element by its name, as the host lists them.
  std::map<std::string, KX_Type*> byName;
  for (KX_Type* array : {static_cast<KX_Type*>(&y), static_cast<KX_Type*>(&z), static_cast<KX_Type*>(&w)}) {
    std::vector<KX_Type*> elements;
    array->ContainedObjects(elements);
    for (KX_Type* e : elements) byName[e->FullName()] = e;
  }
  ASSERT_EQ(byName.size(), 35u);
  const auto quoted = [](const std::string& t) { return "\"" + t + "\""; };

  // The texts as an iterator over the set gives them (the set's own), as
  // copies, and spelt in the other case.
  std::vector<const char*> own;
  for (KX_StringSetIter it(c.v()); it.Next();) own.push_back(it.v());
  const std::vector<std::string> names = {"A", "B", "C", "D", "E"}, lower = {"a", "b", "c", "d", "e"};
  struct Walk {
    const char* what;
    std::vector<int> order;  // positions in the set
    int spelling;            // 0 the set's own texts, 1 copies, 2 the other case
  };
  const std::vector<Walk> walks = {
      {"forward", {0, 1, 2, 3, 4}, 0},
      {"backward", {4, 3, 2, 1, 0}, 0},
      {"each twice", {0, 0, 1, 1, 2, 2, 3, 3, 4, 4}, 0},
      {"skipping", {0, 2, 4, 1, 3}, 0},
      {"to and fro", {4, 0, 4, 0, 1, 0, 1}, 0},
      {"after the last, the first", {3, 4, 0, 1}, 0},
      {"copies forward", {0, 1, 2, 3, 4}, 1},
      {"other case forward", {0, 1, 2, 3, 4}, 2},
      {"other case backward", {4, 3, 2, 1, 0}, 2},
  };
  for (const Walk& walk : walks) {
    for (int k : walk.order) {
      const std::size_t at = static_cast<std::size_t>(k);
      const char* key = walk.spelling == 0 ? own[at] : walk.spelling == 1 ? names[at].c_str() : lower[at].c_str();
      const std::string context = std::string(walk.what) + " at " + names[at];
      EXPECT_EQ(&y(key), byName.at("B1.Y(" + quoted(names[at]) + ")")) << context;
      for (int i = 1; i <= 3; ++i) {
        const std::string index = std::to_string(i);
        EXPECT_EQ(&z(key, i), byName.at("B1.Z(" + quoted(names[at]) + "," + index + ")")) << context << "," << i;
        EXPECT_EQ(&w(i, key), byName.at("B1.W(" + index + "," + quoted(names[at]) + ")")) << i << "," << context;
      }
    }
  }
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();

  // The set changed in place: its elements kept where their texts stay, a
  // new one made, a text gone outside.
  Give(c, "A\"C\"D\"E\"F\"", false);
  for (KX_StringSetIter it(c.v()); it.Next();) {
    const std::string t = it.v();
    const std::string yName = "B1.Y(" + quoted(t) + ")", zName = "B1.Z(" + quoted(t) + ",2)";
    KX_Type* found = &y(it.v());
    KX_Type* foundZ = &z(it.v(), 2);
    EXPECT_EQ(found->FullName(), yName);
    EXPECT_EQ(foundZ->FullName(), zName);
    if (t != "F") {
      EXPECT_EQ(found, byName.at(yName));
      EXPECT_EQ(foundZ, byName.at(zName));
    }
  }
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
  EXPECT_TRUE(y("B").IsInert());
  EXPECT_EQ(Diagnostics(), std::vector<std::string>{
                               "array B1.Y has no element (\"B\"): \"B\" is not in its index set {A, C, D, E, F}"});
}

// A printed tree names each leaf as its object names itself: a member, an
// array's element, a time derivative of either, a parameter, a member of a
// member and an object without an owner.
TEST_F(ArrayTest, APrintedTreeNamesEachLeafAsItsObjectIsNamed) {
  KX_STRINGSET c(true);
  KX_ARRAY_S<KX_NOTYPE> y;
  KX_NOTYPE x(true), inner(true), alone(true);
  KX_REALPARAMETER p(true);
  KX_Container sub;
  Add(c, "C");
  Add(y, "Y");
  Add(x, "X");
  Add(p, "P");
  Add(sub, "SUB");
  inner.AddProperty(&sub, "V", nullptr, KX_DirNone, false);
  alone.SetIdentity("T", nullptr);
  Give(c, "A\"b\"", false);
  y.SetDim(c);
  KX_NOTYPE& element = y("B");
  const std::vector<std::pair<KX_VarParam*, const char*>> leaves = {
      {&x, "B1.X"},
      {&element, "B1.Y(\"b\")"},
      {&x.DERIVATIVE(), "$B1.X"},
      {&element.DERIVATIVE(), "$B1.Y(\"b\")"},
      {&p, "B1.P"},
      {&inner, "B1.SUB.V"},
      {&alone, "T"},
  };
  kx::RunBuilder run(OpSigma);
  std::string expected = "sigma(";
  for (const auto& leaf : leaves) {
    EXPECT_EQ(leaf.first->FullName(), leaf.second);
    run.Add(kx::Ex(*leaf.first));
    expected += std::string(expected.size() > 6 ? ", " : "") + leaf.second;
  }
  const kx::Ex sum = run.Close();
  EXPECT_EQ(kvt::PrintTree(sum.ToTree()), expected + ")");
  // The same leaves as operands of operators, and a leaf alone.
  const kx::Ex difference = kx::Ex(element) - kx::Ex(inner) * kx::Ex(x.DERIVATIVE());
  EXPECT_EQ(kvt::PrintTree(difference.ToTree()), "B1.Y(\"b\") - B1.SUB.V * $B1.X");
  EXPECT_EQ(kvt::PrintTree(kx::Ex(alone).ToTree()), "T");
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}

TEST_F(ArrayTest, OutsideTheSetsIsReportedNotFatal) {
  KX_INTEGERSET n;
  KX_STRINGSET c(true);
  KX_ARRAY_I<KX_NOTYPE> x;
  KX_ARRAY_S<KX_NOTYPE> y;
  KX_ARRAY_SIS<KX_NOTYPE> w;
  KX_ARRAY_I<KX_FIXTRAY> t;
  Add(n, "N");
  Add(c, "C");
  Add(x, "X");
  Add(y, "Y");
  Add(w, "W");
  Add(t, "T");
  Give(n, "1\"2\"", true);
  Give(c, "A\"B\"", false);
  x.SetDim(n);
  y.SetDim(c);
  w.SetDim(c, n, c);
  t.SetDim(n);

  struct Case {
    std::function<KX_VarParamProp&()> access;
    const char* name;
    const char* diagnostic;
  } cases[] = {
      {[&]() -> KX_VarParamProp& { return x(9); }, "B1.X(9)",
       "array B1.X has no element (9): 9 is not in its index set {1, 2}"},
      {[&]() -> KX_VarParamProp& { return y("Q"); }, "B1.Y(\"Q\")",
       "array B1.Y has no element (\"Q\"): \"Q\" is not in its index set {A, B}"},
      {[&]() -> KX_VarParamProp& { return w("a", 3, "b"); }, "B1.W(\"A\",3,\"b\")",
       "array B1.W has no element (\"A\",3,\"b\"): 3 is not in its index set {1, 2}"},
      // A member of a model element outside the set.
      {[&]() -> KX_VarParamProp& { return t(0).X; }, "B1.T(0).X",
       "array B1.T has no element (0): 0 is not in its index set {1, 2}"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    kvt::ClearDiagnostics();
    kvt::ClearAssignments();
    KX_VarParamProp& element = k.access();
    EXPECT_EQ(element.FullName(), k.name);
    EXPECT_TRUE(element.IsInert());
    KX_Value v(5.0, 0u, 1u, 4);
    EXPECT_EQ(element.Assign(&v), KX_AssignRefused);
    EXPECT_NE(element.Real(), 5.0);
    EXPECT_TRUE(kvt::Assignments().empty());
    EXPECT_EQ(Diagnostics(),
              (std::vector<std::string>{k.diagnostic, std::string("assignment (statement 4) to ") + k.name +
                                                          " ignored: the element is outside its array's index sets"}));
  }
  // The host sees none of them.
  EXPECT_EQ(x.ElementCount() + y.ElementCount() + w.ElementCount() + t.ElementCount(), 0);
}

namespace {
// A type that uses an element outside its array's set, in an assignment and
// in an equation.
class KX_TESTOUTSIDE : public KX_GENERICMODEL {
  KX_FRAME_EXPLICIT(KX_TESTOUTSIDE, KX_GENERICMODEL)
 public:
  KX_INTEGERSET N;
  KX_ARRAY_I<KX_NOTYPE> X;
  KX_NOTYPE S{true};
  KX_FRAME_FIELDS
};
KX_FRAME_DEFINE_EXPLICIT(KX_TESTOUTSIDE, Model, "TESTOUTSIDE")
void KX_TESTOUTSIDE::Construct() {
  KX_GENERICMODEL::Construct();
  kx::Registrar r(*this, m_kx.container);
  r(N, "N");
  r(X, "X");
  r(S, "S");
}
void KX_TESTOUTSIDE::SetDims() {
  (*X).SetDim(*N);
  KX_GENERICMODEL::SetDims();
}
long KX_TESTOUTSIDE::ExecuteAssignments0(int level, int tag, long status) {
  status = KX_GENERICMODEL::ExecuteAssignments(level - 1, tag);
  kx::Assigner a(*this, level, tag);
  a(1, N, KX_IntSetValue(1, 2));
  a(2, (*X)(3), 1.0);
  return status;
}
void KX_TESTOUTSIDE::Equations(kx::EqnSink& s) { s.Eq(1, "KX_Eqn1", kx::Ex(S) - (*X)(1) - (*X)(3)); }
}  // namespace

TEST_F(ArrayTest, AnEquationLeafOutsideTheSetsIsADiagnostic) {
  KX_TESTOUTSIDE m(true, nullptr);
  auto report = kvt::Drive(m, "B1", {});
  EXPECT_EQ(Diagnostics(),
            (std::vector<std::string>{"array B1.X has no element (3): 3 is not in its index set {1, 2}",
                                      "assignment (statement 2) to B1.X(3) ignored: the element is outside its array's "
                                      "index sets",
                                      "B1: equation leaf B1.X(3) is outside its array's index sets"}));
  EXPECT_EQ(testing_support::EquationTexts(m), std::vector<std::string>{"KX_Eqn1: B1.S - B1.X(1) - B1.X(3)"});
  for (const auto& r : report.objects) EXPECT_FALSE(r.object->IsInert()) << r.object->FullName();
  EXPECT_EQ(report.objects.size(), 6u);  // B1, N, X, X(1), X(2), S

  // Forgotten, each is reported again: the leaf by the model's every pass
  // over its equations until it is.
  for (const std::size_t kept : {std::size_t{0}, std::size_t{2}}) {
    SCOPED_TRACE(kept);
    const std::vector<std::string> before = Diagnostics();
    kvt::DropDiagnosticsAfter(kept);
    kvt::Drive(m, "B1", {});
    EXPECT_EQ(Diagnostics(), before);
  }
}

TEST_F(ArrayTest, AssignmentCopiesElementValuesAndKeepsTheBinding) {
  KX_INTEGERSET n1, n2;
  KX_ARRAY_I<KX_NOTYPE> a1, a2;
  Add(n1, "N1");
  Add(n2, "N2");
  Add(a1, "A1");
  Add(a2, "A2");
  Give(n1, "1\"2\"3\"", true);
  Give(n2, "2\"3\"4\"", true);
  a1.SetDim(n1);
  a2.SetDim(n2);
  Give(a1(1), 10.0);
  Give(a1(3), 30.0);
  EXPECT_EQ(&(a2 = a1), &a2);
  EXPECT_EQ(a2.BoundSet(0), &n2);
  EXPECT_EQ(a2(3).v(), 30.0);                                  // made on demand and copied
  EXPECT_EQ(Names(a2), std::vector<std::string>{"B1.A2(3)"});  // 1 lies outside N2
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}

TEST_F(ArrayTest, AReferenceArrayGivesTheObjectItsElementNames) {
  KX_INTEGERSET n;
  KX_ARRAY_I<NameRef, KX_REALVARIABLE> refs;
  Add(n, "N");
  Add(refs, "REFS");
  Give(n, "1\"", true);
  refs.SetDim(n);
  int before = NameRef::built;
  KX_REALVARIABLE& object = refs(1);
  EXPECT_EQ(&object, &NamedObject());
  EXPECT_EQ(NameRef::built, before + 1);  // the reference, by its default constructor
  std::vector<KX_Type*> elements;
  refs.ContainedObjects(elements);
  ASSERT_EQ(elements.size(), 1u);
  EXPECT_NE(dynamic_cast<NameRef*>(elements[0]), nullptr);
}

TEST_F(ArrayTest, CreateMissingArrayElementTakesTheTupleAsText) {
  KX_STRINGSET s(true);
  KX_INTEGERSET i;
  KX_ARRAY_SIS<KX_NOTYPE> w;
  Add(s, "S");
  Add(i, "I");
  Add(w, "W");
  Give(s, "A\"B\"", false);
  Give(i, "2\"", true);
  w.SetDim(s, i, s);
  KX_Type* e = w.CreateMissingArrayElement("\"a\",2,B");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e, &w("A", 2, "B"));
  EXPECT_EQ(w.CreateMissingArrayElement("A,3,B"), nullptr);
  EXPECT_EQ(Diagnostics(),
            std::vector<std::string>{"array B1.W has no element (\"A\",3,\"B\"): 3 is not in its index set {2}"});
}

TEST_F(ArrayTest, EachMissHasAStandInOfItsOwnThatKeepsItsName) {
  KX_INTEGERSET n;
  Add(n, "N");
  Give(n, "1\"2\"", true);
  KX_ARRAY_I<KX_NOTYPE> x, y;
  Add(x, "X");
  Add(y, "Y");
  x.SetDim(n);
  y.SetDim(n);
  KX_NOTYPE& x9 = x(9);
  KX_NOTYPE& x8 = x(8);
  KX_NOTYPE& y9 = y(9);
  // A later miss neither renames nor shares what an earlier one handed out.
  EXPECT_EQ(x9.FullName(), "B1.X(9)");
  EXPECT_EQ(x8.FullName(), "B1.X(8)");
  EXPECT_EQ(y9.FullName(), "B1.Y(9)");
  EXPECT_NE(&x9, &x8);
  EXPECT_NE(&x9, &y9);
  EXPECT_EQ(&x(9), &x9);  // the same miss again: the same stand-in
  x9.SetNumericValue(3.0);
  EXPECT_NE(y9.v(), 3.0);
  EXPECT_NE(x8.v(), 3.0);
  for (KX_NOTYPE* e : {&x9, &x8, &y9}) EXPECT_TRUE(e->IsInert()) << e->FullName();
  EXPECT_EQ(x.ElementCount() + y.ElementCount(), 0);

  // The stand-ins go with their array.
  {
    KX_ARRAY_I<CountedVar> c;
    Add(c, "C");
    c.SetDim(n);
    c(7);
    c(6);
    EXPECT_EQ(CountedVar::built, 2);
  }
  EXPECT_EQ(CountedVar::destroyed, 2);
}

// A miss that gets the static stand-in (no storage for one of its own) gets
// it again when asked again, named for it, though storage is had by then:
// each pass over a model's equations asks, and two passes that name two
// objects for one leaf disagree.
TEST_F(ArrayTest, AMissWithoutStorageKeepsTheStaticStandInAndItsName) {
  KX_INTEGERSET n;
  Add(n, "N");
  Give(n, "1\"2\"", true);
  KX_ElementArray<KX_REALVARIABLE, KX_BASE_I> v, w;
  Add(v, "V");
  Add(w, "W");
  v.SetDim(n);
  w.SetDim(n);
  kvt::FailNthAllocation(1);
  KX_REALVARIABLE& v9 = v(9);
  kvt::FailNthAllocation(1);
  KX_REALVARIABLE& w8 = w(8);
  EXPECT_EQ(&v9, &w8);  // both the class's static one
  EXPECT_EQ(&v(9), &v9);
  EXPECT_EQ(v9.FullName(), "B1.V(9)");
  EXPECT_TRUE(v9.IsInert());
  // A miss with storage has its own.
  KX_REALVARIABLE& v7 = v(7);
  EXPECT_NE(&v7, &v9);
  EXPECT_EQ(v7.FullName(), "B1.V(7)");
  EXPECT_EQ(v.ElementCount() + w.ElementCount(), 0);
}

// An element asked for outside the sets is found again by its indices,
// whatever the order of the asking: each after the one before, past every
// earlier one, back from the start, downwards and scattered. A text inside
// its set is taken in the set's spelling (one element for "a" and "A");
// a text outside keeps the spelling given (two elements).
TEST_F(ArrayTest, MissingElementsAreFoundAgainByTheirIndicesInAnyOrder) {
  KX_INTEGERSET n;
  KX_STRINGSET c(true);
  KX_ARRAY_I<KX_NOTYPE> x;
  KX_ARRAY_SI<KX_NOTYPE> w;
  Add(n, "N");
  Add(c, "C");
  Add(x, "X");
  Add(w, "W");
  Give(n, "1\"2\"", true);
  Give(c, "A\"B\"", false);
  x.SetDim(n);
  w.SetDim(c, n);
  const int order[] = {5, 6, 7, 8, 5, 6, 7, 8, 8, 7, 3, 9, 4, 6, -2, 100, 5, 4};
  std::map<int, KX_NOTYPE*> made;
  std::vector<std::string> expected;
  for (int i : order) {
    KX_NOTYPE& e = x(i);
    const auto kept = made.emplace(i, &e);
    if (kept.second)
      expected.push_back("array B1.X has no element (" + std::to_string(i) + "): " + std::to_string(i) +
                         " is not in its index set {1, 2}");
    EXPECT_EQ(kept.first->second, &e) << i;
    EXPECT_EQ(e.FullName(), "B1.X(" + std::to_string(i) + ")");
    EXPECT_TRUE(e.IsInert());
  }
  EXPECT_EQ(Diagnostics(), expected);

  KX_NOTYPE& a3 = w("a", 3);
  EXPECT_EQ(&w("A", 3), &a3);
  EXPECT_EQ(a3.FullName(), "B1.W(\"A\",3)");
  KX_NOTYPE& q3 = w("q", 3);
  KX_NOTYPE& bigQ3 = w("Q", 3);
  EXPECT_NE(&q3, &bigQ3);
  EXPECT_EQ(&w("q", 3), &q3);
  EXPECT_EQ(bigQ3.FullName(), "B1.W(\"Q\",3)");
  EXPECT_FALSE(w("a", 1).IsInert());
  expected.insert(expected.end(), {"array B1.W has no element (\"A\",3): 3 is not in its index set {1, 2}",
                                   "array B1.W has no element (\"q\",3): \"q\" is not in its index set {A, B}",
                                   "array B1.W has no element (\"Q\",3): \"Q\" is not in its index set {A, B}"});
  EXPECT_EQ(Diagnostics(), expected);
  EXPECT_EQ(x.ElementCount(), 0);
  EXPECT_EQ(w.ElementCount(), 1);
}

// An element outside the sets is reported once while its report stands: again
// (with the same stand-in) once the sets have changed, naming them as they
// are then, or the diagnostics were forgotten; under a new name (with a
// stand-in of that name) once the array's name has changed.
TEST_F(ArrayTest, AMissingElementIsReportedAgainWhenItsReportNoLongerStands) {
  KX_INTEGERSET n;
  KX_ARRAY_I<KX_NOTYPE> x;
  Add(n, "N");
  Add(x, "X");
  Give(n, "1\"2\"", true);
  x.SetDim(n);
  KX_NOTYPE& x5 = x(5);
  x(5);
  EXPECT_EQ(Diagnostics(), std::vector<std::string>{"array B1.X has no element (5): 5 is not in its index set {1, 2}"});

  Give(n, "1\"2\"3\"", true);
  EXPECT_FALSE(x(3).IsInert());
  EXPECT_EQ(&x(5), &x5);
  x(5);
  EXPECT_EQ(Diagnostics(),
            (std::vector<std::string>{"array B1.X has no element (5): 5 is not in its index set {1, 2}",
                                      "array B1.X has no element (5): 5 is not in its index set {1, 2, 3}"}));

  kvt::ClearDiagnostics();
  EXPECT_EQ(&x(5), &x5);
  EXPECT_EQ(Diagnostics(),
            std::vector<std::string>{"array B1.X has no element (5): 5 is not in its index set {1, 2, 3}"});

  kvt::ClearDiagnostics();
  owner.SetIdentity("B2", nullptr);
  KX_NOTYPE& renamed = x(5);
  EXPECT_NE(&renamed, &x5);
  EXPECT_EQ(renamed.FullName(), "B2.X(5)");
  EXPECT_EQ(x5.FullName(), "B1.X(5)");
  EXPECT_EQ(&x(5), &renamed);
  EXPECT_EQ(Diagnostics(),
            std::vector<std::string>{"array B2.X has no element (5): 5 is not in its index set {1, 2, 3}"});
}

// A loop over many indices outside the sets (a size the sets could not
// hold) gets one inert stand-in per index, named for it and found again by
// that name through an index: fifty thousand misses, each asked for twice
// (a search through every stand-in made before would take over a billion
// name comparisons).
TEST_F(ArrayTest, ManyMissingElementsAreEachFoundAgainByName) {
  KX_INTEGERSET n;
  KX_ARRAY_I<KX_REALVARIABLE> x;
  Add(n, "N");
  Add(x, "X");
  Give(n, "1\"", true);
  x.SetDim(n);
  const int misses = 50000;
  std::vector<KX_REALVARIABLE*> first;
  for (int i = 2; i < 2 + misses; ++i) first.push_back(&x(i));
  int same = 0, named = 0;
  for (int i = 2; i < 2 + misses; ++i) {
    KX_REALVARIABLE& again = x(i);
    same += &again == first[static_cast<std::size_t>(i - 2)];
    named += again.IsInert() && again.Name() == "B1.X(" + std::to_string(i) + ")";
  }
  EXPECT_EQ(same, misses);
  EXPECT_EQ(named, misses);
  EXPECT_EQ(x.ElementCount(), 0);
}

// Elements made on demand with the later index position walked first (every
// component of point 1, then of point 2, ...), as a type's loop over its
// points makes them: each is kept past the ones made in order and put in
// its place before the elements are read, so the array stays in tuple
// order and finds every element again. Each of the 18,000 is made, and
// found again walking back, in at most four comparisons of its indices with
// a set's elements, and the array is not laid out whole again.
TEST_F(ArrayTest, ElementsMadeAcrossTheTupleOrderAreKeptInItAndFoundInAFewComparisonsEach) {
  KX_STRINGSET c(true);
  KX_INTEGERSET n;
  KX_ARRAY_SI<CountedVar> x;
  Add(c, "C");
  Add(n, "N");
  Add(x, "X");
  const int points = 6000;
  Give(c, "A\"B\"C\"", false);
  Give(n, ("1\":" + std::to_string(points) + "\"").c_str(), true);
  x.SetDim(c, n);
  const char* components[] = {"A", "B", "C"};
  // One element past the first in order, then one before it: the first
  // element in tuple order is then among those kept past the others.
  CountedVar* b2 = &x("B", 2);
  CountedVar* a1 = &x("a", 1);
  std::vector<CountedVar*> made;
  const unsigned long layouts = kvt::ArraysLaidOutWhole();
  unsigned long compared = kvt::SetElementsCompared();
  for (int k = 1; k <= points; ++k)
    for (const char* name : components) made.push_back(&x(name, k));
  EXPECT_LE(kvt::SetElementsCompared() - compared, 4ul * 3 * points);
  EXPECT_EQ(made[0], a1);
  EXPECT_EQ(made[4], b2);
  EXPECT_EQ(x.ElementCount(), 3 * points);
  EXPECT_EQ(CountedVar::built, 3 * points);

  std::vector<KX_Type*> elements;
  x.ContainedObjects(elements);
  ASSERT_EQ(elements.size(), made.size());
  int inOrder = 0;
  for (int i = 0; i < 3; ++i)
    for (int k = 1; k <= points; ++k) {
      const std::size_t at = static_cast<std::size_t>(i * points + k - 1);
      inOrder += elements[at] == made[static_cast<std::size_t>((k - 1) * 3 + i)] &&
                 elements[at]->FullName() == "B1.X(\"" + std::string(components[i]) + "\"," + std::to_string(k) + ")";
    }
  EXPECT_EQ(inOrder, 3 * points);
  int found = 0;
  compared = kvt::SetElementsCompared();
  for (int k = points; k >= 1; --k)
    for (int i = 2; i >= 0; --i) found += &x(components[i], k) == made[static_cast<std::size_t>((k - 1) * 3 + i)];
  EXPECT_LE(kvt::SetElementsCompared() - compared, 4ul * 3 * points);
  EXPECT_EQ(kvt::ArraysLaidOutWhole(), layouts);
  EXPECT_EQ(found, 3 * points);
  // Every element was made on demand; the pass makes none and destroys none.
  EXPECT_EQ(x.CreateMissingElements(), 3 * points);
  EXPECT_EQ(x.CreateMissingElements(), 0);
  EXPECT_EQ(CountedVar::destroyed, 0);
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}

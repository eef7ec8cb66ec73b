// Sizes a user mistypes: an array whose index sets ask for more elements
// than an array may have, and arrays that together would hold more objects
// than they may, stop the drive before the elements are made, with a report
// that names the array, the number asked and the limit; sizes and set
// elements at the ends of the integer range give no undefined arithmetic in
// the types (the sanitizer build stops at the first) and are reported where
// the types mend them.
#include <dlfcn.h>

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "inspector/externals_holder.h"
#include "kvt_arrays.h"
#include "kvt_components.h"
#include "kvt_settings.h"
#include "members/arrays.h"
#include "models/domains/domainrev.h"
#include "ostrel_ports.h"
#include "test_support.h"

using testing_support::HostTest;

namespace {

class ArrayLimitTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    owner.SetIdentity("B1", nullptr);
  }
  static void Give(KX_Set& set, const char* literal) {
    KX_Value v(KX_SetValue(RQValue(literal, kvIntegerSet)), 0u, 1u, 1);
    set.Assign(&v);
  }
  KX_Container owner;
};

// What the assignment records claim of the memory budget for a set given to
// a member, the round's first record: room for 64 records of 32 bytes, for
// 64 bytes of their texts, for 16 owners' runs of 12 bytes and 16 kept sets
// of 32 bytes, and the word of the value's form, "set" (64 bytes and its
// letters). Each set a record keeps claims its block of elements besides: 64
// bytes and 4 an integer element.
constexpr long long kFirstRecordsRoom = 32 * 64 + 64 + 12 * 16 + 32 * 16 + 64 + 3;
constexpr long long SetBlock(long long elements) { return 64 + 4 * elements; }

}  // namespace

// Each way an array makes elements (on demand, by the host, by copying)
// refuses sets whose tuples pass the limit before it makes one, and the
// message names the array, the sets and the number asked; at the limit
// itself nothing is refused.
TEST_F(ArrayLimitTest, AnArrayRefusesSetsBeyondTheLimitBeforeItMakesAnElement) {
  KX_INTEGERSET rows, columns;
  KX_ARRAY_II<KX_REALVARIABLE> x, copy;
  rows.AddProperty(&owner, "ROWS", nullptr, KX_DirNone, false);
  columns.AddProperty(&owner, "COLUMNS", nullptr, KX_DirNone, false);
  x.AddProperty(&owner, "X", nullptr, KX_DirNone, false);
  copy.AddProperty(&owner, "Y", nullptr, KX_DirNone, false);
  // 100,000 rows of two columns: at the 200,000 elements the README states
  // an array may have. 66,667 rows of three columns: one past it.
  Give(rows, "1\":100000\"");
  Give(columns, "1\"2\"");
  x.SetDim(rows, columns);
  copy.SetDim(rows, columns);
  EXPECT_FALSE(x(1, 2).IsInert());
  EXPECT_EQ(x.ElementCount(), 1);

  Give(rows, "1\":66667\"");
  Give(columns, "1\":3\"");
  const long held = kvt::HeldObjects();
  const std::string asked =
      "array B1.X: its index sets ask for 200001 elements (66667 of B1.ROWS x 3 of B1.COLUMNS), more than the "
      "200000 an array may have";
  struct Way {
    const char* what;
    std::function<void()> make;
  };
  const Way ways[] = {
      {"on demand", [&] { x(2, 3); }},
      {"by the host", [&] { x.CreateMissingElements(); }},
  };
  for (const Way& way : ways) {
    try {
      way.make();
      ADD_FAILURE() << way.what << ": no refusal";
    } catch (const kvt::LimitExceeded& e) {
      EXPECT_EQ(std::string(e.what()).rfind(asked, 0), 0u) << way.what << ": " << e.what();
    }
    EXPECT_EQ(kvt::HeldObjects(), held) << way.what;
    EXPECT_EQ(x.ElementCount(), 1) << way.what;
  }
  EXPECT_THROW(copy = x, kvt::LimitExceeded);
  EXPECT_EQ(copy.ElementCount(), 0);
}

// The objects the arrays hold are counted with each element's members, and
// given back when the elements go.
TEST_F(ArrayLimitTest, HeldObjectsCountElementsWithTheirMembers) {
  KX_INTEGERSET n;
  n.AddProperty(&owner, "N", nullptr, KX_DirNone, false);
  const long before = kvt::HeldObjects();
  {
    KX_ARRAY_I<KX_REALVARIABLE> x;
    x.AddProperty(&owner, "X", nullptr, KX_DirNone, false);
    Give(n, "1\":4\"");
    x.SetDim(n);
    EXPECT_EQ(x.CreateMissingElements(), 4);
    EXPECT_EQ(kvt::HeldObjects(), before + 4);
    Give(n, "1\"2\"");
    x.CreateMissingElements();
    EXPECT_EQ(kvt::HeldObjects(), before + 2);
  }
  EXPECT_EQ(kvt::HeldObjects(), before);
}

// An array that goes gives back what its elements were counted and claimed
// for, whole submodels with their members included; an element held
// elsewhere outlives it, no longer the array's.
TEST_F(ArrayLimitTest, AnArrayGoingGivesBackWhatItsElementsTook) {
  KX_INTEGERSET n;
  n.AddProperty(&owner, "N", nullptr, KX_DirNone, false);
  const long held = kvt::HeldObjects();
  const long long claimed = kvt::MemoryClaimed();
  KX_HEATPORT* survivor = nullptr;
  {
    KX_ARRAY_I<KX_HEATPORT> ports;
    ports.AddProperty(&owner, "P", nullptr, KX_DirNone, false);
    Give(n, "1\":3\"");
    ports.SetDim(n);
    EXPECT_EQ(ports.CreateMissingElements(), 3);
    EXPECT_GT(kvt::HeldObjects(), held + 3);  // each port counted with its members
    EXPECT_GT(kvt::MemoryClaimed(), claimed);
    EXPECT_EQ(ports.PortCount(), 3);
    survivor = &ports(2);
    survivor->AddRef();
    EXPECT_EQ(survivor->ElementOf(), &ports);
  }
  EXPECT_EQ(kvt::HeldObjects(), held);
  // The record of N's set stays until the records are cleared.
  EXPECT_EQ(kvt::MemoryClaimed(), claimed + kFirstRecordsRoom + SetBlock(3));
  kvt::ClearAssignments();
  EXPECT_EQ(kvt::MemoryClaimed(), claimed);
  EXPECT_EQ(survivor->ElementOf(), nullptr);
  EXPECT_EQ(survivor->Name(), "P(2)");
  survivor->Release();
}

namespace {

using Settings = std::vector<std::pair<std::string, std::string>>;

struct TypeCase {
  const char* type;
  Settings settings;
  std::vector<std::string> components;  // the default component list (none: not defined)
  // Texts the diagnostics must hold (the member and the limit or the reason).
  std::vector<std::string> reported;
  // How many diagnostics the drive leaves (-1: not counted).
  int diagnostics = -1;
};

// Drives one exported type as the inspector does (a submodel inside a holder
// of its externals); the diagnostics it left, and in `equations` (when
// given) the equations it sent.
std::vector<std::string> DriveType(const TypeCase& c, int* equations = nullptr) {
  kvt::ResetSession();
  inspect::DefineNamedComponentLists();
  std::vector<std::string> names;
  if (!c.components.empty()) {
    for (const std::string& list :
         {std::string(kvt::kDefaultComponentList), std::string("Liquid"), std::string("Solid"), std::string("Polymer")})
      kvt::DefineComponentList(list, c.components);
  }
  void* handle = dlopen(KX_MODEL_LIBRARY, RTLD_NOW);
  if (!handle) return {std::string("cannot load the model library: ") + dlerror()};
  auto factory = reinterpret_cast<KX_Type* (*)()>(dlsym(handle, (std::string(c.type) + "Factory").c_str()));
  if (!factory) return {std::string("no factory for ") + c.type};
  KX_Type* object = factory();
  {
    inspect::ExternalsHolder holder;
    std::string why;
    if (holder.Hold(*object, why)) {
      kvt::DriveOptions options;
      options.source = kvt::SettingSource::User;
      options.settings = c.settings;
      const kvt::DriveReport report = holder.Drive(*object, options);
      if (equations) *equations = report.equations;
    }
    object->Release();
  }
  dlclose(handle);
  return kvt::Diagnostics();
}

std::string Listed(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& l : lines) all += "  " + l + "\n";
  return all;
}

std::string Case(const TypeCase& c) {
  std::string text = c.type;
  for (const auto& s : c.settings) text += " " + s.first + "=" + s.second;
  if (!c.components.empty()) text += " with " + std::to_string(c.components.size()) + " components";
  return text;
}

std::vector<std::string> MadeUpNames(int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back("C" + std::to_string(100000 + i));
  return names;
}

void ExpectReported(const std::vector<TypeCase>& cases, long long mostObjects) {
  for (const TypeCase& c : cases) {
    // A row says what the drive reports: the time alone says nothing of it.
    EXPECT_TRUE(!c.reported.empty() || c.diagnostics >= 0) << Case(c) << ": no report expected";
    const long long before = kvt::AllocationCalls();
    const std::vector<std::string> diagnostics = DriveType(c);
    const long long made = kvt::AllocationCalls() - before;
    for (const std::string& text : c.reported) {
      bool found = false;
      for (const auto& d : diagnostics) found = found || d.find(text) != std::string::npos;
      EXPECT_TRUE(found) << Case(c) << ": no diagnostic holds \"" << text << "\"; they are:\n" << Listed(diagnostics);
    }
    if (c.diagnostics >= 0) {
      EXPECT_EQ(diagnostics.size(), static_cast<std::size_t>(c.diagnostics)) << Case(c) << ":\n" << Listed(diagnostics);
    }
    // The objects the drive made (each from the runtime's allocator): a
    // limit stops the drive before the sizes it refuses are made.
    EXPECT_LE(made, mostObjects) << Case(c);
  }
}

}  // namespace

// Sizes of a million elements, sizes at the most a set may have and a
// thousand made-up components: each drive ends, having made a bounded
// number of objects, with a report naming the array or set and the limit. A million is past what a set may
// have: the drive stops at the statement that would size the set, before
// the statements that walk it. A size given to an internal index set is
// refused before anything is sized, naming the set.
TEST(SizeLimitTest, MistypedSizesEndWithAReportNamingTheMemberAndTheLimit) {
  const std::string array = " an array may have: the drive stops before they are made";
  const std::string objects =
      " objects the arrays may hold (elements counted with their members): the drive stops "
      "before they are made";
  const std::string set = " a set may have: the drive stops before its elements are made";
  const std::string most = "110000";  // the most a set holds, as the README states it
  const std::vector<TypeCase> cases = {
      {"COMPRPERFCURVE", {{"NCURVE", "1000000"}}, {}, {"set HOLDER.B1.NCURVES", set}},
      {"CUSTOMREACTION", {{"NR", "1000000"}}, {}, {"set B1.REACTIONS", set}},
      {"DOMAINREV", {{"NUMSECTIONS", "1000000"}}, {}, {"set B1.KX_SECTION_SET1", set}},
      {"KX_VXLEN_TUBREX_COOLANT1", {{"MINNODECOUNT", "1000000"}}, {}, {"MINNODECOUNT 1000000", "cap of 100000"}},
      {"KX_VXLEN_TUBREX_COOLANT1", {{"MINNODECOUNT", "2147483647"}}, {}, {"MINNODECOUNT 2147483647", "cap of 100000"}},
      {"KX_VXLEN_TUBREX_COOLANT1",
       {{"MINNODECOUNT", "0"}, {"SPACINGPREFERENCE", "5"}},
       {},
       {"MINNODECOUNT 0 would give the section (length 1, no whole interval at its spacing 5)", "has 1 node interval"}},
      {"LHHW", {{"NR", "1000000"}}, {}, {"set B1.REACTIONS", set}},
      {"CRYSTPARAMCFG", {{"NRXN", "1000000"}}, {}, {"B1.", set}},
      {"DECANTERZOR", {{"MAXRET", "1000000"}}, {}, {"set B1.SMAXRET", set}},
      {"CALVANEDYNVOL", {{"NINTERVALSCI", "1000000"}}, {}, {set}},
      {"REACTORBASE2", {{"NCSOLID", "1:1000000"}}, {}, {"NCSOLID takes a set of at most " + most + " elements"}},
      {"CONDENSER",
       {{"KX_PFLASH2_SET1", "1:1000000"}},
       {},
       {"your setting KX_PFLASH2_SET1=1:1000000 is refused: B1.KX_PFLASH2_SET1 is an internal index set"},
       1},
      // At the most a set may have, its arrays are refused: one of ten
      // points per curve passes what an array may have; sections of ten
      // objects each what the arrays may hold (refused before the second
      // element is made); and four arrays of the draws, together, as the
      // first of them makes its first element.
      {"COMPRPERFCURVE", {{"NCT", most}}, {}, {"array HOLDER.B1.VOLFLOWTAB", array}},
      {"DOMAINREV", {{"NUMSECTIONS", most}}, {}, {"array B1.SECTION", " of 10 objects each", objects}},
      {"DECANTERZOR", {{"MAXRET", most}}, {}, {"array B1.FL1_OVER", "110000 of B1.LIQ1DRAW", objects}},
      // A size past what a set may have stops the drive at the assignment
      // that would size the set, before its elements and the equations
      // that walk them.
      {"TUBREX_COOLANT", {{"NPTS", "2147483647"}}, {}, {"set B1.KX_", set}},
      {"COMPRINTEGRATION", {{"NINTERVALS", "1000000000"}}, {}, {"B1.KX_PVAP_SET2", set}},
      {"CRYSTALLIZER", {}, MadeUpNames(1000), {"B1.", array}},
  };
  ExpectReported(cases, 100000);
}

// A count at the smallest int sizes the same empty ranges as the count
// beside it: the range 1..-2147483648 is empty as 1..-2147483647 is, so the
// type sends the same equations at both (a range that ended at the smallest
// int once held its first element, and sent statements on it).
TEST(SizeLimitTest, ACountAtTheSmallestIntSendsWhatTheCountBesideItSends) {
  const struct {
    const char* type;
    const char* member;
    Settings settings;
    int equations;  // at the count beside the smallest int
  } cases[] = {
      {"LHHW", "NR", {}, 1},
      {"POWERLAW", "NR", {}, -1},
      {"USERREACTION", "NR", {}, -1},
      {"CUSTOMREACTION", "NR", {}, -1},
      {"DECANTERZOR", "MAXRET", {}, -1},
      {"STAGE", "NHYPASS", {}, -1},
      {"STAGEVOS", "NHYPASS", {}, -1},
      {"PSDGLOBAL", "NSIZE", {}, -1},
      {"PVC", "NSIDERXNS", {}, -1},
      {"ZIEGLERNATTA4", "NSITES", {}, -1},
      {"DISTRIBUTION1DREV",
       "XDOMAIN.SECTION(1).NUMELEMENTS",
       {{"XDOMAIN.NUMSECTIONS", "2"},
        {"XDOMAIN.SECTION(2).STARTLOCATION", "0.3"},
        {"XDOMAIN.DISCRETIZATIONMETHOD", "OCFE3"}},
       13},
      {"STRIPPER", "NSTAGE", {{"REBOILERTYPE", "Kettle"}}, -1},
      {"PIPE_INT", "NPTS", {}, -1},
  };
  for (const auto& c : cases) {
    int at[2] = {-1, -1};
    for (int k = 0; k < 2; ++k) {
      TypeCase drive{c.type, c.settings, {}, {}};
      drive.settings.emplace_back(c.member, k == 0 ? "-2147483648" : "-2147483647");
      DriveType(drive, &at[k]);
    }
    EXPECT_EQ(at[0], at[1]) << c.type << " " << c.member << " at the smallest int and beside it";
    if (c.equations >= 0) {
      EXPECT_EQ(at[1], c.equations) << c.type << " " << c.member;
    }
  }
}

// Two counts that size a curve table between them, set together far past
// what an array may have: the drive stops at the table's first element with
// the host's refusal, having walked no pair of the two counts the table's
// sets do not hold (the sets keep their earlier sizes until the next pass):
// the membership tests of the drive grow with the counts, not with their
// product.
TEST(SizeLimitTest, TwoCurveCountsSetTogetherAreRefusedWithoutAWalkOverTheirProduct) {
  const std::string array = " an array may have: the drive stops before they are made";
  const std::vector<TypeCase> cases = {
      {"PUMPPERFCURVE",
       {{"NCURVE", "1000"}, {"NPOINT", "1000"}},
       {},
       {"array HOLDER.B1.VOLFLOWTAB: its index sets ask for 1000000 elements", array}},
      {"COMPRPERFCURVE",
       {{"NCT", "1000"}, {"NPOINT", "1000"}},
       {},
       {"array HOLDER.B1.VOLFLOWTAB: its index sets ask for 1000000 elements", array}},
  };
  for (const TypeCase& c : cases) {
    const unsigned long tests = kvt::SetMembershipTests();
    ExpectReported({c}, 100000);
    const unsigned long made = kvt::SetMembershipTests() - tests;
    EXPECT_LE(made, 20ul * (1000 + 1000)) << Case(c) << ": " << made << " membership tests";
  }
}

// A thousand made-up components within every limit of the types: the drive
// ends, having made a bounded number of objects and found each component
// among a set's elements by a few comparisons (not by a search along them),
// and reports no limit.
// SOLUBILITY reports nothing; PVC's flash reports each component the
// property package has no data for, once.
TEST(SizeLimitTest, AThousandComponentsWithinTheLimitsAreLookedUpInFewComparisonsWithNoLimitReported) {
  const std::string noData = "B1.PFLASH4(1): the ideal property package has no data for component ";
  const std::vector<TypeCase> cases = {
      {"SOLUBILITY", {}, MadeUpNames(1000), {}, 0},
      {"PVC", {}, MadeUpNames(1000), {noData + "\"C100000\"", noData + "\"C100999\""}, 1000},
  };
  for (const TypeCase& c : cases) {
    const unsigned long compared = kvt::SetElementsCompared();
    ExpectReported({c}, 200000);
    EXPECT_LE(kvt::SetElementsCompared() - compared, 16ul * c.components.size()) << Case(c);
  }
}

// Sizes and set elements at the ends of the integer range: a size that
// would make a set of more elements than a set may have stops the drive at
// the assignment that sizes the set (naming it); set elements at the ends
// give no undefined arithmetic in the types (the sanitizer build stops at
// undefined arithmetic), and an element or a value a type computes beyond
// the range is never taken as the range's end: the statements on it are
// left out, each reported with what was computed.
TEST(SizeLimitTest, SizesAtTheEndsOfTheIntegerRangeAreMendedAndReported) {
  const std::string stops = " a set may have: the drive stops before its elements are made";
  const std::string leftOut =
      " lies outside the integer range, where no set element can be: the statements on it are left out";
  const std::vector<TypeCase> cases = {
      {"COMPRINTEGRATION", {{"NINTERVALS", "2147483647"}}, {}, {"B1.KX_PVAP_SET2 (statement 10): ", stops}},
      {"DOMAINREV", {{"NUMPOLYPOINTS", "2147483647"}}, {}, {"set B1.KX_POLYPOINT_SET1 (statement 3): ", stops}},
      {"PSDGLOBAL", {{"NINTERVALS", "2147483647"}}, {}, {"set B1.INTERVALS (statement 6): ", stops}},
      {"PLENVANESTREAM",
       {{"ZONES", "-2147483648,2147483647"}},
       {},
       {"the zone before a zone of INDEX = -2147483648 - 1 = -2147483649" + leftOut}},
      {"STRIPPER",
       {{"STAGES", "-2147483648,2147483647"}},
       {},
       {"the position above an interior position of STAGES = -2147483648 - 1 = -2147483649" + leftOut}},
      {"TUBREX_COOLANT", {{"NPTS", "2147483647"}}, {}, {"set B1.KX_PFLASH2_SET1 (statement 11): ", stops}},
      // The property arrays' nodes 0 to -ENDNODE: the range's elements
      // within the integer range, too many for a set.
      {"TUBREX_COOLANT1",
       {{"ENDNODE", "-2147483648"}},
       {},
       {"set B1.KX_PVAP_SET1 (statement 16): the integer range 0..2147483647 has 2147483648 elements", stops}},
      // A pipe's points 0 to NPTS and a stripper's positions 1 to NSTAGE,
      // none at the lowest count: the count refused, the statements on the
      // reboiler's position left out.
      {"PIPE_INT", {{"NPTS", "-2147483648"}}, {}, {"B1: NPTS -2147483648 gives the pipe no point"}},
      {"STRIPPER",
       {{"REBOILERTYPE", "Kettle"}, {"NSTAGE", "-2147483648"}},
       {},
       {"HOLDER.B1: NSTAGE -2147483648 puts the reboiler outside the positions 1 to NSTAGE of STAGETEMP and "
        "STAGEPRES: KX_Eqn26 and KX_Eqn27 on its temperature and pressure are left out"}},
      // The domain's end node as the sum of two sections' counts, a
      // distribution's nodes past its section's first node and the domain's
      // own there, and the coolant cell NEND - i facing a process cell and
      // the node before it.
      {"DOMAINREV",
       {{"NUMSECTIONS", "2"},
        {"HIGHESTORDERDERIVATIVE", "2"},
        {"SECTION(1).NODECOUNT", "-2147483648"},
        {"SECTION(2).NODECOUNT", "-2147483648"}},
       {},
       {"B1: ENDNODE, the sum of the sections' NODECOUNT = -4294967296" + leftOut}},
      {"DISTRIBUTION1DREV",
       {{"XDOMAIN.SECTION(1).FIRSTNODE", "2147483647"}},
       {},
       {"HOLDER.B1: KX_Eqn2's node of VALUE (from XDOMAIN's SECTION(s).FIRSTNODE, NODECOUNT and NUMELEMENTS and "
        "NUMPOLYPOINTS) = 2147483648" +
            leftOut,
        "HOLDER.XDOMAIN: SECTION(1)'s first node beyond the integer range = 2147483648" + leftOut}},
      {"TUBREX_COOLANT",
       {{"NPTS", "3"}, {"CTYPE", "Counter-Cool"}, {"TEMPDIFFMODEL", "LMTD"}, {"NEND", "-2147483648"}},
       {},
       {"B1: the cell facing a process cell, NEND - i = -2147483648 - 1 = -2147483649" + leftOut}},
      {"TUBREX_COOLANT",
       {{"NPTS", "3"}, {"CTYPE", "Counter-Cool"}, {"TEMPDIFFMODEL", "LMTD"}, {"NEND", "-2147483647"}},
       {},
       {"B1: the node before the cell facing a process cell = -2147483648 - 1 = -2147483649" + leftOut}},
      // The node before a cell or node of a user's set, and the neighbours
      // of a pipe's interior node.
      {"TUBREX_COOLANT",
       {{"NPTS", "3"}, {"CTYPE", "Co-Cool"}, {"TEMPDIFFMODEL", "LMTD"}, {"NPOINTS", "-2147483648,1:3"}},
       {},
       {"B1: the node before a cell of NPOINTS = -2147483648 - 1 = -2147483649" + leftOut}},
      {"TUBREX_TCOOL",
       {{"NPTS", "3"}, {"NPOINTS", "-2147483648,1:3"}},
       {},
       {"B1: the node before a cell of NPOINTS = -2147483648 - 1 = -2147483649" + leftOut}},
      {"TUBREX_COOLANT1",
       {{"TEMPDIFFMODEL", "Approximate-LMTD"}, {"NRANGE", "-2147483648,0:8"}},
       {},
       {"B1: the node before a node of NRANGE = -2147483648 - 1 = -2147483649" + leftOut}},
      {"PIPE_INT2",
       {{"NPTS", "10"}, {"NPOINTS", "1:9,2147483647"}},
       {},
       {"HOLDER.B1: the node before or after an interior node of NPOINTS = 2147483647 + 1 = 2147483648" + leftOut}},
  };
  ExpectReported(cases, 100000);
}

namespace {

// A submodel element: a variable and a submodel of two variables of its own.
class Inner : public KX_Container {
 public:
  Inner() {
    a.AddProperty(this, "A", nullptr, KX_DirNone, false);
    b.AddProperty(this, "B", nullptr, KX_DirNone, false);
  }
  KX_REALVARIABLE a, b;
};
class Zone : public KX_Container {
 public:
  Zone() {
    t.AddProperty(this, "T", nullptr, KX_DirNone, false);
    inner.AddProperty(this, "INNER", nullptr, KX_DirNone, false);
  }
  KX_REALVARIABLE t;
  Inner inner;
};

// An array of zones registered below the owner as ZONES and sized over n,
// which is given the literal set.
void SizeZones(KX_Container& owner, KX_INTEGERSET& n, KX_ARRAY_I<Zone>& zones, const std::string& literal) {
  zones.AddProperty(&owner, "ZONES", nullptr, KX_DirNone, false);
  KX_Value v(KX_SetValue(RQValue(literal.c_str(), kvIntegerSet)), 0u, 1u, 1);
  n.Assign(&v);
  zones.SetDim(n);
}

// Sets the memory budget for one test and restores the default after it.
class MemoryBudgetScope {
 public:
  explicit MemoryBudgetScope(long long bytes) { kvt::SetMemoryBudget(bytes); }
  ~MemoryBudgetScope() { kvt::SetMemoryBudget(0); }
};

}  // namespace

// An element that is a whole submodel is counted with everything it holds
// (a zone: itself, its variable, its submodel and that submodel's two
// variables), as objects and as storage claimed against the memory budget,
// and both are given back when the elements go.
TEST_F(ArrayLimitTest, ASubmodelElementCountsWhatItHolds) {
  KX_INTEGERSET n;
  n.AddProperty(&owner, "N", nullptr, KX_DirNone, false);
  const long held = kvt::HeldObjects();
  const long long claimed = kvt::MemoryClaimed();
  long long perZone = 0;
  {
    KX_ARRAY_I<Zone> zones;
    SizeZones(owner, n, zones, "1\"");
    EXPECT_EQ(zones.CreateMissingElements(), 1);
    EXPECT_EQ(kvt::HeldObjects(), held + 5);
    // The zone's 5 objects at 1,500 bytes, beside the record of N's set.
    perZone = kvt::MemoryClaimed() - claimed - kFirstRecordsRoom - SetBlock(1);
    EXPECT_EQ(perZone, 5 * 1500);
    Give(n, "1\":3\"");
    EXPECT_EQ(zones.CreateMissingElements(), 2);
    EXPECT_EQ(kvt::HeldObjects(), held + 15);
    EXPECT_EQ(kvt::MemoryClaimed(), claimed + kFirstRecordsRoom + SetBlock(1) + SetBlock(3) + 3 * perZone);
  }
  EXPECT_EQ(kvt::HeldObjects(), held);
  EXPECT_EQ(kvt::MemoryClaimed(), claimed + kFirstRecordsRoom + SetBlock(1) + SetBlock(3));
  kvt::ClearAssignments();
  EXPECT_EQ(kvt::MemoryClaimed(), claimed);
}

// Elements that would hold more objects than the arrays may are refused
// once one element tells what each holds, before the others are made: by
// the host's filling and on demand alike, with the array, its sets, the
// objects asked and the limit named. Below the limit nothing is refused.
TEST_F(ArrayLimitTest, ElementsThatWouldPassTheObjectsLimitAreRefusedBeforeTheyAreMade) {
  KX_INTEGERSET n;
  n.AddProperty(&owner, "N", nullptr, KX_DirNone, false);
  const long held = kvt::HeldObjects();
  const long left = 400000 - held;  // the objects all arrays may hold, as the README states it
  // Zones of 5 objects: as many as fit, and one more.
  const long fit = left / 5;
  const std::string asked = "array B1.ZONES: its index sets ask for " + std::to_string(fit + 1) + " elements (" +
                            std::to_string(fit + 1) + " of B1.N) of 5 objects each: the " + std::to_string(fit) +
                            " not made yet would hold " + std::to_string(5 * fit) + " objects, more than the " +
                            std::to_string(left - 5) + " left of the 400000 objects the arrays may hold";
  struct Way {
    const char* what;
    std::function<void(KX_ARRAY_I<Zone>&)> make;
  };
  const Way ways[] = {
      {"by the host", [](KX_ARRAY_I<Zone>& zones) { zones.CreateMissingElements(); }},
      {"on demand", [](KX_ARRAY_I<Zone>& zones) { zones(1); }},
  };
  for (const Way& way : ways) {
    KX_ARRAY_I<Zone> zones;
    SizeZones(owner, n, zones, "1\":" + std::to_string(fit + 1) + "\"");
    try {
      way.make(zones);
      ADD_FAILURE() << way.what << ": no refusal";
    } catch (const kvt::LimitExceeded& e) {
      EXPECT_EQ(std::string(e.what()).rfind(asked, 0), 0u) << way.what << ": " << e.what();
    }
    // Only the element that told the weight was made.
    EXPECT_EQ(zones.ElementCount(), 1) << way.what;
    EXPECT_EQ(kvt::HeldObjects(), held + 5) << way.what;
  }
  EXPECT_EQ(kvt::HeldObjects(), held);
  // At the limit itself: the check lets the sets stand (their elements are
  // not made here, so the test stays quick).
  KX_ARRAY_I<Zone> zones;
  SizeZones(owner, n, zones, "1\":" + std::to_string(fit) + "\"");
  EXPECT_FALSE(zones(1).IsInert());
  EXPECT_FALSE(zones(fit).IsInert());
  EXPECT_EQ(zones.ElementCount(), 2);
}

// Sets whose elements would pass the memory budget stop before the
// elements are made: the host's filling refuses them all once it knows
// what one element weighs (the message names the array, its sets, the size
// asked and the budget); elements made one at a time on demand stop at the
// first that would pass it. What was refused is given back whole.
TEST_F(ArrayLimitTest, ElementsThatWouldPassTheMemoryBudgetAreRefusedBeforeTheyAreMade) {
  KX_INTEGERSET n;
  n.AddProperty(&owner, "N", nullptr, KX_DirNone, false);
  KX_ARRAY_I<Zone> probe;
  probe.AddProperty(&owner, "PROBE", nullptr, KX_DirNone, false);
  Give(n, "1\"");
  probe.SetDim(n);
  const long long claimed = kvt::MemoryClaimed();
  probe.CreateMissingElements();
  const long long perZone = kvt::MemoryClaimed() - claimed;
  ASSERT_GT(perZone, 0);
  // Room for ten zones and a half more than the probe holds; the record
  // of N's set of 20 takes its block of that room.
  const long long budget = kvt::MemoryClaimed() + 10 * perZone + perZone / 2;
  MemoryBudgetScope scope(budget);

  KX_ARRAY_I<Zone> zones;
  SizeZones(owner, n, zones, "1\":20\"");
  const long long records = SetBlock(20);
  try {
    zones.CreateMissingElements();
    ADD_FAILURE() << "no refusal";
  } catch (const kvt::LimitExceeded& e) {
    EXPECT_EQ(std::string(e.what()),
              "array B1.ZONES: its index sets ask for 20 elements (20 of B1.N) of 5 objects each: the 19 not made "
              "yet would take " +
                  std::to_string(19 * perZone) + " bytes, more than the " +
                  std::to_string(9 * perZone + perZone / 2 - records) + " bytes left of the memory budget of " +
                  std::to_string(budget) + " bytes: the drive stops before they are made");
  }
  EXPECT_EQ(zones.ElementCount(), 1);
  EXPECT_EQ(kvt::MemoryClaimed(), budget - 9 * perZone - perZone / 2 + records);

  // Ten fit; made on demand, the eleventh does not, and is not kept.
  Give(n, "1\":11\"");
  for (int i = 1; i <= 10; ++i) EXPECT_FALSE(zones(i).IsInert()) << i;
  EXPECT_EQ(zones.ElementCount(), 10);
  const long long full = kvt::MemoryClaimed();
  try {
    zones(11);
    ADD_FAILURE() << "no refusal";
  } catch (const kvt::LimitExceeded& e) {
    EXPECT_NE(std::string(e.what()).find("array B1.ZONES: element ZONES(11) is not kept: its 5 objects"),
              std::string::npos)
        << e.what();
    EXPECT_NE(std::string(e.what()).find("memory budget of " + std::to_string(budget)), std::string::npos) << e.what();
  }
  EXPECT_EQ(zones.ElementCount(), 10);
  EXPECT_EQ(kvt::MemoryClaimed(), full);
}

// Each element asked for outside the sets has a stand-in that weighs what
// an element does: claimed against the memory budget once per element asked
// for (asked again, it claims nothing more), refused when it would pass the
// budget, and given back with the array.
TEST_F(ArrayLimitTest, StandInsOfElementsOutsideTheSetsAreClaimedAgainstTheMemoryBudget) {
  KX_INTEGERSET n;
  n.AddProperty(&owner, "N", nullptr, KX_DirNone, false);
  const long long before = kvt::MemoryClaimed();
  // What the record of N's set claims, beside the zones.
  const long long records = kFirstRecordsRoom + SetBlock(1);
  long long perZone = 0;
  {
    KX_ARRAY_I<Zone> zones;
    SizeZones(owner, n, zones, "1\"");
    EXPECT_FALSE(zones(1).IsInert());
    perZone = kvt::MemoryClaimed() - before - records;
    EXPECT_EQ(perZone, 5 * 1500);
    // Room for two stand-ins and a half.
    const long long budget = kvt::MemoryClaimed() + 2 * perZone + perZone / 2;
    MemoryBudgetScope scope(budget);
    EXPECT_TRUE(zones(2).IsInert());
    EXPECT_TRUE(zones(3).IsInert());
    EXPECT_TRUE(zones(2).IsInert());  // the same stand-in again
    EXPECT_EQ(kvt::MemoryClaimed(), before + records + 3 * perZone);
    try {
      zones(4);
      ADD_FAILURE() << "no refusal";
    } catch (const kvt::LimitExceeded& e) {
      EXPECT_EQ(std::string(e.what()),
                "array B1.ZONES: a stand-in for B1.ZONES(4), asked for outside its index "
                "sets, would pass the memory budget of " +
                    std::to_string(budget) + " bytes (" + std::to_string(before + records + 3 * perZone) +
                    " claimed already; the 2 asked for before it have one each, of 5 "
                    "objects, " +
                    std::to_string(perZone) + " bytes): the drive stops before it is spent");
    }
    EXPECT_EQ(kvt::MemoryClaimed(), before + records + 3 * perZone);
  }
  EXPECT_EQ(kvt::MemoryClaimed(), before + records);
  kvt::ClearAssignments();
  EXPECT_EQ(kvt::MemoryClaimed(), before);
}

// The assignment records claim what they hold against the memory budget,
// before they take it: the room of the records and of their texts, the words
// of their table, and each block of set elements once, however many records
// share it. A record that would pass the budget is refused whole, and the
// records give back their claim when they go.
TEST_F(ArrayLimitTest, AssignmentRecordsClaimWhatTheyHoldAgainstTheMemoryBudget) {
  kvt::ClearAssignments();
  const long long before = kvt::MemoryClaimed();
  const auto record = [](const std::string& value) {
    kvt::AssignmentRecord r;
    r.statement = 1;
    r.target = "B1.M";
    r.property = "P";
    r.form = "F";
    r.value = value;
    kvt::RecordAssignment(r);
  };
  record("v");
  // Room for 64 records of 32 bytes and for 64 bytes of texts, 16 owners'
  // runs of 12 bytes, the words P and F (64 bytes and a letter each).
  EXPECT_EQ(kvt::MemoryClaimed() - before, 2048 + 64 + 16 * 12 + 2 * 65);
  kvt::ClearAssignments();
  EXPECT_EQ(kvt::MemoryClaimed(), before);

  // One set of 20 elements given to 50 members: its block is claimed once.
  std::deque<KX_INTEGERSET> members(50);
  std::vector<std::string> names;
  for (std::size_t k = 0; k < members.size(); ++k) names.push_back("N" + std::to_string(k));
  for (std::size_t k = 0; k < members.size(); ++k)
    members[k].AddProperty(&owner, names[k].c_str(), nullptr, KX_DirNone, false);
  KX_Value twenty(KX_SetValue(RQValue("1\":20\"", kvIntegerSet)), 0u, 1u, 1);
  members[0].Assign(&twenty);
  const long long firstSet = kvt::MemoryClaimed() - before;
  for (std::size_t k = 1; k < members.size(); ++k) members[k].Assign(&twenty);
  ASSERT_EQ(kvt::AssignmentCount(), members.size());
  EXPECT_EQ(firstSet, kFirstRecordsRoom + SetBlock(20));
  // The elements are not claimed again: the room of the round's sets grew
  // from 16 to 64 (48 more of 32 bytes), that of its texts from 64 bytes to
  // 256 (the members' names N0 to N49, each after a byte of its length, and
  // their owner's name).
  EXPECT_EQ(kvt::MemoryClaimed() - before, firstSet + 48 * 32 + 192);
  kvt::ClearAssignments();
  EXPECT_EQ(kvt::MemoryClaimed(), before);

  // Records of 1,000 characters each within 100,000 bytes: refused whole
  // at the first whose texts' room would pass the budget.
  {
    MemoryBudgetScope scope(before + 100000);
    std::size_t kept = 0;
    try {
      for (; kept < 1000; ++kept) record(std::string(1000, 'x'));
      ADD_FAILURE() << "no refusal";
    } catch (const kvt::LimitExceeded& e) {
      const std::string what = e.what();
      EXPECT_EQ(what.rfind("the assignment records: ", 0), 0u) << what;
      EXPECT_NE(what.find("more than the memory budget of " + std::to_string(before + 100000) + " bytes"),
                std::string::npos)
          << what;
    }
    EXPECT_EQ(kvt::AssignmentCount(), kept);
    // The texts' room doubles: the records kept fit in the budget, and fill
    // at least a quarter of it.
    EXPECT_LE(kvt::MemoryClaimed(), before + 100000);
    EXPECT_GE(kept * 1005, 100000u / 4);
    EXPECT_LT(kept * 1005, 100000u);
    EXPECT_EQ(kvt::AssignmentAt(kept - 1).value, std::string(1000, 'x'));
  }
  kvt::ClearAssignments();
  EXPECT_EQ(kvt::MemoryClaimed(), before);
}

namespace {

// One type driven with lists of many names: the default component list
// (and the lists the types name by default), one option of it, and the
// connections of one multiport.
struct ListCase {
  const char* type;
  int components;
  const char* option;  // null: none
  int optionNames;
  const char* multiport;  // null: none
  int connections;
  const char* array;  // an array over the components (null: none checked)
};

std::vector<std::string> Numbered(const char* stem, int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back(stem + std::to_string(i + 1));
  return names;
}

}  // namespace

// Lists of thousands of names, each kind on a type that sizes arrays over
// it, drive without meeting a limit and reach the type whole: every
// component with its element, every connection with its port, each name
// found among a set's elements by a few comparisons (a search along the
// set's elements makes as many as their number squared over two).
TEST(SizeLimitTest, ListsOfThousandsOfNamesAreLookedUpInFewComparisonsAndReachTheTypeWhole) {
  const ListCase cases[] = {
      {"STAGE", 2000, nullptr, 0, nullptr, 0, "MC"},
      {"STAGE", 0, nullptr, 0, "FON", 3000, nullptr},
      {"PSV_SW", 20, "SEGMENTS", 2000, nullptr, 0, nullptr},
  };
  void* handle = dlopen(KX_MODEL_LIBRARY, RTLD_NOW);
  ASSERT_NE(handle, nullptr) << dlerror();
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.type);
    kvt::ResetSession();
    inspect::DefineNamedComponentLists();
    const unsigned long compared = kvt::SetElementsCompared();
    if (c.components) kvt::DefineComponentList(kvt::kDefaultComponentList, Numbered("C", c.components));
    if (c.option) {
      ASSERT_TRUE(kvt::SetComponentListOption(kvt::kDefaultComponentList, c.option,
                                              KX_StrSetValue(Numbered("SEG", c.optionNames))));
    }
    auto factory = reinterpret_cast<KX_Type* (*)()>(dlsym(handle, (std::string(c.type) + "Factory").c_str()));
    ASSERT_NE(factory, nullptr);
    KX_Type* object = factory();
    object->SetIdentity("B1", nullptr);
    if (c.multiport) {
      auto* port = dynamic_cast<KX_MULTIPORT_BaseType*>(kvt::FindByPath(*object, c.multiport));
      ASSERT_NE(port, nullptr);
      std::string why;
      ASSERT_TRUE(kvt::ConnectAll(*port, Numbered("S", c.connections), why)) << why;
      EXPECT_EQ(port->PortCount(false), c.connections + 1);
    }
    {
      inspect::ExternalsHolder holder;
      std::string why;
      ASSERT_TRUE(holder.Hold(*object, why)) << why;
      kvt::DriveOptions options;
      options.source = kvt::SettingSource::User;
      const kvt::DriveReport report = holder.Drive(*object, options);
      EXPECT_GT(report.equations, 0);
    }
    if (c.array) {
      // An array of the type over the components holds one element each.
      auto* array = dynamic_cast<KX_Matrix*>(object->AsContainer()->FindProperty(c.array));
      ASSERT_NE(array, nullptr);
      EXPECT_EQ(array->ElementCount(), c.components);
    }
    object->Release();
    // A few comparisons for each name looked up: 16 a name given at most.
    EXPECT_LE(kvt::SetElementsCompared() - compared,
              16ul * static_cast<unsigned long>(c.components + c.optionNames + c.connections));
    // Made-up names draw the type's own reports (no property data, an
    // attribute the list does not name); none is a limit or the budget.
    for (const auto& d : kvt::Diagnostics()) {
      EXPECT_EQ(d.find(" may have"), std::string::npos) << d;
      EXPECT_EQ(d.find("memory budget"), std::string::npos) << d;
    }
  }
  kvt::ResetSession();
  dlclose(handle);
}

// A domain's section has at most the 100,000 node intervals the README
// states: a spacing that makes 100,000 is laid out, one that makes 100,001
// is refused (the section keeps its method's minimum, 2 for BFD1), and so
// is a MINNODECOUNT of 100,001, naming the cap.
TEST(SizeLimitTest, ADomainSectionHasTheStatedMostNodeIntervals) {
  EXPECT_EQ(KX_PreferredSectionIntervals(100000.0, 1.0), 100000);
  EXPECT_EQ(KX_PreferredSectionIntervals(1.0, 1e-5), 100000);
  EXPECT_EQ(KX_PreferredSectionIntervals(100001.0, 1.0), -1);
  EXPECT_EQ(KX_PreferredSectionIntervals(1.0, 1.0 / 100001.0), -1);
  struct Case {
    testing_support::Settings settings;
    int endNode;        // the last node the domain lays out
    const char* fault;  // a text of its refusal ("" where none)
  } cases[] = {
      {{{"SPACINGPREFERENCE", "1e-5"}}, 100000, ""},
      {{{"SPACINGPREFERENCE", testing_support::Number(1.0 / 100001.0)}},
       2,
       "into more than the cap of 100000 node intervals"},
      {{{"MINNODECOUNT", "100001"}, {"SPACINGPREFERENCE", "1"}},
       1,
       "MINNODECOUNT 100001 is more than the cap of 100000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings.front().second);
    kvt::ResetSession();
    testing_support::Driven<KX_DOMAINREV> d(c.settings);
    EXPECT_EQ(d.object->ENDNODE.v(), c.endNode);
    if (*c.fault) {
      EXPECT_TRUE(testing_support::Diagnosed(c.fault)) << testing_support::AllDiagnostics();
    } else {
      EXPECT_EQ(testing_support::AllDiagnostics(), "");
    }
  }
}

// The reaction and user-routine procedure classes: every class's contract
// (template arguments, routine and library names, mode, argument table,
// variable inputs, component list, post-call) against its call contract; a
// representative argument list of each class counted, sent, called and
// bracketed by its component list; the call sites and option choices of the
// models that build them, and the refusal of combinations that would leave a
// quantity without an equation.
#include <algorithm>
#include <climits>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <tuple>
#include <type_traits>

#include "members/arrays.h"
#include "procedures/kinetics_procedures.h"
#include "procedures/procedure_test_support.h"
#include "procedures/property_procedures.h"
#include "procedures/reaction_call_sites.h"
#include "procedures/user_routine_procedures.h"
#include "procedures/valve_procedures.h"

using namespace proctest;
using testing_support::HostTest;
namespace rx = kx::reaction;

namespace {

// ---------------------------------------------------------------- signatures

// An argument list in words: one token per position, inputs, "|", outputs.
// s text, i integer, r real, v real vector, m real matrix; "r*7" repeats.
std::vector<std::string> Expand(const std::string& signature) {
  std::vector<std::string> tokens;
  std::istringstream in(signature);
  std::string token;
  while (in >> token) {
    const std::size_t star = token.find('*');
    const int times = star == std::string::npos ? 1 : std::stoi(token.substr(star + 1));
    for (int k = 0; k < times; ++k) tokens.push_back(token.substr(0, star));
  }
  return tokens;
}

std::string Spelled(const std::vector<std::string>& tokens) {
  std::string out;
  for (const auto& t : tokens) out += (out.empty() ? "" : " ") + t;
  return out;
}

// The token of one position from a class's tables.
template <class P>
std::string TokenOf(int position) {
  const int type = P::Type(position), dims = P::Dimensions(position);
  if (dims == 0 && type == 5) return "s";
  if (dims == 0 && type == 2) return "i";
  if (dims == 0 && type == 4) return "r";
  if (dims == 1 && type == 4) return "v";
  if (dims == 2 && type == 4) return "m";
  return "?" + std::to_string(type) + "/" + std::to_string(dims);
}

template <class P>
std::string SignatureOf() {
  std::vector<std::string> tokens;
  for (int i = 0; i < P::TotalArgs(); ++i) {
    if (i == P::InputArgs()) tokens.push_back("|");
    tokens.push_back(TokenOf<P>(i));
  }
  return Spelled(tokens);
}

template <class P, class = void>
struct ModeOf {
  static int Get() { return -1; }
};
template <class P>
struct ModeOf<P, std::void_t<decltype(P::kModeValue)>> {
  static int Get() { return P::kModeValue; }
};

template <class P>
constexpr bool kTakesList = std::is_constructible<P, bool, int, KX_COMPONENTLISTNAME*>::value;

template <class P>
P* Make(bool countOnly, KX_COMPONENTLISTNAME* list) {
  const int mode = std::max(0, ModeOf<P>::Get());
  if constexpr (kTakesList<P>) {
    return new P(countOnly, mode, list);
  } else {
    (void)list;
    return new P(countOnly, mode);
  }
}

// What a class is, as its callers and the runtime see it.
struct Contract {
  int inputs = 0, outputs = 0, sizes = 0, level = 0;
  bool fortranBase = false;
  std::string routine, library, signature;
  std::vector<bool> variableInputs;
  bool takesList = false, copiesShareList = false, postcall = false;
  int mode = -1;

  bool operator==(const Contract& o) const {
    return inputs == o.inputs && outputs == o.outputs && sizes == o.sizes && level == o.level &&
           fortranBase == o.fortranBase && routine == o.routine && library == o.library && signature == o.signature &&
           variableInputs == o.variableInputs && takesList == o.takesList && copiesShareList == o.copiesShareList &&
           postcall == o.postcall && mode == o.mode;
  }
};

std::ostream& operator<<(std::ostream& out, const Contract& c) {
  out << c.inputs << " in, " << c.outputs << " out, " << c.sizes << " sizes, level " << c.level
      << (c.fortranBase ? " (Fortran base) " : " ") << c.library << "." << c.routine << " [" << c.signature
      << "] variable";
  for (bool v : c.variableInputs) out << (v ? " 1" : " 0");
  return out << " list " << c.takesList << " shared " << c.copiesShareList << " postcall " << c.postcall << " mode "
             << c.mode;
}

// ---------------------------------------------------------------- a routine of the user's

struct RoutineLog {
  int calls = 0;
  int lastCallType = -1;
  int depthSeen = -1;  // properties calls open on the watched list during the call
  int inputValues = -1, outputElements = -1;
  int movePosition = -1;  // an input position whose value the routine moves by 1
};
RoutineLog& Log() {
  static RoutineLog log;
  return log;
}
KX_COMPONENTLISTNAME* g_watched = nullptr;

// Output element e (from 0) becomes 0.25 (e + 1).
void UserRoutine(double* in, int*, double* out, int*, int* offsets, int* outOffsets, int* failure, int*, double*, int*,
                 double*, int* nOut, int* nIn, int* callType) {
  RoutineLog& log = Log();
  ++log.calls;
  log.lastCallType = *callType;
  log.depthSeen = g_watched ? g_watched->PropertiesCallDepth() : -1;
  log.inputValues = *nIn;
  log.outputElements = *nOut;
  if (log.movePosition >= 0) in[offsets[log.movePosition] - 1] += 1.0;
  for (int e = 0; e < *nOut; ++e) out[outOffsets[0] - 1 + e] = 0.25 * (e + 1);
  *failure = 0;
}

// Sets a library's compatibility level for the life of the object.
class ScopedLevel {
 public:
  ScopedLevel(const char* library, int level) : m_library(library), m_before(kvt::LibraryLevel(library)) {
    kvt::SetLibraryLevel(library, level);
  }
  ~ScopedLevel() { kvt::SetLibraryLevel(m_library, m_before); }
  ScopedLevel(const ScopedLevel&) = delete;
  ScopedLevel& operator=(const ScopedLevel&) = delete;

 private:
  const char* m_library;
  int m_before;
};

// ---------------------------------------------------------------- the rig

// A model with plain members to give as arguments, receiving equations
// through its pattern cursors. Its real members are solver variables.
class Rig : public KX_GENERICMODEL {
 public:
  Rig() {
    SetIdentity("B1", nullptr);
    for (int i = 0; i < kReals; ++i) Register(r[i], "R", i);
    for (int i = 0; i < kInts; ++i) Register(n[i], "N", i);
    for (int i = 0; i < kTexts; ++i) Register(t[i], "S", i);
    ComponentList.AddProperty(this, "ComponentList", nullptr, KX_DirNone, false);
    Begin();
  }
  ~Rig() override { kvt::SetPatternBuffers(nullptr, nullptr, nullptr, nullptr); }

  void Begin() {
    ResetExpressions();
    rows.assign(kPattern, -1);
    cols.assign(kPattern, -1);
    first = rows.data();
    second = cols.data();
    count = 0;
    kvt::SetPatternBuffers(first, first + kPattern, second, second + kPattern);
  }
  int Written() const { return static_cast<int>(first - rows.data()); }

  static constexpr int kReals = 160, kInts = 12, kTexts = 4, kPattern = 4096;
  KX_NOTYPE r[kReals];
  KX_INTEGERPARAMETER n[kInts];
  KX_STRINGPARAMETER t[kTexts];
  std::vector<int> rows, cols;
  int* first = nullptr;
  int* second = nullptr;
  int count = 0;

 private:
  void Register(KX_Type& member, const char* prefix, int i) {
    std::string name = prefix + std::to_string(i + 1);
    member.AddProperty(this, name.c_str(), nullptr, KX_DirNone, false);
  }
};

// A representative argument list for a signature: every real a solver
// variable of the rig, every integer and text a parameter; dimension k (in
// the order given) of size sizes[k], or 1 + k % 3 when no sizes are given.
// It also says what the call must give.
struct Representative {
  Args arguments;
  std::vector<int> sizes;
  std::vector<std::string> outputLabels;  // "[1]", "[2_3]", ...
  int realInputElements = 0;
  int inputValues = 0;
  int firstRealScalarInput = -1;
  KX_VarParam* firstRealScalarVariable = nullptr;
  std::vector<KX_NOTYPE*> outputVariables;
};

Representative Build(Rig& rig, const std::vector<std::string>& tokens, const std::vector<int>& sizes = {}) {
  Representative rep;
  struct Position {
    char kind;
    int sizes[2];
    int dims;
    std::vector<KX_VarParam*> elements;
  };
  std::vector<Position> positions;
  int nextReal = 0, nextInt = 0, nextText = 0, dimension = 0, output = 0;
  bool outputs = false;
  for (const std::string& token : tokens) {
    if (token == "|") {
      outputs = true;
      continue;
    }
    Position p{token[0], {1, 1}, token == "m" ? 2 : token == "v" ? 1 : 0, {}};
    for (int d = 0; d < p.dims; ++d) {
      p.sizes[d] = sizes.empty() ? 1 + dimension % 3 : sizes.at(static_cast<std::size_t>(dimension));
      ++dimension;
      rep.sizes.push_back(p.sizes[d]);
    }
    const int elements = p.sizes[0] * p.sizes[1];
    if (p.kind == 's') {
      p.elements.push_back(&rig.t[nextText++]);
    } else if (p.kind == 'i') {
      p.elements.push_back(&rig.n[nextInt++]);
    } else {
      for (int e = 0; e < elements; ++e) {
        KX_NOTYPE& v = rig.r[nextReal++];
        p.elements.push_back(&v);
        if (outputs) rep.outputVariables.push_back(&v);
      }
      if (!outputs) {
        rep.realInputElements += elements;
        if (p.kind == 'r' && rep.firstRealScalarInput < 0) {
          rep.firstRealScalarInput = static_cast<int>(positions.size());
          rep.firstRealScalarVariable = p.elements[0];
        }
      }
    }
    if (outputs) {
      ++output;
      for (int e = 0; e < elements; ++e)
        rep.outputLabels.push_back("[" + std::to_string(output) + (p.dims == 0 ? "" : "_" + std::to_string(e + 1)) +
                                   "]");
    } else {
      rep.inputValues += p.dims == 0 ? 1 : elements;
    }
    positions.push_back(p);
  }
  rep.arguments = [positions](KX_DynamicProcExtensions& a) {
    for (const Position& p : positions) {
      if (p.dims == 0) {
        a.Argument(*p.elements[0]);
        continue;
      }
      a.Argument();
      for (int d = 0; d < p.dims; ++d) a.SetDimensionSize(p.sizes[d]);
      for (KX_VarParam* e : p.elements) a.Element(*e);
    }
  };
  return rep;
}

// ---------------------------------------------------------------- one class

struct Expected {
  const char* name;
  Contract contract;
};

Contract Row(int in, int out, int sizes, int level, const char* routine, const char* library, const char* signature,
             bool variable, bool list, bool postcall, int mode) {
  Contract c;
  c.inputs = in;
  c.outputs = out;
  c.sizes = sizes;
  c.level = level;
  c.fortranBase = true;
  c.routine = routine;
  c.library = library;
  c.signature = Spelled(Expand(signature));
  c.variableInputs.assign(static_cast<std::size_t>(in), variable);
  c.takesList = list;
  c.copiesShareList = list;
  c.postcall = postcall;
  c.mode = mode;
  return c;
}

// Everything about class P that a caller or the runtime relies on; checks
// go through gtest and name the class.
template <class P>
void Walk(const Expected& expected, Rig& rig) {
  SCOPED_TRACE(expected.name);
  kvt::ClearDiagnostics();
  Log() = RoutineLog();
  KX_COMPONENTLISTNAME list, other;
  KX_COMPONENTLISTNAME* given = kTakesList<P> ? &rig.ComponentList : nullptr;

  // ---- the contract
  Contract c;
  c.inputs = P::InputArgs();
  c.outputs = P::OutputArgs();
  c.sizes = P::DimensionArgs();
  c.level = P::CompatibilityLevel();
  Held<P> probe(Make<P>(true, &list));
  c.fortranBase =
      std::is_base_of<KX_ProcedureType_F, P>::value && probe->IsFortran() && probe->LanguageBaseIndex() == 1;
  c.routine = probe->ProcedureName();
  c.library = probe->DLLName();
  c.signature = SignatureOf<P>();
  for (int i = 0; i < P::InputArgs(); ++i) c.variableInputs.push_back(P::IsVariableInput(i));
  c.takesList = kTakesList<P> && probe->ComponentListName() == &list;
  {
    P copy(*probe);
    Held<P> assigned(Make<P>(true, &other));
    *assigned = *probe;
    c.copiesShareList = kTakesList<P> && copy.ComponentListName() == &list && assigned->ComponentListName() == &list;
  }
  c.mode = ModeOf<P>::Get();
  EXPECT_EQ(probe->ModeValue(), std::max(0, c.mode));
  EXPECT_TRUE(probe->CountOnly());
  EXPECT_FALSE(P::ReturnsDerivatives());  // the template differentiates them

  // ---- a representative list: counted, then sent
  const Representative rep = Build(rig, Expand(expected.contract.signature));
  const int equations = static_cast<int>(rep.outputLabels.size());
  const int entries = equations * (1 + rep.realInputElements);
  rig.SetUpEquations();
  {
    Held<P> counting(Make<P>(true, given));
    rep.arguments(*counting);
    int count = 4;
    EXPECT_EQ(counting->NZAndEqnContribution(static_cast<KX_ModelTypeEx*>(&rig), 3, count), entries);
    EXPECT_EQ(count, 4 + equations);
  }
  Held<P> p(Make<P>(false, given));
  Give(*p, rep.arguments);
  rig.Begin();
  p->CreateEquationsAndSetGroup(3, 777, rig.first, rig.second, rig.count, static_cast<KX_ModelTypeEx*>(&rig), "KX_Eqn7",
                                0);
  EXPECT_EQ(rig.count, equations);
  EXPECT_EQ(rig.Written(), entries);
  std::vector<std::string> labels;
  for (const auto& sent : rig.SentEquations()) {
    auto* equation = dynamic_cast<KX_ProcedureEquationType*>(sent.procedure);
    labels.push_back(equation ? equation->OutputLabel() : "?");
  }
  EXPECT_EQ(labels, rep.outputLabels);
  EXPECT_EQ(std::vector<int>(p->DimensionSizes(), p->DimensionSizes() + P::DimensionArgs()), rep.sizes);
  ASSERT_EQ(rig.ProcedureCalls().size(), 1u);
  EXPECT_EQ(rig.ProcedureCalls()[0].callSite, 777);

  // ---- the routine, resolved from the registry like any routine of the user's
  kvt::ScopedRoutine routine(c.library.c_str(), c.routine.c_str(), UserRoutine);
  g_watched = &rig.ComponentList;
  for (KX_NOTYPE* v : rep.outputVariables) v->SetCurrentValue(1.0);
  const int callsBefore = rig.ComponentList.PropertiesCalls();
  int rc = 0;
  {
    // Below the class's level the library is not loaded and the list is left alone.
    ScopedLevel level(c.library.c_str(), c.level - 1);
    ResidualsOf(*p, &rc);
    EXPECT_EQ(rc, kvt::kProcLibraryNotAvailable);
    // After a failed call there is nothing to post-call.
    EXPECT_EQ(p->Postcall(true), 0);
    EXPECT_EQ(Log().calls, 0);
    EXPECT_EQ(rig.ComponentList.PropertiesCalls(), callsBefore);
  }
  kvt::ClearDiagnostics();
  kvt::SetPostsetInputs(true);
  Log().movePosition = rep.firstRealScalarInput;
  const double movedBefore = rep.firstRealScalarVariable ? rep.firstRealScalarVariable->Real() : 0.0;
  const std::vector<double> residuals = ResidualsOf(*p, &rc);
  Log().movePosition = -1;
  kvt::SetPostsetInputs(false);
  EXPECT_EQ(rc, 0) << AllDiagnostics();
  EXPECT_EQ(Log().calls, 1);
  EXPECT_EQ(Log().lastCallType, 0);
  EXPECT_EQ(Log().inputValues, rep.inputValues);
  EXPECT_EQ(Log().outputElements, equations);
  for (int e = 0; e < equations; ++e) EXPECT_DOUBLE_EQ(residuals[e], 1.0 - 0.25 * (e + 1)) << "element " << e;
  // Inside the call the list had one properties call open; none after it.
  EXPECT_EQ(Log().depthSeen, kTakesList<P> ? 1 : 0);
  EXPECT_EQ(rig.ComponentList.PropertiesCallDepth(), 0);
  EXPECT_EQ(rig.ComponentList.PropertiesCalls(), callsBefore + (kTakesList<P> ? 1 : 0));
  // What the routine left in a real input comes back only where the class allows it.
  if (rep.firstRealScalarVariable) {
    const bool movable = P::IsVariableInput(rep.firstRealScalarInput);
    EXPECT_EQ(rep.firstRealScalarVariable->Real(), movedBefore + (movable ? 1.0 : 0.0));
  }

  // ---- the post-call
  rc = p->Postcall(true);
  c.postcall = Log().calls == 2;
  EXPECT_EQ(rc, 0);
  if (c.postcall) {
    EXPECT_EQ(Log().lastCallType, 2);
    EXPECT_EQ(Log().depthSeen, kTakesList<P> ? 1 : 0);
  }
  // One post-call per solution: the next finds it made.
  EXPECT_EQ(p->Postcall(true), 0);
  EXPECT_EQ(Log().calls, c.postcall ? 2 : 1);
  g_watched = nullptr;
  EXPECT_TRUE(kvt::Diagnostics().empty()) << AllDiagnostics();
  EXPECT_EQ(c, expected.contract);
}

using WalkFn = void (*)(const Expected&, Rig&);
struct ClassEntry {
  Expected expected;
  WalkFn walk;
};

// The classes of the reaction and user-routine families, with their
// contracts: inputs, outputs, sizes, level, routine, library, argument list,
// variable inputs, component list, post-call, mode (-1: no caller here).
const std::vector<ClassEntry>& Classes() {
  static const std::vector<ClassEntry> classes = {
      // Stirred-tank user kinetics.
      {{"KXProc_PRKUSR",
        Row(25, 1, 8, 1, "RQ55IF_sprkusr", "Tessaly", "s s r*4 v r m v v i*3 v v i*3 r*5 i | v", true, true, true, 50)},
       &Walk<KXProc_PRKUSR>},
      {{"KXProc_PRKUSR1", Row(27, 1, 8, 1, "RQ55IF_sprkusr1", "Tessaly", "s s i r r*4 v r m v v i*3 v v i*3 r*5 i | v",
                              true, true, true, 50)},
       &Walk<KXProc_PRKUSR1>},
      {{"KXProc_PRKUSR2", Row(29, 1, 10, 1, "RQ55IF_sprkusr2", "Tessaly",
                              "s s i r r*4 v v v r m v v i*3 v v i*3 r*5 i | v", true, true, true, 50)},
       &Walk<KXProc_PRKUSR2>},
      {{"KXProc_PRKUSR3", Row(30, 1, 11, 1, "RQ55IF_sprkusr3", "Tessaly",
                              "s s i r r*4 v*4 r m v v i*3 v v i*3 r*5 i | v", true, true, true, 50)},
       &Walk<KXProc_PRKUSR3>},
      // Column-stage user kinetics.
      {{"KXProc_PZEVKUSR",
        Row(21, 1, 9, 1, "RQ55IF_spzevkusr", "Tessaly", "s i r*4 v v m i r r i r r v*4 i i | v", true, true, true, 10)},
       &Walk<KXProc_PZEVKUSR>},
      {{"KXProc_PZEVKUS3", Row(24, 1, 10, 1, "RQ55IF_SPZEVKUS3", "Tessaly", "s i r*6 v v v m i r r i r r v*4 i i | v",
                               true, true, true, 10)},
       &Walk<KXProc_PZEVKUS3>},
      {{"KXProc_PZORKUSER", Row(28, 1, 8, 1, "RQ55IF_spzorkuser", "Tessaly",
                                "i s s r*3 v r m v v i*3 v v i*3 r*3 i i r*4 | v", true, true, false, 50)},
       &Walk<KXProc_PZORKUSER>},
      // Plug-flow user kinetics.
      {{"KXProc_PIXOUSR", Row(32, 1, 8, 2, "RQ55IF_spixousr", "Tessaly", "s s i r*10 v r m v v i*3 v v i*3 r*5 i | v",
                              true, true, true, 50)},
       &Walk<KXProc_PIXOUSR>},
      {{"KXProc_PIXOUSR1", Row(34, 1, 8, 2, "RQ55IF_spixousr1", "Tessaly",
                               "s s i r i r*10 v r m v v i*3 v v i*3 r*5 i | v", true, true, true, 50)},
       &Walk<KXProc_PIXOUSR1>},
      {{"KXProc_PIXOUSR2", Row(36, 1, 10, 2, "RQ55IF_spixousr2", "Tessaly",
                               "s s i r i r*10 v v v r m v v i*3 v v i*3 r*5 i | v", true, true, true, 50)},
       &Walk<KXProc_PIXOUSR2>},
      {{"KXProc_PIXOUSR3", Row(37, 1, 11, 2, "RQ55IF_spixousr3", "Tessaly",
                               "s s i r i r*10 v*4 r m v v i*3 v v i*3 r*5 i | v", true, true, true, 50)},
       &Walk<KXProc_PIXOUSR3>},
      // Plug-flow user heat flux, pressure gradient, holdup and profile.
      {{"KXProc_PIXOQFLUX_USER", Row(46, 2, 6, 2, "RQ55IF_spixoqflux_user", "Tessaly",
                                     "s i r*13 v r*7 v r*7 v r*10 v v i i | r v", true, true, true, 50)},
       &Walk<KXProc_PIXOQFLUX_USER>},
      {{"KXProc_PIXODPDZ_USER", Row(47, 3, 6, 2, "RQ55IF_spixodpdz_user", "Tessaly",
                                    "s i i r*12 v r*7 v r*7 v r*11 v v i i | r r v", true, true, true, -1)},
       &Walk<KXProc_PIXODPDZ_USER>},
      {{"KXProc_PIXOHLD_USER",
        Row(25, 1, 3, 2, "RQ55IF_spixohld_user", "Tessaly", "s r*7 v r*12 v v i i | r", true, true, true, -1)},
       &Walk<KXProc_PIXOHLD_USER>},
      {{"KXProc_PIXOPROFILE", Row(3, 1, 2, 2, "RQ55IF_spIXOProfile", "tessaly", "r v v | r", true, true, false, -1)},
       &Walk<KXProc_PIXOPROFILE>},
      // The user valve table.
      {{"KXProc_PUSRVAL", Row(7, 1, 2, 2, "RQ55IF_spvalve", "Tessaly", "i v v r r r i | r", true, false, false, 0)},
       &Walk<KXProc_PUSRVAL>},
      // Component-list property procedures.
      {{"KXProc_PENTH_MOLAR", Row(3, 1, 1, 1, "RQ55IF_spenth_molar", "Tessaly", "r r i | v", false, true, false, 0)},
       &Walk<KXProc_PENTH_MOLAR>},
      {{"KXProc_PFKCALC", Row(4, 1, 1, 1, "RQ55IF_SPFKCAL", "Tessaly", "r r v i | r", true, true, false, -1)},
       &Walk<KXProc_PFKCALC>},
      {{"KXProc_PVANTOR",
        Row(10, 4, 6, 1, "RQ55IF_vantor", "Tessaly", "s i r r r v r r r s | v m v v", true, true, false, -1)},
       &Walk<KXProc_PVANTOR>},
  };
  return classes;
}

class ReactionProceduresTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    kvt::DefineComponentList(kvt::kDefaultComponentList, {"A", "B", "C"});
  }
};

}  // namespace

TEST_F(ReactionProceduresTest, EveryClassKeepsItsCallContract) {
  Rig rig;
  for (const ClassEntry& entry : Classes()) entry.walk(entry.expected, rig);
  // The expected argument lists themselves add up to the classes' counts.
  for (const ClassEntry& entry : Classes()) {
    const Contract& c = entry.expected.contract;
    const std::vector<std::string> tokens = Expand(c.signature);
    const auto bar = std::find(tokens.begin(), tokens.end(), "|");
    int sizes = 0;
    for (const auto& t : tokens) sizes += t == "v" ? 1 : t == "m" ? 2 : 0;
    EXPECT_EQ(bar - tokens.begin(), c.inputs) << entry.expected.name;
    EXPECT_EQ(tokens.end() - bar - 1, c.outputs) << entry.expected.name;
    EXPECT_EQ(sizes, c.sizes) << entry.expected.name;
  }
}

TEST_F(ReactionProceduresTest, EmptySetsGiveSizeZeroAndKeepTheOtherPositions) {
  // The two-phase stirred-tank class: sizes in the order Z, the two phase
  // vectors, COEF (components, reactions), NBINT, NBREL, NINT, NREL, RATE.
  struct Case {
    const char* name;
    std::vector<int> sizes;
    int equations;
  };
  const Case cases[] = {
      {"no reactions", {3, 3, 3, 3, 0, 1, 1, 1, 1, 3}, 3},
      {"no block or reaction values", {2, 2, 2, 2, 1, 0, 0, 0, 0, 2}, 2},
      {"an empty component list", {0, 0, 0, 0, 2, 1, 1, 1, 1, 0}, 0},
  };
  ASSERT_STREQ(Classes()[2].expected.name, "KXProc_PRKUSR2");
  const std::vector<std::string> tokens = Expand(Classes()[2].expected.contract.signature);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kvt::ClearDiagnostics();
    Rig rig;
    const Representative rep = Build(rig, tokens, c.sizes);
    ASSERT_EQ(static_cast<int>(rep.outputLabels.size()), c.equations);
    rig.SetUpEquations();
    KXProc_PRKUSR2 counting(true, KXProc_PRKUSR2::kModeValue, &rig.ComponentList);
    rep.arguments(counting);
    int count = 0;
    EXPECT_EQ(counting.NZAndEqnContribution(static_cast<KX_ModelTypeEx*>(&rig), 1, count),
              c.equations * (1 + rep.realInputElements));
    EXPECT_EQ(count, c.equations);
    rig.Begin();
    Held<KXProc_PRKUSR2> p(new KXProc_PRKUSR2(false, KXProc_PRKUSR2::kModeValue, &rig.ComponentList));
    Give(*p, rep.arguments);
    p->CreateEquationsAndSetGroup(1, 255199120, rig.first, rig.second, rig.count, static_cast<KX_ModelTypeEx*>(&rig),
                                  "KX_Eqn5", 0);
    EXPECT_EQ(std::vector<int>(p->DimensionSizes(), p->DimensionSizes() + 10), c.sizes);
    EXPECT_EQ(static_cast<int>(rig.SentEquations().size()), c.equations);
    ASSERT_EQ(rig.ProcedureCalls().size(), 1u);
    // Without an output element the runtime is handed no procedure.
    EXPECT_EQ(rig.ProcedureCalls()[0].procedure == nullptr, c.equations == 0);
    EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
  }
}

TEST_F(ReactionProceduresTest, EveryCallSiteNamesAClassOfItsFamilyWithTheClassMode) {
  std::set<int> ids;
  std::set<std::string> labels;
  for (int k = 0; k < rx::kSiteCount; ++k) {
    const rx::CallSite& site = rx::kCallSites[k];
    SCOPED_TRACE(site.label);
    EXPECT_EQ(static_cast<int>(site.site), k);  // rows in the order of the enumeration
    EXPECT_TRUE(ids.insert(site.equationId).second) << "call number used twice";
    EXPECT_TRUE(labels.insert(std::string(site.modelType) + "." + site.label).second) << "label used twice";
    EXPECT_EQ(site.equationFlag, 0);
    const auto& classes = Classes();
    auto cls = std::find_if(classes.begin(), classes.end(),
                            [&](const ClassEntry& e) { return site.procedureClass == std::string(e.expected.name); });
    ASSERT_NE(cls, classes.end()) << site.procedureClass;
    EXPECT_EQ(site.modeValue, cls->expected.contract.mode);
    const kx::ProcedureSite s = site.Procedure();
    EXPECT_EQ(s.group, site.group);
    EXPECT_EQ(s.equationId, site.equationId);
    EXPECT_STREQ(s.label, site.label);
    EXPECT_EQ(s.modeValue, site.modeValue);
  }
}

namespace {

// One choice: the calls expected (label, call number and group, in order),
// and the first gap: "" (none), "covered <quantity>" (something else gives
// the quantity its equations) or "uncovered <quantity>" (the model sends it
// no equation).
using Call = std::tuple<std::string, int, int>;
struct ChoiceCase {
  const char* name;
  rx::Choice choice;
  std::vector<Call> calls;
  std::string gap;
};

std::vector<Call> CallsOf(const rx::Choice& c) {
  std::vector<Call> out;
  for (int k = 0; k < c.count; ++k) out.emplace_back(c.Row(k).label, c.Row(k).equationId, c.Row(k).group);
  return out;
}

std::string GapOf(const rx::Choice& c) {
  if (c.gapCount == 0) return "";
  const rx::NoCall& first = rx::Row(c.gaps[0]);
  return std::string(first.uncovered ? "uncovered " : "covered ") + first.quantity;
}

}  // namespace

TEST_F(ReactionProceduresTest, OptionsChooseTheCallsTheirModelsMake) {
  // clang-format off
  const ChoiceCase cases[] = {
      // KX_USERREACTION, "MODTYPE" "VESSIX": "DOFLASH" first, then the phases.
      {"flash whatever the phases", rx::UserReactionKinetics("VESSIX", true, "Liquid-Liquid"), {{"KX_Eqn1", 255198800, 1}}, ""},
      {"vapour only, any case", rx::UserReactionKinetics("vessix", false, "VAPOR-only"), {{"KX_Eqn2", 255198864, 1}}, ""},
      {"liquid only", rx::UserReactionKinetics("VESSIX", false, "Liquid-Only"), {{"KX_Eqn3", 255198480, 1}}, ""},
      {"liquid and free water", rx::UserReactionKinetics("VESSIX", false, "Liquid-FreeWater"), {{"KX_Eqn4", 255197456, 1}}, ""},
      {"two liquids", rx::UserReactionKinetics("VESSIX", false, "liquid-liquid"), {{"KX_Eqn4", 255197456, 1}}, ""},
      {"vapour and liquid", rx::UserReactionKinetics("VESSIX", false, "Vapor-Liquid"), {{"KX_Eqn5", 255199120, 1}}, ""},
      {"three phases, free water", rx::UserReactionKinetics("VESSIX", false, "Vapor-Liquid-FreeWater"), {{"KX_Eqn6", 255199248, 1}}, ""},
      {"three phases", rx::UserReactionKinetics("VESSIX", false, "vapor-liquid-liquid"), {{"KX_Eqn6", 255199248, 1}}, ""},
      {"stirred tank, unknown phases", rx::UserReactionKinetics("VESSIX", false, "Solid-Only"), {}, "uncovered RATE"},
      {"plug flow, whatever flash and phases", rx::UserReactionKinetics("tubrex", true, "Nonsense"), {{"KX_Eqn9", 255198416, 1}}, ""},
      {"column-stage convention", rx::UserReactionKinetics("strandel", false, ""), {{"KX_Eqn10", 255197520, 1}}, ""},
      {"unknown model type", rx::UserReactionKinetics("BATCH", false, "Vapor-Only"), {}, "uncovered RATE"},
      // The enthalpies: liquid, then vapour.
      {"user reaction", rx::UserReactionEnthalpies(1, "no"), {{"KX_Eqn18", 255199568, 2}, {"KX_Eqn19", 255201168, 2}}, ""},
      {"exported steady-state model", rx::UserReactionEnthalpies(1, "Yes"), {}, "covered HL, HV"},
      {"user reaction, KBASE 0", rx::UserReactionEnthalpies(0, "No"), {}, "covered HL, HV"},
      {"power law", rx::PowerLawEnthalpies(1), {{"KX_Eqn15", 255179088, 5}, {"KX_Eqn16", 255179920, 5}}, ""},
      {"power law, KBASE 2", rx::PowerLawEnthalpies(2), {}, "covered HL, HV"},
      {"LHHW", rx::LhhwEnthalpies(1), {{"KX_Eqn17", 255189584, 4}, {"KX_Eqn18", 255189520, 4}}, ""},
      {"LHHW, KBASE 0", rx::LhhwEnthalpies(0), {}, "covered HL, HV"},
      // KX_STAGE: "NR", "RTYPE", "VALIDPHASES", "RIVIDUVIV".
      {"stage, vapour-liquid", rx::StageUserKinetics(2, "user", "Vapor-Liquid", "no"), {{"KX_Eqn322", 152272248, 117}}, ""},
      {"stage, true components", rx::StageUserKinetics(1, "USER", "vapor-liquid", "Yes"), {{"KX_Eqn323", 152271544, 117}}, ""},
      {"stage, free water", rx::StageUserKinetics(3, "User", "Vapor-Liquid-FreeWater", "Yes"), {{"KX_Eqn325", 152271800, 117}}, ""},
      {"stage, two liquids", rx::StageUserKinetics(3, "USER", "Vapor-Liquid-Liquid", "No"), {{"KX_Eqn325", 152271800, 117}}, ""},
      {"stage without reactions", rx::StageUserKinetics(0, "USER", "Vapor-Liquid", "No"), {}, "covered RATE"},
      {"stage, negative count", rx::StageUserKinetics(-3, "USER", "Vapor-Liquid", "No"), {}, "covered RATE"},
      {"stage, power law", rx::StageUserKinetics(2, "POWERLAW", "Vapor-Liquid", "No"), {}, "covered RATE"},
      {"stage, user-reaction submodels", rx::StageUserKinetics(2, "userreaction", "Vapor-Liquid", "No"), {}, "covered RATE"},
      {"stage, unknown reaction type", rx::StageUserKinetics(2, "EQUILIBRIUM", "Vapor-Liquid", "No"), {}, "uncovered RATE"},
      {"stage, one liquid", rx::StageUserKinetics(2, "USER", "Liquid-Only", "No"), {}, "uncovered RATE"},
      // KX_TUBREX_USERREACTION: "DOFLASH", then the phases.
      {"plug flow, flash", rx::TubrexUserKinetics(true, "Liquid-Liquid"), {{"KX_Eqn1", 255206928, 1}}, ""},
      {"plug flow, vapour only", rx::TubrexUserKinetics(false, "vApOr-OnLy"), {{"KX_Eqn2", 255207120, 1}}, ""},
      {"plug flow, liquid only", rx::TubrexUserKinetics(false, "Liquid-Only"), {{"KX_Eqn3", 255207440, 1}}, ""},
      {"plug flow, free water", rx::TubrexUserKinetics(false, "Liquid-FreeWater"), {{"KX_Eqn4", 255205648, 1}}, ""},
      {"plug flow, vapour-liquid", rx::TubrexUserKinetics(false, "Vapor-Liquid"), {{"KX_Eqn5", 255208272, 1}}, ""},
      {"plug flow, three phases", rx::TubrexUserKinetics(false, "Vapor-Liquid-Liquid"), {{"KX_Eqn6", 255209040, 1}}, ""},
      {"plug flow, three with free water", rx::TubrexUserKinetics(false, "VAPOR-LIQUID-FREEWATER"), {{"KX_Eqn6", 255209040, 1}}, ""},
      {"plug flow, two liquids", rx::TubrexUserKinetics(false, "Liquid-Liquid"), {}, "uncovered RATE_L"},
      // The coolant models: "USERQ_FLUX", then "CTYPE".
      {"specified coolant temperature", rx::TCoolUserHeatFlux("yes", "TCool-Spec"), {{"KX_Eqn3", 147207872, 1}}, ""},
      {"coolant temperature profile", rx::TCoolUserHeatFlux("Yes", "tcool-prof"), {{"KX_Eqn4", 147207040, 1}}, ""},
      {"own heat flux", rx::TCoolUserHeatFlux("NO", "TCool-Spec"), {}, "covered Q_FLUX"},
      {"user flux, other cooling", rx::TCoolUserHeatFlux("Yes", "Co-Cool"), {}, "covered Q_FLUX, UVARS"},
      {"user flux neither yes nor no", rx::TCoolUserHeatFlux("Maybe", "TCool-Spec"), {}, "uncovered Q_FLUX, UVARS"},
      {"coolant, user flux", rx::CoolantUserHeatFlux("Yes"), {{"KX_Eqn42", 147091584, 5}}, ""},
      {"coolant, anything but No", rx::CoolantUserHeatFlux("Maybe"), {{"KX_Eqn42", 147091584, 5}}, ""},
      {"coolant, own flux", rx::CoolantUserHeatFlux("no"), {}, "covered Q_FLUX"},
      // KX_VALTYPE: "BLOCKVERSION", "CHAR_EQN", "FL_DAT", "XT_DAT".
      {"new block, XT table", rx::ValveTableCalls("20.1", "LINEAR", "No", "yes"), {{"KX_Eqn1", 147188160, 1}}, "covered FL"},
      {"new block, FL table", rx::ValveTableCalls("20", "LINEAR", "Yes", "NO"), {{"KX_Eqn2", 147189184, 1}}, "covered XT"},
      {"new block, both tables and CV", rx::ValveTableCalls("25", "usrtab", "Yes", "Yes"), {{"KX_Eqn3", 147189504, 1}, {"KX_Eqn4", 147189568, 1}, {"KX_Eqn13", 147190272, 2}}, ""},
      {"new block, flags neither yes nor no", rx::ValveTableCalls("21", "NONE", "", "?"), {{"KX_Eqn3", 147189504, 1}, {"KX_Eqn4", 147189568, 1}}, "covered CV"},
      {"new block, no tables", rx::ValveTableCalls("99999999999999999999", "USRTAB", "No", "No"), {{"KX_Eqn13", 147190272, 2}}, "covered FL, XT"},
      {"old block, user table", rx::ValveTableCalls("13.2", "USRTAB", "Yes", "Yes"), {{"KX_Eqn5", 147189952, 1}, {"KX_Eqn6", 147188032, 1}, {"KX_Eqn13", 147190272, 2}}, ""},
      {"old block, curve", rx::ValveTableCalls("19.99", "LINEAR", "Yes", "Yes"), {}, "covered FL, XT"},
      {"no version digits", rx::ValveTableCalls("V20", "USRTAB", "No", "No"), {{"KX_Eqn5", 147189952, 1}, {"KX_Eqn6", 147188032, 1}, {"KX_Eqn13", 147190272, 2}}, ""},
  };
  // clang-format on
  std::set<int> sitesReached, gapsReached;
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CallsOf(c.choice), c.calls);
    EXPECT_EQ(GapOf(c.choice), c.gap);
    for (int k = 0; k < c.choice.count; ++k) sitesReached.insert(static_cast<int>(c.choice.sites[k]));
    for (int k = 0; k < c.choice.gapCount; ++k) gapsReached.insert(static_cast<int>(c.choice.gaps[k]));
  }
  EXPECT_EQ(static_cast<int>(sitesReached.size()), rx::kSiteCount);
  EXPECT_EQ(static_cast<int>(gapsReached.size()), rx::kGapCount);
  // Uncovered rows name nothing that covers their quantity; the others do.
  for (int k = 0; k < rx::kGapCount; ++k) EXPECT_EQ(rx::kNoCalls[k].uncovered, rx::kNoCalls[k].instead == nullptr) << k;
}

TEST_F(ReactionProceduresTest, BlockVersionReadsTheLeadingIntegerWithoutOverflow) {
  const std::pair<const char*, int> cases[] = {
      {"13.2", 13},
      {"19.99", 19},
      {"20", 20},
      {"  +20.1", 20},
      {"\t-7x", -7},
      {"V20", 0},
      {"", 0},
      {nullptr, 0},
      {"- 5", 0},
      {"2147483647", INT_MAX},
      {"99999999999999999999", INT_MAX},
      {"-2147483648", INT_MIN},
      {"-99999999999999999999", INT_MIN},
  };
  for (const auto& c : cases) EXPECT_EQ(rx::BlockVersion(c.first), c.second) << (c.first ? c.first : "(null)");
}

// ---------------------------------------------------------------- the enthalpy calls as their models make them

namespace {

// A kinetics submodel's heats-of-reaction part: the molar enthalpies of its
// components at the standard state, liquid and vapour, through the
// component-list property procedure, as the power-law model calls it.
class KX_FIXENTHALPY : public KX_GENERICMODEL {
  KX_FRAME_EXPLICIT(KX_FIXENTHALPY, KX_GENERICMODEL)
 public:
  KX_INTEGERPARAMETER KBASE{true};
  KX_REALPARAMETER T_STD{true};
  KX_REALPARAMETER P_STD{true};
  KX_ARRAY_S<KX_NOTYPE> HL;
  KX_ARRAY_S<KX_NOTYPE> HV;
  KX_FRAME_FIELDS
};

KX_FRAME_DEFINE_EXPLICIT(KX_FIXENTHALPY, Model, "FIXENTHALPY")

void KX_FIXENTHALPY::Construct() {
  KX_GENERICMODEL::Construct();
  kx::Registrar r(*this, m_kx.container);
  r(KBASE, "KBASE");
  r(T_STD, "T_STD", "Standard temperature");
  r(P_STD, "P_STD", "Standard pressure");
  r(HL, "HL", "Liquid molar enthalpies");
  r(HV, "HV", "Vapour molar enthalpies");
}

void KX_FIXENTHALPY::SetDims() {
  KX_STRINGSET& components = *ComponentList;
  (*HL).SetDim(components);
  (*HV).SetDim(components);
  KX_GENERICMODEL::SetDims();
}

long KX_FIXENTHALPY::ExecuteAssignments0(int level, int tag, long status) {
  status = KX_GENERICMODEL::ExecuteAssignments(level - 1, tag);
  kx::Assigner a(*this, level, tag);
  a(1, T_STD, 25.0);
  a(2, P_STD, 1.01325);
  return status;
}

void KX_FIXENTHALPY::Equations(kx::EqnSink& s) {
  const rx::Choice choice = rx::PowerLawEnthalpies(s.val(KBASE));
  for (int k = 0; k < choice.count; ++k) {
    const int phase = k;  // liquid, then vapour
    KX_ARRAY_S<KX_NOTYPE>& h = phase == 0 ? HL : HV;
    kx::Procedure<KXProc_PENTH_MOLAR>(
        s, choice.Row(k).Procedure(),
        [&](KX_DynamicProcExtensions& a) {
          a.Argument(T_STD);
          a.Argument(P_STD);
          a.Argument(phase);
          const KX_SetValue& components = s.val(static_cast<KX_STRINGSET&>(*ComponentList));
          a.Argument();
          a.SetDimensionSize(components.SetSize());
          for (KX_StringSetIter c(components); c.Next();) a.Element((*h)(c.v()));
        },
        &ComponentList);
  }
}

// "RQ55IF_spenth_molar" of a test: h = 1000 phase + 10 k + T for the k-th
// component (from 1), for the inputs the stand-in's routine takes; when
// asked to, it moves its temperature input, which must not come back.
void Enthalpies(double* in, int* sizes, double* out, int* outSizes, int* offsets, int* outOffsets, int* failure,
                int* control, double* work, int* workLength, double* d, int* nOut, int* nIn, int* callType) {
  ++Log().calls;
  if (!kvt::StandardRoutineTakes("Tessaly", "RQ55IF_spenth_molar", in, sizes, out, outSizes, offsets, outOffsets,
                                 failure, control, work, workLength, d, nOut, nIn, callType))
    return;
  Log().depthSeen = g_watched ? g_watched->PropertiesCallDepth() : -1;
  const double t = in[offsets[0] - 1];
  int phase = 0;
  std::memcpy(&phase, in + offsets[2] - 1, sizeof phase);
  for (int k = 0; k < sizes[0]; ++k) out[outOffsets[0] - 1 + k] = 1000.0 * phase + 10.0 * (k + 1) + t;
  if (Log().movePosition == 0) in[offsets[0] - 1] = t + 5.0;
  *failure = 0;
}

}  // namespace

TEST_F(ReactionProceduresTest, EnthalpyCallsAreMadeAsTheKineticsModelsMakeThem) {
  Log() = RoutineLog();
  kvt::ScopedRoutine routine("Tessaly", "RQ55IF_spenth_molar", Enthalpies);
  KX_FIXENTHALPY m(true, nullptr);
  kvt::DriveOptions options;
  options.settings.emplace_back("KBASE", "1");
  kvt::DriveReport report = kvt::Drive(m, "B1", options);
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
  EXPECT_EQ(report.equations, 6);
  EXPECT_EQ(report.procedureCalls, 2);
  EXPECT_EQ(report.nonzeros, 6);  // each equation's own output: the inputs are parameters and a constant
  ASSERT_EQ(m.ProcedureCalls().size(), 2u);
  EXPECT_EQ(m.ProcedureCalls()[0].label, "KX_Eqn15");
  EXPECT_EQ(m.ProcedureCalls()[0].callSite, 255179088);
  EXPECT_EQ(m.ProcedureCalls()[1].label, "KX_Eqn16");
  EXPECT_EQ(m.ProcedureCalls()[1].callSite, 255179920);
  EXPECT_EQ(m.ProcedureCalls()[1].group, m.m_kx.groupBase + 5);
  EXPECT_EQ(m.ProcedureCalls()[0].procedure->ModeValue(), 0);
  EXPECT_EQ(m.ProcedureCalls()[0].procedure->ComponentListName(), &m.ComponentList);

  // At a consistent state every residual is zero; each call was bracketed.
  const char* components[] = {"A", "B", "C"};
  for (int k = 0; k < 3; ++k) {
    m.HL(components[k]).SetCurrentValue(10.0 * (k + 1) + 25.0);
    m.HV(components[k]).SetCurrentValue(1000.0 + 10.0 * (k + 1) + 25.0);
  }
  g_watched = &m.ComponentList;
  std::vector<kvt::Residual> residuals = m.EvaluateResiduals();
  ASSERT_EQ(residuals.size(), 6u);
  for (const auto& r : residuals) {
    EXPECT_TRUE(r.ok) << r.label;
    EXPECT_NEAR(r.value, 0.0, 1e-12) << r.label;
  }
  EXPECT_EQ(Log().calls, 2);  // one per call: its three equations share it
  EXPECT_EQ(Log().depthSeen, 1);
  EXPECT_EQ(m.ComponentList.PropertiesCallDepth(), 0);
  EXPECT_EQ(m.ComponentList.PropertiesCalls(), 2);

  // Even when the runtime asks for inputs back, the temperature stays.
  Log().movePosition = 0;
  kvt::SetPostsetInputs(true);
  m.P_STD.SetCurrentValue(1.2);  // a changed input: both routines are called again
  residuals = m.EvaluateResiduals();
  kvt::SetPostsetInputs(false);
  Log().movePosition = -1;
  g_watched = nullptr;
  EXPECT_GE(Log().calls, 4);
  EXPECT_EQ(m.T_STD.v(), 25.0);
  for (const auto& r : residuals) EXPECT_NEAR(r.value, 0.0, 1e-12) << r.label;
}

TEST_F(ReactionProceduresTest, EnthalpyCallsFollowKBaseAndTheComponentList) {
  {
    KX_FIXENTHALPY m(true, nullptr);
    kvt::DriveOptions options;
    options.settings.emplace_back("KBASE", "0");
    kvt::DriveReport report = kvt::Drive(m, "B1", options);
    EXPECT_EQ(report.equations, 0);
    EXPECT_EQ(report.procedureCalls, 0);
  }
  // An empty list: both calls are made and hand over no procedure.
  kvt::ResetSession();
  kvt::DefineComponentList(kvt::kDefaultComponentList, {});
  KX_FIXENTHALPY m(true, nullptr);
  kvt::DriveOptions options;
  options.settings.emplace_back("KBASE", "1");
  kvt::DriveReport report = kvt::Drive(m, "B1", options);
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
  EXPECT_EQ(report.equations, 0);
  EXPECT_EQ(report.nonzeros, 0);
  ASSERT_EQ(m.ProcedureCalls().size(), 2u);
  EXPECT_EQ(m.ProcedureCalls()[0].procedure, nullptr);
  EXPECT_EQ(m.ProcedureCalls()[1].procedure, nullptr);
}

// ---------------------------------------------------------------- a variable given twice

namespace {

// "RQ55IF_spIXOProfile" of a test: 2 a + 1 b(1) + 3 c(1) for the scalar a and
// the first elements of the vectors b and c.
void Profile(double* in, int*, double* out, int*, int* offsets, int* outOffsets, int* failure, int*, double*, int*,
             double*, int*, int*, int*) {
  out[outOffsets[0] - 1] = 2.0 * in[offsets[0] - 1] + in[offsets[1] - 1] + 3.0 * in[offsets[2] - 1];
  *failure = 0;
}

}  // namespace

// The heat-flux call at point 0 hands the process state of point 0 in twice,
// and with "TCool-Spec" the coolant inlet state twice: one variable in two
// places. Its Jacobian entries, summed per variable as the host assembles
// them, must give the derivative once.
TEST_F(ReactionProceduresTest, VariableGivenTwiceCountsItsDerivativeOnce) {
  kvt::ScopedRoutine routine("tessaly", "RQ55IF_spIXOProfile", Profile);
  Rig rig;
  KX_NOTYPE &x = rig.r[0], &z = rig.r[1], &y = rig.r[2];
  x.SetCurrentValue(1.5);
  z.SetCurrentValue(-0.5);
  y.SetCurrentValue(0.0);
  Held<KXProc_PIXOPROFILE> p(new KXProc_PIXOPROFILE(false, 0, &rig.ComponentList));
  Give(*p, [&](KX_DynamicProcExtensions& a) {
    a.Argument(x);
    a.Argument();
    a.SetDimensionSize(1);
    a.Element(x);  // the same variable again
    a.Argument();
    a.SetDimensionSize(1);
    a.Element(z);
    a.Argument(y);
  });
  p->CreateEquationsAndSetGroup(1, 1, rig.first, rig.second, rig.count, static_cast<KX_ModelTypeEx*>(&rig), "KX_Eqn1",
                                0);
  ASSERT_EQ(rig.SentEquations().size(), 1u);
  KX_EquationType* equation = rig.SentEquations()[0].procedure;
  std::vector<KX_VarParam*> vars;
  equation->EquationVariables(vars);
  std::vector<double> row;
  ASSERT_TRUE(equation->EquationDerivatives(row));
  ASSERT_EQ(row.size(), vars.size());
  std::map<KX_VarParam*, double> summed;
  for (std::size_t k = 0; k < vars.size(); ++k) summed[vars[k]] += row[k];
  // residual = y - (3 x + 3 z)
  EXPECT_NEAR(summed[&y], 1.0, 1e-9);
  EXPECT_NEAR(summed[&x], -3.0, 1e-6);
  EXPECT_NEAR(summed[&z], -3.0, 1e-6);
  EXPECT_TRUE(Diagnostics().empty()) << AllDiagnostics();
}

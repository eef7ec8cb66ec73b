// The equipment and hydraulics procedure classes, walked from one table: each
// class's data against what its routine and callers rely on, and each class
// driven through the engine with a representative argument list (counts,
// equations, the routine's call types and sizes, the component-list bracket,
// pre- and post-calls, the inputs written back, the Jacobian's source).
#include "procedures/equipment_procedures.h"

#include <climits>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "procedures/base_library_procedures.h"
#include "procedures/call_sites.h"
#include "procedures/crystallization_procedures.h"
#include "procedures/procedure_test_support.h"
#include "procedures/utility_procedures.h"

using namespace proctest;
using testing_support::HostTest;

namespace {

// ---------------------------------------------------------------- expected data

struct Expected {
  const char* name;
  int inputs, outputs, sizes, level;
  const char* routine;
  const char* library;
  int mode;  // kx::kCallersModeValue: the caller's choice
  std::vector<int> types, dims;
  std::vector<bool> variable;
  bool list, derivatives, alwaysCall, precall, postcall;
  // A representative argument list, one token per position (see Arguments),
  // and the equations and pattern entries it gives.
  std::string arguments;
  int equations, entries;
};

std::vector<int> Rep(int value, int count) { return std::vector<int>(static_cast<std::size_t>(count), value); }
std::vector<bool> Flags(bool value, int count) { return std::vector<bool>(static_cast<std::size_t>(count), value); }
template <class T>
std::vector<T> Cat(std::initializer_list<std::vector<T>> parts) {
  std::vector<T> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}
std::string Repeat(const char* token, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s += std::string(token) + " ";
  return s;
}

constexpr int kCaller = kx::kCallersModeValue;
const bool T = true, F = false;

// Argument tokens: v real solver variable, p real parameter, c real constant,
// i integer constant, n integer parameter, s string parameter, t text
// constant, o output; an array is the element's letter with its sizes,
// "v[2x3]". A "|" between inputs and outputs is for the reader.
// clang-format off
const std::vector<Expected>& Table() {
  // name, inputs, outputs, sizes, level, routine, library, mode, types, dimension counts,
  // variable inputs, component list, derivatives, always call, precall, postcall,
  // argument list, equations, pattern entries
  static const std::vector<Expected> table = {
      // Phase characteristics: the volume form (1.0, "VL", "F_MAX", "V_HEEL",
      // "V", "DEL_VL", "DEL_VU", 1), the globals as parameters.
      {"KXProc_PCHAIRX", 8, 2, 0, 1, "RQ55IF_spchrx", "Ostrel", 5, {4, 4, 4, 4, 4, 4, 4, 2, 4, 4}, Rep(0, 10),
       {F, T, T, T, F, T, T, F}, F, T, T, F, F, "c v p p v p p i | o o", 2, 6},
      {"KXProc_PL12CHAIRX", 7, 2, 0, 1, "RQ55IF_spl12x", "Ostrel", 5, Rep(4, 9), Rep(0, 9), {T, T, T, T, T, T, T}, F,
       T, T, F, F, "c v v p v p p | o o", 2, 8},
      // Vessel geometry.
      {"KXProc_PLEVVES", 5, 1, 0, 1, "RQ55IF_splevv", "Ostrel", 0, {4, 4, 4, 5, 5, 4}, Rep(0, 6), Flags(T, 5), F, T, F,
       F, F, "v v v s s | o", 1, 4},
      {"KXProc_PVTVOL", 3, 1, 0, 1, "RQ55IF_spvtvol", "Ostrel", 0, {4, 4, 5, 4}, Rep(0, 4), Flags(T, 3), T, T, F, F, F,
       "v v s | o", 1, 3},
      {"KXProc_PWETAREAVES", 5, 1, 0, 1, "RQ55IF_spwav", "Ostrel", 0, {4, 4, 4, 5, 5, 4}, Rep(0, 6), Flags(T, 5), F,
       T, F, F, F, "v v v s s | o", 1, 4},
      // Stage hydraulics: block name, integers, eleven reals; ten outputs.
      {"KXProc_PHYDRA", 15, 10, 0, 1, "RQ55IF_sphydr", "Tessaly", 10, Cat<int>({{5, 2, 2, 2}, Rep(4, 21)}), Rep(0, 25),
       Flags(T, 15), F, F, F, F, F, "s n n n v v v v v v v v v v v | o o o o o o o o o o", 10, 120},
      {"KXProc_PHYDRAP", 16, 10, 0, 1, "RQ55IF_sphydrp", "Tessaly", 10, Cat<int>({{5, 2, 2, 2, 2}, Rep(4, 21)}),
       Rep(0, 26), Flags(T, 16), F, F, F, F, F, "s n n n n v v v v v v v v v v v | o o o o o o o o o o", 10, 120},
      // Curves: two curves of three points, the pump's coefficients four per
      // curve, the compressor's two per curve.
      {"KXProc_PPUMPCURVE", 11, 1, 8, 1, "RQ55IF_sppumpcurve", "Tessaly", 500,
       {5, 2, 2, 2, 4, 4, 4, 4, 4, 4, 5, 4}, {0, 0, 0, 1, 0, 1, 2, 2, 2, 0, 0, 0}, Flags(T, 11), F, T, F, T, F,
       "s n n n[2] v v[2] v[2x3] v[2x3] v[1x4] v s | o", 1, 21},
      {"KXProc_PPCURVE", 14, 3, 10, 1, "RQ55IF_sppcurve", "Tessaly", 50,
       {5, 2, 2, 2, 5, 4, 4, 4, 4, 4, 4, 4, 4, 5, 4, 4, 4}, {0, 0, 0, 1, 0, 0, 1, 2, 2, 2, 1, 1, 0, 0, 0, 0, 0},
       Flags(T, 14), F, T, F, T, T, "s n n n[2] s v v[2] v[2x3] v[2x3] v[1x2] v[1] v[1] v s | o o o", 3, 63},
      // Relief: the fit coefficients and the rest as parameters, the Diener
      // switch a constant.
      {"KXProc_PSIMPSON_INTEGRATION", 7, 3, 0, 1, "RQ55IF_psimpint", "Tessaly", 0, Rep(4, 10), Rep(0, 10),
       {T, T, T, T, F, F, F}, F, F, F, F, F, "v v v v p p p | o o o", 3, 15},
      {"KXProc_PDIENER_INTEGRATION", 11, 3, 0, 1, "RQ55IF_pdienerint", "Tessaly", 0, Rep(4, 14), Rep(0, 14),
       Cat<bool>({Flags(T, 4), Flags(F, 7)}), F, F, F, F, F, "v v v v p p p p p c p | o o o", 3, 15},
      {"KXProc_PVISCCORR", 1, 1, 0, 1, "RQ55IF_spvisccorr", "Tessaly", 0, {4, 4}, {0, 0}, {F}, F, F, F, F, F, "v | o",
       1, 2},
      // Pipes.
      {"KXProc_PPIPINT", 15, 3, 0, 2, "RQ55IF_SPPINT", "Tessaly", 0, Cat<int>({Rep(4, 13), {5, 5}, Rep(4, 3)}),
       Rep(0, 18), Flags(T, 15), F, F, F, F, F, (Repeat("v", 13) + "s s | o o o"), 3, 42},
      {"KXProc_PPIPINT3", 18, 3, 0, 2, "RQ55IF_SPPINT3", "Tessaly", 0, Cat<int>({Rep(4, 16), {5, 5}, Rep(4, 3)}),
       Rep(0, 21), Flags(T, 18), F, F, F, F, F, (Repeat("v", 16) + "s s | o o o"), 3, 51},
      // The roughness as a parameter: the Reynolds number alone takes a column.
      {"KXProc_PPIPCBR", 2, 1, 0, 2, "RQ55IF_SPPCBR", "Tessaly", 0, {4, 4, 4}, {0, 0, 0}, {T, T}, F, F, F, F, F,
       "v p | o", 1, 2},
      {"KXProc_PPIPMOM", 17, 2, 0, 2, "RQ55IF_SPPMOM", "Tessaly", 0, Cat<int>({Rep(4, 15), {5, 5}, Rep(4, 2)}),
       Rep(0, 19), Flags(T, 17), F, F, F, T, F, (Repeat("v", 15) + "s s | o o"), 2, 32},
      // Sonic velocity over three components ("UOM" an integer parameter).
      {"KXProc_PPSONIC", 5, 1, 1, 1, "RQ55IF_SPPSON", "Tessaly", 10, {4, 4, 4, 4, 2, 4}, {0, 0, 1, 0, 0, 0},
       Flags(T, 5), T, F, F, F, F, "v v v[3] v n | o", 1, 7},
      {"KXProc_PPSONICH", 5, 1, 1, 1, "RQ55IF_SPPSONH", "Tessaly", 10, {4, 4, 4, 4, 2, 4}, {0, 0, 1, 0, 0, 0},
       Flags(T, 5), T, F, F, F, F, "v v v[3] v n | o", 1, 7},
      {"KXProc_PPSONICHP", 8, 1, 2, 1, "RQ55IF_SPPSONHP", "Tessaly", 10, {4, 4, 4, 4, 2, 4, 4, 4, 4},
       {0, 0, 1, 0, 0, 0, 1, 0, 0}, Flags(T, 8), T, F, F, F, F, "v v v[3] v n v v[2] v | o", 1, 11},
      {"KXProc_PDPCONST", 20, 1, 0, 2, "RQ55IF_SPDPCONST", "Tessaly", kCaller, Cat<int>({Rep(4, 18), {5, 5, 4}}),
       Rep(0, 21), Flags(T, 20), F, F, F, F, F, (Repeat("v", 18) + "s s | o"), 1, 19},
      {"KXProc_PDPDZFR", 19, 1, 0, 2, "RQ55IF_SPDPDZFR", "Tessaly", kCaller, Cat<int>({Rep(4, 17), {5, 5, 4}}),
       Rep(0, 20), Flags(T, 19), F, F, F, F, F, (Repeat("v", 17) + "s s | o"), 1, 18},
      {"KXProc_PHLD", 13, 1, 0, 2, "RQ55IF_SPHLD", "Tessaly", kCaller, Cat<int>({Rep(4, 12), {5, 4}}), Rep(0, 14),
       Flags(T, 13), F, F, F, F, F, (Repeat("v", 12) + "s | o"), 1, 13},
      // Distillation and conversion (the callers' mode values).
      {"KXProc_PDISTL_FACT", 2, 1, 2, 1, "RQ55IF_sprecv", "Tessaly", kCaller, {4, 2, 4}, {1, 0, 1}, {T, F}, F, T, F,
       F, F, "v[3] i | o[2]", 2, 8},
      {"KXProc_PDISTL_FEED", 6, 2, 7, 2, "RQ55IF_spdisf", "Tessaly", kCaller, Rep(4, 8), {1, 1, 0, 1, 1, 1, 1, 1},
       Flags(T, 6), F, F, F, F, F, "v[2] v[2] v v[1] v[1] v[1] | o[2] o[1]", 3, 27},
      {"KXProc_PDISTL_QUAL", 5, 1, 0, 1, "RQ55IF_spqual", "Tessaly", kCaller, Rep(4, 6), Rep(0, 6), Flags(T, 5), F, T,
       F, F, F, "v c v c v | o", 1, 4},
      {"KXProc_PCONV", 14, 11, 0, 2, "RQ55IF_SPPCONV", "Tessaly", kCaller, Rep(4, 25), Rep(0, 25), Flags(T, 14), F, F,
       F, F, F, (Repeat("v", 14) + "| " + Repeat("o", 11)), 11, 165},
  };
  return table;
}
// clang-format on

// ---------------------------------------------------------------- argument lists

// One position of an argument list, bound to the bench's members.
struct Position {
  char kind = 'v';
  bool array = false;
  std::vector<int> sizes;
  std::vector<KX_VarParam*> elements;  // by reference: the members given
};

class ArgumentList {
 public:
  ArgumentList(Bench& b, const std::string& spec) {
    std::istringstream in(spec);
    std::string token;
    while (in >> token) {
      if (token == "|") continue;
      Position p;
      p.kind = token[0];
      int elements = 1;
      const std::size_t open = token.find('[');
      if (open != std::string::npos) {
        p.array = true;
        std::string dims = token.substr(open + 1, token.size() - open - 2);
        for (std::size_t at = 0; at <= dims.size();) {
          std::size_t x = dims.find('x', at);
          if (x == std::string::npos) x = dims.size();
          p.sizes.push_back(std::stoi(dims.substr(at, x - at)));
          elements *= p.sizes.back();
          at = x + 1;
        }
      }
      if (p.kind != 'c' && p.kind != 'i' && p.kind != 't')
        for (int e = 0; e < elements; ++e) p.elements.push_back(Take(b, p.kind));
      positions.push_back(p);
    }
  }

  // One pass of the list.
  void Give(KX_DynamicProcExtensions& a) const {
    for (const Position& p : positions) {
      if (p.kind == 'c') {
        a.Argument(1.0);
      } else if (p.kind == 'i') {
        a.Argument(1);
      } else if (p.kind == 't') {
        a.Argument("Text");
      } else if (!p.array) {
        a.Argument(*p.elements[0]);
      } else {
        a.Argument();
        for (int size : p.sizes) a.SetDimensionSize(size);
        for (KX_VarParam* e : p.elements) a.Element(*e);
      }
    }
  }

  // The sizes in the order given.
  std::vector<int> Sizes() const {
    std::vector<int> all;
    for (const Position& p : positions) all.insert(all.end(), p.sizes.begin(), p.sizes.end());
    return all;
  }

  // Output labels of the equations, in order.
  std::vector<std::string> OutputLabels(int inputs) const {
    std::vector<std::string> labels;
    for (std::size_t k = static_cast<std::size_t>(inputs); k < positions.size(); ++k) {
      const std::string number = std::to_string(k - static_cast<std::size_t>(inputs) + 1);
      if (!positions[k].array) {
        labels.push_back("[" + number + "]");
        continue;
      }
      for (std::size_t e = 1; e <= positions[k].elements.size(); ++e)
        labels.push_back("[" + number + "_" + std::to_string(e) + "]");
    }
    return labels;
  }

  std::vector<Position> positions;
  bool overflow = false;

 private:
  KX_VarParam* Take(Bench& b, char kind) {
    switch (kind) {
      case 'v':
      case 'o':
        return Next(b.v, Bench::kVars, vars);
      case 'p':
        return Next(b.p, Bench::kParams, params);
      case 'n':
        return Next(b.n, Bench::kInts, ints);
      case 's':
        return Next(b.s, Bench::kTexts, texts);
    }
    ADD_FAILURE() << "unknown argument token " << kind;
    return &b.v[0];
  }
  template <class M>
  KX_VarParam* Next(M* pool, int size, int& used) {
    if (used >= size) {
      overflow = true;
      return &pool[size - 1];
    }
    return &pool[used++];
  }
  int vars = 0, params = 0, ints = 0, texts = 0;
};

// ---------------------------------------------------------------- a routine that records

struct Record {
  int calls = 0;
  int lastCallType = -1;
  std::vector<int> sizes;
  int listDepth = -1;
};

struct Recorder {
  static Record& Seen() {
    static Record record;
    return record;
  }
  // Settings of the next calls.
  static const kx::ProcedureClassInfo*& Class() {
    static const kx::ProcedureClassInfo* info = nullptr;
    return info;
  }
  static KX_COMPONENTLISTNAME*& List() {
    static KX_COMPONENTLISTNAME* list = nullptr;
    return list;
  }
  static bool& Fail() {
    static bool fail = false;
    return fail;
  }
  static bool& MoveInputs() {
    static bool move = false;
    return move;
  }

  // Output element e is 0.5 + e; every derivative asked for is 0.25; with
  // MoveInputs every real input element is raised by 1.
  static void Routine(double* in, int* inSizes, double* out, int* outSizes, int* offsets, int* outOffsets, int* failure,
                      int*, double*, int*, double* d, int* nOut, int* nIn, int* callType) {
    Record& r = Seen();
    const kx::ProcedureClassInfo& info = *Class();
    ++r.calls;
    r.lastCallType = *callType;
    r.listDepth = List() ? List()->PropertiesCallDepth() : -1;
    // The input sizes, then the output sizes (the engine passes the latter
    // as the rest of the same list).
    int inputSizes = 0;
    for (int i = 0; i < info.inputs; ++i) inputSizes += info.dimensions(i);
    r.sizes.assign(inSizes, inSizes + inputSizes);
    r.sizes.insert(r.sizes.end(), outSizes, outSizes + (info.dimensionSizes - inputSizes));
    if (MoveInputs()) {
      int cursor = 0;
      for (int i = 0; i < info.inputs; ++i) {
        long elements = 1;
        for (int k = 0; k < info.dimensions(i); ++k) elements *= inSizes[cursor++];
        if (info.type(i) == 4)
          for (long e = 0; e < elements; ++e) in[offsets[i] - 1 + e] += 1.0;
      }
    }
    for (int e = 0; e < *nOut; ++e) out[outOffsets[0] - 1 + e] = 0.5 + e;
    if (*callType == 4)
      for (int k = 0; k < *nOut * *nIn; ++k) d[k] = 0.25;
    *failure = Fail() ? 1 : 0;
  }
};

class EquipmentProceduresTest : public HostTest {};

// Walks one class through the engine with its representative list.
void Walk(const kx::ProcedureClassInfo& info, const Expected& x) {
  Bench b;
  KX_COMPONENTLISTNAME list;
  const ArgumentList args(b, x.arguments);
  ASSERT_FALSE(args.overflow) << "the bench has too few members for " << x.arguments;
  ASSERT_EQ(static_cast<int>(args.positions.size()), x.inputs + x.outputs) << x.arguments;
  const int mode = info.modeValue == kx::kCallersModeValue ? 7 : info.modeValue;
  const auto give = [&](KX_DynamicProcExtensions& a) { args.Give(a); };

  // SetUpEquations: a counting object given the list once.
  b.SetUpEquations();
  KX_ProcedureType* counting = info.create(true, mode, &list);
  ASSERT_NE(counting, nullptr);
  EXPECT_TRUE(counting->CountOnly());
  EXPECT_EQ(counting->ModeValue(), mode);
  auto* countingArgs = dynamic_cast<KX_DynamicProcExtensions*>(counting);
  ASSERT_NE(countingArgs, nullptr);
  give(*countingArgs);
  int count = 4;
  EXPECT_EQ(countingArgs->NZAndEqnContribution(static_cast<KX_ModelTypeEx*>(&b), 3, count), x.entries);
  EXPECT_EQ(count, 4 + x.equations);
  counting->Release();

  // JacPattern: an object given the list twice, handed its equations.
  b.Begin();
  Held<KX_ProcedureType> p(info.create(false, mode, &list));
  ASSERT_NE(p.get(), nullptr);
  EXPECT_FALSE(p->CountOnly());
  EXPECT_EQ(p->ComponentListName(), x.list ? &list : nullptr);
  auto* registration = dynamic_cast<KX_DynamicProcExtensions*>(p.get());
  Give(*registration, give);
  registration->CreateEquationsAndSetGroup(3, 4711, b.r, b.c, b.count, static_cast<KX_ModelTypeEx*>(&b), "KX_Eqn9", 0);
  EXPECT_EQ(b.count, x.equations);
  EXPECT_EQ(b.Written(), x.entries);
  std::vector<std::string> labels;
  for (const auto& e : b.SentEquations())
    if (auto* equation = dynamic_cast<KX_ProcedureEquationType*>(e.procedure))
      labels.push_back(equation->OutputLabel());
  EXPECT_EQ(labels, args.OutputLabels(x.inputs));
  ASSERT_EQ(b.ProcedureCalls().size(), 1u);
  EXPECT_EQ(b.ProcedureCalls()[0].equations, x.equations);

  // The routine: call type, sizes, bracket, residuals.
  kvt::ScopedRoutine scope(info.library, info.routine, &Recorder::Routine);
  Recorder::Seen() = Record();
  Recorder::Class() = &info;
  Recorder::List() = &list;
  Record& seen = Recorder::Seen();
  int rc = 0;
  std::vector<double> r = ResidualsOf(*p, &rc);
  ASSERT_EQ(rc, 0) << AllDiagnostics();
  EXPECT_EQ(seen.calls, 1);
  EXPECT_EQ(seen.lastCallType, x.derivatives ? 4 : 0);
  EXPECT_EQ(seen.sizes, args.Sizes());
  EXPECT_EQ(seen.listDepth, x.list ? 1 : 0);
  EXPECT_EQ(list.PropertiesCalls(), x.list ? 1 : 0);
  EXPECT_EQ(list.PropertiesCallDepth(), 0);
  for (int k = 0; k < p->OutputCount(); ++k) EXPECT_EQ(r[k], p->OutputVar(k)->Real() - (0.5 + k)) << "output " << k;
  // Unchanged inputs: only a class that asks for every evaluation calls again.
  ResidualsOf(*p);
  EXPECT_EQ(seen.calls, x.alwaysCall ? 2 : 1);

  // Pre- and post-calls reach the routine with call types 1 and 2 where the
  // class asks for them, and return its verdict unchanged.
  int calls = seen.calls;
  Recorder::Fail() = true;
  EXPECT_EQ(p->Precall(true), x.precall ? kvt::kProcRoutineFailed : 0);
  Recorder::Fail() = false;
  EXPECT_EQ(p->Precall(true), 0);
  EXPECT_EQ(seen.calls, calls + (x.precall ? 2 : 0));
  if (x.precall) {
    EXPECT_EQ(seen.lastCallType, 1);
  }
  calls = seen.calls;
  EXPECT_EQ(p->Postcall(false), 0);
  EXPECT_EQ(seen.calls, calls + (x.postcall ? 1 : 0));
  if (x.postcall) {
    EXPECT_EQ(seen.lastCallType, 2);
  }
  kvt::ClearDiagnostics();

  // Write-back: every solver-variable input raised by the routine comes back
  // exactly where the class marks the position as a variable input.
  kvt::SetPostsetInputs(true);
  Recorder::MoveInputs() = true;
  for (int i = 0; i < x.inputs; ++i)
    for (KX_VarParam* e : args.positions[static_cast<std::size_t>(i)].elements) e->SetCurrentValue(10.0 + i);
  ResidualsOf(*p, &rc);
  ASSERT_EQ(rc, 0) << AllDiagnostics();
  for (int i = 0; i < x.inputs; ++i) {
    const Position& pos = args.positions[static_cast<std::size_t>(i)];
    if (pos.kind != 'v') continue;
    for (KX_VarParam* e : pos.elements)
      EXPECT_EQ(e->Real(), 10.0 + i + (x.variable[static_cast<std::size_t>(i)] ? 1.0 : 0.0)) << "input " << i + 1;
  }
  kvt::SetPostsetInputs(false);
  Recorder::MoveInputs() = false;

  // The Jacobian: the routine's derivatives (negated) or finite differences
  // of a routine whose outputs do not move.
  std::vector<double> J = JacobianOf(*p, &rc);
  EXPECT_GE(rc, 0) << AllDiagnostics();
  const int width = 1 + p->FreeInputCount();
  for (int k = 0; k < p->OutputCount(); ++k) {
    EXPECT_EQ(J[static_cast<std::size_t>(k * width)], 1.0);
    for (int c = 1; c < width; ++c)
      EXPECT_EQ(J[static_cast<std::size_t>(k * width + c)], x.derivatives ? -0.25 : 0.0)
          << "row " << k << " column " << c;
  }
  Recorder::Class() = nullptr;
  Recorder::List() = nullptr;
}

}  // namespace

TEST_F(EquipmentProceduresTest, EveryClassCarriesItsDataAndWorksThroughTheEngine) {
  std::set<std::string> listed, expected;
  for (const auto& info : kx::EquipmentProcedureClasses()) EXPECT_TRUE(listed.insert(info.name).second) << info.name;
  for (const Expected& x : Table()) {
    SCOPED_TRACE(x.name);
    expected.insert(x.name);
    const kx::ProcedureClassInfo* info = kx::FindEquipmentProcedureClass(x.name);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->inputs, x.inputs);
    EXPECT_EQ(info->outputs, x.outputs);
    EXPECT_EQ(info->dimensionSizes, x.sizes);
    EXPECT_EQ(info->level, x.level);
    EXPECT_STREQ(info->routine, x.routine);
    EXPECT_STREQ(info->library, x.library);
    EXPECT_EQ(info->modeValue, x.mode);
    EXPECT_EQ(info->takesComponentList, x.list);
    EXPECT_EQ(info->returnsDerivatives, x.derivatives);
    EXPECT_EQ(info->alwaysCall, x.alwaysCall);
    EXPECT_EQ(info->precall, x.precall);
    EXPECT_EQ(info->postcall, x.postcall);
    std::vector<int> types, dims;
    std::vector<bool> variable;
    for (int i = 0; i < x.inputs + x.outputs; ++i) {
      types.push_back(info->type(i));
      dims.push_back(info->dimensions(i));
    }
    for (int i = 0; i < x.inputs; ++i) variable.push_back(info->isVariableInput(i));
    EXPECT_EQ(types, x.types);
    EXPECT_EQ(dims, x.dims);
    EXPECT_EQ(variable, x.variable);
    // Positions outside the tables answer nothing rather than reading past them.
    EXPECT_EQ(info->type(-1), 0);
    EXPECT_EQ(info->type(x.inputs + x.outputs), 0);
    EXPECT_EQ(info->dimensions(x.inputs + x.outputs), 0);
    EXPECT_FALSE(info->isVariableInput(-1));
    EXPECT_FALSE(info->isVariableInput(x.inputs));
    Walk(*info, x);
  }
  EXPECT_EQ(listed, expected);
}

TEST_F(EquipmentProceduresTest, BlockVersionChoosesThePressureDropIntegrationByItsLeadingNumber) {
  struct Case {
    const char* text;
    int number;
    bool particleBed;
  };
  const Case cases[] = {
      {"13.2", 13, false},  // the pipe element's default
      {"19.9", 19, false},  // only the leading digits count
      {"20", 20, true},
      {"20.0", 20, true},
      {"25.1", 25, true},
      {"  21", 21, true},  // leading blanks are passed over
      {"+20", 20, true},
      {"-25", -25, false},
      {"", 0, false},
      {"V20", 0, false},  // a letter first: no number
      {"2 0", 2, false},
      {"99999999999999999999", INT_MAX, true},  // held at the int range, not overflowed
      {"-99999999999999999999", INT_MIN, false},
      {"2147483647", INT_MAX, true},
      {"-2147483648", INT_MIN, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kx::LeadingWholeNumber(c.text), c.number) << '"' << c.text << '"';
    EXPECT_EQ(kx::IntegratesWithParticleBed(c.text), c.particleBed) << '"' << c.text << '"';
  }
  EXPECT_EQ(kx::LeadingWholeNumber(nullptr), 0);
  EXPECT_FALSE(kx::IntegratesWithParticleBed(nullptr));
}

TEST_F(EquipmentProceduresTest, CallSiteTableHoldsEverySiteOnceWithItsClassesMode) {
  const auto& sites = kx::ProcedureCallSites();
  std::set<std::tuple<std::string, std::string, std::string>> statements;
  std::set<int> numbers;
  std::map<std::string, int> perClass;
  std::map<std::string, int> unnumbered;
  // The crystallisation procedures, which have no family list of their own.
  const std::vector<kx::ProcedureClassInfo> crystallisation = {
      KX_DESCRIBE_PROCEDURE_CLASS(KXProc_INTERPOLATE),
      KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PKRXN_ELEC),
      KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PACT_COEFF_LIQ),
      KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PDENS_MOL_LIQ),
      KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PDENS_MOL_SOL),
      // The numeric utilities the lumped pipe, the exchanger types and the
      // column stage call.
      KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PDIVIDE),
      KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PQSPEC),
      KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PMINRAMP),
      KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PMINRAMPA),
      // The heat-flux ramp of the length-domain coolant.
      KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PRAMP),
  };
  for (const kx::ProcedureCallSite& s : sites) {
    SCOPED_TRACE(std::string(s.model) + " " + s.label);
    EXPECT_TRUE(statements.insert({s.model, s.procedure, s.label}).second) << "two rows for one statement";
    if (s.Numbered()) {
      EXPECT_GT(s.equationId, 0);
      EXPECT_TRUE(numbers.insert(s.equationId).second) << "call-site number " << s.equationId << " twice";
    } else {
      ++unnumbered[s.model];
    }
    EXPECT_EQ(kx::FindProcedureCallSite(s.model, s.procedure, s.label), &s);
    ++perClass[s.procedure];
    const kx::ProcedureClassInfo* info = kx::FindEquipmentProcedureClass(s.procedure);
    if (!info) {
      // A base-library or crystallisation procedure: one the library
      // declares, with its mode, or the copy procedure, which it only names.
      const kx::ProcedureClassInfo* base = nullptr;
      for (const kx::ProcedureClassInfo& c : kx::BaseLibraryProcedureClasses())
        if (std::string(c.name) == s.procedure) base = &c;
      for (const kx::ProcedureClassInfo& c : crystallisation)
        if (std::string(c.name) == s.procedure) base = &c;
      if (base && base->modeValue != kx::kCallersModeValue) {
        EXPECT_EQ(s.modeValue, base->modeValue);
      } else if (base) {
        EXPECT_GE(s.modeValue, 0);  // a class whose callers choose its mode takes any
      } else if (std::string(s.procedure) == "KXProc_PDIVIDE") {
        EXPECT_EQ(s.modeValue, KXProc_PDIVIDE::kModeValue);  // a utility procedure
      } else {
        EXPECT_STREQ(s.procedure, "KXProc_PCOPY1");
      }
      continue;
    }
    EXPECT_EQ(s.modeValue, info->modeValue);
  }
  // The sites each family's callers state.
  const std::map<std::string, int> expected = {
      {"KXProc_PCHAIRX", 19},
      {"KXProc_PL12CHAIRX", 14},
      {"KXProc_PLEVVES", 19},
      {"KXProc_PVTVOL", 5},
      {"KXProc_PWETAREAVES", 10},
      {"KXProc_PHYDRA", 1},
      {"KXProc_PHYDRAP", 1},
      {"KXProc_PPUMPCURVE", 26},
      {"KXProc_PPCURVE", 38},
      {"KXProc_PSIMPSON_INTEGRATION", 1},
      {"KXProc_PDIENER_INTEGRATION", 2},
      {"KXProc_PVISCCORR", 1},
      {"KXProc_PPIPINT", 1},
      {"KXProc_PPIPINT3", 1},
      {"KXProc_PPIPCBR", 8},
      {"KXProc_PPIPMOM", 2},
      {"KXProc_PCOPY1", 7},
      {"KXProc_PLIMIT", 80},
      {"KXProc_PPSONIC", 1},
      {"KXProc_PPSONICH", 3},
      {"KXProc_PPSONICHP", 1},
      {"KXProc_PDENS_MASS_LIQ", 2},
      {"KXProc_PACT_COEFF_LIQ", 2},
      {"KXProc_PCP_MOL_VAP", 4},
      {"KXProc_PCV_MOL_VAP", 4},
      {"KXProc_PCP_MOL_LIQ", 10},
      {"KXProc_PCP_MOL_LIQP", 10},
      {"KXProc_INTERPOLATE", 2},
      {"KXProc_PKRXN_ELEC", 1},
      {"KXProc_PDENS_MOL_LIQ", 3},
      {"KXProc_PDENS_MOL_SOL", 1},
      {"KXProc_PDIVIDE", 40},
      {"KXProc_PQSPEC", 20},
      {"KXProc_PMINRAMP", 25},
      {"KXProc_PRAMP", 1},
      {"KXProc_PLMTD", 12},
      {"KXProc_PMOLWEIGHT", 12},
      {"KXProc_PVISC_LIQ", 29},
      {"KXProc_PVISC_VAP", 24},
      {"KXProc_PMINRAMPA", 2},
      {"KXProc_PSOLMODE", 6},
      {"KXProc_PSURF_TENS", 28},
      {"KXProc_PSURF_TENSY", 2},
      {"KXProc_PMOLWEIGHTS", 10},
      {"KXProc_PPHASEFAC", 2},
      {"KXProc_PDENS_MASS_NCSOLID", 2},
      {"KXProc_PDENS_MOL_CISOL", 2},
      {"KXProc_PDENS_MOL_LIQP", 12},
      {"KXProc_PVISC_MOL_LIQP", 13},
      {"KXProc_PREACTIONP_MOL", 4},
      {"KXProc_PENTH_MASS_NCSOLID", 1},
      {"KXProc_PENTH_MOL_CISOL", 1},
      {"KXProc_PREACTIONPZN_MOL", 2},
      {"KXProc_PREACTIONPIO_MOL", 2},
      {"KXProc_PMOLWEIGHTS_SEG", 1},
      {"KXProc_PVAP_PRESSURES", 1},
      {"KXProc_PFLASH3TV", 1},
      {"KXProc_PDENS_MOL_VAP", 1},
      {"KXProc_PENTH_MOL_LIQ", 3},
      {"KXProc_PCOND_LIQ", 2},
  };
  EXPECT_EQ(perClass, expected);
  // Every site has its number.
  EXPECT_TRUE(unnumbered.empty());
}

TEST_F(EquipmentProceduresTest, CallIsCheckedAgainstItsRow) {
  const kx::ProcedureSite good{82, 156161720, "KX_Eqn216", 0, KXProc_PPIPCBR::kModeValue};
  EXPECT_EQ(kx::CheckProcedureCall("KX_PIPE_INT", "KXProc_PPIPCBR", good), "");
  struct Case {
    const char* name;
    const char* model;
    const char* procedure;
    kx::ProcedureSite site;
    const char* says;
  };
  const Case cases[] = {
      {"another class", "KX_PIPE_INT", "KXProc_PPSONIC", good,
       "procedure class KXProc_PPSONIC where the call site has KXProc_PPIPCBR"},
      {"another group",
       "KX_PIPE_INT",
       "KXProc_PPIPCBR",
       {81, 156161720, "KX_Eqn216", 0, 0},
       "group 81 where the call site has 82"},
      {"another number",
       "KX_PIPE_INT",
       "KXProc_PPIPCBR",
       {82, 156162232, "KX_Eqn216", 0, 0},
       "call-site number 156162232 where the call site has 156161720"},
      {"another flag",
       "KX_PIPE_INT",
       "KXProc_PPIPCBR",
       {82, 156161720, "KX_Eqn216", 1, 0},
       "flag 1 where the call site has 0"},
      {"another mode",
       "KX_PIPE_INT",
       "KXProc_PPIPCBR",
       {82, 156161720, "KX_Eqn216", 0, 10},
       "mode value 10 where the call site has 0"},
      {"a label the model lacks", "KX_PIPE_INT2", "KXProc_PPIPCBR", good,
       "no procedure call site KX_Eqn216 of KX_PIPE_INT2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string says = kx::CheckProcedureCall(c.model, c.procedure, c.site);
    EXPECT_NE(says.find(c.says), std::string::npos) << says;
  }
  // One site of each branch of the fire-case load: its own number.
  EXPECT_EQ(kx::CheckProcedureCall("KX_FIRECALCS", "KXProc_PWETAREAVES", {1, 153778936, "KX_Eqn17", 0, 0}), "");
  EXPECT_NE(kx::CheckProcedureCall("KX_FIRECALCS", "KXProc_PWETAREAVES", {1, 153779896, "KX_Eqn17", 0, 0}), "");
}

TEST_F(EquipmentProceduresTest, RecordedCallsAreCheckedAgainstTheirRows) {
  // The inlet and outlet friction factors of a lumped pipe, stated through
  // the equation sink as a model states them, with group base 40.
  Bench b;
  b.Begin();
  kx::EqnSink sink(b, b.r, b.c, 40, 0);
  const auto friction = [&](int re, int f) {
    return [&b, re, f](KX_DynamicProcExtensions& a) {
      a.Argument(b.v[re]);
      a.Argument(b.p[0]);
      a.Argument(b.v[f]);
    };
  };
  kx::Procedure<KXProc_PPIPCBR>(sink, {113, 153847928, "KX_Eqn165", 0, KXProc_PPIPCBR::kModeValue}, friction(0, 1));
  kx::Procedure<KXProc_PPIPCBR>(sink, {114, 153846648, "KX_Eqn166", 1, KXProc_PPIPCBR::kModeValue}, friction(2, 3));
  ASSERT_EQ(b.ProcedureCalls().size(), 2u) << AllDiagnostics();
  EXPECT_EQ(kx::CheckRecordedProcedureCall("KX_PIPE_CDP", b.ProcedureCalls()[0], 40), "");
  const std::string outlet = kx::CheckRecordedProcedureCall("KX_PIPE_CDP", b.ProcedureCalls()[1], 40);
  EXPECT_NE(outlet.find("flag 1 where the call site has 0"), std::string::npos) << outlet;
  // The same calls in another model, or with another group base, do not pass.
  EXPECT_NE(kx::CheckRecordedProcedureCall("KX_PIPE_CDP2", b.ProcedureCalls()[0], 40), "");
  EXPECT_NE(kx::CheckRecordedProcedureCall("KX_PIPE_CDP", b.ProcedureCalls()[0], 41).find("group 112"),
            std::string::npos);
}

TEST_F(EquipmentProceduresTest, RecordedCallOfAnotherClassIsCaught) {
  Bench b;
  b.Begin();
  kx::EqnSink sink(b, b.r, b.c, 0, 0);
  // "KX_Eqn278" of the distributed pipe is a sonic velocity, not a friction factor.
  kx::Procedure<KXProc_PPIPCBR>(sink, {99, 156166328, "KX_Eqn278", 0, 10}, [&](KX_DynamicProcExtensions& a) {
    a.Argument(b.v[0]);
    a.Argument(b.v[1]);
    a.Argument(b.v[2]);
  });
  ASSERT_EQ(b.ProcedureCalls().size(), 1u);
  const std::string says = kx::CheckRecordedProcedureCall("KX_PIPE_INT", b.ProcedureCalls()[0], 0);
  EXPECT_NE(says.find("routine Tessaly.RQ55IF_SPPCBR where the call site has Tessaly.RQ55IF_SPPSON"), std::string::npos)
      << says;
}

TEST_F(EquipmentProceduresTest, NoObjectIsBuiltWithoutStorage) {
  // The sonic velocity of one pipe point, sent while the runtime's allocator
  // has nothing to give for the object: nothing is constructed, the call
  // makes no equation, and the model is told.
  Bench b;
  KX_COMPONENTLISTNAME list;
  b.Begin();
  kx::EqnSink sink(b, b.r, b.c, 0, 0);
  const long live = kvt::LiveAllocations();
  kvt::FailNthAllocation(1);
  kx::Procedure<KXProc_PPSONIC>(
      sink, {99, 156166328, "KX_Eqn278", 0, KXProc_PPSONIC::kModeValue},
      [&](KX_DynamicProcExtensions& a) {
        a.Argument(b.v[0]);
        a.Argument(b.v[1]);
        a.Argument();
        a.SetDimensionSize(2);
        a.Element(b.v[2]);
        a.Element(b.v[3]);
        a.Argument(b.v[4]);
        a.Argument(b.n[0]);
        a.Argument(b.v[5]);
      },
      &list);
  kvt::FailNthAllocation(0);
  EXPECT_TRUE(Diagnosed("no storage for the procedure object of KX_Eqn278")) << AllDiagnostics();
  EXPECT_EQ(sink.RunningCount(), 0);
  EXPECT_TRUE(b.ProcedureCalls().empty());
  EXPECT_TRUE(b.SentEquations().empty());
  EXPECT_EQ(kvt::LiveAllocations(), live);
  EXPECT_EQ(list.PropertiesCalls(), 0);
}

// Helpers of the procedure tests: a model with plain members to give as
// arguments and to receive equations, an owner of procedure objects, and
// routines that record or count what the engine hands them.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "fixtures/procedure_fixture.h"
#include "test_support.h"

namespace proctest {

using testing_support::AllDiagnostics;
using testing_support::Diagnosed;

using Args = std::function<void(KX_DynamicProcExtensions&)>;

// A model whose members serve as arguments and which receives equations
// through its pattern cursors.
class Bench : public KX_GENERICMODEL {
 public:
  Bench() {
    SetIdentity("B1", nullptr);
    for (int i = 0; i < kVars; ++i) Register(v[i], "V", i);
    for (int i = 0; i < kParams; ++i) Register(p[i], "P", i);
    for (int i = 0; i < kInts; ++i) Register(n[i], "N", i);
    for (int i = 0; i < kTexts; ++i) Register(s[i], "S", i);
    Begin();
  }
  ~Bench() override { kvt::SetPatternBuffers(nullptr, nullptr, nullptr, nullptr); }

  // Starts a fresh expression pass with an empty pattern.
  void Begin() {
    ResetExpressions();
    rows.assign(kPattern, -1);
    cols.assign(kPattern, -1);
    r = rows.data();
    c = cols.data();
    count = 0;
    kvt::SetPatternBuffers(r, r + kPattern, c, c + kPattern);
  }
  int Written() const { return static_cast<int>(r - rows.data()); }

  template <class P>
  void Create(P& procedure, int group = 3, const char* label = "KX_Eqn9", int equationId = 4711, int flag = 0) {
    procedure.CreateEquationsAndSetGroup(group, equationId, r, c, count, static_cast<KX_ModelTypeEx*>(this), label,
                                         flag);
  }

  static constexpr int kVars = 32, kParams = 8, kInts = 4, kTexts = 3, kPattern = 512;
  KX_NOTYPE v[kVars];
  KX_REALPARAMETER p[kParams];
  KX_INTEGERPARAMETER n[kInts];
  KX_STRINGPARAMETER s[kTexts];
  std::vector<int> rows, cols;
  int* r = nullptr;
  int* c = nullptr;
  int count = 0;

 private:
  void Register(KX_Type& member, const char* prefix, int i) {
    std::string name = prefix + std::to_string(i + 1);
    member.AddProperty(this, name.c_str(), nullptr, KX_DirNone, false);
  }
};

// A procedure object as JacPattern builds it, released at the end of scope.
template <class P>
class Held {
 public:
  explicit Held(int modeValue = 0) : m_p(new P(false, modeValue)) {}
  explicit Held(P* p) : m_p(p) {}
  ~Held() {
    if (m_p) m_p->Release();
  }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  P* operator->() const { return m_p; }
  P& operator*() const { return *m_p; }
  P* get() const { return m_p; }

 private:
  P* m_p;
};

// Gives the argument list `passes` times, each pass closed by LastArgument.
inline void Give(KX_DynamicProcExtensions& procedure, const Args& arguments, int passes = 2) {
  for (int i = 0; i < passes; ++i) {
    arguments(procedure);
    procedure.LastArgument();
  }
}

// Counts the calls of one registered routine and passes them on to the
// routine that stood before (one counter at a time).
class CallCounter {
 public:
  CallCounter(const char* library, const char* entry)
      : m_inner(Prepare(library, entry)), m_scope(library, entry, &Routine) {}
  int calls() const { return State().calls; }
  int lastCallType() const { return State().lastCallType; }
  // The derivative array's first entry when the routine was last entered.
  double firstDerivativeOnEntry() const { return State().firstDerivative; }

 private:
  struct Shared {
    int calls = 0;
    int lastCallType = -1;
    double firstDerivative = 0.0;
    KX_ProcedureRoutine inner = nullptr;
  };
  static Shared& State() {
    static Shared shared;
    return shared;
  }
  static KX_ProcedureRoutine Prepare(const char* library, const char* entry) {
    State() = Shared();
    State().inner = kvt::FindRoutine(library, entry);
    return State().inner;
  }
  static void Routine(double* in, int* inSizes, double* out, int* outSizes, int* offsets, int* outOffsets, int* failure,
                      int* control, double* work, int* workLength, double* d, int* nOut, int* nIn, int* callType) {
    Shared& s = State();
    ++s.calls;
    s.lastCallType = *callType;
    s.firstDerivative = d ? d[0] : -1.0;
    if (s.inner)
      s.inner(in, inSizes, out, outSizes, offsets, outOffsets, failure, control, work, workLength, d, nOut, nIn,
              callType);
    else
      *failure = 0;
  }
  KX_ProcedureRoutine m_inner;
  kvt::ScopedRoutine m_scope;
};

// All residuals and the whole Jacobian block of a procedure at the current
// values (the result code through rc).
inline std::vector<double> ResidualsOf(KX_ProcedureType& procedure, int* rc = nullptr) {
  std::vector<double> r(static_cast<std::size_t>(procedure.OutputCount()), -777.0);
  int i = 0;
  int result = procedure.Residuals(r.data(), i);
  if (rc) *rc = result;
  EXPECT_EQ(i, procedure.OutputCount());
  return r;
}

inline std::vector<double> JacobianOf(KX_ProcedureType& procedure, int* rc = nullptr) {
  const int size = procedure.OutputCount() * (1 + procedure.FreeInputCount());
  std::vector<double> J(static_cast<std::size_t>(size), -777.0);
  int i = 0;
  int result = procedure.Jacobian(J.data(), i);
  if (rc) *rc = result;
  EXPECT_EQ(i, size);
  return J;
}

}  // namespace proctest

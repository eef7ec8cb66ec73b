#include "kvt_routine_support.h"

#include <algorithm>

#include "kvt_alloc.h"

namespace kvt {

namespace {
constexpr int kTextField = 40;
}

namespace {
// What the thread's derivative lists hold and what is claimed for them: the
// claim grows by whole steps, and is given back down to the step above what
// is held once it is two steps more.
constexpr long long kClaimStep = 1 << 20;
struct DerivativeClaim {
  long long held = 0;
  long long claimed = 0;
  ~DerivativeClaim() {
    if (claimed > 0) ReturnMemory(claimed);
  }
};
thread_local DerivativeClaim t_derivatives;
}  // namespace

void* DerivativeStorage(std::size_t bytes) {
  DerivativeClaim& d = t_derivatives;
  const long long b = static_cast<long long>(bytes);
  if (d.held + b > d.claimed) {
    const long long more = ((d.held + b - d.claimed) / kClaimStep + 1) * kClaimStep;
    ClaimMemory(more, "the derivatives of a routine's values (" + std::to_string(d.held + b) + " bytes)");
    d.claimed += more;
  }
  void* block = ::operator new(bytes);
  d.held += b;
  return block;
}

// Not inlined into the vectors' growth: there GCC 12 at -O3 takes the
// vector's reads of its old bounds, made before this call, for uses after it
// (-Wuse-after-free).
[[gnu::noinline]] void DerivativeStorageFreed(void* block, std::size_t bytes) noexcept {
  ::operator delete(block);
  DerivativeClaim& d = t_derivatives;
  d.held -= static_cast<long long>(bytes);
  if (d.claimed - d.held > 2 * kClaimStep) {
    const long long keep = (d.held / kClaimStep + 1) * kClaimStep;
    ReturnMemory(d.claimed - keep);
    d.claimed = keep;
  }
}

long long DerivativeBytesHeld() { return t_derivatives.held; }
long long DerivativeBytesClaimed() { return t_derivatives.claimed; }

double Derivatives::At(int j) const {
  const int* first = m_n > kInline ? m_heapInputs.data() : m_inputs;
  const int* last = first + m_n;
  const int* at = std::lower_bound(first, last, j);
  return at != last && *at == j ? Value(static_cast<std::size_t>(at - first)) : 0.0;
}

// Each entry is the sum a list of every input would hold there, in its
// order (0 + da a_j + db b_j): an input of one side only gives 0 + da a_j,
// as da a_j + db 0 is where db is finite (where it is not, the entries of
// its side are not finite either, and the call fails by them).
Grad Chain(const Grad& a, const Grad& b, double value, double da, double db) {
  Grad r(value);
  const Derivatives &x = a.d, &y = b.d;
  if (x.empty() && y.empty()) return r;
  r.d.reserve(x.size() + y.size());
  std::size_t i = 0, k = 0;
  while (i < x.size() || k < y.size()) {
    const bool fromX = i < x.size() && (k == y.size() || x.Input(i) <= y.Input(k));
    const bool fromY = k < y.size() && (i == x.size() || y.Input(k) <= x.Input(i));
    if (fromX && fromY) {
      r.d.push_back(x.Input(i), 0.0 + da * x.Value(i) + db * y.Value(k));
      ++i, ++k;
    } else if (fromX) {
      r.d.push_back(x.Input(i), 0.0 + da * x.Value(i));
      ++i;
    } else {
      r.d.push_back(y.Input(k), 0.0 + db * y.Value(k));
      ++k;
    }
  }
  return r;
}

TapedValue DerivativeTape::Input(const Grad& x) {
  TapedValue r(x.v);
  r.step = static_cast<int>(m_steps.size());
  r.tape = this;
  m_steps.push_back(Step{static_cast<int>(m_inputs.size()), -2, 0.0, 0.0});
  m_inputs.push_back(x);
  m_derivatives = m_derivatives || !x.d.empty();
  return r;
}

TapedValue DerivativeTape::Apply(const TapedValue& a, const TapedValue& b, double value, double da, double db) {
  TapedValue r(value);
  r.step = static_cast<int>(m_steps.size());
  r.tape = this;
  m_steps.push_back(Step{a.step, b.step, da, db});
  return r;
}

// The adjoint of each step (the derivative of r by its value), from r's
// back to the first; each input's derivatives weighted by its adjoint, and
// summed by input value. An input r was not computed from gives no entry,
// as forward differentiation gives none; one it was computed from through
// a partial of 0 gives its 0.
Grad DerivativeTape::Derive(const TapedValue& r) const {
  Grad g(r.v);
  if (r.step < 0 || !m_derivatives) return g;
  const std::size_t last = static_cast<std::size_t>(r.step);
  std::vector<double, DerivativeAllocator<double>> adjoint(last + 1, 0.0);
  std::vector<bool, DerivativeAllocator<bool>> reached(last + 1, false);
  adjoint[last] = 1.0;
  reached[last] = true;
  std::vector<std::pair<int, double>, DerivativeAllocator<std::pair<int, double>>> entries;
  for (std::size_t s = last + 1; s-- > 0;) {
    if (!reached[s]) continue;
    const Step& step = m_steps[s];
    if (step.b == -2) {
      const Derivatives& d = m_inputs[static_cast<std::size_t>(step.a)].d;
      for (std::size_t k = 0; k < d.size(); ++k) entries.emplace_back(d.Input(k), adjoint[s] * d.Value(k));
      continue;
    }
    if (step.a >= 0) adjoint[static_cast<std::size_t>(step.a)] += step.da * adjoint[s], reached[step.a] = true;
    if (step.b >= 0) adjoint[static_cast<std::size_t>(step.b)] += step.db * adjoint[s], reached[step.b] = true;
  }
  std::stable_sort(entries.begin(), entries.end(),
                   [](const std::pair<int, double>& x, const std::pair<int, double>& y) { return x.first < y.first; });
  g.d.reserve(entries.size());
  for (std::size_t k = 0; k < entries.size();) {
    double sum = 0.0;
    const int j = entries[k].first;
    for (; k < entries.size() && entries[k].first == j; ++k) sum += entries[k].second;
    g.d.push_back(j, sum);
  }
  return g;
}

RoutineCall::RoutineCall(double* inputs, int* inputSizes, double* outputs, int* outputSizes, int* offsets,
                         int* outputOffsets, int* failure, double* derivatives,
                         int* /*outputElements: each output's extent comes from outputSizes*/, int* inputValues,
                         int* callType, std::initializer_list<int> inputDims, int indexBase)
    : m_in(inputs),
      m_inSizes(inputSizes),
      m_out(outputs),
      m_outSizes(outputSizes),
      m_offsets(offsets),
      m_outOffsets(outputOffsets),
      m_failure(failure),
      m_derivatives(derivatives),
      m_n(*inputValues),
      m_withDerivatives(*callType == KX_ProcedureType::CallDerivatives && derivatives),
      m_base(indexBase) {
  // A reason or a note left by a routine called outside the engine is not
  // this call's.
  static const std::string kNothing;
  SayWhyRoutineFails(kNothing);
  SayWhatRoutineDid(kNothing);
  m_inputCount = inputDims.size();
  if (m_inputCount > kInlineInputs) m_heapInputs.resize(m_inputCount);
  Input* input = m_inputCount > kInlineInputs ? m_heapInputs.data() : m_inlineInputs;
  int size = 0, column = 0;
  for (int dims : inputDims) {
    int elements = 1;
    for (int k = 0; k < dims; ++k) elements *= m_inSizes[size + k];
    *input++ = Input{size, elements, column};
    size += dims;
    column += elements;
  }
}

std::string RoutineCall::Text(int p) const {
  const char* field = reinterpret_cast<const char*>(m_in + (m_offsets[p] - m_base));
  std::size_t length = kTextField;
  while (length > 0 && (field[length - 1] == ' ' || field[length - 1] == '\0')) --length;
  return std::string(field, length);
}

void RoutineCall::Put(int i, const Grad& value) {
  m_out[m_outOffsets[0] - m_base + i] = value.v;
  bool finite = std::isfinite(value.v), derivative = false;
  if (m_withDerivatives) {
    // The row is 0 but for the inputs the value was computed from; an entry
    // not finite fails the call, where it would have given a derivative not
    // finite by every input of its side.
    double* row = m_derivatives + static_cast<std::size_t>(i) * static_cast<std::size_t>(m_n);
    std::fill(row, row + m_n, 0.0);
    for (std::size_t k = 0; k < value.d.size(); ++k) {
      const int j = value.d.Input(k);
      const double x = value.d.Value(k);
      if (j >= 0 && j < m_n) row[j] = x;
      if (finite && !std::isfinite(x)) finite = false, derivative = true;
    }
  }
  if (!finite && m_notFinite < 0) {
    m_notFinite = i;
    m_notFiniteDerivative = derivative;
  }
}

void RoutineCall::Fail(int flag, const std::string& why) {
  *m_failure = flag;
  SayWhyRoutineFails(why);
}

bool RoutineCall::Require(bool condition, const std::string& why) {
  if (!condition) Fail(kRoutineBadInput, why);
  return condition;
}

bool RoutineCall::Require(bool condition, const char* why) {
  if (!condition) Fail(kRoutineBadInput, why ? why : "");
  return condition;
}

bool RoutineCall::RequireFinite(std::initializer_list<int> positions) {
  for (int p : positions)
    if (!std::isfinite(Real(p))) {
      Fail(kRoutineBadInput, "input " + std::to_string(p + 1) + " is not a finite number");
      return false;
    }
  return true;
}

bool RoutineCall::Finish() {
  if (m_notFinite < 0) {
    Succeed();
    return true;
  }
  Fail(kRoutineBadInput, std::string("the relation gives ") + (m_notFiniteDerivative ? "a derivative of " : "") +
                             "output element " + std::to_string(m_notFinite + 1) +
                             " that is not a finite number at these inputs");
  return false;
}

}  // namespace kvt

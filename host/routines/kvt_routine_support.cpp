#include "kvt_routine_support.h"

namespace kvt {

namespace {
constexpr int kTextField = 40;
}

Grad Chain(const Grad& a, const Grad& b, double value, double da, double db) {
  Grad r(value);
  const std::size_t n = a.d.size() > b.d.size() ? a.d.size() : b.d.size();
  if (n == 0) return r;
  r.d.assign(n, 0.0);
  for (std::size_t j = 0; j < a.d.size(); ++j) r.d[j] += da * a.d[j];
  for (std::size_t j = 0; j < b.d.size(); ++j) r.d[j] += db * b.d[j];
  return r;
}

RoutineCall::RoutineCall(double* inputs, int* inputSizes, double* outputs, int* outputSizes, int* offsets,
                         int* outputOffsets, int* failure, double* derivatives, int* outputElements, int* inputValues,
                         int* callType, std::initializer_list<int> inputDims, int indexBase)
    : m_in(inputs),
      m_inSizes(inputSizes),
      m_out(outputs),
      m_outSizes(outputSizes),
      m_offsets(offsets),
      m_outOffsets(outputOffsets),
      m_failure(failure),
      m_derivatives(derivatives),
      m_outputElements(*outputElements),
      m_n(*inputValues),
      m_withDerivatives(*callType == KX_ProcedureType::CallDerivatives && derivatives),
      m_base(indexBase) {
  // A reason left by a routine called outside the engine is not this call's.
  static const std::string kNoReason;
  SayWhyRoutineFails(kNoReason);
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

bool RoutineCall::Finite(std::initializer_list<int> positions) const {
  for (int p : positions)
    if (!std::isfinite(Real(p))) return false;
  return true;
}

void RoutineCall::Put(int i, const Grad& value) {
  m_out[m_outOffsets[0] - m_base + i] = value.v;
  bool finite = std::isfinite(value.v), derivative = false;
  if (m_withDerivatives) {
    double* row = m_derivatives + static_cast<std::size_t>(i) * static_cast<std::size_t>(m_n);
    for (int j = 0; j < m_n; ++j) {
      row[j] = value.D(j);
      if (finite && !std::isfinite(row[j])) finite = false, derivative = true;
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

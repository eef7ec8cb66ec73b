/*
 * Carries one routine call from the raw argument arrays to outputs and derivatives. The
 * constructor works out where each input's sizes and derivative columns start; Put stores an
 * output with its derivative row and remembers a value that is not finite. Finish turns that
 * memory into the failure flag, so it must come after the last Put.
 */
#include "kvt_routine_support.h"

namespace kvt {

namespace {
constexpr int kTextField = 40;
}

// The chain rule with da and db as the partials of the result: for a product of 3 and 2 the caller
// passes value 6, da 2 and db 3. The shorter vector counts as zero beyond its end.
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
      m_base(indexBase),
      m_dims(inputDims) {
  // With dims {0, 0, 1} and 3 components the element counts are 1, 1, 3 and the first columns 0,
  // 1, 2: a scalar uses no size entry but one column.
  int size = 0, column = 0;
  for (int dims : m_dims) {
    int elements = 1;
    for (int k = 0; k < dims; ++k) elements *= m_inSizes[size + k];
    m_firstSize.push_back(size);
    m_elements.push_back(elements);
    m_column.push_back(column);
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
  if (!std::isfinite(value.v)) m_finite = false;
  if (!m_withDerivatives) return;
  double* row = m_derivatives + static_cast<std::size_t>(i) * static_cast<std::size_t>(m_n);
  for (int j = 0; j < m_n; ++j) {
    row[j] = value.D(j);
    if (!std::isfinite(row[j])) m_finite = false;
  }
}

bool RoutineCall::Finish() {
  Fail(m_finite ? kRoutineSuccess : kRoutineBadInput);
  return m_finite;
}

}  // namespace kvt

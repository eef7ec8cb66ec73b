// What the stand-in's own procedure routines share: their view of the 14
// arguments of a call, and a value carried with its derivatives by every
// input value of the call (forward differentiation), so that a routine states
// its relation once and gives the derivatives a call of type 4 asks for from
// that same statement.
#pragma once
#include <strings.h>

#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "kvt_procedures.h"

namespace kvt {

// Failure flags the routines set; the flag arrives as 1 and a routine that
// succeeds sets it to 0. A routine that fails says why in words as well
// (RoutineCall::Fail): the engine's report of the failed call names that
// reason.
constexpr int kRoutineSuccess = 0;
// An input that is not a finite number, lies outside the routine's domain, or
// a text the routine does not know.
constexpr int kRoutineBadInput = 2;
// A component the property routines have no data for.
constexpr int kRoutineNoData = 3;

// A text argument of a routine compared with one the routine knows, ignoring
// case.
inline bool Is(const std::string& text, const char* value) { return strcasecmp(text.c_str(), value) == 0; }

// ---- a value with its derivatives by the call's input values

// The storage of the derivatives values hold beyond their own room: counted
// on the thread, and claimed against the memory budget a step at a time as
// it grows (kvt::LimitExceeded, naming the bytes and the budget, when a step
// would pass it), given back as it is let go. A routine's derivatives are
// as many as its values' use of its inputs (a computation whose results
// each use many of them goes through DerivativeTape instead).
void* DerivativeStorage(std::size_t bytes);
void DerivativeStorageFreed(void* block, std::size_t bytes) noexcept;
// The bytes that storage holds on this thread now, and those claimed for it.
long long DerivativeBytesHeld();
long long DerivativeBytesClaimed();
template <class T>
struct DerivativeAllocator {
  using value_type = T;
  DerivativeAllocator() = default;
  template <class U>
  DerivativeAllocator(const DerivativeAllocator<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(DerivativeStorage(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { DerivativeStorageFreed(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const DerivativeAllocator<U>&) const {
    return true;
  }
  template <class U>
  bool operator!=(const DerivativeAllocator<U>&) const {
    return false;
  }
};

// The derivatives of a value by the input values of a call, held as sparse
// as the value's use of them: an entry for each input value it was computed
// from (its derivative, 0 included where the arithmetic gave 0), in
// ascending order of input, and none for the others, whose derivative is 0.
// A routine that reads a curve of thousands of points so holds one entry
// for each value it read, not every input in each. Held in the value itself
// up to kInline entries (each step of a routine's arithmetic makes a value:
// a list on the heap took an allocation and a free apiece), on the heap
// beyond.
class Derivatives {
 public:
  static constexpr std::size_t kInline = 4;
  // The entries.
  std::size_t size() const { return m_n; }
  bool empty() const { return m_n == 0; }
  // Entry k: its input value and its derivative.
  int Input(std::size_t k) const { return m_n > kInline ? m_heapInputs[k] : m_inputs[k]; }
  double Value(std::size_t k) const { return m_n > kInline ? m_heapValues[k] : m_values[k]; }
  // The derivative by input value j: its entry's, else 0.
  double At(int j) const;
  // Room for `n` entries.
  void reserve(std::size_t n) {
    if (n <= kInline) return;
    m_heapInputs.reserve(n);
    m_heapValues.reserve(n);
  }
  // Adds the entry of input value j, which is above every entry's.
  void push_back(int j, double x) {
    if (m_n < kInline) {
      m_inputs[m_n] = j;
      m_values[m_n++] = x;
      return;
    }
    if (m_n == kInline) {
      m_heapInputs.assign(m_inputs, m_inputs + kInline);
      m_heapValues.assign(m_values, m_values + kInline);
    }
    m_heapInputs.push_back(j);
    m_heapValues.push_back(x);
    ++m_n;
  }

 private:
  std::size_t m_n = 0;
  int m_inputs[kInline] = {};
  double m_values[kInline] = {};
  std::vector<int, DerivativeAllocator<int>> m_heapInputs;
  std::vector<double, DerivativeAllocator<double>> m_heapValues;
};

class Grad {
 public:
  Grad() = default;
  // A constant (its derivatives are zero; an empty list stands for them).
  Grad(double value) : v(value) {}  // implicit: constants mix with values
  // Input value j of n: derivative 1 by itself, 0 by the others (a j
  // outside the n, 0 by all: the value is not a constant, all the same).
  // Of none (n 0), a constant.
  static Grad Input(double value, int j, int n) {
    Grad g(value);
    if (n > 0) g.d.push_back(j, j >= 0 && j < n ? 1.0 : 0.0);
    return g;
  }
  // The derivative by input value j (0 for a constant).
  double D(int j) const { return d.At(j); }

  double v = 0.0;
  Derivatives d;
};

// r = f(a, b) with the partial derivatives da = df/da and db = df/db.
Grad Chain(const Grad& a, const Grad& b, double value, double da, double db);
inline Grad Chain(const Grad& a, double value, double da) { return Chain(a, Grad(), value, da, 0.0); }

inline Grad operator+(const Grad& a, const Grad& b) { return Chain(a, b, a.v + b.v, 1.0, 1.0); }
inline Grad operator-(const Grad& a, const Grad& b) { return Chain(a, b, a.v - b.v, 1.0, -1.0); }
inline Grad operator-(const Grad& a) { return Chain(a, -a.v, -1.0); }
inline Grad operator*(const Grad& a, const Grad& b) { return Chain(a, b, a.v * b.v, b.v, a.v); }
// A quotient divides as IEEE arithmetic does, and goes without the sanitizer
// build's check of a floating division by zero: at a divisor of 0, or one
// whose square underflows to 0 (1e-300), the value or a derivative is an
// infinity or a NaN, which RoutineCall::Put notes and Finish reports as the
// call's failure, naming the output that is not a finite number.
__attribute__((no_sanitize("float-divide-by-zero"))) inline Grad operator/(const Grad& a, const Grad& b) {
  return Chain(a, b, a.v / b.v, 1.0 / b.v, -a.v / (b.v * b.v));
}
inline Grad& operator+=(Grad& a, const Grad& b) { return a = a + b; }
inline Grad& operator-=(Grad& a, const Grad& b) { return a = a - b; }
inline Grad& operator*=(Grad& a, const Grad& b) { return a = a * b; }
inline Grad Sqrt(const Grad& a) {
  const double s = std::sqrt(a.v);
  return Chain(a, s, s > 0.0 ? 0.5 / s : 0.0);
}
inline Grad Exp(const Grad& a) {
  const double e = std::exp(a.v);
  return Chain(a, e, e);
}
inline Grad Log(const Grad& a) { return Chain(a, std::log(a.v), 1.0 / a.v); }
inline Grad Log10(const Grad& a) { return Chain(a, std::log10(a.v), 1.0 / (a.v * std::log(10.0))); }
inline Grad Sin(const Grad& a) { return Chain(a, std::sin(a.v), std::cos(a.v)); }
inline Grad Cos(const Grad& a) { return Chain(a, std::cos(a.v), -std::sin(a.v)); }
inline Grad Acos(const Grad& a) { return Chain(a, std::acos(a.v), -1.0 / std::sqrt(1.0 - a.v * a.v)); }
inline Grad Asinh(const Grad& a) { return Chain(a, std::asinh(a.v), 1.0 / std::sqrt(1.0 + a.v * a.v)); }
inline Grad Abs(const Grad& a) { return Chain(a, std::fabs(a.v), a.v < 0.0 ? -1.0 : 1.0); }
// a^p for a constant exponent (a > 0 unless p is a whole number).
inline Grad Pow(const Grad& a, double p) {
  const double r = std::pow(a.v, p);
  return Chain(a, r, p == 0.0 ? 0.0 : p * std::pow(a.v, p - 1.0));
}
// a^b for a > 0.
inline Grad Pow(const Grad& a, const Grad& b) {
  const double r = std::pow(a.v, b.v);
  return Chain(a, b, r, b.v * std::pow(a.v, b.v - 1.0), r * std::log(a.v));
}
inline const Grad& Min(const Grad& a, const Grad& b) { return b.v < a.v ? b : a; }
inline const Grad& Max(const Grad& a, const Grad& b) { return b.v > a.v ? b : a; }

// ---- a computation whose results each depend on many inputs

// The steps of a computation whose results depend on many of a call's input
// values apiece (a spline's slopes, each on every point of its table), noted
// with their operands and their partial derivatives by them: the
// derivatives of one result by every input then follow from one sweep back
// over the steps, in time and storage linear in the steps, where carried
// forward through every step (Grad) each value would hold an entry for
// every input it depends on. A value's number is computed as Grad computes
// it, to the bit. The steps and each sweep's adjoints are derivative
// storage (DerivativeStorage). The tape stays where it was made: its values
// point to it.
class DerivativeTape;
struct TapedValue {
  TapedValue(double value) : v(value) {}  // implicit: a constant, of no step
  double v;
  int step = -1;
  DerivativeTape* tape = nullptr;
};

class DerivativeTape {
 public:
  DerivativeTape() = default;
  DerivativeTape(const DerivativeTape&) = delete;
  DerivativeTape& operator=(const DerivativeTape&) = delete;
  // An input of the computation: a value with its derivatives by the call's
  // input values.
  TapedValue Input(const Grad& x);
  // r = f(a, b) with the partial derivatives da = df/da and db = df/db.
  TapedValue Apply(const TapedValue& a, const TapedValue& b, double value, double da, double db);
  // The value r with its derivatives by the call's input values: an entry
  // for each input value of each input r was computed from.
  Grad Derive(const TapedValue& r) const;

 private:
  // A step's operands (-1: none) and the partials by them; an input's
  // operand a is its place among the inputs, b -2.
  struct Step {
    int a, b;
    double da, db;
  };
  std::vector<Step, DerivativeAllocator<Step>> m_steps;
  std::vector<Grad> m_inputs;
  bool m_derivatives = false;
};

inline TapedValue TapedApply(const TapedValue& a, const TapedValue& b, double value, double da, double db) {
  DerivativeTape* tape = a.tape ? a.tape : b.tape;
  return tape ? tape->Apply(a, b, value, da, db) : TapedValue(value);
}
inline TapedValue operator+(const TapedValue& a, const TapedValue& b) { return TapedApply(a, b, a.v + b.v, 1.0, 1.0); }
inline TapedValue operator-(const TapedValue& a, const TapedValue& b) { return TapedApply(a, b, a.v - b.v, 1.0, -1.0); }
inline TapedValue operator*(const TapedValue& a, const TapedValue& b) { return TapedApply(a, b, a.v * b.v, b.v, a.v); }
// A quotient divides as Grad's does.
__attribute__((no_sanitize("float-divide-by-zero"))) inline TapedValue operator/(const TapedValue& a,
                                                                                 const TapedValue& b) {
  return TapedApply(a, b, a.v / b.v, 1.0 / b.v, -a.v / (b.v * b.v));
}
inline TapedValue& operator-=(TapedValue& a, const TapedValue& b) { return a = a - b; }

// ---- the routine's view of its arguments

// One call of a routine. `inputDims` gives the number of dimension sizes of
// each input position (0 for a scalar), from which the view finds the sizes
// of each array and the place of each input value among the derivative
// columns. Fortran convention: offsets counted from 1, texts as 40-character
// blank-padded fields; C convention: offsets from 0.
class RoutineCall {
 public:
  RoutineCall(double* inputs, int* inputSizes, double* outputs, int* outputSizes, int* offsets, int* outputOffsets,
              int* failure, double* derivatives, int* outputElements, int* inputValues, int* callType,
              std::initializer_list<int> inputDims, int indexBase = 1);

  // Input position p (from 0) as a real, an integer or a text (without its
  // trailing blanks); an array's block.
  double Real(int p) const { return m_in[m_offsets[p] - m_base]; }
  int Integer(int p) const { return *reinterpret_cast<const int*>(m_in + (m_offsets[p] - m_base)); }
  std::string Text(int p) const;
  const double* Reals(int p) const { return m_in + (m_offsets[p] - m_base); }
  const int* Integers(int p) const { return reinterpret_cast<const int*>(m_in + (m_offsets[p] - m_base)); }
  // Size k (from 0) of array input p; elements of input p (1 for a scalar).
  int Size(int p, int k) const { return m_inSizes[In(p).firstSize + k]; }
  int Elements(int p) const { return In(p).elements; }
  // Input value j of the derivative columns where input p's values begin.
  int Column(int p) const { return In(p).column; }
  // Real input p, or element e of real array input p, with its derivatives
  // on a call of type 4 (on any other, a constant: none is asked for).
  Grad Var(int p, int e = 0) const {
    return m_withDerivatives ? Grad::Input(Reals(p)[e], In(p).column + e, m_n) : Grad(Reals(p)[e]);
  }
  // The sizes of the output arrays, in order.
  int OutputSize(int k) const { return m_outSizes[k]; }

  // Output element i (outputs form one run of slots, one element each), with
  // its derivatives on a call of type 4 (a constant has none).
  void Put(int i, const Grad& value);
  void Succeed() { *m_failure = kRoutineSuccess; }
  // Fails the call with the flag and the reason, in words, that the failed
  // call's report gives.
  void Fail(int flag, const std::string& why);
  // True when the condition holds; else fails the call as an input outside
  // the routine's domain, for the reason given.
  bool Require(bool condition, const std::string& why);
  // The same for a reason in fixed words, made into a text only where the
  // call fails.
  bool Require(bool condition, const char* why);
  // True when the real scalar inputs named are finite numbers; else fails
  // the call naming the first that is not (positions counted from 1).
  bool RequireFinite(std::initializer_list<int> positions);
  // Fails unless every output (and derivative written) is finite; true when
  // the call succeeded.
  bool Finish();
  // What the call did to its result that its caller should hear of (a value
  // held at a bound), reported with the procedure's diagnostics when the
  // call succeeds.
  void Note(const std::string& what) { SayWhatRoutineDid(what); }

 private:
  double* m_in;
  const int* m_inSizes;
  double* m_out;
  const int* m_outSizes;
  const int* m_offsets;
  const int* m_outOffsets;
  int* m_failure;
  double* m_derivatives;
  int m_n;
  bool m_withDerivatives;
  int m_base;
  // Each input position's first dimension size among the sizes, its
  // elements and its first derivative column: one list, made at its length
  // (a solve calls its routines tens of thousands of times, and lists grown
  // one input at a time took a dozen allocations a call), in the view itself
  // up to kInlineInputs positions (every routine of the stand-in takes
  // fewer), on the heap beyond.
  struct Input {
    int firstSize, elements, column;
  };
  static constexpr std::size_t kInlineInputs = 16;
  const Input& In(int p) const {
    return m_inputCount > kInlineInputs ? m_heapInputs[static_cast<std::size_t>(p)]
                                        : m_inlineInputs[static_cast<std::size_t>(p)];
  }
  std::size_t m_inputCount = 0;
  Input m_inlineInputs[kInlineInputs];
  std::vector<Input> m_heapInputs;
  // The first output element that is not a finite number (-1: none), and
  // whether the number was a derivative of it.
  int m_notFinite = -1;
  bool m_notFiniteDerivative = false;
};

}  // namespace kvt

// The signature of a routine, and the view of its call for input positions
// with the given numbers of dimension sizes.
#define KVT_ROUTINE(name)                                                                                             \
  void name(double* in_, int* inSizes_, double* out_, int* outSizes_, int* offsets_, int* outOffsets_, int* failure_, \
            int*, double*, int*, double* derivatives_, int* outputElements_, int* inputValues_, int* callType_)
#define KVT_ROUTINE_CALL(...)                                                                                      \
  kvt::RoutineCall(in_, inSizes_, out_, outSizes_, offsets_, outOffsets_, failure_, derivatives_, outputElements_, \
                   inputValues_, callType_, __VA_ARGS__)

// The rows the solver works on: the free variables it varies, the
// equations in force with the unknowns each mentions, and the blocks the
// structure splits them into. No linear algebra: what the structure's
// functions (kvt_structure.h) and their tests need.
#pragma once
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "kvt_model.h"

namespace kvt::solver {

// A set of small numbers (unknowns, rows, conditions) made again and again:
// each member carries the number of the set it was last put in, so that a
// new set starts empty at no cost, and a test or an insertion is one load,
// where a search along the set's list would grow with it.
class Stamps {
 public:
  // Room for the numbers below n; the present set keeps its members.
  void Cover(std::size_t n) {
    if (m_stamp.size() < n) m_stamp.resize(n, 0);
  }
  void Start() { ++m_now; }
  // Whether j is in the present set; Put adds it, true where it was not.
  bool Has(std::size_t j) const { return m_stamp[j] == m_now; }
  bool Put(std::size_t j) {
    if (m_stamp[j] == m_now) return false;
    m_stamp[j] = m_now;
    return true;
  }

 private:
  std::vector<unsigned long> m_stamp;
  unsigned long m_now = 1;  // above every stamp's start
};

// A free variable: what the solver varies, within its bounds. Its typical
// size (SCALE), the floor of its scale, is kept apart, in one array of the
// floors that the row scales read for every unknown of a row.
struct Unknown {
  KX_VarParam* var = nullptr;
  double lower = -HUGE_VAL;
  double upper = HUGE_VAL;
};

// An unknown's floor of its scale where its variable gives none (or one that
// is not a positive number).
constexpr double kUnitFloor = 1.0;

// The size below which an unknown's term in a row is weighed as if the
// unknown were of this size, for whether the row pins it (System::PinTerm):
// the default floor of the scale, which no variable's SCALE moves.
constexpr double kPinFloor = kUnitFloor;

// The roundings of a factor's operands that a row's residual may carry and
// still be met: a factor that varies with the unknowns weighs at least this
// many roundings of its operands over the tolerance (System::CancelShare).
constexpr double kFactorRoundings = 100.0;

// The free variables an equation mentions (into the unknowns, each once, in
// the order of their first mention): a view of the list the solver keeps for
// every equation sent, made once for the solve.
class UnknownList {
 public:
  UnknownList() = default;
  UnknownList(const int* first, std::size_t size) : m_first(first), m_size(size) {}
  const int* begin() const { return m_first; }
  const int* end() const { return m_first + m_size; }
  std::size_t size() const { return m_size; }
  int operator[](std::size_t k) const { return m_first[k]; }

 private:
  const int* m_first = nullptr;
  std::size_t m_size = 0;
};

// One equation in force and the free variables it mentions.
struct Row {
  KX_ModelType* model = nullptr;
  const SentEquation* eq = nullptr;
  UnknownList unknowns;
  std::size_t key = 0;  // the equation's place among every equation sent (its tape's)
  // The equation's procedure (eq->procedure), or null for a tree equation:
  // kept here, where every evaluation asks, rather than read from the
  // equation sent at each.
  KX_EquationType* procedure = nullptr;
};

// The strongly connected components of a pass, in the order they are
// solved, their rows end to end: component c holds rows[start[c] ..
// start[c + 1]) (a column has tens of thousands, most of one row: a list of
// its own for each cost an allocation and a free apiece).
struct ComponentList {
  std::vector<int> rows;
  std::vector<std::size_t> start{0};
  std::size_t size() const { return start.size() - 1; }
  std::size_t Size(std::size_t c) const { return start[c + 1] - start[c]; }
  const int* Begin(std::size_t c) const { return rows.data() + start[c]; }
  const int* End(std::size_t c) const { return rows.data() + start[c + 1]; }
};

// Derivatives of one residual: (unknown, dF/dx) for the unknowns it uses.
using SparseRow = std::vector<std::pair<int, double>>;

}  // namespace kvt::solver

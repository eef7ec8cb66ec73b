// The values a routine computes carry their derivatives by the input values
// they were computed from, one entry each: held in the value itself up to a
// few and on the heap beyond, that heap counted against the memory budget.
// The entries are the numbers a list of every input would hold (its sums
// in its order), a copy keeps entries of its own, and a value given a
// shorter list reads only that one.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "kvt_alloc.h"
#include "kvt_routine_support.h"

namespace routine_derivatives {

using kvt::Grad;

// The forward differentiation the entries stand for, with a list of every
// input: r_j = 0 + da a_j + db b_j.
struct Dense {
  double v = 0.0;
  std::vector<double> d;
};
Dense Chain(const Dense& a, const Dense& b, double value, double da, double db) {
  Dense r{value, {}};
  const std::size_t n = std::max(a.d.size(), b.d.size());
  r.d.assign(n, 0.0);
  for (std::size_t j = 0; j < a.d.size(); ++j) r.d[j] += da * a.d[j];
  for (std::size_t j = 0; j < b.d.size(); ++j) r.d[j] += db * b.d[j];
  return r;
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The sum of inputs lo .. hi - 1 of n, by halves.
Grad SumOfInputs(int lo, int hi, int n) {
  if (hi - lo == 1) return Grad::Input(1.0, lo, n);
  const int mid = lo + (hi - lo) / 2;
  return SumOfInputs(lo, mid, n) + SumOfInputs(mid, hi, n);
}

TEST(RoutineDerivativesTest, EntriesAreTheInputsUsedWithTheNumbersOfAListOfEvery) {
  const int bound = static_cast<int>(kvt::Derivatives::kInline);
  for (int n : {3, bound - 1, bound, bound + 1, 3 * bound, 5000}) {
    SCOPED_TRACE(n);
    // Input j holds j + 2; f = 3 x0 x(n-1) / x1 - 5, its derivatives
    // 3 x(n-1) / x1, -3 x0 x(n-1) / x1^2 and 3 x0 / x1 (x1 = 3), zero by the
    // others and beyond the inputs: three entries, whatever n.
    const double last = n + 1.0;
    const Grad x0 = Grad::Input(2.0, 0, n), x1 = Grad::Input(3.0, 1, n), xl = Grad::Input(last, n - 1, n);
    const Grad f = Grad(3.0) * x0 * xl / x1 - 5.0;
    EXPECT_DOUBLE_EQ(f.v, 2.0 * last - 5.0);
    EXPECT_EQ(f.d.size(), n > 2 ? 3u : 2u);
    for (int j = 0; j <= n; ++j) {
      const double expected = j == 0 ? last : j == 1 ? -2.0 * last / 3.0 : j == n - 1 ? 2.0 : 0.0;
      ASSERT_DOUBLE_EQ(f.D(j), expected) << "by input " << j;
    }
    // A copy changed leaves the value it was copied from as it was.
    Grad g = f;
    g += Grad::Input(1.0, n - 1, n);
    EXPECT_DOUBLE_EQ(g.D(n - 1), f.D(n - 1) + 1.0);
    EXPECT_DOUBLE_EQ(f.D(n - 1), 2.0);
    // Given a shorter list (from more inputs to one), the value reads one.
    Grad h = g;
    h = Grad::Input(4.0, 1, 2) * Grad(2.0);
    EXPECT_EQ(h.d.size(), 1u);
    EXPECT_DOUBLE_EQ(h.D(1), 2.0);
    EXPECT_DOUBLE_EQ(h.D(n - 1), 0.0);
  }
  // A sum along a chain whose partials round, a zero product and negative
  // zeros among them: every derivative the bits of the list of every input.
  const int n = 40;
  std::vector<Grad> x;
  std::vector<Dense> y;
  for (int j = 0; j < n; ++j) {
    const double v = j % 3 == 0 ? -0.0 : 1.0 / (j + 0.7);
    x.push_back(Grad::Input(v, j, n));
    Dense in{v, std::vector<double>(static_cast<std::size_t>(n), 0.0)};
    in.d[static_cast<std::size_t>(j)] = 1.0;
    y.push_back(in);
  }
  Grad s = x[0];
  Dense t = y[0];
  for (int j = 1; j < n; ++j) {
    const double da = std::sin(s.v + j), db = j % 5 == 0 ? -0.0 : std::exp(-j * s.v);
    s = kvt::Chain(s, x[static_cast<std::size_t>(j)], s.v * 0.5 + x[static_cast<std::size_t>(j)].v, da, db);
    t = Chain(t, y[static_cast<std::size_t>(j)], t.v * 0.5 + y[static_cast<std::size_t>(j)].v, da, db);
  }
  ASSERT_TRUE(SameBits(s.v, t.v));
  for (int j = 0; j < n; ++j) EXPECT_TRUE(SameBits(s.D(j), t.d[static_cast<std::size_t>(j)])) << "by input " << j;
}

// A value of many entries holds them on the heap, claimed from the budget
// as they grow and given back to it as they go; a list that would pass the
// budget is refused before it is made, naming the derivatives.
TEST(RoutineDerivativesTest, TheirStorageIsClaimedFromTheMemoryBudget) {
  // (What the thread's derivatives claim already is in both counts.)
  const long long claimedBefore = kvt::MemoryClaimed() - kvt::DerivativeBytesClaimed();
  {
    const Grad sum = SumOfInputs(0, 10000, 10000);
    EXPECT_EQ(sum.d.size(), 10000u);
    EXPECT_GE(kvt::DerivativeBytesHeld(), 10000LL * static_cast<long long>(sizeof(int) + sizeof(double)));
    EXPECT_GE(kvt::DerivativeBytesClaimed(), kvt::DerivativeBytesHeld());
    EXPECT_GE(kvt::MemoryClaimed(), claimedBefore + kvt::DerivativeBytesHeld());
  }
  EXPECT_EQ(kvt::DerivativeBytesHeld(), 0);
  EXPECT_LE(kvt::DerivativeBytesClaimed(), 2LL << 20);

  // Many steps' worth (500,000 entries, 6 MB), let go: the claim comes
  // down to a step above what is held, and the budget has it back.
  {
    const Grad sum = SumOfInputs(0, 500000, 500000);
    EXPECT_GE(kvt::DerivativeBytesClaimed(), 500000LL * static_cast<long long>(sizeof(int) + sizeof(double)));
    EXPECT_EQ(kvt::MemoryClaimed(), claimedBefore + kvt::DerivativeBytesClaimed());
  }
  EXPECT_EQ(kvt::DerivativeBytesHeld(), 0);
  EXPECT_LE(kvt::DerivativeBytesClaimed(), 2LL << 20);
  EXPECT_EQ(kvt::MemoryClaimed(), claimedBefore + kvt::DerivativeBytesClaimed());

  const long long budget = kvt::MemoryBudget();
  kvt::SetMemoryBudget(kvt::MemoryClaimed() + (4LL << 20));
  std::string refused;
  try {
    // 500,000 entries take 6 MB.
    const Grad sum = SumOfInputs(0, 500000, 500000);
    ADD_FAILURE() << "made " << sum.d.size() << " entries";
  } catch (const kvt::LimitExceeded& e) {
    refused = e.what();
  }
  kvt::SetMemoryBudget(budget);
  EXPECT_NE(refused.find("the derivatives of a routine's values"), std::string::npos) << refused;
  EXPECT_NE(refused.find("more than the memory budget"), std::string::npos) << refused;
  EXPECT_EQ(kvt::DerivativeBytesHeld(), 0);
}

}  // namespace routine_derivatives

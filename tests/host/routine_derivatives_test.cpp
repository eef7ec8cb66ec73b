// The values a routine computes carry their derivatives by every input value
// of its call: held in the value itself up to a few inputs and on the heap
// beyond. The same arithmetic gives the same derivatives on either side of
// that bound, a copy keeps derivatives of its own, and a value given a
// shorter list reads only that one.
#include <gtest/gtest.h>

#include "kvt_routine_support.h"

namespace routine_derivatives {

using kvt::Grad;

TEST(RoutineDerivativesTest, TheSameOnEitherSideOfTheInlineBound) {
  const int bound = static_cast<int>(kvt::Derivatives::kInline);
  for (int n : {3, bound - 1, bound, bound + 1, 3 * bound}) {
    SCOPED_TRACE(n);
    // Input j holds j + 2; f = 3 x0 x(n-1) / x1 - 5, its derivatives
    // 3 x(n-1) / x1, -3 x0 x(n-1) / x1^2 and 3 x0 / x1 (x1 = 3), zero by the
    // others and beyond the inputs.
    const double last = n + 1.0;
    const Grad x0 = Grad::Input(2.0, 0, n), x1 = Grad::Input(3.0, 1, n), xl = Grad::Input(last, n - 1, n);
    const Grad f = Grad(3.0) * x0 * xl / x1 - 5.0;
    EXPECT_DOUBLE_EQ(f.v, 2.0 * last - 5.0);
    ASSERT_EQ(f.d.size(), static_cast<std::size_t>(n));
    for (int j = 0; j <= n; ++j) {
      const double expected = j == 0 ? last : j == 1 ? -2.0 * last / 3.0 : j == n - 1 ? 2.0 : 0.0;
      EXPECT_DOUBLE_EQ(f.D(j), expected) << "by input " << j;
    }
    // A copy changed leaves the value it was copied from as it was.
    Grad g = f;
    g += Grad::Input(1.0, n - 1, n);
    EXPECT_DOUBLE_EQ(g.D(n - 1), f.D(n - 1) + 1.0);
    EXPECT_DOUBLE_EQ(f.D(n - 1), 2.0);
    // Given a shorter list (from more inputs to two), the value reads two.
    Grad h = Grad::Input(1.0, n - 1, n);
    h = Grad::Input(4.0, 1, 2) * Grad(2.0);
    EXPECT_EQ(h.d.size(), 2u);
    EXPECT_DOUBLE_EQ(h.D(1), 2.0);
    EXPECT_DOUBLE_EQ(h.D(n - 1), 0.0);
  }
}

}  // namespace routine_derivatives

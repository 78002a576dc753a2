/*
 * Checks phasor against the standard library over twenty decades of angle, and that signed zeros
 * do not change a phase.
 */
#include "solver/common/numbers.h"

#include <gtest/gtest.h>

namespace solver {
namespace {

TEST(Phasor, MatchesTheLibraryAtEverySize) {
  for (double size = 1e-12; size < 1e8; size *= 1.01) {
    for (double angle : {size, -size}) {
      // The bound grows with the angle, as its own rounding error does.
      ASSERT_LE(std::abs(phasor(angle) - std::polar(1.0, angle)), 3e-16 * (1 + size)) << angle;
    }
  }
  EXPECT_DOUBLE_EQ(phasor(1e-12).imag(), 1e-12);
}

TEST(Phase, DoesNotDependOnTheSignOfAZero) {
  EXPECT_EQ(PHASEDEG({-0.0, -0.0}), 0);
  EXPECT_NEAR(PHASEDEG({-1, -0.0}), 180, 1e-6);
}

}  // namespace
}  // namespace solver

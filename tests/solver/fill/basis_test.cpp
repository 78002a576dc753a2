/*
 * Checks the currents that SBF builds around a junction of three unlike segments, with each
 * segment as owner in turn. The currents into the junction must cancel, and the charges, weighted
 * by a logarithm of the radius, must match on all three segments. Away from the owner a current
 * must also vanish at the far end, and at the grounded end the charge must be zero.
 */
#include "solver/fill/kernels/basis.h"

#include <gtest/gtest.h>

namespace solver {
namespace {

// The derivative of the current with respect to kt, to which the charge is proportional; the
// constant term drops out.
double slope_at(const Terms<double>& current, double kt) {
  return current.sine * std::cos(kt) - current.cosine * std::sin(kt);
}

TEST(Basis, ConservesCurrentAndSharesChargeAtAJunction) {
  // Three unlike segments meet with their ends 2, 1 and 2. The other ends are grounded, free and free.
  const std::vector<SegmentEnd> junction = {{0, 1}, {1, 0}, {2, 1}};
  std::vector<Segment> segments = {
      {{}, {}, 0.1f, 1e-3f, 0, {}}, {{}, {}, 0.05f, 1e-5f, 0, {}}, {{}, {}, 0.002f, 1e-4f, 0, {}}};
  // The joints form a ring in which each end names the next one: 0, 1, 2 and back to 0.
  for (int i = 0; i < 3; ++i)
    segments[i].joints[junction[i].end] = {Joint::Kind::wire, junction[(i + 1) % 3]};
  segments[0].joints[0] = {Joint::Kind::ground};

  for (int owner = 0; owner < 3; ++owner) {
    double inflow = 0;
    std::vector<double> potentials;
    for (const auto [segment, end] : junction) {
      const Terms<double> current = SBF(segments, owner, segment);
      // Half the segment's length as a phase, signed so that kt is the end at the junction and -kt
      // the far end.
      const double side = end == 0 ? -1 : 1, kt = side * pi * segments[segment].length;
      inflow += side * current.at(kt);
      potentials.push_back(slope_at(current, kt) *
                           (std::log(1 / (pi * segments[segment].radius)) - 0.577215664));
      if (segment != owner) {
        EXPECT_NEAR(current.at(-kt), 0, 1e-12) << "a tail dies out";
      }
    }
    EXPECT_NEAR(inflow, 0, 1e-12);
    EXPECT_NEAR(potentials[1] / potentials[0], 1, 1e-9);
    EXPECT_NEAR(potentials[2] / potentials[0], 1, 1e-9);
    EXPECT_NEAR(slope_at(SBF(segments, owner, 0), -pi * segments[0].length), 0, 1e-12)
        << "no charge at the ground";
  }
}

}  // namespace
}  // namespace solver

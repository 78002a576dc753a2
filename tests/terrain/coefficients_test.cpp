#include <gtest/gtest.h>

#include "terrain/diffraction.h"
#include "terrain/reflection.h"

namespace terrain {
namespace {

using namespace std::complex_literals;

/// The integral of exp(-j t^2) from x to infinity, by the midpoint rule.
Complex fresnel_tail(double x) {
  constexpr int steps = 4000;
  Complex head = 0;
  for (int i = 0; i < steps; ++i) head += std::polar(1.0, -std::pow((i + 0.5) * x / steps, 2)) * (x / steps);
  return std::polar(std::sqrt(pi) / 2, -pi / 4) - head;
}

TEST(GroundReflection, MatchesClosedForms) {
  const struct {
    const char* name;
    Earth earth;
    double grazing_rad;
    Complex expected;
  } cases[] = {
      {"head on, index 3", {9, 0}, pi / 2, -0.5},
      {"head on, index 2 - j", {3, 4 * 14 / 18000.0}, pi / 2, (-1.0 + 1i) / (3.0 - 1i)},
      {"from below the horizontal", {3, 0}, -pi / 6, -0.5},
      {"grazing", {13, 0.005}, 0, -1},
      {"metal", {1, 1e15}, 0.3, -1},
      {"air", {1, 0}, 0.3, 0},
      {"air at grazing", {1, 0}, 0, 0},
  };
  for (const auto& [name, earth, grazing_rad, expected] : cases) {
    EXPECT_LT(std::abs(GROUNDRC(earth, 14, grazing_rad) - expected), 1e-6) << name;
  }
}

TEST(TransitionFunction, FollowsItsIntegral) {
  for (double x = 0.001; x < 30; x *= 1.1) {
    const Complex exact = 2i * std::sqrt(x) * std::polar(1.0, x) * fresnel_tail(std::sqrt(x));
    EXPECT_LT(std::abs(FTRANS(x) - exact), 0.02) << x;
    EXPECT_EQ(FTRANS(-x), std::conj(FTRANS(x)));
  }
}

TEST(Wedge, HalfPlaneCastsTheShadowOfAKnifeEdge) {
  const double PHIP = pi / 2;
  for (const double depth_rad : {0.5 * DEG, 2 * DEG, 5 * DEG}) {
    const double w = std::sqrt(2 * 2 * pi * 100) * std::sin(depth_rad / 2);
    const Complex knife_edge = fresnel_tail(w) * std::polar(1 / std::sqrt(pi), w * w + pi / 4);
    EXPECT_LT(std::abs(WEDGE(PHIP, 0, PHIP + pi + depth_rad) - knife_edge), 0.02) << depth_rad / DEG;
  }
}

TEST(Wedge, StaysFiniteOnAShadowBoundary) {
  const auto incident_terms = [](double PHI) {
    const auto terms = UTDTERM(100, PHI, 0.5, 1.5);
    return std::abs(terms[0] + terms[1]) / std::sqrt(100.0);
  };
  for (const double offset_rad : {-1e-5, 0.0, 1e-8, 1e-5}) {
    EXPECT_NEAR(incident_terms(0.5 + pi + offset_rad), 0.5, 0.01) << offset_rad;
  }
}

TEST(Wedge, LevelGroundAndNarrowHollowsDiffractNothing) {
  EXPECT_LT(std::abs(WEDGE(0.2, pi, 2.5)), 1e-9);
  EXPECT_EQ(WEDGE(0.2, 1.5 * pi, 1.0), 0.0);
}

}  // namespace
}  // namespace terrain

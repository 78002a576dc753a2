#include <gtest/gtest.h>

#include "terrain/diffraction.h"
#include "terrain/reflection.h"
#include "tests/terrain/half_plane.h"

namespace terrain {
namespace {

using namespace std::complex_literals;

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
      {"the best conductor that the dialogue takes, 1e30 mS/m", {1e30, 1e27}, 0, -1},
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

TEST(Wedge, HalfPlaneCastsItsExactShadow) {
  // A source level with the edge, on the side of the half-plane's upper face.
  for (const double DIST : {5.0, 100.0, 2000.0}) {
    for (const double depth_rad : {0.5 * DEG, 2 * DEG, 5 * DEG, 20 * DEG}) {
      const double exact_db = 20 * std::log10(std::abs(half_plane_field(DIST, 0, -depth_rad)));
      const double wedge_db = 20 * std::log10(std::abs(WEDGE(pi / 2, 0, 1.5 * pi + depth_rad, DIST)));
      EXPECT_NEAR(wedge_db, exact_db, 0.1) << DIST << " wavelengths, " << depth_rad / DEG << " degrees";
    }
  }
}

TEST(Wedge, StaysFiniteOnAShadowBoundary) {
  const auto incident_terms = [](double PHI) {
    const auto terms = UTDTERM(100, PHI, 0.5, 1.5);
    return std::abs(terms[0] + terms[1]) / std::sqrt(100.0);
  };
  const double boundary_rad = 0.5 + pi;
  EXPECT_LT(std::abs(WEDGE(0.5, 0.5 * pi, boundary_rad, 10)), 0.6);
  for (const double offset_rad : {1e-8, 1e-5}) {
    EXPECT_NEAR(incident_terms(boundary_rad + offset_rad), 0.5, 0.01) << offset_rad;
    EXPECT_NEAR(incident_terms(boundary_rad - offset_rad), 0.5, 0.01) << offset_rad;
    // Across the boundary the diffracted field makes up for the incident field that the wedge cuts off.
    const Complex jump = WEDGE(0.5, 0.5 * pi, boundary_rad - offset_rad, 10) -
                         WEDGE(0.5, 0.5 * pi, boundary_rad + offset_rad, 10);
    EXPECT_NEAR(std::abs(jump), 1, 0.01) << offset_rad;
  }
}

TEST(Wedge, GentleBendFillsTheGapBetweenTheReflectionsOfItsFaces) {
  // As the bend vanishes the ground reflects as one plane, so where neither face's reflection reaches, the
  // diffracted field must stand for the whole of it; two boundary terms add up to it, each held at half.
  for (const double DIST : {10.0, 100.0}) {
    const double bend_rad = 0.1 * DEG, PHIP = 0.1, WA = pi - bend_rad;
    const double first_boundary_rad = pi - PHIP, second_boundary_rad = first_boundary_rad + 2 * bend_rad;
    EXPECT_NEAR(std::abs(WEDGE(PHIP, WA, (first_boundary_rad + second_boundary_rad) / 2, DIST)), 1, 0.03);
    EXPECT_LT(std::abs(WEDGE(PHIP, WA, first_boundary_rad - 0.1, DIST)), 0.01);
    EXPECT_LT(std::abs(WEDGE(PHIP, WA, second_boundary_rad + 0.1, DIST)), 0.01);
  }
}

TEST(Wedge, LevelGroundAndNarrowHollowsDiffractNothing) {
  EXPECT_LT(std::abs(WEDGE(0.2, pi, 2.5, 100)), 1e-9);
  EXPECT_EQ(WEDGE(0.2, 1.5 * pi, 1.0, 100), 0.0);
}

}  // namespace
}  // namespace terrain

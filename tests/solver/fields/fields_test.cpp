/*
 * Checks the solver's printed fields and gains against antenna theory, or against a second run
 * that must agree. Each test puts a deck together from the card helpers, lets solve() run it in a
 * folder of its own and reads the tables from the Result. Complex fields are rebuilt from the
 * magnitudes and the phases in degrees, so phase errors show up as well.
 */
#include "tests/solver/decks.h"

namespace solver::test {
namespace {

Complex e_theta(const Row& line) { return std::polar(line[7], line[8] * radians_per_degree); }
Complex e_phi(const Row& line) { return std::polar(line[9], line[10] * radians_per_degree); }

TEST(NearField, BecomesTheFarFieldWithDistance) {
  // The axis (.6, 0, .8) has length one, so the slanted dipole is still half a wave long. With the
  // box, both wires and patches add to the field.
  const std::string antenna = dipole(1, {}, {.6, 0, .8}) + box({0, .4, 0}, .2, 2);
  const Result run =
      solve(antenna, card("KH", {}, {1000}) + feed() + card("NE", {1, 1, 1, 1}, {400.25, 30, 60}) +
                         card("NH", {1, 1, 1, 1}, {400.25, 30, 60}) + card("RP", {}, {60, 30, 0, 0, 400.25}));
  // The same direction as in the cards, which give NE and NH distance, phi 30, theta 60, but RP
  // theta first. The frame takes radians.
  const SphericalFrame at(pi / 3, pi / 6);
  const Row far = run.pattern()[0];
  EXPECT_LT(difference(run.fields("NEAR ELECTRIC")[0], e_theta(far) * at.theta + e_phi(far) * at.phi), 3e-3);
  // Far from the antenna, eta times H is the outward direction crossed with E: theta turns into
  // phi, and phi into minus theta.
  EXPECT_LT(difference(eta * run.fields("NEAR MAGNETIC")[0], e_theta(far) * at.phi - e_phi(far) * at.theta),
            3e-3);
}

TEST(NearField, InsideAWireIsTheFieldThatDrivesIt) {
  const auto fields =
      solve(dipole(), feed() + card("NE", {0, 1, 1, 2}, {0, 0, 0, 0, 0, 0.5 / 11})).fields("NEAR ELECTRIC");
  // A segment is 0.5 / 11 m long, so one volt over it is 22 V/m. The second point lies one segment
  // further up, where the wire isn't fed and the field along it nearly vanishes.
  EXPECT_LT(difference(fields[0].z, -22), 1e-3) << "one volt over the fed segment";
  EXPECT_LT(std::abs(fields[1].z), 0.01);
}

TEST(Pattern, OverSoilIsTwoRays) {
  constexpr double height = 3.1;
  // The imaginary part is about 60 times conductivity times wavelength, here 1 m.
  const Complex permittivity(13, -59.96 * 0.10556);
  const std::string high = dipole(1, {0, 0, height}, {0, 1, 0});
  // The cut at phi 0 is square to this dipole, which lies along y, so its gain without ground is
  // the same at each theta.
  const double alone_db = solve(high, feed() + toward(90, 0)).gain_db();
  const std::vector<Row> lines = solve(high, soil(0) + feed() + card("RP", {0, 18}, {5, 0, 10})).pattern();
  // Theta runs from 5 in steps of 10 degrees, and of the 18 values only 5 to 85 lie above the
  // horizon.
  EXPECT_EQ(lines.size(), 9) << "directions below the horizon are left out";
  const std::string up_to_the_horizon = card("RP", {0, 2, 1, 1000}, {90.01, 0, .01});
  EXPECT_EQ(solve(high, card("GN", {1}) + feed() + up_to_the_horizon).pattern().size(), 1)
      << "a theta of 90.01 degrees is kept, and 90.02 left out";
  for (const Row& line : lines) {
    const double cos = std::cos(line[0] * radians_per_degree);
    const Complex root = std::sqrt(permittivity - 1.0 + cos * cos);
    // The direct ray plus one reflected with the coefficient for horizontal polarisation, whose
    // path is longer by 2 * height * cos. Dividing decibels by 20 gives the ratio of fields.
    EXPECT_NEAR(std::pow(10, (line[4] - alone_db) / 20),
                std::abs(1.0 + (cos - root) / (cos + root) * phasor(-2 * k * height * cos)), 0.03);
  }
}

TEST(Pattern, RaysTakeTheGroundThatTheyLandOn) {
  const auto gain_db = [](double height, const std::string& ground, double phi_deg, int mode) {
    return solve(dipole(1, {0, 0, height}), ground + feed() + toward(80, phi_deg, mode)).gain_db();
  };
  const std::string land = card("GN", {0}, {5, .01}), sea = card("GN", {0}, {80, 5});
  const std::string coast = card("GN", {0}, {5, .01, 80, 5, 1, 2}), cliff = card("GD", {}, {80, 5, 1, 2});
  const auto screen = [](double radius) { return card("GN", {0, 9999}, {5, .01, radius, 1e-3}); };
  // The sea lies 2 m below the land, so a dipole 3 m above the land is 5 m above the sea.
  const double over_land = gain_db(3, land, 0, 0), over_sea = gain_db(5, sea, 0, 0);
  // At theta 80 the ray meets the ground 3 * tan(80), about 17 m, away. That is past the coast at
  // 1 m towards phi 0, but on land towards phi 180 unless the boundary is a circle, as mode 3 has
  // it.
  EXPECT_NEAR(gain_db(3, coast, 0, 2), over_sea, 0.1);
  EXPECT_NEAR(gain_db(3, coast, 180, 2), over_land, 0.1);
  EXPECT_NEAR(gain_db(3, coast, 180, 3), over_sea, 0.1);
  // The 17 m lie outside a screen of 5 m radius but inside one of 50 m, which then acts nearly
  // like perfect ground.
  EXPECT_NEAR(gain_db(3, screen(5), 0, 4), over_land, 0.1);
  EXPECT_NEAR(gain_db(3, screen(5) + cliff, 0, 5), over_sea, 0.1);
  EXPECT_NEAR(gain_db(3, screen(50) + cliff, 0, 6), gain_db(3, card("GN", {1}), 0, 0), 1);
}

TEST(Pattern, CrossedDipolesInQuadratureAreCircular) {
  // The second dipole is a whole wavelength higher, so straight up and down the spacing adds no
  // phase, and only the -90 degrees of its feed count.
  const std::string crossed = dipole(1, {}, {1, 0, 0}) + dipole(2, {0, 0, 1}, {0, 1, 0});
  const Result run =
      solve(crossed, feed() + card("EX", {0, 2, 6}, {0, -1}) + card("RP", {0, 2}, {0, 0, 180}));
  for (const Row& line : run.pattern()) EXPECT_NEAR(line[5], 1, 1e-3);
  EXPECT_LT(run.report.find("RIGHT"), run.report.find("LEFT")) << "x leads y: right-hand upwards";
}

TEST(Pattern, AverageDoesNotDependOnTheDirectionOfTheSteps) {
  // Theta falls from 180 to 0 and phi from 360 to 0, so both steps are negative. A lossless dipole
  // in free space must still average to a gain of 1.
  EXPECT_NEAR(
      solve(dipole(), feed() + card("RP", {0, 19, 5, 2}, {180, 360, -10, -90})).value("AVERAGE POWER GAIN"),
      1, 0.01);
}

TEST(GroundWave, JoinsTheSpaceWaveAndDiesAlongTheGround) {
  const std::string slanted = dipole(1, {0, 0, .4}, {.6, 0, .8});
  const auto at = [&](const std::string& ground, double rho, double z) {
    return solve(slanted, ground + feed() + card("RP", {1}, {z, 50, 0, 0, rho})).fields("NEAR GROUND")[0];
  };
  // The second ground runs over soil first and then changes to perfect ground, so anything kept
  // from the soil would show.
  for (const std::string& ground : {soil(0), soil(0) + execute + card("GN", {1})}) {
    // A distance of 400 along the ground and a height of 300 make a range of 500 at theta atan(400
    // / 300) = 53.1301 degrees.
    const Row far = solve(slanted, ground + feed() + card("RP", {}, {53.1301, 50, 0, 0, 500})).pattern()[0];
    EXPECT_LT(difference(at(ground, 400, 300), {e_theta(far), e_phi(far), 0}), 0.01) << ground;
  }
  // On the ground itself the direct and reflected waves cancel, and the remaining surface wave
  // falls with the square of distance: twice as far, a quarter of the field.
  EXPECT_NEAR(std::abs(at(soil(0), 500, 0).x / at(soil(0), 1000, 0).x), 4, 0.1);
}

}  // namespace
}  // namespace solver::test

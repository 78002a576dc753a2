/*
 * Checks the great-circle course between two places, the way back from a course to its end point,
 * and the conversion between places and grid squares. Courses are tested as a round trip:
 * GreatCircle gives bearing and arc, and DestinationPoint must lead from the start to the other
 * place again.
 */
#include "sporadic/geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sporadic/grid_square.h"

namespace sporadic {
namespace {

TEST(GreatCircle, GivesTheKnownCoursesOfASphereAndLeadsBackToTheirEnds) {
  const struct {
    PlaceDeg from, to;
    double bearing_deg, arc_deg;
  } cases[] = {
      {{0, 10}, {0, 40}, 90, 30},       {{0, 10}, {0, -20}, 270, 30},  {{10, -5}, {30, -5}, 0, 20},
      {{30, -5}, {10, -5}, 180, 20},    {{0, 0}, {45, 90}, 45, 90},    {{0, 0}, {-30, -90}, 240, 90},
      {{45, 0}, {45, 90}, 54.7356, 60}, {{0, 170}, {0, -170}, 90, 20},  // across the date line
      {{80, 0}, {80, 180}, 0, 20},                                      // over the pole
  };
  for (const auto& [from, to, bearing_deg, arc_deg] : cases) {
    SCOPED_TRACE(testing::Message() << to.lat << ", " << to.lon);
    const Course course = GreatCircle(in_radians(from), in_radians(to));
    EXPECT_NEAR(course.arc_rad * degrees_per_radian, arc_deg, 0.001);
    // std::remainder compares angles across the jump at 360, so 359.999 against 0 differs by only
    // 0.001.
    EXPECT_NEAR(std::remainder(course.bearing_rad * degrees_per_radian - bearing_deg, 360), 0, 0.002);
    const PlaceDeg end = DestinationPoint(course, in_radians(from));
    EXPECT_NEAR(end.lat, to.lat, 0.01);
    EXPECT_NEAR(std::remainder(end.lon - to.lon, 360), 0, 0.1);
  }
}

TEST(GreatCircle, StaysFiniteAtOnePlaceAtAntipodesAndAtPoles) {
  const PlaceRad home = in_radians({41.7f, -72.7f}), pole = in_radians({90, 0});
  // 287.3 is -72.7 plus a full turn, so both are the same place and must give exactly zero.
  for (const PlaceRad same : {home, in_radians({41.7f, 287.3f})}) {
    EXPECT_EQ(GreatCircle(home, same).arc_rad, 0);
    EXPECT_EQ(GreatCircle(home, same).bearing_rad, 0);
  }
  const Course half_round = GreatCircle(home, in_radians({-41.7f, 107.3f}));
  EXPECT_NEAR(half_round.arc_rad, pi, 1e-4);
  // Between antipodes every bearing is right, so it only has to be finite.
  EXPECT_TRUE(std::isfinite(half_round.bearing_rad));
  EXPECT_NEAR(DestinationPoint(GreatCircle(pole, home), pole).lat, 41.7, 0.01);
  // A destination at the pole is given as 89.9 degrees, not 90.
  EXPECT_FLOAT_EQ(DestinationPoint(GreatCircle(home, pole), home).lat, 89.9);
}

TEST(DestinationPoint, KeepsGoingBeyondTheAntipode) {
  // East along the equator for 270 degrees, which has to come out as -90.
  EXPECT_NEAR(DestinationPoint({pi / 2, 1.5 * pi}, {0, 0}).lon, -90, 0.01);
}

TEST(GridSquare, NamesItsPlaceAndBack) {
  // For FN31PR the longitude is -180 + 100 + 6 + 1.25, plus half of the 5-minute square: -72.7083.
  // Four characters are completed with MM. On a map across the date line, eastern longitudes lose
  // 360, so PM95UQ gives 139.7083 - 360 = -220.2917, while AA00AA is already negative and stays.
  const struct {
    const char *typed, *square;
    bool crosses_dateline;
    double lat, lon;
  } cases[] = {
      {"FN31pr", "FN31PR", false, 41.725, -72.7083},   {"jj00", "JJ00MM", false, 0.5167, 1.0417},
      {"AA00AA", "AA00AA", true, -89.9833, -179.9583}, {"RR99XX", "RR99XX", false, 89.975, 179.9583},
      {"PM95UQ", "PM95UQ", true, 35.6833, -220.2917},
  };
  for (const auto& [typed, square, crosses_dateline, lat, lon] : cases) {
    const PlaceRad place = GridToLatLon(typed, crosses_dateline).value();
    EXPECT_NEAR(place.lat * degrees_per_radian, lat, 1e-4) << typed;
    EXPECT_NEAR(place.lon * degrees_per_radian, lon, 1e-4) << typed;
    EXPECT_EQ(LatLonToGrid({static_cast<float>(lat), static_cast<float>(lon)}), square);
  }
  EXPECT_EQ(LatLonToGrid({55, -134}), "CO35AA");  // a corner belongs to the square north-east of it
  EXPECT_EQ(LatLonToGrid({0, 190}), "AJ50AA");
  // A text of the wrong length is refused without a position; otherwise the index counts from 0.
  const std::pair<const char*, std::optional<std::size_t>> refused[] = {
      // and the character out of range
      {"", {}},    {"FN3", {}}, {"FN31P", {}}, {"FN31PRX", {}}, {"SA00", 0},
      {"AS00", 1}, {"FNA1", 2}, {"1234", 0},   {"FN31YA", 4},   {"fn31a7", 5},
  };
  for (const auto& [text, misplaced] : refused) {
    EXPECT_FALSE(GridToLatLon(text, false)) << text;
    EXPECT_EQ(misplaced_character(text), misplaced) << text;
  }
  EXPECT_EQ(misplaced_character("rr99xx"), std::nullopt);
}

}  // namespace
}  // namespace sporadic

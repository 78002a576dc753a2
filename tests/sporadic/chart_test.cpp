/*
 * Draws paths and rings on a chart and judges them by the pixels left on the screen. Paths are
 * measured by how many columns they touch, so a stray line across the map shows as a large
 * surplus; rings are measured by turning each red pixel back into a place.
 */
#include "sporadic/chart.h"

#include <gtest/gtest.h>

#include "tests/sporadic/fixtures.h"

namespace sporadic {
namespace {

using platform::Colour;

TEST(Chart, DrawsNoStrayLineWhereAPathLeavesTheMap) {
  const struct {
    const char* what;
    int west, east;
    PlaceDeg from, to;
    // Where 60 degrees fill the 600 columns, the 10 degrees inside the map make 100. On the map of
    // 360 degrees, two pieces of 30 degrees make 50 each.
    int columns;  // of 600, that the path covers short of the pole
  } cases[] = {
      {"leaving", -130, -70, {0, -80}, {0, -40}, 100},
      {"entering", -130, -70, {0, -150}, {0, -120}, 100},
      {"entering across the date line", -180, -120, {0, 170}, {0, -170}, 100},
      {"out and in again", -180, 180, {0, 150}, {0, -150}, 100},
      {"over the pole", -180, 180, {80, -90}, {80, 90}, 2},
  };
  for (const auto& [what, west, east, from, to, columns] : cases) {
    const Map map = MapFile{.north = 90, .south = -10, .west = west, .east = east}.map();
    platform::Screen screen(map.layout.mode);
    Chart(map, screen).draw_path(in_radians(from), GreatCircle(in_radians(from), in_radians(to)));
    int covered = 0;
    for (int x = 0; x < screen.width; ++x)
      covered += count_pixels(screen, Colour::yellow, {x, 16, x, 349}) > 0;
    EXPECT_NEAR(covered, columns, 2) << what;
  }
}

TEST(Chart, DrawsARingAtItsRadiusAndWipesAllOfIt) {
  const Map map = MapFile().map();
  platform::Screen screen(map.layout.mode);
  Chart chart(map, screen);
  const PlaceDeg centre = {10, -100};  // the ring crosses the last pixel row, which no picture covers
  // The argument is the length of the whole path, so the ring's radius is half of it, 1000 km.
  chart.DrawIsoCircle(2000 / km_per_radian, centre, Colour::red);
  for (int y = 0; y < screen.height(); ++y) {
    for (int x = 0; x < screen.width; ++x) {
      if (screen.colour_at({x, y}) != Colour::red) continue;
      EXPECT_NEAR(GreatCircle(in_radians(centre), in_radians(chart.CursorToLocation({x, y}))).km(), 1000, 35);
    }
  }
  // The loop above would also pass with no ring at all.
  EXPECT_GT(count_pixels(screen, Colour::red, screen.bounds()), 200);
  EXPECT_GT(count_pixels(screen, Colour::red, {0, 263, 639, 263}), 0);
  chart.DrawMap();
  EXPECT_EQ(count_pixels(screen, Colour::red, screen.bounds()), 0);
}

}  // namespace
}  // namespace sporadic

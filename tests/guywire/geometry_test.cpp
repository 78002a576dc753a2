/*
 * Sets of three guys are cut into wires, whose number and end points are compared with plain
 * trigonometry.
 */
#include "guywire/geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace guywire {
namespace {

GuySet set_of(float height, std::array<float, guys_per_set> anchors, float first, float others) {
  GuySet set = {height, anchors, {}};
  set.section_lengths.fill(others);
  set.section_lengths[0] = first;
  return set;
}

TEST(GuyGeometry, OverlapsAtInsulatorsAndEndsAtTheAnchors) {
  // Guys 50, 34 and 78 long. The first one's third insulator lies on the ground.
  const std::vector<Wire> wires = wires_of(set_of(30, {40, 16, 72}, 10, 20)).value();
  // The guys divide as 10+20+20, 10+20+4 and 10+20+20+20+8, so the first must not get an empty
  // fourth wire at its anchor.
  ASSERT_EQ(wires.size(), 3u + 3u + 5u);
  const auto down_the_first = [](float length) { return Point{0, 0.8f * length, 30 - 0.6f * length}; };
  const float inch = 1.0f / 12;
  const float sin_120 = std::sqrt(0.75f);
  const std::pair<Point, Point> points[] = {
      {wires[0].start, down_the_first(0)},         {wires[0].end, down_the_first(10 + inch)},
      {wires[1].start, down_the_first(10 - inch)}, {wires[1].end, down_the_first(30 + inch)},
      {wires[2].end, down_the_first(50)},          {wires[3].start, {0, 0, 30}},
      {wires[5].end, {16 * sin_120, -8, 0}},       {wires[10].end, {-72 * sin_120, -36, 0}},
  };
  for (const auto& [point, expected] : points) EXPECT_LT(distance(point, expected), 1e-4);
}

TEST(GuyGeometry, AllowsFiftySectionsAfterTheFirstInsulator) {
  // Each guy is 200 long: 2, then 49 sections of 4 and a last one of 2, which makes 51 wires. An
  // anchor at 163 needs about 202.4, more than the 2 + 50 * 4 = 202 allowed.
  EXPECT_EQ(wires_of(set_of(120, {160, 160, 160}, 2, 4)).value().size(), 3 * 51u);
  EXPECT_FALSE(wires_of(set_of(120, {160, 160, 163}, 2, 4)));
}

}  // namespace
}  // namespace guywire

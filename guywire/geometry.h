// Where the guys of a tower run. The tower stands at the origin, z is the height above the ground, and all
// lengths of a call are in one unit.
#pragma once

#include <array>
#include <optional>
#include <vector>

namespace guywire {

struct Point {
  float x = 0, y = 0, z = 0;
};

float distance(Point a, Point b);

struct Wire {
  Point start, end;
};

inline constexpr int guys_per_set = 3;
inline constexpr int most_sections = 50;

/// Three guys, 120 degrees apart, from one height on the tower. The first runs out along +y and the others
/// follow clockwise, seen from above.
struct GuySet {
  float attachment_height = 0;
  std::array<float, guys_per_set> anchor_distances = {};
  /// From the tower to the first insulator, then from each insulator to the next.
  std::array<float, 1 + most_sections> section_lengths = {};
};

/// One wire for each section, guy by guy from the top down. Neighbours overlap at their insulator, so that
/// they share no end and are not joined in the model. Nothing if the sections do not reach the ground.
std::optional<std::vector<Wire>> wires_of(const GuySet& set);

/// A wire that points away from the tower, turned about it clockwise as seen from above.
Wire rotated(const Wire& wire, float angle_deg);

}  // namespace guywire

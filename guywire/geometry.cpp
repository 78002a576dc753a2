#include "guywire/geometry.h"

#include <cmath>

namespace guywire {
namespace {

constexpr float pi = 3.141593f;
/// How far a wire reaches past an insulator: an inch if the unit is the foot, 83 mm if it is the metre.
constexpr float half_gap = 1.0f / 12;

Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Point operator*(float factor, Point a) { return {factor * a.x, factor * a.y, factor * a.z}; }
Point operator/(Point a, float divisor) { return {a.x / divisor, a.y / divisor, a.z / divisor}; }

/// Appends the wires of one guy. False if it is still above the ground after its last section.
bool add_guy(const GuySet& set, Point anchor, std::vector<Wire>& wires) {
  const Point top = {0, 0, set.attachment_height};
  const Point along = (anchor - top) / distance(top, anchor);
  const Point gap = half_gap * along;

  Point start = top;
  Point insulator = top;
  for (float length : set.section_lengths) {
    insulator = insulator + length * along;
    const Point end = insulator + gap;
    if (end.z <= 0) {
      wires.push_back({start, anchor});
      return true;
    }
    wires.push_back({start, end});
    start = insulator - gap;
  }
  return false;
}

}  // namespace

float distance(Point a, Point b) {
  const auto [x, y, z] = a - b;
  return std::sqrt(x * x + y * y + z * z);
}

std::optional<std::vector<Wire>> wires_of(const GuySet& set) {
  std::vector<Wire> wires;
  for (int guy = 0; guy < guys_per_set; ++guy) {
    const float azimuth_rad = static_cast<float>(guy) * 2 * pi / guys_per_set;
    const Point anchor = set.anchor_distances[guy] * Point{std::sin(azimuth_rad), std::cos(azimuth_rad), 0};
    if (!add_guy(set, anchor, wires)) return std::nullopt;
  }
  return wires;
}

Wire rotated(const Wire& wire, float angle_deg) {
  // The start may lie on the tower itself, where it has no direction, so both points take that of the end.
  const float from_x_rad = std::atan2(wire.end.y, wire.end.x) - angle_deg * (pi / 180);
  const auto turned = [&](Point point) {
    const float radius = std::hypot(point.x, point.y);
    return Point{radius * std::cos(from_x_rad), radius * std::sin(from_x_rad), point.z};
  };
  return {turned(wire.start), turned(wire.end)};
}

}  // namespace guywire

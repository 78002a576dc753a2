/*
 * Cuts a straight wire, an arc or a helix into segments and appends them to the draft. Each shape
 * supplies two functions of an index, one for the points along its curve and one for the wire
 * radius, and add_segments does the writing. An arc or helix that is refused throws before that,
 * so the draft stays as it was.
 */
#include "solver/geometry/wires.h"

#include "solver/common/error_stop.h"

namespace solver {
namespace {

/// Adds the segments between the points 0 to `count` of a curve.
template <class Point, class Radius>
void add_segments(Draft& draft, int tag, int count, const Point& point, const Radius& radius) {
  draft.require_room(count);
  for (int n = 0; n < count; ++n) {
    // Segment n ends at the very point where n + 1 starts, so both round to identical coordinates.
    draft.segments.push_back({{single(point(n)), single(point(n + 1))}, static_cast<float>(radius(n)), tag});
  }
  draft.drop_symmetry();
}

double or_else(double radius, double otherwise) { return radius != 0 ? radius : otherwise; }

}  // namespace

void LINESEG(Draft& draft, int tag, int count, const StraightWire& wire) {
  const double ratio = wire.length_ratio;
  const auto point = [&](int n) {
    if (n == count) return wire.to;
    // A ratio of 1 would give 0/0, hence the equal steps near it. Otherwise ratio 2 and count 3
    // put the points at 0, 1/7, 3/7 and 1, for lengths of 1 : 2 : 4.
    const double share = std::abs(ratio - 1) < 1e-6 ? static_cast<double>(n) / count
                                                    : (1 - std::pow(ratio, n)) / (1 - std::pow(ratio, count));
    return wire.from + share * (wire.to - wire.from);
  };
  // Radii grow geometrically: 1, 2, 4 for three segments from 1 to 4. Segment 0 is set apart
  // because a count of 1 would divide 0 by 0.
  const auto radius = [&](int n) {
    return wire.first_radius *
           (n == 0 ? 1 : std::pow(wire.last_radius / wire.first_radius, n / (count - 1.0)));
  };
  add_segments(draft, tag, count, point, radius);
}

void CIRCSEG(Draft& draft, int tag, int count, const Arc& arc) {
  const double span_deg = arc.last_deg - arc.first_deg;
  if (count > 0 && std::abs(span_deg) >= 360)
    throw console_stop("(' ERROR -- ARC ANGLE EXCEEDS 360. DEGREES')");
  const auto point = [&](int n) {
    const double angle = (arc.first_deg + span_deg * n / count) * radians_per_degree;
    return Vector{arc.radius * std::cos(angle), 0, arc.radius * std::sin(angle)};
  };
  add_segments(draft, tag, count, point, [&](int) { return arc.wire_radius; });
}

double Helix::cone_angle_rad() const { return std::atan2(end_x - start_x, std::abs(length)); }

double Helix::circumference() const {
  // Ramanujan's approximation for an ellipse, exact for a circle.
  const double a = std::abs(start_x), b = std::abs(or_else(start_y, start_x));
  return pi * (3 * (a + b) - std::sqrt((3 * a + b) * (a + 3 * b)));
}

void COILSEG(Draft& draft, int tag, int count, const Helix& helix) {
  if (count > 0 && helix.turn_spacing == 0) throw Failure("the helix has no turn spacing");
  const double height = std::abs(helix.length);
  const double start_y = helix.is_spiral() ? helix.start_y : or_else(helix.start_y, helix.start_x);
  const double end_y = helix.is_spiral() ? or_else(helix.end_y, helix.end_x) : start_y;
  const auto point = [&](int n) {
    const double share = height > 0 ? static_cast<double>(n) / count : 0;
    // The angle follows the height: length 1 at spacing 0.25 makes 4 turns.
    const double z = share * height, angle = two_pi * z / helix.turn_spacing;
    const double x = std::lerp(helix.start_x, helix.end_x, share) * std::cos(angle);
    const double y = std::lerp(start_y, end_y, share) * std::sin(angle);
    return helix.length > 0 ? Vector{x, y, z} : Vector{y, x, z};
  };
  add_segments(draft, tag, count, point, [&](int) { return helix.wire_radius; });
}

}  // namespace solver

// Straight wires, arcs and helices. Each adds its segments to a draft, which loses its symmetry; a count
// below 1 adds none.
#pragma once

#include "solver/geometry/draft.h"

namespace solver {

struct StraightWire {
  Vector from, to;
  double first_radius, last_radius;
  /// Of each segment's length to that of the one before.
  double length_ratio = 1;
};

void LINESEG(Draft& draft, int tag, int count, const StraightWire& wire);

/// In the XZ plane around the origin. Angles run from +X towards +Z.
struct Arc {
  double radius;
  double first_deg, last_deg;
  double wire_radius;
};

void CIRCSEG(Draft& draft, int tag, int count, const Arc& arc);

/// Around the Z axis, upwards from z = 0. A y radius of 0 means that of x, but at the start of a spiral.
struct Helix {
  double turn_spacing;
  /// A negative length exchanges x and y, and so winds the other way.
  double length;
  double start_x, start_y, end_x, end_y;
  double wire_radius;

  bool is_spiral() const { return start_x != end_x; }
  /// Of a spiral: half the angle of the cone through its x radii.
  double cone_angle_rad() const;
  /// Of a helix that is no spiral: the way around one turn, seen along the axis.
  double circumference() const;
};

void COILSEG(Draft& draft, int tag, int count, const Helix& helix);

}  // namespace solver

/*
 * Builds surface patches from a centre and normal, from corners, or as a grid, and appends them to
 * the draft through one helper. That helper checks area and room, derives the second tangent and
 * makes the whole draft one cell again, so any symmetry set earlier is lost.
 */
#include "solver/geometry/patches.h"

#include "solver/common/error_stop.h"

namespace solver {
namespace {

// Written as a negation so that a NaN area is refused too.
void require_area(double area) {
  if (!(area > 0)) throw Failure("the patch has no area");
}

// Expects a unit normal at right angles to a unit tangent1; then tangent1 x tangent2 gives the
// normal back, and the normal need not be stored.
void add_patch(Draft& draft, const Vector& centre, const Vector& normal, const Vector& tangent1,
               double area) {
  require_area(area);
  draft.require_room(1);
  draft.patches.push_back(
      {single(centre), single(tangent1), single(cross(normal, tangent1)), static_cast<float>(area)});
  draft.drop_symmetry();
}

struct Triangle {
  Triangle(const Vector& a, const Vector& b, const Vector& c)
      : centre((a + b + c) / 3), tangent1(unit(b - a)) {
    const Vector doubled = cross(b - a, c - b);
    // Corners on one line leave only rounding, and no normal.
    const bool is_flat = length(doubled) <= 1e-12 * length(b - a) * length(c - b);
    area = is_flat ? 0 : length(doubled) / 2;
    require_area(area);
    normal = unit(doubled);
  }

  Vector centre, tangent1, normal;
  double area;
};

}  // namespace

void SURFGEN(Draft& draft, const Vector& centre, const Vector& normal, double area) {
  const double tilt = horizontal_length(normal);
  // The tangent is horizontal: a normal of (0,1,0) gives (-1,0,0). For a nearly vertical normal
  // that formula would divide by almost 0, so the x axis is used.
  add_patch(draft, centre, normal, tilt >= 1e-6 ? Vector{-normal.y, normal.x, 0} / tilt : Vector{1, 0, 0},
            area);
}

void SURFGEN(Draft& draft, PatchShape shape, const Corners& corners) {
  if (shape == PatchShape::rectangle) return SURFGEN(draft, corners, 1, 1);
  const Triangle first(corners[0], corners[1], corners[2]);
  if (shape == PatchShape::triangle)
    return add_patch(draft, first.centre, first.normal, first.tangent1, first.area);

  const Vector doubled = cross(corners[2] - corners[0], corners[3] - corners[0]);
  // Allows about 1.1 degrees between the normals of the two triangles. A NaN also fails.
  if (!(dot(first.normal, unit(doubled)) > 0.9998)) {
    throw console_stop("(' ERROR -- CORNERS OF QUADRILATERAL PATCH DO NOT LIE IN A PLANE')");
  }
  const double second_area = length(doubled) / 2, area = first.area + second_area;
  const Vector second_centre = (corners[0] + corners[2] + corners[3]) / 3;
  // Each triangle's centre counts by its area, which gives the centroid of the whole.
  add_patch(draft, (first.area * first.centre + second_area * second_centre) / area, first.normal,
            first.tangent1, area);
}

void SURFGEN(Draft& draft, const Corners& corners, int columns, int rows) {
  // Asks for the whole grid at once, so that no part of it is added when it does not fit.
  draft.require_room(static_cast<long>(columns) * rows);
  const Triangle half(corners[0], corners[1], corners[2]);
  const Vector column_step = (corners[1] - corners[0]) / columns, row_step = (corners[2] - corners[1]) / rows;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const Vector centre = corners[0] + (column + 0.5) * column_step + (row + 0.5) * row_step;
      add_patch(draft, centre, half.normal, half.tangent1, 2 * half.area / (columns * rows));
    }
  }
}

}  // namespace solver

/*
 * Moves, copies, mirrors, rotates and scales the elements of a draft. Each operation except
 * scaling is expressed as a Motion; where copies are wanted, a Cell first takes the elements out
 * by value, moves them and appends them. Elements from a stored part stand at the front of both
 * lists and are skipped throughout. The symmetry flag and cell sizes are kept in step, which makes
 * the point where drop_symmetry is called matter.
 */
#include "solver/geometry/transformations.h"

#include <span>

#include "solver/common/error_stop.h"

namespace solver {
namespace {

/// A turn or a mirroring, given by what becomes of the three axes, then a shift.
struct Motion {
  Vector x_axis = {1, 0, 0}, y_axis = {0, 1, 0}, z_axis = {0, 0, 1};
  Vector shift = {};
  int tag_step = 0;

  Vector turned(const Vector& v) const { return v.x * x_axis + v.y * y_axis + v.z * z_axis; }

  DraftSegment operator()(DraftSegment segment) const {
    for (SingleVector& end : segment.ends) end = single(turned(end) + shift);
    // Tag 0 stays 0 in every copy, whatever the step.
    if (segment.tag != 0) segment.tag += tag_step;
    return segment;
  }

  Patch operator()(const Patch& patch) const {
    // A negative determinant means a mirroring, which reverses the cross product of the tangents.
    // With tangents x and y the normal is z; mirrored along x, -x cross y gives -z, and the
    // changed factor restores z.
    const bool mirrors = dot(cross(x_axis, y_axis), z_axis) < 0;
    return {single(turned(patch.centre) + shift), single(turned(patch.tangent1)),
            single(turned(patch.tangent2)), patch.area, mirrors ? -patch.normal_factor : patch.normal_factor};
  }
};

// Turns about x first, then y, then z, and shifts last. A quarter turn about z takes (1,0,0) to
// (0,1,0).
Motion turn_and_shift(const Vector& turns_rad, const Vector& shift, int tag_step) {
  const double sx = std::sin(turns_rad.x), sy = std::sin(turns_rad.y), sz = std::sin(turns_rad.z);
  const double cx = std::cos(turns_rad.x), cy = std::cos(turns_rad.y), cz = std::cos(turns_rad.z);
  return {{cz * cy, sz * cy, -sy},
          {sx * cz * sy - sz * cx, cz * cx + sx * sz * sy, cy * sx},
          {sz * sx + cx * cz * sy, cx * sz * sy - cz * sx, cy * cx},
          shift,
          tag_step};
}

// The span points into the draft's vector, so it must not be kept across an insertion.
std::span<DraftSegment> new_segments(Draft& draft) {
  return std::span(draft.segments).subspan(draft.counts.stored_segments);
}

std::span<Patch> new_patches(Draft& draft) {
  return std::span(draft.patches).subspan(draft.counts.stored_patches);
}

/// Some of a draft's segments and patches, held apart so that copies of them can be added.
struct Cell {
  // Copies the elements, because add_to can reallocate the very vectors they come from.
  explicit Cell(Draft& draft)
      : segments(new_segments(draft).begin(), new_segments(draft).end()),
        patches(new_patches(draft).begin(), new_patches(draft).end()) {}

  long size() const { return std::ssize(segments) + std::ssize(patches); }

  Cell moved(const Motion& motion) const {
    Cell cell = *this;
    for (DraftSegment& segment : cell.segments) segment = motion(segment);
    for (Patch& patch : cell.patches) patch = motion(patch);
    return cell;
  }

  void add_to(Draft& draft) const {
    draft.segments.insert(draft.segments.end(), segments.begin(), segments.end());
    draft.patches.insert(draft.patches.end(), patches.begin(), patches.end());
  }

  std::vector<DraftSegment> segments;
  std::vector<Patch> patches;
};

/// A segment may end on a mirror plane, but not lie in it or cross it.
void require_clear_of_plane(const Draft& draft, const Vector& normal) {
  for (int i = draft.counts.stored_segments; i < draft.segment_count(); ++i) {
    const double u1 = dot(draft.segments[i].ends[0], normal), u2 = dot(draft.segments[i].ends[1], normal);
    // The sum catches a segment lying in the plane, the product one with ends on opposite sides.
    // Ends at 0 and 0.1 pass; ends at -0.01 and 0.01 have a product of -0.0001 and stop the run.
    if (std::abs(u1) + std::abs(u2) <= 1e-5 || u1 * u2 < -1e-6) {
      throw console_stop("(' GEOMETRY DATA ERROR--SEGMENT',I5,' LIES IN PLANE OF SYMMETRY')", i + 1);
    }
  }
  for (int p = draft.counts.stored_patches; p < draft.patch_count(); ++p) {
    if (std::abs(dot(draft.patches[p].centre, normal)) <= 1e-10) {
      throw console_stop("(' GEOMETRY DATA ERROR--PATCH',I4,' LIES IN PLANE OF SYMMETRY')", p + 1);
    }
  }
}

void add_mirror_image(Draft& draft, Vector Motion::*axis, int tag_step) {
  Motion mirror = {.tag_step = tag_step};
  // Before it is negated, the chosen axis also serves as the normal of the mirror plane.
  require_clear_of_plane(draft, mirror.*axis);
  mirror.*axis = -1 * (mirror.*axis);
  const Cell cell(draft);
  draft.require_room(cell.size());
  cell.moved(mirror).add_to(draft);
}

}  // namespace

void GMCOPY(Draft& draft, const Move& move) {
  const bool tilts = std::abs(move.turns_rad.x) + std::abs(move.turns_rad.y) > 1e-10;
  if (tilts && std::abs(draft.counts.symmetry) < 1000)
    draft.counts.symmetry *= 3;  // bounded, against overflow

  const Motion motion = turn_and_shift(move.turns_rad, move.shift, move.tag_step);
  const int last_tag = move.last_tag != 0 ? move.last_tag : move.first_tag;
  // A first tag of 0 selects every segment; otherwise those outside the range stay. A range of 3
  // to 5 moves tags 3, 4 and 5.
  const auto stays = [&](const DraftSegment& segment) {
    return move.first_tag != 0 && (segment.tag < move.first_tag || segment.tag > last_tag);
  };
  if (move.copies == 0) {
    for (DraftSegment& segment : new_segments(draft)) {
      if (!stays(segment)) segment = motion(segment);
    }
    // Patches have no tag, so they move whatever range is given.
    for (Patch& patch : new_patches(draft)) patch = motion(patch);
  } else {
    Cell cell(draft);
    std::erase_if(cell.segments, stays);
    draft.require_room(cell.size() * move.copies);
    for (int copy = 0; copy < move.copies; ++copy) {
      // Each copy starts from the one before, so shifts, turns and tag steps add up: a shift of 1
      // m with 3 copies puts them at 1, 2 and 3 m.
      cell = cell.moved(motion);
      cell.add_to(draft);
    }
  }
  // Comes after the copies are added, so that the cell sizes count them.
  if (move.copies != 0 || move.first_tag != 0) draft.drop_symmetry();
}

void MIRROT(Draft& draft, const Mirrors& mirrors, int tag_step) {
  // Fixes the cell sizes at the structure before mirroring; the images added below are its
  // repeats.
  draft.drop_symmetry();
  for (const auto& [wanted, axis] :
       {std::pair(mirrors.z, &Motion::z_axis), {mirrors.y, &Motion::y_axis}, {mirrors.x, &Motion::x_axis}}) {
    if (!wanted) continue;
    add_mirror_image(draft, axis, tag_step);
    // Doubled because the next mirroring copies the images as well. With a step of 10 and two
    // planes, tag 1 gives 11, then 21 and 31, with no tag repeated.
    tag_step *= 2;
    draft.counts.symmetry = mirrors.z ? symmetry_flag::planes_with_xy : symmetry_flag::planes;
  }
}

void MIRROT(Draft& draft, int sections, int tag_step) {
  if (sections < 1) throw Failure("a rotated structure needs at least 1 section");
  draft.drop_symmetry();
  draft.counts.symmetry = symmetry_flag::rotation;
  const Cell cell(draft);
  draft.require_room(cell.size() * (sections - 1));
  for (int n = 1; n < sections; ++n) {
    // Each section is turned from the original cell, so rounding does not build up. Four sections
    // with a step of 10 put tag 1 at 0 degrees and 11, 21 and 31 at 90, 180 and 270.
    cell.moved(turn_and_shift({0, 0, two_pi * n / sections}, {}, n * tag_step)).add_to(draft);
  }
}

void scale(Draft& draft, double factor) {
  for (DraftSegment& segment : new_segments(draft)) {
    for (SingleVector& end : segment.ends) end = single(factor * end);
    segment.radius *= factor;
  }
  for (Patch& patch : new_patches(draft)) {
    patch.centre = single(factor * patch.centre);
    // Area grows with the square of the factor: 2 makes it 4 times as large. The tangents are
    // directions and stay as they are.
    patch.area *= factor * factor;
  }
}

}  // namespace solver

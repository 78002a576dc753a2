/*
 * Sums the electric or magnetic field of all segments and patches at one point. NFELEC and NFMAGN
 * differ only in the kernels they hand to total_field(), which weights the kernels' results with
 * the solved currents. The point is first matched against the wires, since one inside a wire is
 * observed with that wire's radius.
 */
#include "solver/fields/near_field.h"

#include "solver/fill/kernels/patch_fields.h"
#include "solver/fill/kernels/segment_fields.h"

namespace solver {
namespace {

Observer observer_at(const GEOARR& structure, const Vector& point) {
  for (const Segment& segment : structure.segments) {
    const Vector offset = point - segment.centre, axis = unit(segment.direction);
    const double along = dot(offset, axis);
    const Vector across = offset - along * axis;
    // The margin beyond half the length lets a point at the very end of a segment count as inside.
    // Across the axis the limit is the root of 0.9, about 0.95 of the radius, so a point on the
    // surface is outside. The first segment that fits wins.
    if (std::abs(along) <= 0.5001 * segment.length && dot(across, across) <= 0.9 * square(segment.radius)) {
      return {point, segment.radius};
    }
  }
  return {point};
}

template <class OfSegment, class OfPatch>
FieldVector total_field(const GEOARR& structure, const Currents& currents, const FieldModel& model,
                        const Vector& point, const OfSegment& of_segment, const OfPatch& of_patch) {
  const Observer at = observer_at(structure, point);
  FieldVector total;
  for (int i = 0; i < structure.segment_count(); ++i) {
    total += superposed(currents.segments[i], of_segment(SRCSEG(structure.segments, i), model, at));
  }
  for (int p = 0; p < structure.patch_count(); ++p) {
    const Patch& patch = structure.patches[p];
    const PatchFields fields = of_patch(patch, model.ground, point);
    // The kernel gives one field for each tangent, so the patch current is split into its parts
    // along them.
    total += dot(currents.patches[p], patch.tangent1) * fields[0] +
             dot(currents.patches[p], patch.tangent2) * fields[1];
  }
  return total;
}

// EPATCH handles one pass per call, so the image is added here to give total_field() a kernel with
// the full field.
PatchFields both_passes(const Patch& patch, const GNDFF& ground, const Vector& point) {
  const PatchFields direct = EPATCH(patch, ground, point, Pass::direct);
  if (!ground.has_image()) return direct;
  const PatchFields image = EPATCH(patch, ground, point, Pass::image);
  return {direct[0] + image[0], direct[1] + image[1]};
}

}  // namespace

FieldVector NFELEC(const GEOARR& structure, const Currents& currents, const FieldModel& model,
                   const Vector& point) {
  return total_field(structure, currents, model, point, EFSEG, both_passes);
}

FieldVector NFMAGN(const GEOARR& structure, const Currents& currents, const FieldModel& model,
                   const Vector& point) {
  return total_field(structure, currents, model, point, HSEGPT, HPATCH);
}

// The components may differ in phase, so the greatest length over a period is not simply the
// magnitude. For (1, 0, 0) both terms are 1 and the peak is 1. For the circular field (1, j, 0)
// the squares cancel, leaving sqrt(2 / 2) = 1, although the magnitude is 1.41.
double peak_of(const FieldVector& field) {
  const Complex swing = field.x * field.x + field.y * field.y + field.z * field.z;
  return std::sqrt((square(magnitude(field)) + std::abs(swing)) / 2);
}

}  // namespace solver

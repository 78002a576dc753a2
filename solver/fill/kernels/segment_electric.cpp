/*
 * The electric field is built from one free-space calculation, run for the source and, where the
 * ground has an image, again for the mirrored source, whose part is then reflected, scaled or
 * corrected as the ground type asks.
 */
#include "solver/fill/kernels/ground_correction.h"
#include "solver/fill/kernels/segment_fields.h"
#include "solver/fill/kernels/thin_wire.h"

namespace solver {
namespace {

TermFields in_free_space(const SRCSEG& source, const FieldModel& model, const LocalPoint& at, bool self) {
  // Distance decides first, so a far point gets the point-source form even when the extended
  // kernel is chosen.
  const auto [axial, radial] = at.distance >= model.kernel.far_distance ? far_approximation(source, at)
                               : model.kernel.extended                  ? FLDXK(source, at, self, model.warn)
                                                                        : FLDTW(source, at, self, model.warn);
  return {axial.constant * source.direction + radial.constant * at.outward,
          axial.sine * source.direction + radial.sine * at.outward,
          axial.cosine * source.direction + radial.cosine * at.outward};
}

}  // namespace

TermFields EFSEG(const SRCSEG& source, const FieldModel& model, const Observer& at) {
  const GNDFF& ground = model.ground;
  TermFields fields = in_free_space(source, model, LocalPoint(source, at), at.on_source);
  if (!ground.has_image()) return fields;

  const SRCSEG image = source.image();
  const LocalPoint from_image(image, at);
  // The self form holds only at a source's own centre, so the image passes false even when the
  // observer is on the source.
  const TermFields of_image = in_free_space(image, model, from_image, false);
  if (ground.type == GroundType::reflection) {
    const Reflection reflection =
        segment_reflection(ground, image.centre, from_image.offset, from_image.distance);
    return fields - of_image.map([&](const FieldVector& field) { return reflection.electric(field); });
  }
  fields -= ground.image_factor * of_image;
  // The correction is handed fields that already hold the scaled image, so the subtraction must
  // come first.
  if (ground.type == GroundType::grids) fields += ground_correction(source, model, at, fields);
  return fields;
}

}  // namespace solver

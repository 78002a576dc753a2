/*
 * Computes the fields of surface patches by treating each patch, or each small cell of one, as a
 * current element at its centre. ElementWave holds the distance and phase factor for one offset,
 * so the fields of both tangents share them. EPATCH and HPATCH add the ground by mirroring the
 * source and scaling its field with the patch reflection. WPJUNC sums cells instead, for a wire
 * that stands where four quarters meet, and takes no account of the ground.
 */
#include "solver/fill/kernels/patch_fields.h"

namespace solver {

ElementWave::ElementWave(const Vector& offset) : offset_(offset) {
  const double r_squared = dot(offset, offset);
  // Leaves `r_` and `wave_` at zero, which makes both fields vanish. `electric` tests `r_` because
  // it would otherwise divide by it.
  if (r_squared <= negligible) return;
  r_ = std::sqrt(r_squared);
  wave_ = phasor(-k * r_) / (r_squared * r_);
}

FieldVector ElementWave::electric(const Vector& moment) const {
  if (r_ == 0) return {};
  const double kr = k * r_;
  const Complex scale = -j * field_scale * wave_;
  // For a moment along the offset the kr * kr parts of the two terms cancel, leaving 2 * (1 +
  // jkr): an element does not radiate along its own axis.
  return scale * Complex(kr * kr - 1, -kr) * moment +
         scale * Complex(3 - kr * kr, 3 * kr) * (dot(moment, offset_) / (r_ * r_)) * offset_;
}

FieldVector ElementWave::magnetic(const Vector& moment) const {
  return Complex(1, k * r_) * wave_ * (1 / (4 * pi)) * cross(moment, offset_);
}

PatchFields EPATCH(const Patch& source, const GNDFF& ground, const Vector& point, Pass pass) {
  const Vector moment1 = source.area * source.tangent1, moment2 = source.area * source.tangent2;
  if (pass == Pass::direct) {
    const ElementWave wave(point - source.centre);
    return {wave.electric(moment1), wave.electric(moment2)};
  }
  const Vector ray = point - mirrored(source.centre);
  const ElementWave wave(ray);
  const Reflection reflection = patch_reflection(ground, ray);
  // Mirroring flips the vertical part of the moment and the minus sign flips the whole, so a
  // horizontal current is reversed in the image and a vertical one keeps its direction.
  return {-1.0 * reflection.electric(wave.electric(mirrored(moment1))),
          -1.0 * reflection.electric(wave.electric(mirrored(moment2)))};
}

PatchFields HPATCH(const Patch& source, const GNDFF& ground, const Vector& point) {
  const Vector moment1 = source.area * source.tangent1, moment2 = source.area * source.tangent2;
  const ElementWave direct(point - source.centre);
  PatchFields fields = {direct.magnetic(moment1), direct.magnetic(moment2)};
  if (!ground.has_image()) return fields;

  const Vector ray = point - mirrored(source.centre);
  const ElementWave image(ray);
  const Reflection reflection = patch_reflection(ground, ray);
  fields[0] -= reflection.magnetic(image.magnetic(mirrored(moment1)));
  fields[1] -= reflection.magnetic(image.magnetic(mirrored(moment2)));
  return fields;
}

JunctionFields WPJUNC(const Patch& first_quarter, const Segment& wire) {
  // The count must stay even. Cell centres then run from 1.8h to -1.8h and pass the foot at 0.2h
  // and -0.2h; an odd count would put one on the foot, where the spreading density divides by
  // zero.
  constexpr int cells = 10;
  const Vector t1 = first_quarter.tangent1, t2 = first_quarter.tangent2;
  const double area = first_quarter.area;
  const double h = std::sqrt(area) / 2;  // the centres of the quarters are at (+-h, +-h) from the foot
  const double cell = 4 * h / cells;
  // The first quarter must be the one towards +t1 and +t2, since the foot is found by stepping
  // back from its centre.
  const Vector foot = first_quarter.centre - h * (t1 + t2);

  JunctionFields fields;
  for (int row = 0; row < cells; ++row) {
    for (int column = 0; column < cells; ++column) {
      const double x = 2 * h - (row + 0.5) * cell, y = 2 * h - (column + 0.5) * cell;
      const ElementWave wave(wire.centre - (foot + x * t1 + y * t2));
      const Complex e1 = dot(wave.electric(cell * cell * t1), wire.direction);
      const Complex e2 = dot(wave.electric(cell * cell * t2), wire.direction);
      // Bilinear weights in the order (+,+), (-,+), (-,-), (+,-), which add up to 1. At (h, h)
      // they are 1, 0, 0, 0; beyond the centres they extrapolate, so (1.8h, h) gives 1.4, -0.4, 0,
      // 0.
      const std::array weights = {(h + x) * (h + y) / area, (h - x) * (h + y) / area,
                                  (h - x) * (h - y) / area, (h + x) * (h - y) / area};
      for (int quarter = 0; quarter < 4; ++quarter) {
        fields.quarters[quarter][0] += weights[quarter] * e1;
        fields.quarters[quarter][1] += weights[quarter] * e2;
      }
      // The spreading current, less its values at the four centres, which the quarters carry themselves.
      const double density = (1 / (x * x + y * y) - 1 / (2 * h * h)) / two_pi;
      // The first part of the density is a radial current of 1 / (2 pi rho), which carries 1
      // through a circle of any radius rho. The part taken off is linear in x and y, so the
      // bilinear weights reproduce it exactly.
      fields.spreading += density * (x * e1 + y * e2);
    }
  }
  return fields;
}

}  // namespace solver

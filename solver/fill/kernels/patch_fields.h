// The fields of one surface patch, which radiates as a current element at its centre.
// Lengths are in wavelengths.
#pragma once

#include "solver/fill/kernels/ground.h"

namespace solver {

/// The fields in free space of a current element, at an offset from it. They are zero at the element itself.
class ElementWave {
 public:
  explicit ElementWave(const Vector& offset);

  FieldVector electric(const Vector& moment) const;
  FieldVector magnetic(const Vector& moment) const;

 private:
  Vector offset_;
  double r_ = 0;
  Complex wave_ = 0;  // exp(-jkr) / r^3
};

/// Fields of a unit current density along tangent 1 and along tangent 2.
using PatchFields = std::array<FieldVector, 2>;

enum class Pass { direct, image };

/// The electric field of the patch itself, or what the ground reflects of it. The two are to be added.
PatchFields EPATCH(const Patch& source, const GNDFF& ground, const Vector& point, Pass pass);

/// The magnetic field, with what the ground reflects.
PatchFields HPATCH(const Patch& source, const GNDFF& ground, const Vector& point);

/// The direct electric field along a wire that stands on a patch, from the currents around its foot.
struct JunctionFields {
  /// Of a unit current density along each tangent of each quarter, interpolated across the whole patch.
  std::array<std::array<Complex, 2>, 4> quarters;
  /// Of a unit current that spreads out from the foot.
  Complex spreading;
};

/// Integrates over the four quarters, too close to the wire to pass for points.
JunctionFields WPJUNC(const Patch& first_quarter, const Segment& wire);

}  // namespace solver

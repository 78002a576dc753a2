#include "solver/common/error_stop.h"
#include "solver/fields/far_field.h"
#include "solver/fill/kernels/surface_wave.h"

namespace solver {
namespace {

/// The surface-wave formulas need a soil of at most this impedance, and add nothing beyond this distance.
constexpr double greatest_impedance = 0.5;
constexpr double greatest_distance = 1e5;

/// The ray from a segment to a point, or from its image if the point is mirrored. Its phase is taken from the
/// origin, as if the point were far away.
Ray ray_to(const Radiator& segment, const Vector& point) {
  const Vector path = point - segment.centre;
  const double distance = length(path);
  // A centre is stored in single precision, so a point that is meant to lie on it misses it by that much.
  if (distance <= 2e-7 * length(point)) {
    throw Failure("a field point near the ground lies at the centre of a segment or of its image");
  }
  return {segment.moment_towards(path / distance), distance, path.z};
}

FieldVector ground_wave(const Radiation& radiation, const GNDFF& ground, const Vector& point) {
  FieldVector sum;
  for (const Radiator& segment : radiation.segments) {
    Ray image = ray_to(segment, mirrored(point));
    image.rise = -image.rise;
    sum += SURFWAV({ground.impedance, ray_to(segment, point), image})
               .of_element(segment.direction, bearing_of(point - segment.centre, 1e-6));
  }
  return sum;
}

}  // namespace

SphericalField NEARGND(const Radiation& radiation, const GNDFF& ground, double rho, double phi_rad,
                       double z) {
  const double distance = std::hypot(rho, z);
  if (distance == 0) throw Failure("a field point near the ground lies at the origin");
  const Complex delay = phasor(-k * distance);
  if (std::abs(ground.impedance) > greatest_impedance || distance > greatest_distance) {
    const SphericalFrame direction(z < negligible ? pi / 2 : std::atan(rho / z), phi_rad);
    const SphericalField far = FARFLD(radiation, ground, {}, direction);
    return {far.theta * delay / distance, far.phi * delay / distance, 0};
  }
  const SphericalFrame direction(std::atan2(rho, z), phi_rad);
  const FieldVector field =
      delay * ground_wave(radiation, ground, {rho * std::cos(phi_rad), rho * std::sin(phi_rad), z});
  return {dot(field, direction.theta), dot(field, direction.phi), dot(field, direction.outward)};
}

}  // namespace solver

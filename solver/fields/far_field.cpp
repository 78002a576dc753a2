/*
 * Computes the far field by adding up current moments and turning the sum into a field. Radiation
 * pairs each segment and patch with its current once, so that FARFLD can be called for many
 * directions. Over a ground with an image, the moments towards the mirrored direction are
 * reflected and subtracted. The wires can share one reflection if the ground is uniform; with a
 * cliff or a screen, each segment needs its own.
 */
#include "solver/fields/far_field.h"

#include "solver/common/wide_instructions.h"

namespace solver {
namespace {

/// The sum of the current moments of the wires, each with its phase towards a direction.
WIDE_INSTRUCTIONS FieldVector wire_moment(const std::vector<Radiator>& segments, const Vector& outward) {
  FieldVector sum;
  for (const Radiator& segment : segments) sum += segment.moment_towards(outward) * segment.direction;
  return sum;
}

/// The same for the patches.
FieldVector PATCHFF(const std::vector<Radiation::PatchMoment>& patches, const Vector& outward) {
  FieldVector sum;
  for (const auto& [centre, moment] : patches) sum += phasor(k * dot(centre, outward)) * moment;
  return sum;
}

/// The moment of the wires' images, where each ray is reflected by what it lands on.
FieldVector image_moment_in(const Landscape& landscape, const std::vector<Radiator>& segments,
                            const GNDFF& ground, const Reflection& off_ground,
                            const SphericalFrame& direction) {
  const Vector& outward = direction.outward;
  const std::optional<Cliff>& cliff = landscape.cliff;
  const Reflection off_lowland =
      cliff ? Reflection(cliff->impedance, outward.z, direction.phi) : Reflection();
  // The ray to the lower medium travels further by twice the height times the sine of the
  // elevation. A cliff of 0.25 wavelengths delays a ray straight up by half a wavelength.
  const Complex lowland_delay = cliff ? phasor(-2 * k * cliff->height * outward.z) : 1;
  const bool at_horizon = outward.z < 1e-9;  // the ray lands beyond everything

  FieldVector sum;
  for (const Radiator& segment : segments) {
    const FieldVector image = segment.moment_towards(mirrored(outward)) * mirrored(segment.direction);
    // Only the horizontal part counts. From a height of 1, a ray with outward.z = 0.5 lands 2 *
    // 0.866 = 1.73 away.
    const Vector landing = segment.centre + (segment.centre.z / outward.z) * outward;
    const double distance = horizontal_length(landing);
    // The screen takes precedence over the cliff. The horizon is tested before any distance is
    // used, since the division by outward.z then gives no usable landing point.
    if (landscape.screen && !at_horizon && ground.screen.reaches(distance)) {
      const Complex impedance = screened_impedance(ground, distance + ground.screen.wire_radii);
      sum += Reflection(impedance, outward.z, direction.phi).electric(image);
    } else if (cliff && (at_horizon || (cliff->circular ? distance : landing.x) >= cliff->edge)) {
      sum += lowland_delay * off_lowland.electric(image);
    } else {
      sum += off_ground.electric(image);
    }
  }
  return sum;
}

}  // namespace

// The half length in radians with its sine and cosine does not depend on the direction, so it is
// worked out once here for all calls of moment_towards().
Radiator::Radiator(const Segment& segment, const Terms<Complex>& current)
    : centre(segment.centre),
      direction(segment.direction),
      current_(current),
      half_rad_(pi * segment.length),
      sin_half_(std::sin(half_rad_)),
      cos_half_(std::cos(half_rad_)) {}

// Integrates the constant, sine and cosine terms of the current in closed form. Broadside to a
// segment cos is 0 and lead is 1, so a constant current of 1 gives 2 * half_rad_ / k, the length
// of the segment.
Complex Radiator::moment_towards(const Vector& outward) const {
  // sin(half x) / x. Where x is small, the sine that the caller has at hand has lost its digits.
  const auto sine_over = [&](double sine, double x) {
    // Near zero the quotient is replaced by the first two terms of its series, which tend to
    // half_rad_. This happens broadside for x = cos and along the axis for x = 1 + cos or 1 - cos.
    return std::abs(x) > 1e-3 ? sine / x : half_rad_ * (1 - square(half_rad_ * x) / 6);
  };
  const double cos = dot(direction, outward);
  const Complex lead = phasor(half_rad_ * cos);  // of end 2 over the centre
  // The sines of half_rad_ * (1 + cos) and half_rad_ * (1 - cos) come from the addition theorem,
  // so each call evaluates only one new phasor for them.
  const double plus = sine_over(sin_half_ * lead.real() + cos_half_ * lead.imag(), 1 + cos);
  const double minus = sine_over(sin_half_ * lead.real() - cos_half_ * lead.imag(), 1 - cos);
  const Complex integral = current_.constant * (2 * sine_over(lead.imag(), cos)) +
                           current_.sine * Complex(0, minus - plus) + current_.cosine * (plus + minus);
  return integral * (1 / k) * phasor(k * dot(centre, outward));
}

Radiation::Radiation(const GEOARR& structure, const Currents& currents) {
  for (int i = 0; i < structure.segment_count(); ++i)
    segments.emplace_back(structure.segments[i], currents.segments[i]);
  for (int p = 0; p < structure.patch_count(); ++p) {
    patches.push_back({structure.patches[p].centre, double{structure.patches[p].area} * currents.patches[p]});
  }
}

SphericalField FARFLD(const Radiation& radiation, const GNDFF& ground, const Landscape& landscape,
                      const SphericalFrame& direction) {
  const Vector up = direction.outward, down = mirrored(up);
  FieldVector moment = wire_moment(radiation.segments, up) + PATCHFF(radiation.patches, up);
  if (ground.has_image()) {
    const Reflection reflection = plane_wave_reflection(ground, direction);
    // Patches are reflected by the main ground even where a cliff or a screen is present.
    moment -= reflection.electric(mirrored(PATCHFF(radiation.patches, down)));
    moment -= landscape.cliff || landscape.screen
                  ? image_moment_in(landscape, radiation.segments, ground, reflection, direction)
                  : reflection.electric(mirrored(wire_moment(radiation.segments, down)));
  }
  // A far field has no radial part, so only the two transverse components are taken from the
  // moment.
  const FieldVector field = -j * (eta / 2) * moment;
  return {dot(field, direction.theta), dot(field, direction.phi), 0};
}

}  // namespace solver

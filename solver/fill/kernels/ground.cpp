/*
 * Turns soil constants and a wavelength into the coefficients with which a ground reflects the
 * field of a mirror image. The GNDFF constructor fixes the soil impedance, the screen and the
 * image weight, and the reflection functions only read them. Those functions differ in how they
 * find the angle of incidence and in whether the screen counts. A perfect ground skips the Fresnel
 * formulas and keeps both coefficients at 1.
 */
#include "solver/fill/kernels/ground.h"

#include "solver/common/error_stop.h"

namespace solver {
namespace {

Reflection ray_reflection(Complex impedance, const Vector& ray, double distance) {
  const double run = horizontal_length(ray);
  // A vertical ray has no horizontal direction to divide by. At a cosine of 1 both coefficients
  // are equal, so the zero `across` loses nothing.
  if (run <= 1e-6) return {impedance, 1, {}};
  return {impedance, ray.z / distance, {-ray.y / run, ray.x / run, 0}};
}

}  // namespace

GNDFF::GNDFF(const GNDCRD& card, double wavelength_m, const GRIDTAB* grids) : type(card.type), grids(grids) {
  if (type == GroundType::none || type == GroundType::perfect) return;
  impedance = soil_impedance(card.permittivity, card.conductivity, wavelength_m);
  // With both soil constants zero, the impedance is 1 / sqrt(0) and fails here.
  if (!is_finite(impedance)) throw Failure("the ground has neither a permittivity nor a conductivity");
  screen = {card.radials, card.screen_radius_m / wavelength_m,
            card.radials * (card.radial_wire_radius_m / wavelength_m)};
  // A lossless permittivity of 4 gives an impedance of 0.5 and a factor of 0.75 / 1.25 = 0.6.
  if (type == GroundType::grids) image_factor = (1.0 - impedance * impedance) / (1.0 + impedance * impedance);
}

Complex soil_impedance(double permittivity, double conductivity, double wavelength_m) {
  return 1.0 / std::sqrt(Complex(permittivity, -loss_per_mho * wavelength_m * conductivity));
}

Complex screened_impedance(const GNDFF& ground, double distance) {
  constexpr double k_eta = 2367.06689453125;
  const RadialScreen& screen = ground.screen;
  // The logarithm needs `distance` to be at least `wire_radii`, or the reactance changes sign.
  // Where they are equal the result is 0, which reflects like a perfect ground.
  const Complex wires_ohm = j * (k_eta / screen.radials * distance * std::log(distance / screen.wire_radii));
  return ground.impedance * wires_ohm / (eta * ground.impedance + wires_ohm);
}

Reflection::Reflection(Complex impedance, double cos_incidence, const Vector& across) : across(across) {
  // Snell's law: the sine of refraction is the impedance times the sine of incidence. Lossy soil
  // makes it complex.
  const Complex cos_refraction = std::sqrt(1.0 - impedance * impedance * (1 - square(cos_incidence)));
  vertical = (cos_incidence - impedance * cos_refraction) / (cos_incidence + impedance * cos_refraction);
  horizontal = (cos_refraction - impedance * cos_incidence) / (cos_refraction + impedance * cos_incidence);
}

Reflection plane_wave_reflection(const GNDFF& ground, const SphericalFrame& direction) {
  if (ground.type == GroundType::perfect) return {};
  return {ground.impedance, direction.outward.z, direction.phi};
}

Reflection patch_reflection(const GNDFF& ground, const Vector& ray) {
  if (ground.type == GroundType::perfect) return {};
  return ray_reflection(ground.impedance, ray, length(ray));
}

Reflection segment_reflection(const GNDFF& ground, const Vector& image_centre, const Vector& ray,
                              double distance) {
  if (ground.type == GroundType::perfect) return {};
  if (ground.screen.radials > 0) {
    // Follows the ray from the image up to height zero. From z = -1 along (3, 0, 4) it moves a
    // quarter of the ray, 0.75 sideways.
    const Vector landing = image_centre - (image_centre.z / ray.z) * ray;
    // Taking in the wire radii keeps the distance at or above them, as the logarithm in
    // `screened_impedance` needs.
    const double from_centre = length({landing.x, landing.y, ground.screen.wire_radii});
    if (ground.screen.reaches(from_centre)) {
      return ray_reflection(screened_impedance(ground, from_centre), ray, distance);
    }
  }
  return ray_reflection(ground.impedance, ray, distance);
}

}  // namespace solver

#include "solver/fill/kernels/ground_correction.h"

#include "solver/fill/kernels/romberg.h"
#include "solver/fill/kernels/surface_wave.h"

namespace solver {
namespace {

/// Within this squared distance of the image, in wavelengths, the grids serve.
constexpr double grid_reach_squared = 0.95;

/// Where the correction is wanted, and in which form.
struct OBSPT {
  Vector point;
  bool from_grids;
};

/// The point moved onto the surface of its wire, sideways to the image and never downwards.
Vector on_wire_surface(const SRCSEG& image, const Observer& at) {
  const Vector sideways = cross(image.direction, at.point - image.centre);
  if (dot(sideways, sideways) > 1e-10)
    return at.point + (sideways.z < 0 ? -at.radius : at.radius) * unit(sideways);
  const Vector bearing = bearing_of(image.direction, 1e-5);
  return at.point + at.radius * Vector{-bearing.y, bearing.x, 0};
}

CylindricalFields from_grids(const GRIDTAB& grids, const Vector& ray) {
  const double r = length(ray), run = horizontal_length(ray);
  const GridValues values = GRDITP(grids, r, run < 1e-12 ? pi / 2 : std::atan(ray.z / run));
  const Complex wave = phasor(-k * r) / r;
  return {values.vertical_radial * wave, values.vertical_vertical * wave, values.horizontal_radial * wave,
          -values.vertical_radial * wave, values.horizontal_azimuthal * wave};
}

/// The whole reflected field, less the weighted image that the caller has already counted.
CylindricalFields from_surface_wave(const GNDFF& ground, const Vector& ray) {
  const double r = length(ray), cos = ray.z / r, sin = horizontal_length(ray) / r;
  const Complex delay = phasor(-k * r);
  CylindricalFields fields = SURFWAV({ground.impedance, Ray(), {delay, r, ray.z}});

  const Complex image = -j * field_scale * ground.image_factor * delay / (r * r * r);
  const Complex along_ray = 2.0 * image * Complex(1, k * r);
  const Complex across_ray = image * Complex(1 - square(k * r), k * r);
  const Complex slant = (along_ray + across_ray) * cos * sin;
  fields.vertical_radial -= slant;
  fields.vertical_vertical -= along_ray * cos * cos - across_ray * sin * sin;
  fields.horizontal_radial += along_ray * sin * sin - across_ray * cos * cos;
  fields.horizontal_vertical += slant;
  fields.horizontal_azimuthal += across_ray;
  return fields;
}

/// The correction for a unit current moment at `t` from the centre of the source.
FieldVector GNDSEG(const SRCSEG& source, const GNDFF& ground, const OBSPT& at, double t) {
  const Vector ray = at.point - mirrored(source.centre + t * source.direction);
  const CylindricalFields fields =
      at.from_grids ? from_grids(*ground.grids, ray) : from_surface_wave(ground, ray);
  return fields.of_element(source.direction, bearing_of(ray));
}

/// The correction integrated along the source. Errors below 1e-4 of `floor` do not count.
TermFields ROM2(const SRCSEG& source, const FieldModel& model, const OBSPT& at, double floor) {
  const auto integrand = [&](double t) {
    const FieldVector field = GNDSEG(source, model.ground, at, t);
    const Complex turn = phasor(k * t);
    return TermFields{field, turn.imag() * field, turn.real() * field};
  };
  return romberg(
      -source.length / 2, source.length / 2, integrand,
      [](const TermFields& fields) { return magnitude(fields.constant); }, floor,
      [&](double t) { model.warn(platform::format("(' ROM2 -- STEP SIZE LIMITED AT Z =',1P,E12.5)", t)); });
}

}  // namespace

TermFields ground_correction(const SRCSEG& source, const FieldModel& model, const Observer& at,
                             const TermFields& uncorrected) {
  const SRCSEG image = source.image();
  const Vector ray = at.point - image.centre;
  const OBSPT target = {on_wire_surface(image, at), dot(ray, ray) <= grid_reach_squared};
  if (!target.from_grids) {
    const FieldVector field = GNDSEG(source, model.ground, target, 0);
    return {source.length * field, {}, source.sin_half / pi * field};
  }

  const TermFields correction = ROM2(source, model, target, 0.01 * magnitude(uncorrected.constant));
  // Near the axis of the image, the field across that axis averages out around the observing wire.
  const double off_axis_squared = dot(ray, ray) - square(dot(ray, image.direction));
  const double kept =
      off_axis_squared <= 1e-10 ? 0 : std::sqrt(off_axis_squared / (square(at.radius) + off_axis_squared));
  if (kept > 0.95) return correction;
  return correction.map([&](const FieldVector& field) {
    return kept * field + (1 - kept) * dot(field, image.direction) * image.direction;
  });
}

}  // namespace solver

// The ground at one frequency, and what it does to the field of a mirror image.
#pragma once

#include "solver/common/records.h"
#include "solver/fill/kernels/ground_grids.h"

namespace solver {

/// Radial wires on the ground around the origin. Lengths in wavelengths.
struct RadialScreen {
  int radials = 0;
  double radius = 0;
  /// The radii of all the wires together.
  double wire_radii = 0;

  bool reaches(double distance) const { return radials > 0 && distance <= radius; }
};

/// The ground at one frequency.
struct GNDFF {
  /// Free space.
  GNDFF() = default;
  /// `grids` must be given for a ground of that type, and must outlive this.
  GNDFF(const GNDCRD& card, double wavelength_m, const GRIDTAB* grids);

  bool has_image() const { return type != GroundType::none; }

  GroundType type = GroundType::none;
  /// The wave impedance of the soil over that of free space, 1 / sqrt(permittivity); 1 without soil.
  Complex impedance = 1;
  /// The weight of the image to which the grids add their correction; 1 without grids.
  Complex image_factor = 1;
  RadialScreen screen;
  const GRIDTAB* grids = nullptr;
};

/// The loss part of a permittivity is this times the conductivity in mhos/m and the wavelength in metres.
inline constexpr double loss_per_mho = 59.96;

/// 1 / sqrt(complex permittivity) of a soil.
Complex soil_impedance(double permittivity, double conductivity, double wavelength_m);

/// The same for the soil in parallel with its screen, at a distance from the centre of the screen.
Complex screened_impedance(const GNDFF& ground, double distance);

/// How strongly a ground reflects the two polarisations, as a share of what a perfect ground does.
struct Reflection {
  /// A perfect ground.
  Reflection() = default;
  /// The Fresnel coefficients. `across` is the horizontal unit vector at right angles to the ray.
  Reflection(Complex impedance, double cos_incidence, const Vector& across);

  /// The field of a mirror image, as this ground reflects it.
  FieldVector electric(const FieldVector& image) const {
    return vertical * image + (horizontal - vertical) * dot(image, across) * across;
  }
  FieldVector magnetic(const FieldVector& image) const {
    return horizontal * image + (vertical - horizontal) * dot(image, across) * across;
  }

  Complex vertical = 1, horizontal = 1;
  Vector across;
};

/// The reflection of a plane wave that arrives from, or leaves in, a direction. The screen is left out.
Reflection plane_wave_reflection(const GNDFF& ground, const SphericalFrame& direction);

/// The reflection of the ray from the image of a patch to a point at `ray` from it. The screen is left out.
Reflection patch_reflection(const GNDFF& ground, const Vector& ray);

/// The reflection of the ray from the image of a segment, off the screen if it lands there.
Reflection segment_reflection(const GNDFF& ground, const Vector& image_centre, const Vector& ray,
                              double distance);

}  // namespace solver

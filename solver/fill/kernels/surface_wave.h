// The field of a current element over soil, not too close to its image: the direct ray, the reflected ray and
// the surface wave. Lengths are in wavelengths.
#pragma once

#include "solver/common/vectors.h"

namespace solver {

struct Ray {
  /// The current moment, with whatever phase the caller gives the ray. The default ray adds nothing.
  Complex moment = 0;
  double length = 1;
  /// The height of the observer above the start of the ray.
  double rise = 1;
};

/// A soil and the two rays from an element to an observer.
struct SURFWV {
  Complex impedance;  ///< 1 / sqrt(permittivity)
  Ray direct, image;
};

/// The fields of a vertical and of a horizontal element, in cylindrical coordinates about the element.
struct CylindricalFields {
  Complex vertical_radial, vertical_vertical;
  /// For an element that points at the observer.
  Complex horizontal_radial, horizontal_vertical;
  /// For an element that has the observer on its left.
  Complex horizontal_azimuthal;

  /// The field of an element along `direction`; `radial` is the horizontal unit vector to the observer.
  FieldVector of_element(const Vector& direction, const Vector& radial) const;
};

/// The horizontal unit vector along an offset, or +X if the offset has no more than that horizontal length.
Vector bearing_of(const Vector& offset, double shortest = 0);

CylindricalFields SURFWAV(const SURFWV& wave);

/// The ground attenuation function, 1 - j sqrt(pi w) exp(-w) erfc(j sqrt(w)).
Complex SWATTEN(Complex w);

}  // namespace solver

// The field of the solved currents far from the structure. Lengths are in wavelengths.
#pragma once

#include <optional>

#include "solver/fill/kernels/ground.h"

namespace solver {

/// A step down to a second medium, beyond a straight edge across the X axis or a circle around the origin.
struct Cliff {
  bool circular;
  double edge, height;
  Complex impedance;  ///< of the second medium
};

/// What the reflected rays of the wires may land on, besides the ground itself.
struct Landscape {
  std::optional<Cliff> cliff;
  bool screen = false;
};

/// A segment with its current.
class Radiator {
 public:
  Radiator(const Segment& segment, const Terms<Complex>& current);

  /// The integral of the current along the segment, with its phase towards a direction taken from the origin.
  Complex moment_towards(const Vector& outward) const;

  Vector centre, direction;

 private:
  Terms<Complex> current_;
  double half_rad_, sin_half_, cos_half_;
};

/// Everything that radiates.
struct Radiation {
  Radiation(const GEOARR& structure, const Currents& currents);

  struct PatchMoment {
    Vector centre;
    FieldVector moment;
  };

  std::vector<Radiator> segments;
  std::vector<PatchMoment> patches;
};

struct SphericalField {
  Complex theta, phi, radial;
};

/// The far field times r exp(+jkr). Times the wavelength in metres it is in volts.
SphericalField FARFLD(const Radiation& radiation, const GNDFF& ground, const Landscape& landscape,
                      const SphericalFrame& direction);

/// The field in volts per metre at a distance, an azimuth and a height. Over soil it includes the surface
/// wave, and then only the wires count.
SphericalField NEARGND(const Radiation& radiation, const GNDFF& ground, double rho, double phi_rad, double z);

}  // namespace solver

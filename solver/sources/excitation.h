// What drives a structure: voltage sources, a plane wave or a current element.
#pragma once

#include "solver/fill/kernels/basis.h"
#include "solver/fill/kernels/source.h"

namespace solver {

struct VoltageSource {
  int segment;
  Complex volts;
};

/// The voltage sources.
struct EXCDAT {
  /// A uniform field over the segment.
  std::vector<VoltageSource> applied;
  /// A step in the slope of the current at end 1 of the segment.
  std::vector<VoltageSource> slope;

  int count() const { return static_cast<int>(applied.size() + slope.size()); }
};

/// A wave of 1 V/m along its major axis, which arrives from the direction theta, phi.
struct PlaneWave {
  double theta_rad, phi_rad;
  /// Of the major axis, from the theta direction towards the phi direction.
  double polarisation_rad;
  /// The minor axis over the major: positive for a right-hand wave, negative for a left-hand one.
  double axial_ratio;
};

/// It has no image in the ground. Lengths in wavelengths.
struct CurrentElement {
  Vector position, moment;
};

/// The right-hand side: the negative of what the excitation adds to each equation.
/// A source beyond the last segment is an error stop.
SOLVEC EXCSET(const GEOARR& structure, const FieldModel& model, const EXCDAT& sources);
SOLVEC EXCSET(const GEOARR& structure, const GNDFF& ground, const PlaneWave& wave);
SOLVEC EXCSET(const GEOARR& structure, const CurrentElement& element);

/// The current that a slope source impresses on the structure, as a multiple of a basis function.
struct ImpressedCurrent {
  ImpressedCurrent(const GEOARR& structure, const VoltageSource& source);

  BASIS basis;
  Complex amplitude;
};

}  // namespace solver

#pragma once

#include <string_view>

#include "solver/common/numbers.h"

namespace solver {

/// The ellipse that a far field traces.
struct Polarisation {
  Polarisation(Complex e_theta, Complex e_phi);

  /// The squares of the half axes.
  double major = 0, minor = 0;
  double axial_ratio = 0;
  /// Of the major axis, from the theta direction towards the phi direction.
  double tilt_deg = 0;
  /// "LINEAR", "RIGHT " or "LEFT  "; blank where there is no field.
  std::string_view sense = "      ";
};

}  // namespace solver

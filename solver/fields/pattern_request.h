#pragma once

#include "solver/common/records.h"

namespace solver {

enum class PatternMode {
  ordinary,
  near_ground,
  linear_cliff,
  circular_cliff,
  screen,
  screen_and_linear_cliff,
  screen_and_circular_cliff,
};

/// The ground beyond a cliff, from a GN or GD card.
struct SecondMedium {
  float permittivity = 0, conductivity = 0;
  float edge_m = 0, height_m = 0;
};

/// An RP card.
struct PATREQ {
  enum class Averaging { none, with_table, alone };
  enum Normalisation { not_normalised, major_axis, minor_axis, vertical, horizontal, total };

  PatternMode mode = PatternMode::ordinary;
  /// In degrees; near the ground, theta stands for the height in metres.
  Steps theta, phi;
  /// The two gain columns: vertical and horizontal, or else major and minor axis.
  bool vertical_and_horizontal = false;
  Normalisation normalisation = not_normalised;
  /// Gain over the radiated power, or else over the input power.
  bool directive = false;
  Averaging averaging = Averaging::none;
  /// The distance of the field values; 0 for the field times the distance.
  float range_m = 0;
  /// The gain that the normalised table counts from; 0 for the greatest.
  float reference_db = 0;
};

}  // namespace solver

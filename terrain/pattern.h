// The elevation pattern: the rays summed by the direction in which they leave.
#pragma once

#include <array>

#include "terrain/tracing.h"

namespace terrain {

/// The gain of one antenna in free space, where a bin's level is 0 dB.
inline constexpr double free_space_gain_dbi = 8.5;

/// What leaves in one quarter degree.
struct Bin {
  double BINMAG = 0;  ///< level of the summed field, dB over one antenna in free space; at least -80
  double BINPH = 0;   ///< its phase, radians
  int NDIFR = 0;      ///< diffracted rays in the sum
  int NREFL = 0;      ///< reflected launches in the sum
};

/// Gains in dBi at 1 to 34 degrees.
using GainTable = std::array<double, highest_bin / bins_per_degree - 1>;

struct Pattern {
  std::array<Bin, highest_bin> bins;  ///< from 0.25 to 35 degrees
  GainTable GPLOT;                    ///< from the mean level of each degree and the three bins above it
};

Pattern sum_rays(const TracedRays& rays);

}  // namespace terrain

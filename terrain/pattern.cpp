/*
 * Adds the complex fields of the rays that leave in the same quarter degree, so that they
 * strengthen or cancel one another, then averages the levels of neighbouring bins into a gain for
 * each degree.
 */
#include "terrain/pattern.h"

#include <algorithm>

namespace terrain {
namespace {

// Keeps log10 away from 0: a bin that no ray reaches reads -80 dB.
constexpr double weakest_field = 0.0001;

bool is_in_pattern(const ExitRay& ray) { return ray.bin >= 1 && ray.bin <= highest_bin; }

GainTable gains_by_degree(const std::array<Bin, highest_bin>& bins) {
  GainTable gains;
  for (std::size_t degree = 1; degree <= gains.size(); ++degree) {
    double sum_db = 0;
    // Degree 1 takes indices 3 to 6, the bins at 1 to 1.75 degrees; degree 34 ends at index 138,
    // within the 140 bins. Decibels are averaged, not powers.
    for (int i = 0; i < bins_per_degree; ++i) sum_db += bins[degree * bins_per_degree - 1 + i].BINMAG;
    gains[degree - 1] = sum_db / bins_per_degree + free_space_gain_dbi;
  }
  return gains;
}

}  // namespace

Pattern sum_rays(const TracedRays& rays) {
  Pattern pattern;
  std::array<Complex, highest_bin> fields;
  for (const auto& [is_reflected, ray] : rays.launches) {
    if (!is_in_pattern(ray)) continue;
    fields[ray.bin - 1] += ray.field;
    if (is_reflected) ++pattern.bins[ray.bin - 1].NREFL;
  }
  for (const ExitRay& ray : rays.DIFMAT) {
    if (!is_in_pattern(ray)) continue;
    fields[ray.bin - 1] += ray.field;
    ++pattern.bins[ray.bin - 1].NDIFR;
  }
  for (int i = 0; i < highest_bin; ++i) {
    pattern.bins[i].BINMAG = 20 * std::log10(std::max(std::abs(fields[i]), weakest_field));
    pattern.bins[i].BINPH = SLOPEANG(fields[i].real(), fields[i].imag());
  }
  pattern.GPLOT = gains_by_degree(pattern.bins);
  return pattern;
}

}  // namespace terrain

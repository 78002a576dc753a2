#include "terrain/smoothing.h"

#include <algorithm>

namespace terrain {
namespace {

// Slopes this close count as equal, so that rounding finds no bends in an even incline.
constexpr double slope_tolerance = 0.0001;
// One foot in a hundred, however that rounds.
constexpr double least_smoothed_slope = 0.01 - 1e-9;

}  // namespace

Profile smoothed(Profile profile, double LAMBDA) {
  // A point given twice would stand for a level span, and make a wedge where there is none.
  profile.erase(std::unique(profile.begin(), profile.end()), profile.end());

  for (std::size_t i = 0; i + 2 < profile.size(); ++i) {
    const double slope_before = i == 0 ? 0 : Span(profile[i - 1], profile[i]).slope;
    const Span span(profile[i], profile[i + 1]);
    const bool bends_upward = span.slope > slope_before + slope_tolerance;
    if (bends_upward && std::abs(span.slope) >= least_smoothed_slope && span.whole_length_ft() < 2 * LAMBDA) {
      profile[i + 1].HG = profile[i].HG + span.width_ft * Span(profile[i], profile[i + 2]).slope;
    }
  }
  return profile;
}

}  // namespace terrain

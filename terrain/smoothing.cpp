#include "terrain/smoothing.h"

#include <algorithm>
#include <vector>

namespace terrain {
namespace {

// Slopes this close count as equal, so that rounding finds no bends in an even incline.
constexpr double slope_tolerance = 0.0001;
// One foot in a hundred, however that rounds.
constexpr double least_smoothed_slope = 0.01 - 1e-9;

/// The share of its height over a chord that a point keeps.
double kept_share(double height_ft, double tolerance_ft) {
  const double t = std::clamp(2 * height_ft / tolerance_ft - 1, 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

/// The height of the chord from one point to another at a distance; along a vertical face, the nearest of
/// its heights.
double chord_height_ft(const ProfilePoint& from, const ProfilePoint& to, const ProfilePoint& at) {
  if (to.DG == from.DG) return std::clamp(at.HG, std::min(from.HG, to.HG), std::max(from.HG, to.HG));
  return from.HG + (at.DG - from.DG) * (to.HG - from.HG) / (to.DG - from.DG);
}

void keep_what_is_seen(Profile& points, std::vector<bool>& is_kept, std::size_t first, std::size_t last,
                       double tolerance_ft) {
  if (last - first < 2) return;
  std::size_t farthest = first + 1;
  double farthest_ft = -1;
  for (std::size_t i = first + 1; i < last; ++i) {
    const double height_ft = std::abs(points[i].HG - chord_height_ft(points[first], points[last], points[i]));
    if (height_ft > farthest_ft) {
      farthest = i;
      farthest_ft = height_ft;
    }
  }
  if (farthest_ft <= tolerance_ft / 2) return;

  ProfilePoint& point = points[farthest];
  const double chord_ft = chord_height_ft(points[first], points[last], point);
  point.HG = chord_ft + kept_share(farthest_ft, tolerance_ft) * (point.HG - chord_ft);
  is_kept[farthest] = true;
  keep_what_is_seen(points, is_kept, first, farthest, tolerance_ft);
  keep_what_is_seen(points, is_kept, farthest, last, tolerance_ft);
}

}  // namespace

Profile without_unseen_roughness(const Profile& profile, double tolerance_ft) {
  if (profile.size() < 3) return profile;
  Profile points = profile;
  std::vector<bool> is_kept(points.size());
  is_kept.front() = is_kept.back() = true;
  keep_what_is_seen(points, is_kept, 0, points.size() - 1, tolerance_ft);
  Profile seen;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (is_kept[i]) seen.push_back(points[i]);
  }
  return seen;
}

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

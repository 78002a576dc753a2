// The site as the mathematics sees it: a broken line of ground in one vertical plane, with a tower at its
// start. Lengths are feet. Angles are radians from the horizontal, positive upward.
#pragma once

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace terrain {

using Complex = std::complex<double>;
using std::numbers::pi;

/// One degree.
inline constexpr double DEG = pi / 180;

struct ProfilePoint {
  double DG;  ///< distance from the tower
  double HG;  ///< height of the ground

  bool operator==(const ProfilePoint&) const = default;
};

/// At least one point, whose distances never decrease.
using Profile = std::vector<ProfilePoint>;

struct Earth {
  double EPSR = 5;       ///< relative dielectric constant
  double SIGMA = 0.005;  ///< conductivity, S/m

  bool operator==(const Earth&) const = default;
};

struct Site {
  double FREQ;  ///< MHz
  Earth earth;
  Profile profile;
  std::vector<double> HANT;  ///< height of each antenna above the first point
};

inline double wavelength_ft(double frequency_mhz) { return 983.85 / frequency_mhz; }
/// Radians of phase per foot of path.
inline double wave_number(double frequency_mhz) { return 2 * pi / wavelength_ft(frequency_mhz); }

/// The angle of a vector, from -pi up to but not including pi; 0 for no vector at all.
inline double SLOPEANG(double dx, double dy) {
  if (dy == 0) return dx < 0 ? -pi : 0;
  return std::atan2(dy, dx);
}

/// The straight ground between two points.
struct Span {
  Span(const ProfilePoint& from, const ProfilePoint& to)
      : start_height_ft(from.HG),
        end_height_ft(to.HG),
        width_ft(to.DG - from.DG),
        slope(width_ft > 0 ? (to.HG - from.HG) / width_ft : 0),
        angle_rad(SLOPEANG(width_ft, to.HG - from.HG)),
        mirror_cos(std::cos(2 * angle_rad)),
        mirror_sin(std::sin(2 * angle_rad)) {}

  /// The length along the ground, cut to whole feet.
  double whole_length_ft() const { return std::trunc(std::hypot(width_ft, end_height_ft - start_height_ft)); }

  double start_height_ft;
  double end_height_ft;
  double width_ft;
  double slope;  ///< rise over run; 0 for a vertical face
  double angle_rad;
  /// A ray reflected off the span turns from the angle a to 2 angle_rad - a: these turn its direction's
  /// cosine and sine without an angle's sine and cosine.
  double mirror_cos, mirror_sin;
};

}  // namespace terrain

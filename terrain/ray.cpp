#include "terrain/ray.h"

#include <algorithm>

#include "terrain/reflection.h"

namespace terrain {

Ray::Ray(double height_ft, double direction_rad, double amplitude, double path_ft)
    : height_ft_(height_ft), path_ft_(path_ft), amplitude_(amplitude) {
  turn_to(direction_rad);
}

void Ray::turn_to(double direction_rad) {
  direction_rad_ = direction_rad;
  secant_ = 1 / std::cos(direction_rad);
  tangent_ = std::sin(direction_rad) * secant_;
}

// A ray's phase grows with delay and a coefficient's falls, hence the conjugate.
void Ray::scatter(Complex coefficient) { amplitude_ *= std::conj(coefficient); }

Ray::Crossing Ray::reflect(const Span& span, const Site& site) {
  const double clearance_ft = height_ft_ - span.start_height_ft;
  const double closing_slope = span.slope - tangent_;
  const double hit_ft = closing_slope > 0 ? std::clamp(clearance_ft / closing_slope, 0.0, span.width_ft) : 0;
  path_ft_ += hit_ft * secant_;

  turn_to(2 * span.angle_rad - direction_rad_);
  if (std::abs(direction_rad_) >= pi / 2) return Crossing::thrown_back;

  const double rest_ft = span.width_ft - hit_ft;
  height_ft_ = span.start_height_ft + hit_ft * span.slope + rest_ft * tangent_;
  path_ft_ += rest_ft * secant_;
  // The model takes the new elevation for the grazing angle, on a slope too.
  scatter(GROUNDRC(site.earth, site.FREQ, direction_rad_));
  return Crossing::reflected;
}

ExitRay Ray::leave(const Site& site) const {
  const double WAVENO = 2 * pi / wavelength_ft(site.FREQ);
  const int bin = static_cast<int>(std::lround(direction_rad_ / bin_width_rad));
  const double delay_ft = path_ft_ - height_ft_ * std::sin(bin * bin_width_rad);
  return {bin, amplitude_ * std::polar(1.0, WAVENO * delay_ft)};
}

}  // namespace terrain

/*
 * Carries a ray over the ground and turns it into a field in an exit bin. Course settles the
 * geometry of each span, and Ray follows it with the path length and the amplitude, from which
 * leave works out the phase.
 */
#include "terrain/ray.h"

#include <algorithm>

#include "terrain/reflection.h"

namespace terrain {

void Course::turn_to(double direction_rad) {
  direction_rad_ = direction_rad;
  take_direction(std::cos(direction_rad), std::sin(direction_rad));
}

void Course::take_direction(double cosine, double sine) {
  cosine_ = cosine;
  sine_ = sine;
  secant_ = 1 / cosine;
  tangent_ = sine * secant_;
}

Course::Crossed Course::reflect(const Span& span, double clearance_ft) {
  const double height_over_start_ft = height_ft_ - span.start_height_ft;
  const double closing_slope = span.slope - tangent_;
  // Must come before the turn, as it needs the incoming tangent. A ray 10 ft above level ground,
  // falling 0.1 ft per foot, hits at 100 ft; one that is not closing on the ground counts as
  // hitting at the start.
  const double hit_ft =
      closing_slope > 0 ? std::clamp(height_over_start_ft / closing_slope, 0.0, span.width_ft) : 0;

  // Over ground that rises 3 degrees, a ray at -5 leaves at 6 + 5 = 11.
  direction_rad_ = 2 * span.angle_rad - direction_rad_;
  take_direction(span.mirror_cos * cosine_ + span.mirror_sin * sine_,
                 span.mirror_sin * cosine_ - span.mirror_cos * sine_);
  if (std::abs(direction_rad_) >= pi / 2) return {Crossing::thrown_back, clearance_ft, hit_ft};
  height_ft_ = span.start_height_ft + hit_ft * span.slope + (span.width_ft - hit_ft) * tangent_;
  return {Crossing::reflected, clearance_ft, hit_ft};
}

// A ray's phase grows with delay and a coefficient's falls, hence the conjugate.
void Ray::scatter(Complex coefficient) { amplitude_ *= std::conj(coefficient); }

Crossing Ray::cross(const Span& span, const Site& site, double allowance_ft) {
  // Saved because the crossing may turn the course, while the way up to the hit was flown at the
  // old angle.
  const double secant_before = course_.secant();
  const Course::Crossed crossed = course_.cross(span, allowance_ft);
  if (crossed.crossing == Crossing::clear) {
    path_ft_ += span.width_ft * secant_before;
    return Crossing::clear;
  }
  path_ft_ += crossed.hit_ft * secant_before;
  if (crossed.crossing == Crossing::reflected) {
    path_ft_ += (span.width_ft - crossed.hit_ft) * course_.secant();
    // The model takes the new elevation for the grazing angle, on a slope too.
    scatter(GROUNDRC(site.earth, site.FREQ, course_.direction_rad()));
  }
  return crossed.crossing;
}

ExitRay Ray::leave(const Site& site) const {
  const double WAVENO = wave_number(site.FREQ);
  const int bin = static_cast<int>(std::lround(direction_rad() / bin_width_rad));
  // A higher exit is nearer the distant wavefront, so its lead is taken off. The bin's angle is
  // used, not the ray's own, to give all rays of a bin one common reference: 0.9 degrees rounds to
  // bin 4 and is referred to 1 degree.
  const double delay_ft = path_ft_ - height_ft() * std::sin(bin * bin_width_rad);
  return {bin, amplitude_ * std::polar(1.0, WAVENO * delay_ft)};
}

}  // namespace terrain

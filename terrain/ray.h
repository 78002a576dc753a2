// One ray on its way over the profile, a span at a time.
#pragma once

#include "terrain/site.h"

namespace terrain {

/// Launch steps and exit bins count quarter degrees.
inline constexpr int bins_per_degree = 4;
inline constexpr double bin_width_rad = DEG / bins_per_degree;
/// The pattern ends at 35 degrees.
inline constexpr int highest_bin = 35 * bins_per_degree;

/// A ray that has left the profile.
struct ExitRay {
  int bin;
  Complex field;  ///< its phase grows with delay, and is referred to a wavefront in the bin's direction
};

class Ray {
 public:
  enum class Crossing { clear, reflected, thrown_back };

  Ray(double height_ft, double direction_rad, double amplitude, double path_ft = 0);

  double height_ft() const { return height_ft_; }
  double direction_rad() const { return direction_rad_; }
  /// The way it has come, unfolded at its reflections.
  double path_ft() const { return path_ft_; }

  void turn_to(double direction_rad);
  /// Starts afresh from that height, keeping the path so far and the losses on it.
  void move_to(double height_ft) { height_ft_ = height_ft; }
  /// Applies a coefficient of reflection or diffraction.
  void scatter(Complex coefficient);

  /// Goes straight over a span, whatever its ground does.
  void fly_over(const Span& span) {
    height_ft_ += span.width_ft * tangent_;
    path_ft_ += span.width_ft * secant_;
  }

  /// Goes over a span, with one reflection if the ray would end more than `allowance_ft` under the ground.
  /// A ray that is thrown back keeps the height at which it entered the span.
  Crossing cross(const Span& span, const Site& site, double allowance_ft = 0) {
    if (height_ft_ + span.width_ft * tangent_ + allowance_ft <= span.end_height_ft)
      return reflect(span, site);
    fly_over(span);
    return Crossing::clear;
  }

  /// The ray as it leaves the last point.
  ExitRay leave(const Site& site) const;

 private:
  Crossing reflect(const Span& span, const Site& site);

  double height_ft_;
  double path_ft_;
  Complex amplitude_;
  double direction_rad_ = 0;
  double tangent_ = 0;
  double secant_ = 1;
};

}  // namespace terrain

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

enum class Crossing { clear, reflected, thrown_back };

/// Where a ray is and where it goes: all that decides which ground it meets, and nothing of its field.
class Course {
 public:
  Course(double height_ft, double direction_rad) : height_ft_(height_ft) { turn_to(direction_rad); }

  double height_ft() const { return height_ft_; }
  double direction_rad() const { return direction_rad_; }
  double secant() const { return secant_; }

  void turn_to(double direction_rad);
  void move_to(double height_ft) { height_ft_ = height_ft; }
  void fly_over(const Span& span) { height_ft_ += span.width_ft * tangent_; }

  struct Crossed {
    Crossing crossing;
    /// How far the straight ray would pass above the end of the span, with the allowance; not above 0 for a
    /// reflection.
    double clearance_ft;
    double hit_ft = 0;  ///< for a reflection, how far into the span the ray met the ground
  };

  /// Goes over a span, with one reflection if the ray would end more than `allowance_ft` under the ground.
  /// A ray that is thrown back keeps the height at which it entered the span.
  Crossed cross(const Span& span, double allowance_ft = 0) {
    const double clearance_ft = height_ft_ + span.width_ft * tangent_ + allowance_ft - span.end_height_ft;
    if (clearance_ft <= 0) return reflect(span, clearance_ft);
    fly_over(span);
    return {Crossing::clear, clearance_ft};
  }

 private:
  Crossed reflect(const Span& span, double clearance_ft);
  void take_direction(double cosine, double sine);

  double height_ft_;
  double direction_rad_ = 0;
  double cosine_ = 1;
  double sine_ = 0;
  double tangent_ = 0;
  double secant_ = 1;
};

/// A course with the way it has come and the field that it carries.
class Ray {
 public:
  Ray(double height_ft, double direction_rad, Complex amplitude, double path_ft = 0)
      : course_(height_ft, direction_rad), path_ft_(path_ft), amplitude_(amplitude) {}

  double height_ft() const { return course_.height_ft(); }
  double direction_rad() const { return course_.direction_rad(); }
  /// The way it has come, unfolded at its reflections.
  double path_ft() const { return path_ft_; }
  Complex amplitude() const { return amplitude_; }

  void turn_to(double direction_rad) { course_.turn_to(direction_rad); }
  /// Starts afresh from that height, keeping the path so far and the losses on it.
  void move_to(double height_ft) { course_.move_to(height_ft); }
  /// Applies a coefficient of reflection or diffraction.
  void scatter(Complex coefficient);

  /// Goes straight over a span, whatever its ground does.
  void fly_over(const Span& span) {
    path_ft_ += span.width_ft * course_.secant();
    course_.fly_over(span);
  }

  /// Goes over a span as its course does, reflected with the earth's coefficient.
  Crossing cross(const Span& span, const Site& site, double allowance_ft = 0);

  /// The ray as it leaves the last point.
  ExitRay leave(const Site& site) const;

 private:
  Course course_;
  double path_ft_;
  Complex amplitude_;
};

}  // namespace terrain

// Complex numbers, angles and decibels.
#pragma once

#include <cmath>
#include <complex>
#include <optional>

#include "solver/common/constants.h"
#include "solver/common/phasor.h"

namespace solver {

/// Sums are formed in double precision; the matrix and its right-hand sides are stored in single.
using Complex = std::complex<double>;
using SingleComplex = std::complex<float>;

inline constexpr Complex j{0, 1};

constexpr double square(double x) { return x * x; }

/// The angle of the point (x, y) in radians, above -pi and up to pi; 0 at the origin.
inline double ARCTAN2(double y, double x) {
  if (y == 0) return x < 0 ? std::atan2(0.0, x) : 0;  // whatever the signs of the zeros
  return std::atan2(y, x);
}

/// The phase in degrees.
inline double PHASEDEG(Complex z) { return ARCTAN2(z.imag(), z.real()) * degrees_per_radian; }

/// What stands for the decibels of nothing.
inline constexpr double no_signal_db = -999.99;

/// A power ratio in decibels.
inline double DBPOWER(double ratio) { return ratio < negligible ? no_signal_db : 10 * std::log10(ratio); }

/// A field ratio in decibels.
inline double DBFIELD(double ratio) { return ratio < negligible ? no_signal_db : 20 * std::log10(ratio); }

inline bool is_finite(double x) { return std::isfinite(x); }
inline bool is_finite(Complex z) { return is_finite(z.real()) && is_finite(z.imag()); }

/// A ratio whose divisor may be zero. The report shows an undefined one as asterisks.
template <class Number>
std::optional<Number> if_defined(Number ratio) {
  return is_finite(ratio) ? std::optional(ratio) : std::nullopt;
}

}  // namespace solver

// The adaptive Romberg integration that all the field kernels share.
#pragma once

#include <algorithm>

#include "solver/common/error_stop.h"
#include "solver/common/numbers.h"

namespace solver {

/// Whether two estimates agree in each part to 1e-4 of the finer one, or of `floor` if that is larger.
inline bool CNVCHK(Complex coarse, Complex fine, double floor = 0) {
  constexpr double tolerance = 1e-4;
  const double size = std::max({std::abs(fine.real()), std::abs(fine.imag()), floor});
  const Complex change = coarse - fine;
  return size < 1e-37 || std::max(std::abs(change.real()), std::abs(change.imag())) <= tolerance * size;
}

/// The integral of `f` from `from` to `to`.
///
/// Each step tries three points and then five, and is halved if neither is good enough; after a run of good
/// steps it doubles again. `measure` turns a value into the number that is tested, with `floor`, by CNVCHK.
/// `on_limit` is told the position of a step that fails even at the smallest size.
template <class Function, class Measure, class OnLimit>
auto romberg(double from, double to, const Function& f, const Measure& measure, double floor,
             const OnLimit& on_limit) {
  using Value = decltype(f(from));
  constexpr int most_steps = 65536;
  constexpr int successes_to_double = 4;
  const auto agree = [&](const Value& coarse, const Value& fine) {
    return CNVCHK(measure(coarse), measure(fine), floor);
  };
  const auto extrapolated = [](const Value& coarse, const Value& fine, double order) {
    return fine + (1 / (order - 1)) * (fine - coarse);
  };

  const double span = to - from;
  Value sum{}, first = f(from);
  int steps = 1, successes = 0;
  for (double at = from; to - at > span / (10.0 * most_steps);) {
    double step = std::min(span / steps, to - at);
    Value middle = f(at + step / 2), last = f(at + step);
    for (;;) {
      const Value trapezoid1 = (step / 2) * (first + last);
      const Value trapezoid2 = 0.5 * (trapezoid1 + step * middle);
      const Value simpson1 = extrapolated(trapezoid1, trapezoid2, 4);
      if (!is_finite(measure(simpson1))) throw Failure("a field is too large or undefined");
      if (agree(trapezoid2, simpson1)) {
        sum += simpson1;
        successes += 2;
        break;
      }
      const Value quarter = f(at + step / 4);
      const Value trapezoid4 = 0.5 * (trapezoid2 + (step / 2) * (quarter + f(at + 3 * step / 4)));
      const Value simpson2 = extrapolated(trapezoid2, trapezoid4, 4);
      const Value best = extrapolated(simpson1, simpson2, 16);
      const bool good = agree(simpson2, best);
      if (good || steps >= most_steps) {
        if (!good) on_limit(at);
        sum += best;
        successes = good ? successes + 1 : 1;
        break;
      }
      successes = 0;
      steps *= 2;
      step /= 2;
      last = middle;
      middle = quarter;
    }
    at += step;
    first = last;
    if (successes >= successes_to_double && steps > 1) {
      steps /= 2;
      successes = 1;
    }
  }
  return sum;
}

/// The integral of a complex function of the position along a segment, in radians.
template <class Function>
Complex integrate_along_segment(double from, double to, const Function& f, const Warn& warn) {
  return romberg(from, to, f, std::identity(), 0,
                 [&](double at) { warn(platform::format("(' STEP SIZE LIMITED AT Z=',F10.5)", at)); });
}

}  // namespace solver

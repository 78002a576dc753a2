// Exact fields of a conducting half-plane, the reference for diffraction over a thin ridge.
#pragma once

#include <cmath>

#include "terrain/site.h"

namespace terrain {

/// The integral of exp(-j t^2) from x to infinity, by the midpoint rule, fine enough for its oscillation.
inline Complex fresnel_tail(double x) {
  const int steps = 1000 + static_cast<int>(100 * x * x);
  Complex head = 0;
  for (int i = 0; i < steps; ++i) head += std::polar(1.0, -std::pow((i + 0.5) * x / steps, 2)) * (x / steps);
  return std::polar(std::sqrt(pi) / 2, -pi / 4) - head;
}

/// The field far away in the direction `exit_rad`, of a line source at `distance_wavelengths` from the edge
/// of an upright conducting half-plane and at `source_rad` below it (seen from the source, the edge stands at
/// that elevation), for a field parallel to the edge. Relative to the source's field alone with the edge as
/// the phase reference. Sommerfeld's solution, by reciprocity from a plane wave that arrives from `exit_rad`.
inline Complex half_plane_field(double distance_wavelengths, double source_rad, double exit_rad) {
  // Angles around the edge, from the face on the source's side through the air.
  const double phi = 1.5 * pi - exit_rad, phi_source = 0.5 * pi - source_rad;
  const double kr = 2 * pi * distance_wavelengths;
  const auto wave = [kr](double beta) {
    const Complex fresnel =
        std::polar(1 / std::sqrt(pi), pi / 4) * fresnel_tail(-std::sqrt(2 * kr) * std::cos(beta / 2));
    return std::polar(1.0, kr * std::cos(beta)) * fresnel;
  };
  return wave(phi - phi_source) - wave(phi + phi_source);
}

}  // namespace terrain

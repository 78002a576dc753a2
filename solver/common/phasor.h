// exp(j angle). The kernels and the patterns spend most of their time here, so it is a table and a short
// series, several times faster than the library's sine and cosine. Its error is below 3e-16 (1 + |angle|).
#pragma once

#include <array>
#include <cmath>
#include <complex>
#include <numbers>

namespace solver {

namespace phasor_table {

inline constexpr int sectors = 256;
inline constexpr double sector_rad = 2 * std::numbers::pi / sectors;

/// The phasor at the centre of each sector.
extern const std::array<std::complex<double>, sectors> centres;

}  // namespace phasor_table

inline std::complex<double> phasor(double angle_rad) {
  using namespace phasor_table;
  if (!(std::abs(angle_rad) < 1e6)) [[unlikely]] {
    return {std::cos(angle_rad), std::sin(angle_rad)};
  }
  const int sector = static_cast<int>(angle_rad * (1 / sector_rad) + std::copysign(0.5, angle_rad));
  const double x = angle_rad - sector * sector_rad, xx = x * x;
  const double cos = 1 - xx * (1.0 / 2 - xx * (1.0 / 24 - xx * (1.0 / 720)));
  const double sin = x - x * xx * (1.0 / 6 - xx * (1.0 / 120));
  return centres[sector & (sectors - 1)] * std::complex(cos, sin);
}

}  // namespace solver

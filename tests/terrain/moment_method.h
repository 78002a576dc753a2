// The field of an antenna over a conducting hump on conducting level ground, by the moment method: the
// reference for ground that reflects rays in every direction at once.
#pragma once

#include <cmath>
#include <vector>

#include "terrain/site.h"

namespace terrain {

/// The Hankel function of the second kind and order 0, whose phase falls with distance.
inline Complex outgoing_wave(double kr) { return {std::cyl_bessel_j(0.0, kr), -std::cyl_neumann(0.0, kr)}; }

/// The beam of one antenna, as the program takes it, in every direction from its line.
inline double beam(double elevation_rad) { return std::cos(1.5 * elevation_rad); }

/// Field far away at each of `elevations_rad`, relative to that of the antenna alone on its beam's axis, of a
/// line source `height_ft` above the start of a conducting `hump` (points at or above level 0, and at level 0
/// at both ends) on a conducting plane at level 0, for a field parallel to the line. The plane is the
/// image's; the hump carries currents on pieces of a 25th of a wavelength, found by matching the field to
/// zero at the middle of each.
inline std::vector<Complex> field_over_hump(const Profile& hump, double wavelength_ft, double height_ft,
                                            const std::vector<double>& elevations_rad) {
  struct Piece {
    double x, y, length, dx, dy;  ///< middle, length and unit direction
  };
  std::vector<Piece> pieces;
  for (std::size_t i = 1; i < hump.size(); ++i) {
    const double dx = hump[i].DG - hump[i - 1].DG, dy = hump[i].HG - hump[i - 1].HG;
    const double length = std::hypot(dx, dy);
    if (length == 0 || (hump[i].HG == 0 && hump[i - 1].HG == 0)) continue;
    const int count = static_cast<int>(std::ceil(25 * length / wavelength_ft));
    for (int j = 0; j < count; ++j) {
      const double t = (j + 0.5) / count;
      pieces.push_back(
          {hump[i - 1].DG + t * dx, hump[i - 1].HG + t * dy, length / count, dx / length, dy / length});
    }
  }
  const double k = 2 * pi / wavelength_ft;
  // A wave from the source and one from its image, each on its beam.
  const auto incident = [&](double x, double y) {
    return beam(std::atan2(y - height_ft, x)) * outgoing_wave(k * std::hypot(x, y - height_ft)) -
           beam(std::atan2(y + height_ft, x)) * outgoing_wave(k * std::hypot(x, y + height_ft));
  };
  // The field at a point of a unit current over a piece, less that of its image.
  const auto coupling = [&](const Piece& at, const Piece& from, bool is_self) {
    const int steps = is_self ? 1 : (std::hypot(at.x - from.x, at.y - from.y) < 3 * from.length ? 16 : 1);
    Complex sum = 0;
    if (is_self) {
      constexpr double euler_gamma = 0.5772156649015329;
      sum = from.length * Complex(1, -2 / pi * (std::log(k * from.length / 4) + euler_gamma - 1));
    } else {
      for (int s = 0; s < steps; ++s) {
        const double t = ((s + 0.5) / steps - 0.5) * from.length;
        sum += from.length / steps *
               outgoing_wave(k * std::hypot(at.x - from.x - t * from.dx, at.y - from.y - t * from.dy));
      }
    }
    const int image_steps = at.y + from.y < 3 * from.length ? 16 : 1;
    for (int s = 0; s < image_steps; ++s) {
      const double t = ((s + 0.5) / image_steps - 0.5) * from.length;
      sum -= from.length / image_steps *
             outgoing_wave(k * std::hypot(at.x - from.x - t * from.dx, at.y + from.y + t * from.dy));
    }
    return sum;
  };

  // Gaussian elimination with partial pivoting on the rows [matrix | right-hand side].
  const std::size_t n = pieces.size();
  std::vector<std::vector<Complex>> rows(n, std::vector<Complex>(n + 1));
  for (std::size_t m = 0; m < n; ++m) {
    for (std::size_t j = 0; j < n; ++j) rows[m][j] = coupling(pieces[m], pieces[j], m == j);
    rows[m][n] = -incident(pieces[m].x, pieces[m].y);
  }
  for (std::size_t c = 0; c < n; ++c) {
    std::size_t pivot = c;
    for (std::size_t r = c + 1; r < n; ++r) {
      if (std::abs(rows[r][c]) > std::abs(rows[pivot][c])) pivot = r;
    }
    std::swap(rows[c], rows[pivot]);
    for (std::size_t r = c + 1; r < n; ++r) {
      const Complex factor = rows[r][c] / rows[c][c];
      for (std::size_t j = c; j <= n; ++j) rows[r][j] -= factor * rows[c][j];
    }
  }
  std::vector<Complex> current(n);
  for (std::size_t c = n; c-- > 0;) {
    Complex sum = rows[c][n];
    for (std::size_t j = c + 1; j < n; ++j) sum -= rows[c][j] * current[j];
    current[c] = sum / rows[c][c];
  }

  std::vector<Complex> fields;
  for (const double elevation_rad : elevations_rad) {
    const double ux = std::cos(elevation_rad), uy = std::sin(elevation_rad);
    const auto lead = [&](double x, double y) { return std::polar(1.0, k * (ux * x + uy * y)); };
    Complex field = beam(elevation_rad) * (lead(0, height_ft) - lead(0, -height_ft));
    for (std::size_t j = 0; j < n; ++j) {
      field +=
          current[j] * pieces[j].length * (lead(pieces[j].x, pieces[j].y) - lead(pieces[j].x, -pieces[j].y));
    }
    fields.push_back(field);
  }
  return fields;
}

}  // namespace terrain

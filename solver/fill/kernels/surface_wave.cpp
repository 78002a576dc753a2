/*
 * Works out the field of a current element over soil from a direct and a reflected ray. SURFWAV
 * turns each ray into angle and near-field terms, forms the reflection coefficients and calls
 * SWATTEN once for each of the two polarisations. The components it returns become one vector in
 * of_element, given the element's direction and the bearing to the observer.
 */
#include "solver/fill/kernels/surface_wave.h"

#include <algorithm>

namespace solver {
namespace {

constexpr double root_pi = 1.772453851;

/// The integral of exp(-u^2) from 0 to z, by its power series.
Complex error_integral(Complex z) {
  Complex sum = z, power = z;
  for (int n = 1; n <= 100; ++n) {
    // power holds (-1)^n z^(2n+1) / n!, so the terms run z, -z^3 / 3, z^5 / 10. std::norm is a
    // squared magnitude, so the 1e-12 below stops at a relative 1e-6.
    power *= -z * z / static_cast<double>(n);
    const Complex term = power / (2.0 * n + 1);
    sum += term;
    if (std::norm(term) < 1e-12 * std::norm(sum)) break;
  }
  return sum;
}

/// The angle and the near-field terms of one ray.
struct RayTerms {
  // Members are set in the order of their declaration, and later ones read earlier ones. The floor
  // under ss covers a vertical ray, where c is 1 and SURFWAV would otherwise divide by zero.
  explicit RayTerms(const Ray& ray)
      : c(ray.rise / ray.length),
        ss(std::max(1 - c * c, 1e-20)),
        s(std::sqrt(ss)),
        q(j / (k * ray.length)),
        near((1.0 - q) * q),
        e(ray.moment / ray.length) {}

  double c, ss, s;  // cosine, squared sine and sine of the angle from the vertical
  Complex q;        // 1 / (-jkr)
  Complex near;
  Complex e;  // amplitude
};

}  // namespace

FieldVector CylindricalFields::of_element(const Vector& direction, const Vector& radial) const {
  // An element along +X with the observer towards +Y has radial (0, 1, 0) and azimuthal (-1, 0,
  // 0), so aside is 1 and towards is 0.
  const Vector azimuthal = {-radial.y, radial.x, 0};
  const double towards = dot(direction, radial), aside = -dot(direction, azimuthal);
  return (vertical_radial * direction.z + horizontal_radial * towards) * radial +
         horizontal_azimuthal * aside * azimuthal +
         (vertical_vertical * direction.z + horizontal_vertical * towards) * Vector{0, 0, 1};
}

Vector bearing_of(const Vector& offset, double shortest) {
  const double run = horizontal_length(offset);
  return run > shortest ? Vector{offset.x / run, offset.y / run, 0} : Vector{1, 0, 0};
}

Complex SWATTEN(Complex w) {
  Complex z = j * std::sqrt(w);
  if (std::norm(z) <= 9) return 1.0 - std::exp(z * z) * z * (root_pi - 2.0 * error_integral(z));

  const bool turned = z.real() < 0;
  // The expansion below needs a real part that is not negative. Since erfc(-z) = 2 - erfc(z),
  // turning z brings in the extra term 2 sqrt(pi) z exp(z^2).
  if (turned) z = -z;
  const Complex ratio = -0.5 / (z * z);
  // The leading 1 of the expansion cancels the 1 of the function, so the sum starts at 0 and adds
  // ratio, 3 ratio^2, 15 ratio^3 and so on for six terms.
  Complex sum = 0, term = 1;
  for (double odd = 1; odd <= 11; odd += 2) sum += term *= odd * ratio;
  return turned ? 2 * root_pi * z * std::exp(z * z) - sum : -sum;
}

CylindricalFields SURFWAV(const SURFWV& wave) {
  constexpr Complex scale(0, -188.367);  // -j eta / 2
  const RayTerms a(wave.direct), b(wave.image);
  const Complex u = wave.impedance, uu = u * u;

  const Complex ww = 1.0 - uu * b.ss, w = std::sqrt(ww);
  const Complex rv = (b.c - u * w) / (b.c + u * w), rh = (w - u * b.c) / (w + u * b.c);
  const Complex f = 1.0 - rv;
  const Complex numerical_distance = 2.0 * ww / (b.q * b.ss);
  const Complex fv = SWATTEN(numerical_distance * uu / (f * f));
  const Complex fh = SWATTEN(numerical_distance / (uu * (1.0 + rh) * (1.0 + rh)));
  const Complex g = ((uu * ww - b.c * b.c - b.q) * fv + b.q) * b.e;
  const Complex m = 1.0 - (1.0 + rv) * uu - uu * f * fv;

  // The radial field of a vertical element and the vertical field of a horizontal one share their parts.
  const Complex slant_direct = a.e * a.c * a.s * (1.0 - 3.0 * a.near);
  const Complex slant_image =
      b.e * b.s * (b.c * (rv + f * b.q - 3.0 * b.near) + u * w * f * (0.5 * b.q - fv));
  return {
      .vertical_radial = -scale * (slant_direct + slant_image),
      .vertical_vertical =
          scale * (a.e * (a.ss - a.near * (1 - 3 * a.c * a.c)) +
                   b.e * ((rv + f * fv) * b.ss - 2.0 * u * w * b.c * b.q - b.near * (1 - 3 * b.c * b.c))),
      .horizontal_radial = scale * (a.e * (a.c * a.c - a.near * (1 - 3 * a.ss)) +
                                    b.e * (m * b.near * (1 - 3 * b.ss) - rv * b.c * b.c - uu * ww * f * fv) +
                                    g * (1.0 - b.q) * uu * f * b.ss),
      .horizontal_vertical = -scale * (slant_direct - slant_image),
      .horizontal_azimuthal = -scale * (a.e * (1.0 - a.near) + b.e * ((1.0 + rh) * fh - rh + m * b.near) +
                                        0.5 * g * uu * f * b.q),
  };
}

}  // namespace solver

#include "solver/fill/kernels/thin_wire.h"

#include "solver/fill/kernels/romberg.h"

namespace solver {
namespace {

/// The Green's function G = exp(-jkr) / r at one end of a segment, and what the fields need of its slopes.
/// The sine and cosine currents have fields in closed form that depend on nothing else.
struct EndTerms {
  double z;            ///< of the end, from the observer
  Complex g, g_z;      ///< G and its axial slope
  Complex radial;      ///< G / rho, or what takes its place for a ring
  Complex radial_z;    ///< its axial slope
  Complex g_rho;       ///< radial slope of G
  Complex filament_z;  ///< for a ring, the axial slope of G without the ring's correction; else 0
};

/// The end as a point on the axis.
inline EndTerms GPOINT(double z, double rho) {
  const double r_squared = z * z + rho * rho, r = std::sqrt(r_squared);
  const Complex g = phasor(-k * r) * (1 / r);
  const Complex slope = Complex(1, k * r) * g * (-1 / r_squared);  // dG/dr over r
  const double over_rho = rho >= LocalPoint::on_axis ? 1 / rho : 0;
  return {z, g, slope * z, g * over_rho, slope * (z * over_rho), slope * rho, 0};
}

/// The end as a ring. Of the wire's radius and the observer's distance, `outer` is the larger and `inner` the
/// smaller; `inside` tells that the observer is within the wire.
EndTerms GRING(double z, double outer, double inner, bool inside) {
  const double r_squared = z * z + outer * outer, r = std::sqrt(r_squared), kr = k * r;
  const double t1 = square(inner * outer / r_squared) / 4, t2 = inner * inner / (2 * r_squared);
  const Complex g0 = phasor(-kr) / r, g3 = g0 / r_squared;
  const Complex first(1, kr), second(3 - kr * kr, 3 * kr), third(6 * kr * kr - 15, kr * (kr * kr - 15));
  const Complex r0 = (1.0 + t1 * second) * g0, s0 = (t1 * third - first) * g3, u0 = t2 * second * g3;

  EndTerms end = {z, r0 - t2 * first * g0, z * (s0 + u0), 0, 0, 0, -z * first * g3};
  if (inside) {
    const Complex s1 = inner / 2 * second * g3 / r_squared;
    end.radial = -inner / 2 * first * g3;
    end.radial_z = z * s1;
    end.g_rho = outer * outer * s1 - inner * first * g3;
  } else {
    const double over_rho = outer > LocalPoint::on_axis ? 1 / outer : 0;
    end.radial = r0 * over_rho;
    end.radial_z = s0 * z * over_rho;
    end.g_rho = outer * (s0 + 2.0 * u0);
  }
  return end;
}

/// The observer as the integrand sees it, with lengths in radians.
struct KERPAR {
  double z, rho;
  bool self;
};

/// exp(-jr) / r at the position u on the axis. The self term leaves out 1 / r, which has a closed form.
inline Complex GINTEG(const KERPAR& at, double u) {
  const double r_squared = square(u - at.z) + square(at.rho), r = std::sqrt(r_squared);
  const Complex wave = phasor(-r);
  if (!at.self) return wave * (1 / r);
  if (r >= 0.2) return (wave - 1.0) / r;
  return {r * (r_squared * (1.0 / 24 - r_squared / 720) - 0.5), wave.imag() / r};
}

/// The integral of exp(-jr) / r from -half to half.
Complex RMBSEG(double half, const KERPAR& at, const Warn& warn) {
  const auto integrand = [&](double u) { return GINTEG(at, u); };
  const Complex integral = integrate_along_segment(-half, at.self ? 0 : half, integrand, warn);
  return at.self ? 2.0 * (integral + std::asinh(half / at.rho)) : integral;
}

/// `potential` is the part of the constant term's axial field that has no closed form.
LocalFields fields_from_ends(const SRCSEG& source, const EndTerms& a, const EndTerms& b, Complex potential) {
  const double sin = source.sin_half, cos = source.cos_half;
  const auto scaled = [](Complex z) { return Complex(-field_scale * z.imag(), field_scale * z.real()); };
  const Complex a_slope = a.radial_z * a.z + a.radial, b_slope = b.radial_z * b.z + b.radial;
  const Complex a_value = k * a.z * a.radial, b_value = k * b.z * b.radial;
  const Terms<Complex> axial = {a.g_z - b.g_z - potential, k * cos * (b.g - a.g) - sin * (b.g_z + a.g_z),
                                cos * (a.g_z - b.g_z) - k * sin * (b.g + a.g)};
  const Terms<Complex> radial = {b.g_rho - a.g_rho, cos * (b_value - a_value) - sin * (b_slope + a_slope),
                                 cos * (a_slope - b_slope) - sin * (b_value + a_value)};
  return {axial.map(scaled), radial.map(scaled)};
}

}  // namespace

LocalFields FLDTW(const SRCSEG& source, const LocalPoint& at, bool self, const Warn& warn) {
  const double half = source.length / 2;
  const Complex integral = RMBSEG(k * half, {k * at.z, k * at.rho, self}, warn);
  return fields_from_ends(source, GPOINT(-half - at.z, at.rho), GPOINT(half - at.z, at.rho),
                          k * k * integral);
}

LocalFields FLDXK(const SRCSEG& source, const LocalPoint& at, bool self, const Warn& warn) {
  const double half = source.length / 2;
  const double outer = std::max(at.rho, source.radius), inner = std::min(at.rho, source.radius);
  const auto end_terms = [&](EndClass end, double z) {
    return end == EndClass::other ? GPOINT(z, at.rho) : GRING(z, outer, inner, at.rho < source.radius);
  };
  const EndTerms a = end_terms(source.ends[0], -half - at.z), b = end_terms(source.ends[1], half - at.z);
  const Complex integral = RMBSEG(k * half, {k * at.z, k * outer, self}, warn);
  const double thickness = square(k * inner) / 4;
  return fields_from_ends(source, a, b,
                          (1 - thickness) * k * k * integral - thickness * (b.filament_z - a.filament_z));
}

LocalFields far_approximation(const SRCSEG& source, const LocalPoint& at) {
  const double over_r = 1 / at.distance, kr = k * at.distance, over_kr = over_r * (1 / k);
  const double cos = at.z * over_r, sin = at.rho * over_r;
  const Complex wave = phasor(-kr) * (eta * over_kr * over_r);
  const Complex outward = cos * wave * Complex(1, -over_kr);
  const Complex polar = sin / 2 * wave * Complex(1, kr - over_kr);
  const Terms<double> moments = {source.length, 0, source.sin_half * (1 / pi)};
  return {(outward * cos - polar * sin) * moments, (polar * cos + outward * sin) * moments};
}

}  // namespace solver

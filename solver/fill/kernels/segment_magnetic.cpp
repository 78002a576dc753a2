#include "solver/fill/kernels/romberg.h"
#include "solver/fill/kernels/segment_fields.h"

namespace solver {
namespace {

/// The observer as the integrand sees it, with lengths in radians.
struct KERPAR2 {
  double z, rho;
};

/// (1 + jr) exp(-jr) / r^3 at the position u on the axis.
Complex HINTEG(const KERPAR2& at, double u) {
  const double r_squared = square(u - at.z) + square(at.rho), r = std::sqrt(r_squared);
  return Complex(1, r) * phasor(-r) / (r_squared * r);
}

/// The field of a constant current from -half to half.
Complex HRMB(double half, const KERPAR2& at, const Warn& warn) {
  const auto integrand = [&](double u) { return HINTEG(at, u); };
  return at.rho / 2 * integrate_along_segment(-half, half, integrand, warn);
}

/// The field that circles the axis of the source.
Terms<Complex> HSEGLC(const SRCSEG& source, const LocalPoint& at, const Warn& warn) {
  const double z = std::abs(at.z), side = at.z >= 0 ? 1 : -1, half = source.length / 2;
  const double z_far = z + half, z_near = z - half;
  const double sin = source.sin_half, cos = source.cos_half;
  const Complex constant = HRMB(k * half, {k * z, k * at.rho}, warn);

  // Beyond an end and close to the axis the closed form is the difference of two nearly equal terms.
  if (z_near >= 1e-7 && at.rho < 0.001 * z_near) {
    const Complex near = Complex(cos, sin) / square(z_near), far = Complex(cos, -sin) / square(z_far);
    const double spread = k * (1 / z_far - 1 / z_near);
    const Complex wave = phasor(-k * z) * at.rho / (8 * pi);
    return {constant, side * wave * ((near + far) * sin + spread), wave * ((near - far) * cos - j * spread)};
  }
  const double r_far = std::sqrt(square(z_far) + square(at.rho)),
               r_near = std::sqrt(square(z_near) + square(at.rho));
  const Complex far = phasor(-k * r_far), near = phasor(-k * r_near);
  const Complex far_axial = far * z_far / r_far, near_axial = near * z_near / r_near;
  const Complex scale = -j / (2 * k * at.rho);
  return {constant, side * scale * ((near - far) * cos - j * sin * (near_axial + far_axial)),
          scale * (-(near + far) * sin - j * cos * (near_axial - far_axial))};
}

TermFields in_free_space(const SRCSEG& source, const LocalPoint& at, const Warn& warn) {
  if (at.rho <= LocalPoint::on_axis) return {};
  const Vector around = cross(source.direction, at.outward);
  return HSEGLC(source, at, warn).map([&](Complex field) { return field * around; });
}

}  // namespace

TermFields HSEGPT(const SRCSEG& source, const FieldModel& model, const Observer& at) {
  const TermFields fields = in_free_space(source, LocalPoint(source, at), model.warn);
  if (!model.ground.has_image()) return fields;

  const SRCSEG image = source.image();
  const LocalPoint from_image(image, at);
  const Reflection reflection =
      segment_reflection(model.ground, image.centre, from_image.offset, from_image.distance);
  return fields - in_free_space(image, from_image, model.warn).map([&](const FieldVector& field) {
    return reflection.magnetic(field);
  });
}

}  // namespace solver

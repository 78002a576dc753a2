// Vectors in space: real ones for geometry, complex ones for fields. The ground is the plane z = 0.
#pragma once

#include "solver/common/numbers.h"

namespace solver {

struct Vector {
  double x = 0, y = 0, z = 0;
};

/// A vector as the geometry stores it. Arithmetic widens it.
struct SingleVector {
  float x = 0, y = 0, z = 0;

  operator Vector() const { return {x, y, z}; }
};

inline SingleVector single(const Vector& v) {
  return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}

inline Vector operator+(const Vector& a, const Vector& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vector operator-(const Vector& a, const Vector& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vector operator*(double s, const Vector& v) { return {s * v.x, s * v.y, s * v.z}; }
inline Vector operator/(const Vector& v, double s) { return {v.x / s, v.y / s, v.z / s}; }

inline double dot(const Vector& a, const Vector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vector cross(const Vector& a, const Vector& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double length(const Vector& v) { return std::sqrt(dot(v, v)); }
inline double horizontal_length(const Vector& v) { return std::sqrt(v.x * v.x + v.y * v.y); }
inline Vector unit(const Vector& v) { return v / length(v); }
inline bool is_finite(const Vector& v) { return is_finite(v.x) && is_finite(v.y) && is_finite(v.z); }

/// The mirror image in the ground.
inline Vector mirrored(const Vector& v) { return {v.x, v.y, -v.z}; }

/// The unit vector at an elevation above the ground and an azimuth from +X towards +Y.
inline Vector pointing(double elevation_rad, double azimuth_rad) {
  const double horizontal = std::cos(elevation_rad);
  return {horizontal * std::cos(azimuth_rad), horizontal * std::sin(azimuth_rad), std::sin(elevation_rad)};
}

/// The unit vectors of spherical coordinates: theta is measured from +Z, phi from +X towards +Y.
struct SphericalFrame {
  SphericalFrame(double theta_rad, double phi_rad) {
    const double cos_theta = std::cos(theta_rad), sin_theta = std::sin(theta_rad);
    const double cos_phi = std::cos(phi_rad), sin_phi = std::sin(phi_rad);
    outward = {sin_theta * cos_phi, sin_theta * sin_phi, cos_theta};
    theta = {cos_theta * cos_phi, cos_theta * sin_phi, -sin_theta};
    phi = {-sin_phi, cos_phi, 0};
  }

  Vector outward, theta, phi;
};

struct FieldVector {
  Complex x, y, z;
};

inline FieldVector operator+(const FieldVector& a, const FieldVector& b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline FieldVector operator-(const FieldVector& a, const FieldVector& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline FieldVector& operator+=(FieldVector& a, const FieldVector& b) { return a = a + b; }
inline FieldVector& operator-=(FieldVector& a, const FieldVector& b) { return a = a - b; }
inline FieldVector operator*(Complex s, const Vector& v) { return {s * v.x, s * v.y, s * v.z}; }
inline FieldVector operator*(Complex s, const FieldVector& v) { return {s * v.x, s * v.y, s * v.z}; }
inline FieldVector operator*(double s, const FieldVector& v) { return {s * v.x, s * v.y, s * v.z}; }

/// The component of a field along a direction.
inline Complex dot(const FieldVector& f, const Vector& v) { return f.x * v.x + f.y * v.y + f.z * v.z; }
inline double magnitude(const FieldVector& f) {
  return std::sqrt(std::norm(f.x) + std::norm(f.y) + std::norm(f.z));
}
inline FieldVector mirrored(const FieldVector& f) { return {f.x, f.y, -f.z}; }

}  // namespace solver

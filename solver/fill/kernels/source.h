// What a field kernel takes: a source segment, a point, and the model of the space between them.
// Lengths are in wavelengths.
#pragma once

#include "solver/common/error_stop.h"
#include "solver/common/records.h"
#include "solver/fill/kernels/ground.h"

namespace solver {

/// How the extended kernel sees one end of a source.
enum class EndClass {
  straight,  ///< continues into one like segment, or into its own image
  free,
  other,
};

/// A wire segment as the source of a field.
struct SRCSEG {
  SRCSEG(const std::vector<Segment>& segments, int index);

  /// The mirror image in the ground. Its fields are to be subtracted.
  SRCSEG image() const;

  Vector centre, direction;
  double length, radius;
  /// Of k times half the length.
  double sin_half, cos_half;
  std::array<EndClass, 2> ends;
};

struct Observer {
  Vector point;
  /// Of the wire that the point lies in, or 0: the field is taken on that wire's surface.
  double radius = 0;
  /// Whether the point is the centre of the source itself.
  bool on_source = false;
};

/// The choices of the KH and EK cards.
struct KernelOptions {
  /// From this distance on, a segment radiates as a point.
  float far_distance = 1;
  bool extended = false;
};

struct FieldModel {
  GNDFF ground;
  KernelOptions kernel;
  Warn warn;
};

/// A point in the cylindrical coordinates of a source.
struct LocalPoint {
  LocalPoint(const SRCSEG& source, const Observer& at) : offset(at.point - source.centre) {
    z = dot(offset, source.direction);
    const Vector across = offset - z * source.direction;
    rho = std::sqrt(dot(across, across) + square(at.radius));
    distance = std::sqrt(z * z + rho * rho);
    if (rho > on_axis) outward = (1 / rho) * across;
  }

  /// Closer to the axis than this, a field has no radial or circling part.
  static constexpr double on_axis = 1e-10;

  Vector offset;  ///< from the centre of the source
  double z;       ///< along the axis
  double rho;     ///< from the axis, with the observer's radius added in quadrature
  double distance;
  Vector outward;  ///< from the axis; shorter than 1 by the share of that radius
};

}  // namespace solver

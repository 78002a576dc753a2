// Great circles on a spherical earth. Latitude is positive to the north and longitude to the east.
#pragma once

namespace sporadic {

inline constexpr double pi = 3.1415926535;
inline constexpr double two_pi = 6.283185307;
inline constexpr double degrees_per_radian = 57.29577951;
inline constexpr double radians_per_degree = 0.017453292519444;
inline constexpr float km_per_radian = 6366.7f;

struct PlaceRad {
  float lat, lon;

  bool operator==(const PlaceRad&) const = default;
};

struct PlaceDeg {
  float lat, lon;
};

PlaceRad in_radians(PlaceDeg place);

/// A way along a great circle.
struct Course {
  float bearing_rad;  ///< at the start, clockwise from north, 0 to 2 pi
  float arc_rad;

  float km() const { return arc_rad * km_per_radian; }
};

/// Arcsine and arccosine of an argument that is first brought into -1 to 1.
double FnArcSin(double x);
double FnArcCos(double x);

/// The short way between two places; from a place to itself it has bearing 0 and length 0.
/// Lengths come out 40 m short, which turns a bearing near north or south by up to 0.5 degree at 1000 km.
Course GreatCircle(PlaceRad from, PlaceRad to);

/// Where a course ends, to within 0.26 degree of longitude near the meridian of its start. The latitude stays
/// within 89.9 degrees and the longitude within 360.
PlaceDeg DestinationPoint(Course course, PlaceRad from);

}  // namespace sporadic

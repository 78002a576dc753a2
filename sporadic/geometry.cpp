/*
 * Turns two places into a course, and a course back into a place, by the cosine rule on a sphere.
 * Both ways calculate in double and return float. The arccosine yields an angle without a side, so
 * each then decides between east and west in a step of its own.
 */
#include "sporadic/geometry.h"

#include <algorithm>
#include <cmath>

namespace sporadic {
namespace {

/// The arccosine of `GreatCircle`, with its shorter value of a right angle.
double coarse_arccos(double x) { return std::max(0.0, 1.57079f - FnArcSin(x)); }

}  // namespace

PlaceRad in_radians(PlaceDeg place) {
  return {static_cast<float>(place.lat * radians_per_degree),
          static_cast<float>(place.lon * radians_per_degree)};
}

double FnArcSin(double x) { return std::asin(std::clamp(x, -1.0, 1.0)); }

double FnArcCos(double x) { return 1.570796f - FnArcSin(x); }

Course GreatCircle(PlaceRad from, PlaceRad to) {
  if (from == to) return {0, 0};
  const double lat1 = from.lat, lat2 = to.lat, lon_change = static_cast<double>(to.lon) - from.lon;
  const double cos_arc =
      std::sin(lat1) * std::sin(lat2) + std::cos(lat1) * std::cos(lat2) * std::cos(lon_change);
  const double arc = coarse_arccos(cos_arc);
  // Places less than about 40 m apart come out here with arc 0, which would divide by zero below.
  if (arc == 0) return {0, 0};

  constexpr float due_south = 3.1415927f;
  const double cos_bearing = (std::sin(lat2) - std::sin(lat1) * cos_arc) / (std::sin(arc) * std::cos(lat1));
  const double from_north = cos_bearing <= -1 ? due_south : coarse_arccos(cos_bearing);
  // The cosine cannot tell east from west, but the sine of the change can, even across the date
  // line: from 170 to -170 degrees the change is -340, its sine is positive, and the way is east.
  const double bearing = std::sin(lon_change) < 0 ? two_pi - from_north : from_north;
  return {static_cast<float>(bearing), static_cast<float>(arc)};
}

PlaceDeg DestinationPoint(Course course, PlaceRad from) {
  constexpr double highest_lat = 89.9 * radians_per_degree;
  const double bearing = course.bearing_rad, arc = course.arc_rad, lat1 = from.lat;
  const double sin_lat = std::sin(lat1) * std::cos(arc) + std::cos(lat1) * std::sin(arc) * std::cos(bearing);
  const double lat = std::clamp(FnArcSin(sin_lat), -highest_lat, highest_lat);

  const double cos_change =
      (std::cos(arc) - std::sin(lat1) * std::sin(lat)) / (std::cos(lat) * std::cos(lat1));
  const double change = cos_change > 0.99999 ? 0 : FnArcCos(cos_change);
  // Beyond the antipode, a course that set out eastward lies to the west of its start.
  const bool to_the_east = (bearing < pi) == (arc < pi);
  // The remainder keeps its sign, so 20 degrees west of -190 stays -210 and fits a map that
  // crosses the date line.
  const double lon = std::fmod(from.lon + (to_the_east ? change : -change), two_pi);
  return {static_cast<float>(lat * degrees_per_radian), static_cast<float>(lon * degrees_per_radian)};
}

}  // namespace sporadic

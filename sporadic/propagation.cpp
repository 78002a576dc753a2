/*
 * Judges which kind of propagation can explain a contact, from its length, its frequency and the
 * clouds already recorded. The length comes first: a path within one hop is tested by its MUF, a
 * longer one is split in two at recorded points or merely guessed at, and one of 5000 km or more
 * is not analysed. Judging only reads the recorded points, and the caller stores the new
 * reflections. Angles along the earth are in radians, heights and skip distances in km.
 */
#include "sporadic/propagation.h"

#include <cmath>
#include <optional>

namespace sporadic {
namespace {

constexpr float earth_radius_km = 6371;
constexpr float earth_diameter_km = 2 * earth_radius_km;

constexpr float impossible_muf_mhz = 400;
constexpr float unusual_muf_mhz = 100;  // for the clouds of a double hop

constexpr float multi_hop_rad = 0.7853362f;     // 5000 km
constexpr float extended_hop_rad = 0.5026152f;  // 3200 km
constexpr float first_hop_rad = 0.172774f;      // 1100 km: a point nearer than this reflects the first hop
constexpr float under_path_rad = 0.08726646f;   // 5 degrees of bearing
constexpr float picking_rad = 0.05f;

/// The mean distance from the start of those points under a course whose distance lies between two limits.
std::optional<float> mean_distance(std::span<const EsPoint> points, PlaceRad start, Course course,
                                   float above_rad, float below_rad) {
  float sum = 0;
  int count = 0;
  for (const EsPoint& point : points) {
    const auto [bearing, arc] = GreatCircle(start, in_radians(point.place));
    // Brings the difference into half a turn either way, so that a course of 359 degrees and a
    // point at 2 degrees are 3 degrees apart, not 357.
    const double turn = std::remainder(course.bearing_rad - bearing, two_pi);
    if (std::abs(turn) < under_path_rad && arc > above_rad && arc < below_rad) {
      sum += arc;
      ++count;
    }
  }
  // No value rather than 0, which would read as a point at the start itself, and no division by a
  // zero count.
  return count > 0 ? std::optional(sum / count) : std::nullopt;
}

/// The verdict on a path longer than one hop that passes no recorded point.
Verdict guess_from_length(float arc_rad, float FreqMHz, const Layer& layer) {
  const bool barely_too_long = arc_rad < (layer.MaxHopKm + 50) / km_per_radian;
  const bool halves_fit = SingleHopGeometry(FreqMHz, arc_rad / 2, layer).muf_mhz < unusual_muf_mhz;
  if (!barely_too_long) {
    if (arc_rad < extended_hop_rad) {
      return halves_fit ? Verdict::possible_extended_or_double_hop : Verdict::possible_extended_hop;
    }
    if (halves_fit) return Verdict::possible_double_hop;
  }
  // Reached within 50 km of the hop limit, or from 3200 km on if two equal hops would need too
  // high a MUF. The highest row of the table leaves no higher cloud to suggest.
  return layer.HPrime < LayerTable.back().HPrime ? Verdict::possibly_higher_cloud
                                                 : Verdict::possible_extended_hop;
}

/// Splits a path into two hops so that one is reflected where clouds have been seen.
Judgement DoubleHopCheck(const Path& path, Course course, const Layer& layer,
                         std::span<const EsPoint> recorded) {
  const float arc = course.arc_rad, half_hop = layer.MaxHopKm / (2 * km_per_radian);
  // No arc is negative, so -1 sets no lower limit.
  const auto near_start = mean_distance(recorded, path.first, course, -1, first_hop_rad);
  const auto near_end = mean_distance(recorded, path.first, course, arc - half_hop, arc);
  if (!near_start && !near_end) return {guess_from_length(arc, path.FreqMHz, layer)};

  // A reflection lies in the middle of its hop. On a path of 3000 km, points at a mean of 600 km
  // give hops of 1200 and 1800 km. With points only near the end, at 2200 km, the last hop is 2 *
  // 800 km and the first 1400 km. If both ends have points, the start decides.
  const float hop1 = near_start ? 2 * *near_start : arc - 2 * (arc - *near_end);
  const float hop2 = arc - hop1;
  const auto reflection = [&](float start, float hop, bool observed) {
    return EsPoint{DestinationPoint({course.bearing_rad, start + hop / 2}, path.first), path.FreqMHz, hop,
                   observed ? observed_colour : derived_colour};
  };
  const auto unusual = [&](float hop) {
    return SingleHopGeometry(path.FreqMHz, hop, layer).muf_mhz > unusual_muf_mhz;
  };
  return {unusual(hop1) && unusual(hop2) ? Verdict::unlikely_double_hop : Verdict::double_hop,
          {reflection(0, hop1, near_start.has_value()), reflection(hop1, hop2, !near_start)}};
}

}  // namespace

// Solves the triangle of the earth's centre, a station and the reflection point: the cosine rule
// gives the slant range, the sine rule the angle of incidence at the layer. The secant law then
// turns the frequency into the critical one, and that into the MUF at grazing incidence. At h' 105
// the last step multiplies by about 5.58.
Cloud SingleHopGeometry(float FreqMHz, float arc_rad, const Layer& layer) {
  constexpr float radius_squared = earth_radius_km * earth_radius_km;
  const float layer_radius_km = earth_radius_km + layer.HPrime;
  const float half_angle = arc_rad * km_per_radian / earth_diameter_km;
  const float slant_km =
      std::sqrt(layer_radius_km * layer_radius_km + radius_squared -
                (earth_diameter_km * layer.HPrime + 2 * radius_squared) * std::cos(half_angle));
  const float incidence = FnArcSin(std::sin(half_angle) / slant_km * earth_radius_km);
  const float grazing_incidence = FnArcSin(earth_radius_km / layer_radius_km);
  const float fo_mhz = FreqMHz * std::cos(incidence);
  return {fo_mhz, fo_mhz / std::cos(grazing_incidence)};
}

float SkipDistance(float band_mhz, float fo_mhz, const Layer& layer) {
  if (fo_mhz >= band_mhz) return 0;
  const double incidence = FnArcCos(fo_mhz / band_mhz);
  const double sin_zenith_angle = (earth_radius_km + layer.HPrime) * std::sin(incidence) / earth_radius_km;
  // A ray at this incidence would pass the earth by, so no hop is long enough.
  if (sin_zenith_angle > 1) return 32767;
  // The difference of the angles is half the hop's arc, hence the diameter. With fo 20 MHz at h'
  // 105, a band of 50.1 MHz gives roughly 500 km.
  return static_cast<float>((FnArcSin(sin_zenith_angle) - incidence) * earth_diameter_km);
}

EsPoint& EsPoints::add(const EsPoint& point) {
  // Both the erasure and the growth of the vector can move the points, so pointers and references
  // from earlier calls do not outlast this one.
  if (points_.size() == capacity) points_.erase(points_.begin());
  return points_.emplace_back(point);
}

EsPoint* EsPoints::nearest(PlaceRad place) {
  EsPoint* nearest = nullptr;
  float least_rad = picking_rad;
  for (EsPoint& point : points_) {
    const float arc_rad = GreatCircle(place, in_radians(point.place)).arc_rad;
    // Of two points equally far away, the older is kept.
    if (arc_rad < least_rad) {
      least_rad = arc_rad;
      nearest = &point;
    }
  }
  return nearest;
}

Judgement judge_path(const Path& path, const Layer& layer, std::span<const EsPoint> recorded) {
  const Course course = GreatCircle(path.first, path.second);
  if (course.arc_rad >= multi_hop_rad) return {Verdict::multi_hop};
  if (course.arc_rad > layer.MaxHopKm / km_per_radian) return DoubleHopCheck(path, course, layer, recorded);
  // Straight overhead at h' 105, 50.1 MHz gives a MUF of about 279 and passes, while 144.1 MHz
  // gives about 803 and is refused.
  if (SingleHopGeometry(path.FreqMHz, course.arc_rad, layer).muf_mhz >= impossible_muf_mhz) {
    return {Verdict::not_sporadic_e};
  }
  const PlaceDeg midpoint = DestinationPoint({course.bearing_rad, course.arc_rad / 2}, path.first);
  return {Verdict::single_hop, {{midpoint, path.FreqMHz, course.arc_rad, observed_colour}}};
}

}  // namespace sporadic

/*
 * Draws a map with tracks, marks and rings over it, and turns a cursor position back into a place.
 * A track is a list of places that track_of steps out from a start and draw_track joins up, while
 * a ring is plotted point by point from spherical triangles. DrawMap blacks out the viewport, so
 * it has to run before anything is drawn on top.
 */
#include "sporadic/chart.h"

#include <cmath>

namespace sporadic {
namespace {

using platform::Colour;

platform::WorldPoint world_point(PlaceDeg place) { return {place.lon, place.lat}; }

/// The places along a course, 6 km apart.
std::vector<PlaceDeg> track_of(PlaceRad start, Course course) {
  std::vector<PlaceDeg> track;
  // Starts at 0, so a course of no length still has one place, which draw_prediction needs for
  // track.back(). The last place can lie short of the end by up to a step: 0.0025 rad ends at
  // 0.002.
  for (float arc = 0; arc <= course.arc_rad; arc += 0.001f) {
    track.push_back(DestinationPoint({course.bearing_rad, arc}, start));
  }
  return track;
}

/// An arccosine that is exactly 0 or pi near the ends of its range, where a ring crosses its own meridian.
double ring_arccos(double x) {
  if (x - 1 > -0.0000001) return 0;
  return x < -0.999999 ? 3.141593 : FnArcCos(x);
}

}  // namespace

Chart::Chart(const Map& map, platform::Screen& screen)
    : map_(map),
      screen_(screen),
      view_(screen, map.layout.MapViewport,
            {.left = map.MapWest, .right = map.MapEast, .bottom = map.MapSouth, .top = map.MapNorth}) {}

PlaceDeg Chart::CursorToLocation(platform::Pixel cursor) const {
  const platform::PixelBox box = map_.layout.MapViewport;
  // Pixel rows count downwards from the north edge: 25 rows down a box of 100, from 60 to 40
  // degrees, is 60 - 25 * 20 / 100 = 55.
  return {.lat = map_.MapNorth - (cursor.y - box.top) * (map_.MapNorth - map_.MapSouth) / box.height(),
          .lon = map_.MapWest + (cursor.x - box.left) * (map_.MapEast - map_.MapWest) / box.width()};
}

void Chart::DrawMap() {
  const platform::PixelBox box = map_.layout.MapViewport;
  screen_.fill(box, Colour::black);  // the pictures need not cover all of it
  screen_.put(map_.UpperBlock, {box.left, box.top});
  screen_.put(map_.LowerBlock, {box.left, box.top + map_.layout.upper_rows});
}

void Chart::draw_track(const std::vector<PlaceDeg>& track, Colour colour) {
  for (std::size_t i = 0; i < track.size(); ++i) {
    // Where the longitude wraps round, or flips at a pole, a line would cross the whole map.
    if (i == 0 || std::abs(track[i].lon - track[i - 1].lon) > 90) {
      view_.point(world_point(track[i]), colour);
    } else {
      view_.line_to(world_point(track[i]), colour);
    }
  }
}

void Chart::draw_path(PlaceRad start, Course course) {
  const float middle_lon = (map_.MapWest + map_.MapEast) / 2;
  std::vector<PlaceDeg> track = track_of(start, course);
  for (PlaceDeg& place : track) {
    if (place.lon < map_.MapWest || place.lon > map_.MapEast) {
      // Shifts by whole turns to within 180 degrees of the middle. On a map from 100 to 200, -170
      // becomes 150 + 40 = 190.
      place.lon = middle_lon + std::remainder(place.lon - middle_lon, 360.0f);
    }
  }
  draw_track(track, Colour::yellow);
}

PlaceDeg Chart::draw_prediction(PlaceRad start, Course course) {
  const std::vector<PlaceDeg> track = track_of(start, course);
  draw_track(track, Colour::brown);
  return track.back();
}

void Chart::mark_point(PlaceDeg place, Colour colour) {
  constexpr double radius_deg = 0.25;
  view_.point(world_point(place), colour);
  view_.circle(world_point(place), radius_deg, colour);
}

void Chart::DrawIsoCircle(float diameter_rad, PlaceDeg centre, Colour colour) {
  const double radius = diameter_rad / 2;
  const double centre_colat = (90 - centre.lat) * radians_per_degree;
  const double cos_centre = std::cos(centre_colat), sin_centre = std::sin(centre_colat);
  // The ring is symmetric about the meridian of its centre, so half the bearings serve, with a
  // point on either side for each.
  for (int bearing_deg = 1; bearing_deg <= 180; ++bearing_deg) {
    // The law of cosines for the triangle of pole, centre and ring point gives the side to the
    // pole here, and the angle at the pole below. For a centre at 50 north and a radius of 0.1
    // rad, bearing 180 gives 50 - 5.73 = 44.27 north.
    const double colat =
        ring_arccos(cos_centre * std::cos(radius) +
                    sin_centre * std::sin(radius) * std::cos(bearing_deg * radians_per_degree));
    // ring_arccos returns exactly 0 next to the pole, so the comparison catches the case where
    // sin(colat) would make the divisor 0.
    const double cos_offset =
        colat == 0 ? std::cos(radius)
                   : (std::cos(radius) - cos_centre * std::cos(colat)) / (std::sin(colat) * sin_centre);
    const double offset_deg = ring_arccos(cos_offset) / radians_per_degree;
    const double lat = 90 - colat / radians_per_degree;
    view_.point({centre.lon + offset_deg, lat}, colour);
    view_.point({centre.lon - offset_deg, lat}, colour);
  }
}

}  // namespace sporadic

// The map on the screen, and all that is drawn over it.
#pragma once

#include <vector>

#include "platform/screen/viewport.h"
#include "sporadic/geometry.h"
#include "sporadic/map_file.h"

namespace sporadic {

class Chart {
 public:
  /// The map and the screen must outlive the chart.
  Chart(const Map& map, platform::Screen& screen);

  const Map& map() const { return map_; }
  int text_row_height() const { return screen_.cell_height(); }

  /// The place that a pixel shows. Its longitude is the map's, so it may lie below -180 degrees.
  PlaceDeg CursorToLocation(platform::Pixel cursor) const;

  /// Draws the bare map.
  void DrawMap();
  /// A path that leaves the map at one side comes back at the other, if the map reaches round that far.
  void draw_path(PlaceRad start, Course course);
  /// Returns the last place drawn.
  PlaceDeg draw_prediction(PlaceRad start, Course course);
  void mark_point(PlaceDeg place, platform::Colour colour);
  /// A dotted circle on the sphere.
  void DrawIsoCircle(float diameter_rad, PlaceDeg centre, platform::Colour colour);

 private:
  void draw_track(const std::vector<PlaceDeg>& track, platform::Colour colour);

  const Map& map_;
  platform::Screen& screen_;
  platform::Viewport view_;
};

}  // namespace sporadic

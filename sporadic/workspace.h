#pragma once

#include <string>

#include "sporadic/chart.h"
#include "sporadic/propagation.h"
#include "sporadic/window_panel.h"

namespace sporadic {

/// What the user works with, and all that a run remembers.
struct Workspace {
  Chart& chart;
  Panel& panel;
  WindowPanel* mouse;  ///< the same panel if it is a window's; otherwise there is no mouse

  std::size_t layer_row = 2;  ///< of `LayerTable`
  EsPoints points = {};
  std::string previous_square = "";  ///< the first grid square last taken

  const Layer& layer() const { return LayerTable[layer_row]; }
  /// The place under the mouse.
  PlaceDeg mouse_place() const { return chart.CursorToLocation(mouse->MouseStatus().position); }
  /// Shows the mouse and keeps it on the map.
  void point_at_map() const {
    mouse->MouseLimits(chart.map().layout.MapViewport);
    mouse->MouseShow();
  }
};

}  // namespace sporadic

/*
 * Lets the user click on a recorded reflection point, either for a report on it or to predict a
 * hop through it. The points found are pointers into the workspace's list, so nothing may add to
 * or clear that list while one is in use. Text goes to the panel, rings and lines to the chart.
 */
#include "sporadic/point_actions.h"

#include "sporadic/grid_square.h"
#include "sporadic/reports.h"

namespace sporadic {
namespace {

using platform::Colour;

EsPoint* point_under_mouse(Workspace& work) { return work.points.nearest(in_radians(work.mouse_place())); }

/// Waits for a click on a point, and marks it. Null if the user cancels.
const EsPoint* select_point(Workspace& work) {
  work.panel.write(1, 1, {{"Select Point"}});
  work.panel.blank(1, 13, 53);
  // The empty first action neither clicks nor cancels, so the loop goes straight to its first
  // wait.
  for (Action action; !action.cancels(); action = work.mouse->next_action()) {
    if (!action.left_click) continue;
    work.panel.blank(21);
    if (EsPoint* point = point_under_mouse(work)) {
      // The report also draws the rings, so a point that already has them is only marked.
      if (!point->Shown) ShowMufReport(work, *point, 21, Colour::light_grey);
      point->Shown = true;
      work.chart.mark_point(point->place, Colour::light_green);
      return point;
    }
    work.panel.beep();
    work.panel.write(21, 1, {{"Cursor must with 300 km of point"}});
    work.panel.pause();
    work.panel.blank(21);
  }
  return nullptr;
}

/// Follows the mouse until a click, or a key other than M.
Action select_station(Workspace& work) {
  for (;;) {
    show_position(work.panel, work.mouse_place());
    const Action action = work.mouse->next_action();
    if (action.left_click || action.right_click || (action.key && action.upper_case_key() != 'M'))
      return action;
  }
}

void show_prediction(Workspace& work, PlaceDeg station, const EsPoint& point) {
  const auto [bearing_rad, arc_rad] = GreatCircle(in_radians(station), in_radians(point.place));
  // The point is the middle of the hop: a cloud 800 km away puts the far end at 1600 km.
  const PlaceDeg far_end = work.chart.draw_prediction(in_radians(station), {bearing_rad, 2 * arc_rad});
  work.panel.write(22, 1, {{"From Grid Square: " + LatLonToGrid(station)}});
  work.panel.write(23, 1, {{"To Grid Square:   " + LatLonToGrid(far_end)}});
}

}  // namespace

void EvaluateNearestPoint(Workspace& work) {
  const EsPoint* point = point_under_mouse(work);
  if (!point) return work.panel.beep();
  ClearPromptRows(work.panel);
  ShowMufReport(work, *point, 22, Colour::light_grey);
}

void PredictPath(Workspace& work) {
  ClearPromptRows(work.panel);
  work.point_at_map();
  // A key other than M or Esc neither places the station nor cancels, so a new point is asked for.
  while (const EsPoint* point = select_point(work)) {
    const Action action = select_station(work);
    if (action.left_click) return show_prediction(work, work.mouse_place(), *point);
    if (action.cancels()) return;
  }
}

}  // namespace sporadic

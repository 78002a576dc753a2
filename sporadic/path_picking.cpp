/*
 * Lets the user click two stations on the map and then a frequency, and joins them to a path. The
 * three picks run in order, each in a loop that follows the pointer until a left click settles it;
 * a cancelling action in one of them ends the whole with nothing. The workspace must have a mouse,
 * as nothing here checks for it.
 */
#include "sporadic/path_picking.h"

#include "platform/numbers.h"
#include "sporadic/grid_square.h"
#include "sporadic/reports.h"

namespace sporadic {
namespace {

using platform::Colour;

// The frequency scale on row 23 is linear between its two end marks.
constexpr int scale_left = 268, scale_right = 608;
constexpr float scale_lowest_mhz = 25, scale_highest_mhz = 300;

float scale_mhz(int x) {
  // At x = 438 the share is 170 / 340 = 0.5 and the frequency 162.5 MHz. Without the cast, integer
  // division would give 0 all the way to the right end.
  const float share = static_cast<float>(x - scale_left) / (scale_right - scale_left);
  return scale_lowest_mhz + share * (scale_highest_mhz - scale_lowest_mhz);
}

/// The calling frequency of the band whose legend on row 24 is at that pixel column.
float legend_mhz(int x) { return x <= 368 ? 50.1f : x <= 486 ? 144.2f : 222.1f; }

void show_frequency_scale(Panel& panel) {
  panel.write(24, 1, {{"Select frequency of observation »"}});
  panel.write(23, 34, {{"│"}});
  panel.write(23, 38, {{"▐", six_metres.colour}, {"[TV ]"}, {"[FM]"}});
  panel.write(23, 53, {{"▌", two_metres.colour}});
  panel.write(23, 65, {{"▌", band_222.colour}});
  panel.write(23, 77, {{"│"}});
  show_band_legend(panel);
}

std::optional<PlaceRad> pick_station(Workspace& work, int row, std::string_view prompt) {
  work.panel.write(row, 1, {{prompt}});
  // Starts with an empty action, so the first locator is shown before any action is asked for.
  for (Action action; !action.cancels(); action = work.mouse->next_action()) {
    work.panel.write(row, 20, {{LatLonToGrid(work.mouse_place())}});
    if (action.left_click) return in_radians(work.mouse_place());
  }
  return std::nullopt;
}

/// The path at the frequency clicked. One whose reports could not be shown is refused with a beep.
std::optional<Path> pick_frequency(Workspace& work, PlaceRad first, PlaceRad second) {
  const int row_height = work.chart.text_row_height();
  // Rows count from 1, so row 23 begins 22 row heights down, and row 24 one height below that.
  const int top = 22 * row_height, middle = top + row_height;
  // Holding x between the ends of the scale keeps its frequency within 25 to 300 MHz.
  work.mouse->MouseLimits({scale_left, top, scale_right, middle + row_height});
  show_frequency_scale(work.panel);

  float shown_mhz = scale_lowest_mhz;
  for (Action action; !action.cancels(); action = work.mouse->next_action()) {
    const auto [x, y] = work.mouse->MouseStatus().position;
    if (y < middle) {
      shown_mhz = scale_mhz(x);
      work.panel.write(23, 26, {{platform::masked("### MHz", {shown_mhz}), Colour::white}});
    } else {
      work.panel.blank(23, 26, 7);
    }
    if (action.left_click) {
      const Path path = {first, second, y <= middle ? shown_mhz : legend_mhz(x)};
      if (MufReportsFit(work, path)) return path;
      work.panel.beep();
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<Path> PickPathWithMouse(Workspace& work) {
  ClearPromptRows(work.panel);
  work.panel.blank(1, 1, 35);
  const auto first = pick_station(work, 21, "First location  ->");
  const auto second = first ? pick_station(work, 22, "Second location ->") : std::nullopt;
  return second ? pick_frequency(work, *first, *second) : std::nullopt;
}

}  // namespace sporadic

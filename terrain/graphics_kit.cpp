/*
 * Draws plots in two coordinate systems. Axes and curves are given in world units and pass through
 * the viewport, while texts and single lines are given in kit pixels and pass through on_screen,
 * which flips the rows. Once converted, offsets are in screen pixels, whose rows grow downward.
 */
#include "terrain/graphics_kit.h"

#include <cmath>
#include <string>

#include "platform/edit_list.h"
#include "platform/screen/glyphs.h"
#include "platform/text.h"

namespace terrain {
namespace {

using platform::Colour;
using platform::glyph_width;
using platform::Pixel;

constexpr Colour axis_colour = Colour::light_grey;
constexpr int tick_length = 4;
constexpr int label_gap = 3;

struct Tick {
  double value;
  std::string label;
};

// The spacing must be above 0; the direction comes from start and end, so an axis may run
// backwards. The count is rounded because 0.3 / 0.1 comes out just under 3 and truncation would
// lose the last tick. A range that is no multiple can overshoot: 0 to 10 by 4 ends at 12.
std::vector<Tick> ticks_of(const Axis& axis) {
  const std::string field = axis.decimals == 0 ? "(I9)" : "(F9." + std::to_string(axis.decimals) + ")";
  const long intervals = std::lround(std::abs(axis.end - axis.start) / axis.spacing);
  std::vector<Tick> ticks;
  for (long i = 0; i <= intervals; ++i) {
    // Multiplied afresh for each tick, so that rounding errors do not add up along the axis.
    const double value = axis.start + i * std::copysign(axis.spacing, axis.end - axis.start);
    const std::string label = axis.decimals == 0 ? platform::format_text(field, std::lround(value))
                                                 : platform::format_text(field, value);
    ticks.push_back({value, std::string(platform::trimmed(label))});
  }
  return ticks;
}

int width_of(std::string_view text) { return static_cast<int>(text.size()) * glyph_width; }

}  // namespace

// on_screen reads screen_ here, so screen_ must stay declared before viewport_.
GraphicsKit::GraphicsKit(platform::Screen& screen, KitPixel lower_left, KitPixel upper_right,
                         platform::WorldBox world)
    : screen_(screen),
      world_(world),
      viewport_(screen, {lower_left.x, on_screen(upper_right).y, upper_right.x, on_screen(lower_left).y},
                world) {}

void GraphicsKit::horizontal_axis(const Axis& axis) {
  curve({{axis.start, world_.bottom}, {axis.end, world_.bottom}}, {{axis_colour}});
  for (const auto& [value, label] : ticks_of(axis)) {
    const Pixel foot = viewport_.to_pixel({value, world_.bottom});
    // Adding moves down the screen, out of the box.
    const Pixel tip = {foot.x, foot.y + tick_length};
    screen_.line(foot, tip, {axis_colour});
    screen_.draw_text({tip.x - width_of(label) / 2, tip.y + label_gap}, label, axis_colour);
  }
}

void GraphicsKit::vertical_axis(const Axis& axis) {
  curve({{world_.left, axis.start}, {world_.left, axis.end}}, {{axis_colour}});
  for (const auto& [value, label] : ticks_of(axis)) {
    const Pixel foot = viewport_.to_pixel({world_.left, value});
    const Pixel tip = {foot.x - tick_length, foot.y};
    screen_.line(foot, tip, {axis_colour});
    // Labels of different lengths all end at the same distance from their ticks.
    screen_.draw_text({tip.x - label_gap - width_of(label), tip.y - screen_.cell_height() / 2}, label,
                      axis_colour);
  }
}

void GraphicsKit::curve(const std::vector<platform::WorldPoint>& points, const CurveStyle& style) {
  std::vector<Pixel> corners;
  for (const platform::WorldPoint& point : points) corners.push_back(viewport_.to_pixel(point));
  // The symbols come after the line so that they lie over it.
  screen_.polyline(corners, style.pen);
  if (!style.symbol) return;
  for (const Pixel& centre : corners) {
    screen_.draw_text({centre.x - glyph_width / 2, centre.y - screen_.cell_height() / 2},
                      std::string(1, *style.symbol), style.symbol_colour);
  }
}

void GraphicsKit::text(KitPixel at, std::string_view text, Colour colour) {
  // draw_text wants the top row: with cells 14 high, a text at row 10 fills rows 10 to 23.
  screen_.draw_text(on_screen({at.x, at.y + screen_.cell_height() - 1}), text, colour);
}

void GraphicsKit::vertical_text(KitPixel at, std::string_view text, Colour colour) {
  // Drawing starts at the lower end: a text 40 pixels long with its top at row 200 starts at row
  // 161.
  screen_.draw_text(on_screen({at.x, at.y - width_of(text) + 1}), text, colour,
                    platform::TextDirection::upward);
}

void GraphicsKit::line(KitPixel from, KitPixel to, const platform::Pen& pen) {
  screen_.line(on_screen(from), on_screen(to), pen);
}

}  // namespace terrain

/*
 * Maps world coordinates to pixels and draws on the screen with the box as clip.
 */
#include "platform/screen/viewport.h"

#include <cmath>

namespace platform {

Pixel Viewport::to_pixel(WorldPoint at) const {
  const auto whole = [](double pixels) {
    // The limit comes before the conversion, as a huge value would not fit an `int`.
    return static_cast<int>(std::lround(std::clamp(pixels, -1e6, 1e6)));
  };
  const double rows_per_unit = (box_.bottom - box_.top) / (world_.top - world_.bottom);
  return {box_.left + whole((at.x - world_.left) * columns_per_unit()),
          box_.bottom - whole((at.y - world_.bottom) * rows_per_unit)};
}

void Viewport::point(WorldPoint at, Colour colour) {
  // Kept even when the point is outside the box, so that a following `line_to` starts there and
  // enters at the right slope.
  last_ = to_pixel(at);
  if (box_.contains(last_)) screen_.point(last_, colour);
}

void Viewport::line_to(WorldPoint end, Colour colour) {
  const Pixel start = last_;
  last_ = to_pixel(end);
  screen_.line(start, last_, {colour, solid, box_});
}

void Viewport::circle(WorldPoint centre, double radius, Colour colour) {
  screen_.circle(to_pixel(centre), std::abs(radius * columns_per_unit()), {colour, solid, box_});
}

}  // namespace platform

// Drawing in a program's own units, with y upward.
#pragma once

#include "platform/screen/screen.h"

namespace platform {

struct WorldPoint {
  double x, y;
};

/// The world coordinates of a box's edges. Opposite edges must differ.
struct WorldBox {
  double left, right, bottom, top;
};

/// A box of the screen that shows a box of the world. What is drawn through it is clipped to the box.
class Viewport {
 public:
  Viewport(Screen& screen, PixelBox box, WorldBox world) : screen_(screen), box_(box), world_(world) {}

  /// The pixel that shows a finite point. It may lie outside the box, by up to a million pixels.
  Pixel to_pixel(WorldPoint at) const;

  void point(WorldPoint at, Colour colour);
  /// A line from the last point, or from the end of the last line.
  void line_to(WorldPoint end, Colour colour);
  /// A circle that looks round. The radius is in the units of x.
  void circle(WorldPoint centre, double radius, Colour colour);

 private:
  double columns_per_unit() const { return (box_.right - box_.left) / (world_.right - world_.left); }

  Screen& screen_;
  PixelBox box_;
  WorldBox world_;
  Pixel last_;
};

}  // namespace platform

// Axes, curves and texts on the 640 by 350 screen. Here pixel rows count upward from the bottom.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/screen/screen.h"
#include "platform/screen/viewport.h"

namespace terrain {

struct KitPixel {
  int x, y;
};

/// Ticks and labels from `start` to `end`.
struct Axis {
  double start, end, spacing;
  int decimals;
};

struct CurveStyle {
  platform::Pen pen;
  std::optional<char> symbol = std::nullopt;  ///< drawn at each point
  platform::Colour symbol_colour = platform::Colour::white;
};

class GraphicsKit {
 public:
  /// The box between the two pixels shows the box of the world. The axes cross in its lower left corner.
  GraphicsKit(platform::Screen& screen, KitPixel lower_left, KitPixel upper_right, platform::WorldBox world);

  void horizontal_axis(const Axis& axis);
  void vertical_axis(const Axis& axis);
  /// Joins the points. A curve may leave the box.
  void curve(const std::vector<platform::WorldPoint>& points, const CurveStyle& style);

  /// `at` is the lower left corner of the text.
  void text(KitPixel at, std::string_view text, platform::Colour colour);
  /// `at` is the upper left corner of a text that is read upward.
  void vertical_text(KitPixel at, std::string_view text, platform::Colour colour);
  void line(KitPixel from, KitPixel to, const platform::Pen& pen);

 private:
  platform::Pixel on_screen(KitPixel at) const { return {at.x, screen_.height() - 1 - at.y}; }

  platform::Screen& screen_;
  platform::WorldBox world_;
  platform::Viewport viewport_;
};

}  // namespace terrain

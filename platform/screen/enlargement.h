#pragma once

#include <cstdint>
#include <vector>

#include "platform/screen/screen.h"

namespace platform {

/// A screen stretched to the largest area of the shape 4:3 in the middle of a window. A window pixel that
/// two screen pixels share is mixed from both, so strokes stay sharp and of even width at any size.
class Enlargement {
 public:
  Enlargement(int screen_height, int window_width, int window_height);

  /// The window pixels that show the screen.
  PixelBox area() const { return area_; }
  /// The screen pixel under a window pixel, or the nearest one.
  Pixel to_screen(Pixel in_window) const;

  /// Whether row `y` of the area, from 0, looks the same for both screens.
  bool same_row(int y, const Screen& one, const Screen& other) const;
  /// That row's colours as 0xRRGGBB.
  std::vector<std::uint32_t> row(int y, const Screen& screen) const;

 private:
  /// The two screen columns or rows behind one of the window, and the second's share in 256ths.
  struct Mix {
    int first, second;
    std::uint32_t share;
  };
  static std::vector<Mix> mixes(int screen_size, int window_size);

  int screen_height_;
  PixelBox area_;
  std::vector<Mix> columns_, rows_;
};

}  // namespace platform

// A 16-colour graphics screen in memory. It needs no display; a Window shows it.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen/colour.h"
#include "platform/screen/picture.h"

namespace platform {

/// Counted from 0 at the top left corner.
struct Pixel {
  int x = 0, y = 0;

  bool operator==(const Pixel&) const = default;
};

/// All four edges belong to the box.
struct PixelBox {
  int left, top, right, bottom;

  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
  Pixel nearest(Pixel to) const { return {std::clamp(to.x, left, right), std::clamp(to.y, top, bottom)}; }
  bool contains(Pixel pixel) const { return nearest(pixel) == pixel; }
};

/// A dash pattern of 16 pixels, from the highest bit on; set bits are drawn.
using Dashes = std::uint16_t;
inline constexpr Dashes solid = 0xffff;

/// What a line is drawn with.
struct Pen {
  Colour colour;
  Dashes dashes = solid;
  PixelBox clip = {0, 0, 32767, 32767};  ///< nothing is drawn outside
};

/// Both modes are 640 pixels wide and fill a screen of the shape 4:3.
enum class ScreenMode { lines_200 = 200, lines_350 = 350 };

enum class TextDirection { rightward, upward };

/// Whatever falls outside the screen is left out. Texts are UTF-8.
class Screen {
 public:
  static constexpr int width = 640;
  static constexpr int text_rows = 25;
  static constexpr int text_columns = 80;

  /// All black.
  explicit Screen(ScreenMode mode);

  int height() const { return height_; }
  int cell_height() const { return height_ / text_rows; }
  PixelBox bounds() const { return {0, 0, width - 1, height_ - 1}; }

  void point(Pixel at, Colour colour);
  void fill(PixelBox box, Colour colour);
  /// Both ends are drawn.
  void line(Pixel from, Pixel to, const Pen& pen);
  /// Joins the corners; the dashes run on round them.
  void polyline(std::span<const Pixel> corners, Pen pen);
  /// A solid circle that looks round. The radius counts pixel columns.
  void circle(Pixel centre, double radius, const Pen& pen);
  /// Replaces the pixels below the picture.
  void put(const Picture& picture, Pixel top_left);

  /// Fills text cells, which are counted from 1. The text does not wrap.
  void write(int row, int column, std::string_view text, Colour colour, Colour background = Colour::black);
  /// Draws glyphs over what is there. `corner` is the top left corner of the first glyph's cell as it is
  /// read: upward text lies above and to the right of it.
  void draw_text(Pixel corner, std::string_view text, Colour colour,
                 TextDirection direction = TextDirection::rightward);

  Colour colour_at(Pixel at) const { return pixel_row(at.y)[at.x]; }
  std::span<const Colour> pixel_row(int y) const { return std::span(pixels_).subspan(y * width, width); }
  /// What `write` has left in a row, without the blanks at its end.
  std::string row_text(int row) const;

 private:
  void dab(Pixel at, const Pen& pen);
  void draw_glyph(Pixel corner, char32_t character, Colour colour, TextDirection direction);

  int height_;
  std::vector<Colour> pixels_;
  std::array<std::u32string, text_rows> cells_;
};

}  // namespace platform

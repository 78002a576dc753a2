/*
 * Draws into an array of colours in memory. Each drawing method reaches the pixels through
 * `point`, which drops what lies off the screen; lines and circles pass through `dab` first, which
 * applies the pen's clip box. `write` also records its characters in `cells_`, the only source of
 * `row_text`, so later drawing over a text does not change what that returns.
 */
#include "platform/screen/screen.h"

#include <bit>
#include <cmath>

#include "platform/screen/glyphs.h"
#include "platform/screen/utf8.h"

namespace platform {
namespace {

/// The pixels of a line after its first.
int steps_between(Pixel from, Pixel to) { return std::max(std::abs(to.x - from.x), std::abs(to.y - from.y)); }

int rounded(double value) { return static_cast<int>(std::floor(value + 0.5)); }

}  // namespace

// `height_` is declared before `pixels_` and so is already set when the array's size is computed.
Screen::Screen(ScreenMode mode) : height_(static_cast<int>(mode)), pixels_(width * height_, Colour::black) {
  cells_.fill(std::u32string(text_columns, ' '));
}

void Screen::point(Pixel at, Colour colour) {
  if (bounds().contains(at)) pixels_[at.y * width + at.x] = colour;
}

void Screen::fill(PixelBox box, Colour colour) {
  for (int y = box.top; y <= box.bottom; ++y) {
    for (int x = box.left; x <= box.right; ++x) point({x, y}, colour);
  }
}

void Screen::dab(Pixel at, const Pen& pen) {
  if (pen.clip.contains(at)) point(at, pen.colour);
}

void Screen::line(Pixel from, Pixel to, const Pen& pen) {
  const int steps = steps_between(from, to);
  // Only the steps between the two points of the screen nearest to the ends can be seen.
  const bool wide = steps == std::abs(to.x - from.x);
  const auto step_of = [&](Pixel at) { return std::abs(wide ? at.x - from.x : at.y - from.y); };
  const int last = std::min(steps, step_of(bounds().nearest(to)));
  // A level line from x = -1000 to 2000 has 3000 steps, but only 1000 to 1639 are tried. Steps
  // still count from the true start, so clipping shifts neither the slope nor the dashes.
  for (int step = step_of(bounds().nearest(from)); step <= last; ++step) {
    if (!(std::rotl(pen.dashes, step) & 0x8000)) continue;
    const auto along = [&](int start, int end) {
      // A line whose ends coincide has no steps; the divisor 1 lets it draw its single pixel.
      return start + rounded(static_cast<double>(end - start) * step / std::max(steps, 1));
    };
    dab({along(from.x, to.x), along(from.y, to.y)}, pen);
  }
}

void Screen::polyline(std::span<const Pixel> corners, Pen pen) {
  for (std::size_t i = 1; i < corners.size(); ++i) {
    line(corners[i - 1], corners[i], pen);
    // Advances by steps, not pixels, because both lines draw the shared corner and must find the
    // same dash bit there. After 20 steps the pattern has moved on by 4.
    pen.dashes = std::rotl(pen.dashes, steps_between(corners[i - 1], corners[i]));
  }
}

void Screen::circle(Pixel centre, double radius, const Pen& pen) {
  const auto dab_quadrants = [&](int x, int y) {
    for (const Pixel offset : {Pixel{x, y}, {-x, y}, {x, -y}, {-x, -y}}) {
      dab({centre.x + offset.x, centre.y + offset.y}, pen);
    }
  };
  // One pixel in each column and one in each row leave no gap, whatever the slope.
  const double rows_per_column = height_ / (width * 3.0 / 4);
  // Rounding can make the leg slightly longer than the radius, and the root of a negative number
  // would be no number.
  const auto other_leg = [&](double leg) { return std::sqrt(std::max(0.0, radius * radius - leg * leg)); };
  for (int x = 0; x <= radius; ++x) dab_quadrants(x, rounded(other_leg(x) * rows_per_column));
  for (int y = 0; y <= radius * rows_per_column; ++y)
    dab_quadrants(rounded(other_leg(y / rows_per_column)), y);
}

void Screen::put(const Picture& picture, Pixel top_left) {
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      point({top_left.x + x, top_left.y + y}, picture.pixels[y * picture.width + x]);
    }
  }
}

void Screen::draw_glyph(Pixel corner, char32_t character, Colour colour, TextDirection direction) {
  const auto rows = glyph(character, cell_height());
  for (int y = 0; y < cell_height(); ++y) {
    for (int x = 0; x < glyph_width; ++x) {
      if (!(rows[y] << x & 0x80)) continue;
      // Upward text is turned a quarter to the left: the glyph's columns run up the screen and its
      // rows run to the right.
      const Pixel offset = direction == TextDirection::rightward ? Pixel{x, y} : Pixel{y, -x};
      point({corner.x + offset.x, corner.y + offset.y}, colour);
    }
  }
}

void Screen::write(int row, int column, std::string_view text, Colour colour, Colour background) {
  for (const char32_t character : from_utf8(text)) {
    const Pixel corner = {(column - 1) * glyph_width, (row - 1) * cell_height()};
    // The corner is on the screen exactly when row and column are in range, so this also guards
    // the index into `cells_`. The column advances either way: a text begun at column 0 loses only
    // its first character.
    if (bounds().contains(corner)) {
      cells_[row - 1][column - 1] = character;
      fill({corner.x, corner.y, corner.x + glyph_width - 1, corner.y + cell_height() - 1}, background);
      draw_glyph(corner, character, colour, TextDirection::rightward);
    }
    ++column;
  }
}

void Screen::draw_text(Pixel corner, std::string_view text, Colour colour, TextDirection direction) {
  for (const char32_t character : from_utf8(text)) {
    draw_glyph(corner, character, colour, direction);
    if (direction == TextDirection::rightward) {
      corner.x += glyph_width;
    } else {
      corner.y -= glyph_width;
    }
  }
}

std::string Screen::row_text(int row) const {
  // `at` throws for a row outside 1 to 25.
  const std::u32string& cells = cells_.at(row - 1);
  // In a blank row the search gives `npos`, and adding 1 wraps it to 0, which leaves an empty
  // text.
  return to_utf8(cells.substr(0, cells.find_last_not_of(' ') + 1));
}

}  // namespace platform

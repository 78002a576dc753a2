/*
 * Works out once, for each column and row of the window area, which screen pixels lie behind it
 * and in what proportion, and then colours window rows from these tables. `row` mixes two screen
 * rows into one line first and that line's columns second. `to_screen` maps the other way by
 * arithmetic alone, without the tables.
 */
#include "platform/screen/enlargement.h"

namespace platform {
namespace {

// A window of 1000 by 600 gives an area of 800 by 600 at left 100, top 0. Both sizes stay at least
// 1, as `to_screen` divides by them.
PixelBox centred_area(int window_width, int window_height) {
  const int width = std::max(1, std::min(window_width, window_height * 4 / 3));
  const int height = std::max(1, std::min(window_height, window_width * 3 / 4));
  const int left = (window_width - width) / 2, top = (window_height - height) / 2;
  return {left, top, left + width - 1, top + height - 1};
}

std::uint32_t blend(std::uint32_t first, std::uint32_t second, std::uint32_t share) {
  const auto channels = [&](std::uint32_t mask) {
    // Red and blue share one multiplication: the weights add up to 256, so no channel runs into
    // the next or out of 32 bits.
    return ((first & mask) * (256 - share) + (second & mask) * share) >> 8 & mask;
  };
  return first == second ? first : channels(0xff00ff) | channels(0x00ff00);
}

}  // namespace

Enlargement::Enlargement(int screen_height, int window_width, int window_height)
    : screen_height_(screen_height),
      area_(centred_area(window_width, window_height)),
      columns_(mixes(Screen::width, area_.width())),
      rows_(mixes(screen_height, area_.height())) {}

std::vector<Enlargement::Mix> Enlargement::mixes(int screen_size, int window_size) {
  std::vector<Mix> result;
  for (int i = 0; i < window_size; ++i) {
    // In these units a window pixel is screen_size long and a screen pixel window_size.
    const int first = i * screen_size / window_size;
    // With 640 screen columns on 800, window column 1 spans 640 to 1280 and the edge lies at 800:
    // 480 hang over, a share of 192. Without overhang `second` equals `first`, so the last entry
    // stays on the screen.
    const int overhang = std::max(0, (i + 1) * screen_size - (first + 1) * window_size);
    result.push_back({first, first + (overhang > 0), 256u * overhang / screen_size});
  }
  return result;
}

Pixel Enlargement::to_screen(Pixel in_window) const {
  const auto [x, y] = area_.nearest(in_window);
  return {(2 * (x - area_.left) + 1) * Screen::width / (2 * area_.width()),
          (2 * (y - area_.top) + 1) * screen_height_ / (2 * area_.height())};
}

bool Enlargement::same_row(int y, const Screen& one, const Screen& other) const {
  const auto same = [&](int row) { return std::ranges::equal(one.pixel_row(row), other.pixel_row(row)); };
  return same(rows_[y].first) && same(rows_[y].second);
}

std::vector<std::uint32_t> Enlargement::row(int y, const Screen& screen) const {
  const auto upper = screen.pixel_row(rows_[y].first), lower = screen.pixel_row(rows_[y].second);
  std::array<std::uint32_t, Screen::width> mixed;
  for (int x = 0; x < Screen::width; ++x) mixed[x] = blend(rgb(upper[x]), rgb(lower[x]), rows_[y].share);

  std::vector<std::uint32_t> colours;
  colours.reserve(columns_.size());
  for (const auto& [first, second, share] : columns_)
    colours.push_back(blend(mixed[first], mixed[second], share));
  return colours;
}

}  // namespace platform

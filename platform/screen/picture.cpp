/*
 * Turns a block of bit planes into one colour number per pixel, after checking that the words
 * cover every row.
 */
#include "platform/screen/picture.h"

namespace platform {

std::optional<Picture> decode_picture_block(std::span<const std::int16_t> words) {
  constexpr std::size_t plane_count = 4;
  if (words.size() < 2 || words[0] < 0 || words[1] < 0) return std::nullopt;
  Picture picture = {words[0], words[1], {}};
  const std::size_t plane_bytes = (picture.width + 7) / 8;
  const auto rows = words.subspan(2);
  if (rows.size_bytes() < picture.height * plane_count * plane_bytes) return std::nullopt;

  // An even index takes a word's low byte. The mask also drops the sign bits that shifting a
  // negative word brings in.
  const auto byte = [&](std::size_t index) { return rows[index / 2] >> 8 * (index % 2) & 0xff; };
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      int number = 0;
      for (std::size_t plane = 0; plane < plane_count; ++plane) {
        // At x = 10 this reads bit 5 of the plane's second byte.
        number |= (byte((y * plane_count + plane) * plane_bytes + x / 8) >> (7 - x % 8) & 1) << plane;
      }
      picture.pixels.push_back(static_cast<Colour>(number));
    }
  }
  return picture;
}

}  // namespace platform

#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/screen/colour.h"

namespace platform {

/// A rectangle of pixels, row by row from the top.
struct Picture {
  int width = 0, height = 0;
  std::vector<Colour> pixels;
};

/// Decodes a picture block: width, height, and then each row as four bit planes (blue, green, red,
/// intensity) of whole bytes, the leftmost pixel in the highest bit. A word holds its bytes little-endian.
/// Nothing if a size is negative or the words are too few for it.
std::optional<Picture> decode_picture_block(std::span<const std::int16_t> words);

}  // namespace platform

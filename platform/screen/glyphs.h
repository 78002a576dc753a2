// The screen's two typefaces, drawn for this project.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace platform {

inline constexpr int glyph_width = 8;

/// A character's pixel rows from the top, the leftmost pixel in the highest bit, for a cell 8 or 14 pixels
/// high. A character that has no glyph is an empty box.
std::span<const std::uint8_t> glyph(char32_t character, int cell_height);

}  // namespace platform

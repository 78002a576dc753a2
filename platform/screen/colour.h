// The standard 16-colour palette. Bits 0 to 3 of a colour's number are blue, green, red and intensity.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

enum class Colour : std::uint8_t {
  black,
  blue,
  green,
  cyan,
  red,
  magenta,
  brown,
  light_grey,
  dark_grey,
  light_blue,
  light_green,
  light_cyan,
  light_red,
  light_magenta,
  yellow,
  white,
};

/// A colour as 0xRRGGBB.
constexpr std::uint32_t rgb(Colour colour) {
  constexpr std::array<std::uint32_t, 16> palette = {
      0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
      0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff};
  return palette[static_cast<int>(colour)];
}

}  // namespace platform

// No keys and clicks, on a map of the whole world, make vellox fail or show a NaN.
// A byte below 128 is a key. Any other holds the buttons, and the next two bytes place the mouse.
#include <cstdint>
#include <cstdlib>

#include "tests/sporadic/fixtures.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  sporadic::ScriptedWindow user;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] < 128) {
      user.type(std::string(1, static_cast<char>(data[i])));
    } else if (i + 2 < size) {
      user.mouse({{data[i + 1] * 5 / 2, data[i + 2] * 4 / 3}, (data[i] & 1) != 0, (data[i] & 2) != 0});
      i += 2;
    }
  }
  const int west = size % 2 ? -180 : -300;
  const sporadic::MapFile world = {.north = 90, .south = -90, .west = west, .east = west + 360};
  const platform::Screen& screen = user.play(world.map());
  for (const int row : {1, 21, 22, 23}) {
    const std::string text = screen.row_text(row);
    if (!text.starts_with("Enter") && text.find("nan") != std::string::npos) std::abort();
  }
  return 0;
}

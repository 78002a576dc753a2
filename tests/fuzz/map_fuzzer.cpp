// Any map file is refused with a message, or can be worked on from corner to corner.
#include <cstdint>

#include "tests/sporadic/fixtures.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  sporadic::ScriptedWindow user;
  user.right_click().left_click({0, 0}).left_click({639, 349}).left_click({0, 349});
  user.right_click().type("  JJ00\rJJ55\r\rE");
  try {
    user.play(sporadic::decode_map("map.vlx", std::string(data, data + size)));
  } catch (const sporadic::InvalidMap&) {
  }
  return 0;
}

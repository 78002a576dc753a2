// Any guy file is refused, or can be turned and merged with every coordinate still a number.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "guywire/merge.h"
#include "platform/program.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace guywire;
  const AntennaFile antenna =
      read_antenna_file({"antenna", "\n14 MHz\n1 wire, ft\ntop = 60\n9 0 -16 top 0 16 top 1\n"});
  try {
    GuyFile guys = read_guy_file({"input", std::string(data, data + size)}, antenna.notation);
    for (GuyWire& guy : guys.wires) {
      guy = rotated(guy, 25);
      if (!std::isfinite(distance(guy.metres.start, guy.metres.end)) || tokens_of(guy.line).size() != 7)
        std::abort();
    }
    merged(antenna, guys.wires, {.description = "", .height = 50});
  } catch (const platform::Failure&) {
  }
  return 0;
}

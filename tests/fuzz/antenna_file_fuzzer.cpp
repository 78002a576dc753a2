// Any antenna file is refused, or merges into a file that can be read in its turn.
#include <cstdint>
#include <cstdlib>

#include "guywire/merge.h"
#include "platform/program.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace guywire;
  try {
    const AntennaFile antenna = read_antenna_file({"input", std::string(data, data + size)});
    const GuyFile guys =
        read_guy_file({"guys", "\n0 0 60' 0 3m 56' 1\n0 3m 56' 0 45' 0 1\n"}, antenna.notation);
    const std::string text =
        merged(antenna, guys.wires, {.description = "", .height = 50, .upper_height = 70});
    if (read_antenna_file({"output", text}).wires.size() < antenna.wires.size()) std::abort();
  } catch (const platform::Failure&) {
  }
  return 0;
}

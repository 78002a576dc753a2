// Any statistics file is refused with a message, or gives a plot.
#include <cstdint>

#include "platform/program.h"
#include "terrain/plots.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const double frequency_mhz = 1 + size % 30;
  platform::TextReader lines("S.PRN", std::string(data, data + size));
  terrain::Statistics statistics;
  try {
    statistics = terrain::read_statistics(lines, frequency_mhz);
  } catch (const platform::Failure&) {
    return 0;
  }
  terrain::PLOTSTAT({{"P.PRO", frequency_mhz, {60}, {}}}, statistics);
  return 0;
}

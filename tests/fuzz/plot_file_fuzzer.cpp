// Any text plot file is refused, or gives records whose lengths add up to the whole file.
#include <cstdint>

#include "platform/program.h"
#include "platform/records.h"
#include "plotconv/open_qx.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes;
  try {
    bytes = plotconv::OpenQxFile(plotconv::read_plot_text({"input", std::string(data, data + size)}));
  } catch (const platform::Failure&) {
    return 0;
  }
  for (platform::ByteReader records("output", bytes); records.remaining() > 0;) {
    records.get<std::uint8_t>();
    records.get_bytes(records.get<std::int16_t>() - 3);
  }
  return 0;
}

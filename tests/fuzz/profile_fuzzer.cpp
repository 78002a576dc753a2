// Any profile is refused with a message, or gives records and a plot without a NaN.
#include <cstdint>

#include "platform/program.h"
#include "terrain/plots.h"
#include "terrain/profile_file.h"
#include "terrain/result_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr double frequencies_mhz[] = {14, 1.8, 999, 1e-30};
  const terrain::Earth earths[] = {{}, {1, 0}, {0, 1e27}};
  terrain::Site site = {frequencies_mhz[size % 4], earths[size % 3], {}, {60}};

  platform::TextReader lines("P.PRO", std::string(data, data + size));
  try {
    site.profile = terrain::read_profile(lines, site.FREQ).profile;
  } catch (const platform::Failure&) {
    return 0;
  }
  const terrain::Overlay overlay = {lines.name(), site.FREQ, site.HANT,
                                    sum_rays(trace_rays(site, [](auto) {}))};
  terrain::result_records(overlay);  // throws at a NaN
  terrain::PLOTPAT({overlay});
  return 0;
}

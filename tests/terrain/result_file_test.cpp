/*
 * Builds the records of a result for a given frequency and compares the quoted heading line, whose
 * frequency field must widen when four columns are too few.
 */
#include "terrain/result_file.h"

#include <gmock/gmock.h>

namespace terrain {
namespace {

std::string heading_of(double frequency_mhz) {
  const std::string records = result_records({"FLAT.PRO", frequency_mhz, {50}, {}});
  const std::size_t start = records.find('"');
  return records.substr(start, records.find('\n', start) - start);
}

TEST(ResultFile, HeadingGivesTheFrequencyInTheColumnsItNeeds) {
  // The rounded value decides the width: 99.94 becomes 99.9 and fits four columns, while 99.95
  // becomes 100.0 and needs five. The rest of the heading keeps its length.
  const std::pair<double, const char*> cases[] = {
      {0.04, R"(" 0.0 MHz  Ants:  50'                ")"},
      {9.8385, R"(" 9.8 MHz  Ants:  50'                ")"},
      {99.94, R"("99.9 MHz  Ants:  50'                ")"},
      {99.95, R"("100.0 MHz  Ants:  50'                ")"},
      {432.1, R"("432.1 MHz  Ants:  50'                ")"},
      {999.96, R"("1000.0 MHz  Ants:  50'                ")"},
  };
  for (const auto& [frequency_mhz, heading] : cases) EXPECT_EQ(heading_of(frequency_mhz), heading);
  // Below 99.95 MHz the heading is as it always was, with the frequency in four columns.
  for (double frequency_mhz = 0.001; frequency_mhz < 99.95; frequency_mhz += 0.0987) {
    EXPECT_EQ(heading_of(frequency_mhz).substr(1, 4), platform::format_text("(F4.1)", frequency_mhz));
  }
}

}  // namespace
}  // namespace terrain

/*
 * Reads the figures for one frequency band from a table with fixed columns. The frequency picks
 * the band once, two heading lines are skipped, and each line after them gives the figure in that
 * band's column.
 */
#include "terrain/statistics_file.h"

#include <algorithm>

#include "platform/program.h"
#include "platform/text.h"
#include "terrain/fields.h"

namespace terrain {
namespace {

constexpr int heading_lines = 2;
constexpr std::size_t line_width = 72;
constexpr std::size_t first_field_start = 2;
constexpr std::size_t field_pitch = 7;

constexpr double lowest_band_bottom_mhz = 1.8;
constexpr std::array<double, 8> band_tops_mhz = {2, 4, 8, 11, 15, 20, 24, 27};

/// From 0. One more band takes all the frequencies that these leave out.
std::size_t band_of(double frequency_mhz) {
  if (frequency_mhz < lowest_band_bottom_mhz) return band_tops_mhz.size();
  // Finds the first top that is not below the frequency: 14.2 and 15 MHz both give index 4. Above
  // 27 it gives 8, the same band as below 1.8.
  return std::ranges::lower_bound(band_tops_mhz, frequency_mhz) - band_tops_mhz.begin();
}

/// A field has six columns, but only five if the first is blank.
std::optional<double> percentage_in(std::string_view line, std::size_t BAND) {
  // Padding lets substr work on a short line: the last band starts at offset 58 and ends before
  // 64, within the 72.
  const std::string field =
      platform::padded(line, line_width).substr(first_field_start + BAND * field_pitch, 6);
  return plain_number(field.starts_with(' ') ? field.substr(1, 4) : field);
}

}  // namespace

Statistics read_statistics(platform::TextReader& lines, double frequency_mhz) {
  const auto next_line = [&] {
    if (const auto line = lines.next_line()) return *line;
    // The missing line is the one after the last that was read, hence the 1.
    throw platform::Failure(lines.name(), lines.line_number() + 1, "the file ends before the 30th degree");
  };
  for (int i = 0; i < heading_lines; ++i) next_line();
  Statistics statistics = {lines.name(), {}};
  const std::size_t BAND = band_of(frequency_mhz);
  for (double& percentage : statistics.STAT) {
    const auto figure = percentage_in(next_line(), BAND);
    if (!figure) {
      // Offsets count from 0 but the message counts columns from 1: band 4 starts at offset 30 and
      // is reported as columns 31 to 36.
      const std::size_t first_column = first_field_start + BAND * field_pitch + 1;
      lines.fail("the figure in columns " + std::to_string(first_column) + " to " +
                 std::to_string(first_column + 5) + " has an exponent that is not finished");
    }
    percentage = *figure;
  }
  return statistics;
}

}  // namespace terrain

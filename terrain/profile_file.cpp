#include "terrain/profile_file.h"

#include <algorithm>

#include "platform/text.h"
#include "terrain/fields.h"

namespace terrain {
namespace {

constexpr std::size_t most_lines = 101;  // the heading is one of them; blank lines are not
constexpr double shortest_complete_profile_ft = 10000;
constexpr double far_point_ft = 100000;

/// How many of the unit that a suffix names make a foot. Any suffix but these stands for feet.
double units_per_foot(std::string_view suffix, double frequency_mhz) {
  const std::string unit = platform::upper_case(suffix.substr(0, 2));
  if (unit == "\"") return 12;
  if (unit == "M") return 0.3048;
  if (unit == "CM") return 30.48;
  if (unit == "MM") return 304.8;
  if (unit == "W") return 1 / wavelength_ft(frequency_mhz);
  return 1;
}

std::optional<double> length_ft(std::string_view field, double frequency_mhz) {
  const auto number = PARSE(field);
  // A digit in the suffix means that the number was not understood, as in 1E3 or 100;20.
  if (!number || std::ranges::any_of(number->suffix, platform::is_digit)) return std::nullopt;
  return (number->negative ? -1 : 1) * number->magnitude / units_per_foot(number->suffix, frequency_mhz);
}

/// A distance has no sign. A line without a height keeps the one before.
std::optional<ProfilePoint> point_of(const std::vector<std::string_view>& fields, double last_height_ft,
                                     double frequency_mhz) {
  const auto distance = length_ft(fields[0], frequency_mhz);
  const auto height = fields.size() > 1 ? length_ft(fields[1], frequency_mhz) : last_height_ft;
  if (!distance || !height) return std::nullopt;
  return ProfilePoint{std::abs(*distance), *height};
}

}  // namespace

ProfileFile read_profile(platform::TextReader& lines, double frequency_mhz) {
  ProfileFile file;
  ProfilePoint last = {0, 0};
  std::size_t lines_used = 0;
  while (const auto line = lines.next_line()) {
    const auto fields = SPLIT(*line);
    if (fields.empty()) continue;
    file.has_more_points = ++lines_used > most_lines;
    if (file.has_more_points) break;

    const auto point = point_of(fields, last.HG, frequency_mhz);
    const bool is_heading = lines_used == 1 && (!point || point->DG != 0);
    if (is_heading) continue;
    if (!point) lines.fail("this is not a distance and a height");
    if (point->DG < last.DG) lines.fail("the distance goes backwards");
    last = *point;
    file.profile.push_back(last);
  }

  file.points_read = file.profile.size();
  if (file.points_read == 0) lines.fail("a profile needs at least one point");
  if (last.DG < shortest_complete_profile_ft) file.profile.push_back({far_point_ft, last.HG});
  return file;
}

}  // namespace terrain

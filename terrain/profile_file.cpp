#include "terrain/profile_file.h"

#include <algorithm>

#include "platform/text.h"
#include "terrain/fields.h"

namespace terrain {
namespace {

constexpr std::size_t most_lines = 101;  // the heading is one of them; blank lines are not
constexpr double shortest_complete_profile_ft = 10000;
constexpr double far_point_ft = 100000;
constexpr std::size_t fields_read = 2;  // a distance and a height

// Half way round the Earth, with a little to spare: no profile goes farther, and no ground lies so far from
// its datum. Phases are doubles, good to a part in 1e16, so they blur by a hundredth of a radian only about
// 1.4e13 ft off at the highest frequency (6.4 radians to the foot), and 1e15 ft off at 14 MHz.
constexpr double farthest_ft = 66e6;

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
    const auto fields = SPLIT(*line, fields_read);
    if (fields.empty()) continue;
    file.has_more_points = ++lines_used > most_lines;
    if (file.has_more_points) break;

    const auto point = point_of(fields, last.HG, frequency_mhz);
    const bool is_heading = lines_used == 1 && (!point || point->DG != 0);
    if (is_heading) continue;
    if (!point) lines.fail("this is not a distance and a height");
    if (std::max(point->DG, std::abs(point->HG)) > farthest_ft) {
      lines.fail("no profile reaches 66,000,000 ft, half way round the Earth");
    }
    if (file.profile.empty() && point->DG != 0) {
      lines.fail("a profile starts at distance 0, the tower's foot");
    }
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

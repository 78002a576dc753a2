/*
 * Builds the bytes of a plot file in memory. OpenQxFile appends a header record and one or two
 * pattern records, and each passes through record(), which puts the type and the length in front
 * of finished contents. What differs between the two patterns comes in as a Placement, while the
 * type code and the common number come from the plot and hold for both.
 */
#include "plotconv/open_qx.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/records.h"
#include "platform/text.h"

namespace plotconv {
namespace {

using platform::put;

constexpr std::uint8_t header_type = 16;
/// The codes of the record types 1 to 8.
constexpr std::array<std::string_view, 8> type_codes = {" 0", " 1", "-1", " 2", "-2", " 3", "-3", " 4"};

/// The fields in which the two patterns of a file differ, beside their values.
struct Placement {
  std::uint8_t index;
  float angle_deg;
  float start_deg;
  bool may_be_flagged;
  std::string_view label;  ///< written only if the type code is unknown
};

/// A record's length counts its type and the length itself.
std::string record(std::uint8_t type, std::string_view contents) {
  std::string bytes;
  put<std::uint8_t>(bytes, type);
  // With the 360 values that read_plot_text allows, a pattern takes at most 3 + 24 + 4 * 360 + 7 =
  // 1474 bytes, which fits 16 bits.
  put<std::int16_t>(bytes, sizeof(std::uint8_t) + sizeof(std::int16_t) + contents.size());
  return bytes.append(contents);
}

std::string HeaderRecord(const PlotTextFile& plot) {
  const std::string_view texts[] = {version_text, plot.title1, plot.title2};
  std::string bytes;
  // One byte is enough for each length because read_title refuses a title above 255 bytes.
  for (std::string_view text : texts) put<std::uint8_t>(bytes, text.size());
  put<std::int16_t>(bytes, 0);
  for (std::string_view text : texts) bytes += text;
  return record(header_type, bytes);
}

std::string PatternRecord(const PlotTextFile& plot, const std::vector<float>& values,
                          const Placement& placement) {
  // Both characters must match: "-1", at index 2, gives record type 3, while "1 " is unknown and
  // gives type 1 with the label.
  const auto code = std::ranges::find(type_codes, plot.type_code);
  const bool has_type = code != type_codes.end();
  const std::string_view label = has_type ? "" : placement.label;
  const std::size_t count = values.size();
  const bool is_full_circle = count == 180 || count == 360;
  // At 1 degree, 181 values span half a circle and 360 a whole one; 180 values need 2 degrees for
  // the whole circle.
  const float step_deg = count == 181 || count == 360 ? -1 : -2;

  std::string bytes;
  put<std::int16_t>(bytes, 0);
  put<std::int16_t>(bytes, label.size());
  put<float>(bytes, plot.common_number);
  put<std::uint8_t>(bytes, placement.index);
  put<float>(bytes, placement.angle_deg);
  put<std::uint8_t>(bytes, placement.may_be_flagged && !is_full_circle);
  put<std::int16_t>(bytes, count);
  put<float>(bytes, placement.start_deg);
  put<float>(bytes, step_deg);
  for (float value : values) put<float>(bytes, value);
  bytes += label;
  return record(has_type ? 1 + (code - type_codes.begin()) : 1, bytes);
}

}  // namespace

std::string OpenQxFile(const PlotTextFile& plot) {
  std::string bytes = HeaderRecord(plot);
  // A block angle of 30 is stored as 60 in this pattern, but as -30 in the second.
  bytes += PatternRecord(plot, plot.first.values,
                         {.index = 0,
                          .angle_deg = 90 - plot.first.angle_deg,
                          .start_deg = 0,
                          .may_be_flagged = true,
                          .label = "E-plane"});
  if (!plot.second) return bytes;
  bytes += PatternRecord(plot, plot.second->values,
                         {.index = 1,
                          .angle_deg = -plot.second->angle_deg,
                          .start_deg = 90,
                          .may_be_flagged = platform::upper_case(plot.title2).starts_with("FREE SPACE"),
                          .label = "H-plane"});
  return bytes;
}

}  // namespace plotconv

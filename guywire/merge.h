// Sets an antenna at its height on the tower and adds the guys that come near it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "guywire/antenna_file.h"
#include "guywire/guy_file.h"
#include "guywire/units.h"

namespace guywire {

/// How an antenna's wires lie, which decides how it can be moved up or down.
enum class Layout {
  one_level,    ///< goes to one height, defined as the symbol "height"
  two_levels,   ///< a stack: goes to two heights, defined as "lower" and "upper"
  more_levels,  ///< stays where it is
  sloped,       ///< is shifted as a whole, so that its middle is at one height
  grounded,     ///< sloped, and standing on the ground: stays where it is
};

struct Elevation {
  Layout layout;
  float lowest_m, highest_m;

  float middle_m() const { return (lowest_m + highest_m) / 2; }
};

Elevation elevation_of(const AntennaFile& antenna);

struct MergeSettings {
  std::string description;
  UnitSet units = feet;  ///< of the two heights
  float height = 0;      ///< the only one, or the lower of two
  float upper_height = 0;
  float closer_than_wavelengths = 0.5f;
  float segments_per_half_wave = 5;
};

/// The segments and patches that zem-2 takes in one model, however many wires it has.
inline constexpr int zem2_segments = 1000;

/// What the segment counts of the guys that come near the antenna mean. A guy is named by its place in the
/// guy file, from 1.
struct SegmentCheck {
  std::optional<std::string> refusal;  ///< a count too large to be written as a whole number
  std::optional<std::string> warning;  ///< counts that the file may hold, but more than zem-2 takes
};

SegmentCheck check_segments(const AntennaFile& antenna, const std::vector<GuyWire>& guys,
                            const MergeSettings& settings);

/// The text of the new antenna file.
std::string merged(const AntennaFile& antenna, const std::vector<GuyWire>& guys,
                   const MergeSettings& settings);

}  // namespace guywire

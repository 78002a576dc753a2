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

/// The segments that zem-2 takes for one wire, and for all wires together.
inline constexpr int most_segments = 1000;

/// Why the guys that come near the antenna would have more segments than zem-2 takes, or nothing if they
/// would not. The guy that has too many is named by its place in the guy file, from 1.
std::optional<std::string> segment_excess(const AntennaFile& antenna, const std::vector<GuyWire>& guys,
                                          const MergeSettings& settings);

/// The text of the new antenna file.
std::string merged(const AntennaFile& antenna, const std::vector<GuyWire>& guys,
                   const MergeSettings& settings);

}  // namespace guywire

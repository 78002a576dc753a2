// Units of length, and the two sets of them that a run can use.
#pragma once

#include <string_view>

namespace guywire {

inline constexpr float feet_per_metre = 3.280833f;
inline constexpr float inches_per_metre = 39.37f;
inline constexpr float centimetres_per_metre = 100;
inline constexpr float millimetres_per_metre = 1000;

/// The numbers that an answer may be, both ends included.
struct Range {
  float least, most;

  bool holds(float number) const { return number >= least && number <= most; }
};

/// A unit for lengths and a small one for wire diameters. Names stand in prompts, marks after numbers.
struct UnitSet {
  float UnitFactor;  ///< units per metre
  std::string_view name, mark;
  std::string_view small_name, small_mark;
  std::string_view ends_mask, diameter_mask;  ///< the two parts of a line in a guy file
  /// From the least that a guy file shows to more than any tower has, for wider numbers are written too.
  Range lengths, diameters;
};

inline constexpr UnitSet feet = {
    .UnitFactor = feet_per_metre,
    .name = "feet",
    .mark = "'",
    .small_name = "inches",
    .small_mark = "\"",
    .ends_mask = "####.###' ####.###' ####.###'   ####.###' ####.###' ####.###'    ",
    .diameter_mask = "#.####&",
    .lengths = {0.001f, 100000},
    .diameters = {0.0001f, 1000},
};

inline constexpr UnitSet metric = {
    .UnitFactor = 1,
    .name = "meters",
    .mark = "m",
    .small_name = "mm",
    .small_mark = "mm",
    .ends_mask = "####.###m ####.###m ####.###m   ####.###m ####.###m ####.###m    ",
    .diameter_mask = "###.##&",
    .lengths = {0.001f, 100000},
    .diameters = {0.01f, 1000},
};

}  // namespace guywire

// Grid squares (Maidenhead locators): two field letters, two digits, and perhaps two subsquare letters.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "sporadic/geometry.h"

namespace sporadic {

/// The lowest and the highest character of each place of a square.
inline constexpr std::string_view first_square = "AA00AA", last_square = "RR99XX";

/// The place, from 0, of the first character that is out of its range in a text of 4 or 6 characters, in
/// either letter case. Nothing for a grid square, and for a text of another length.
std::optional<std::size_t> misplaced_character(std::string_view grid);

/// The middle of a square, in either letter case; 4 characters stand for subsquare MM. Nothing if the text is
/// no grid square. For a map that crosses the date line, eastern longitudes are given as below -180 degrees.
std::optional<PlaceRad> GridToLatLon(std::string_view grid, bool CrossesDateline);

/// The 6 characters of the square that holds a place. The longitude may have any value.
std::string LatLonToGrid(PlaceDeg place);

}  // namespace sporadic

/*
 * Converts between locators and places by counting whole subsquares along each axis, from 180
 * degrees west and from the south pole. Characters 0, 2 and 4 belong to longitude and 1, 3 and 5
 * to latitude, so the same two helpers serve both axes. The lowest square is the zero from which
 * each character is measured.
 */
#include "sporadic/grid_square.h"

#include <algorithm>
#include <cmath>

#include "platform/text.h"

namespace sporadic {
namespace {

constexpr int subsquares_per_square = 24, squares_per_field = 10;
constexpr double subsquares_per_lon_degree = 12, subsquares_per_lat_degree = 24;

// The characters of the two axes alternate.
constexpr std::size_t lon_axis = 0, lat_axis = 1;

/// Whole subsquares from 180 degrees west, or from the south pole.
int read_axis(std::string_view grid, std::size_t axis) {
  const auto value = [&](std::size_t index) { return grid[index] - first_square[index]; };
  // For JO62QM the longitude gives (9 * 10 + 6) * 24 + 16 = 2320 subsquares, whose middle is
  // 13.375 degrees east.
  return (value(axis) * squares_per_field + value(axis + 2)) * subsquares_per_square + value(axis + 4);
}

void write_axis(std::string& grid, std::size_t axis, double subsquares) {
  const int whole = static_cast<int>(subsquares), squares = whole / subsquares_per_square;
  // Adds to the characters of the lowest square, so the text must start out as that one.
  grid[axis] += squares / squares_per_field;
  grid[axis + 2] += squares % squares_per_field;
  grid[axis + 4] += whole % subsquares_per_square;
}

/// The text in upper case, and with subsquare MM if it names none.
std::string with_subsquare(std::string_view grid) {
  std::string square = platform::upper_case(grid);
  if (square.size() == 4) square += "MM";
  return square;
}

}  // namespace

std::optional<std::size_t> misplaced_character(std::string_view grid) {
  const std::string square = with_subsquare(grid);
  if (square.size() != first_square.size()) return std::nullopt;
  for (std::size_t i = 0; i < square.size(); ++i) {
    if (square[i] < first_square[i] || square[i] > last_square[i]) return i;
  }
  return std::nullopt;
}

std::optional<PlaceRad> GridToLatLon(std::string_view grid, bool CrossesDateline) {
  const std::string square = with_subsquare(grid);
  // The length is tested apart, since a text of another length has no misplaced character either.
  if (square.size() != first_square.size() || misplaced_character(square)) return std::nullopt;
  double lon = (read_axis(square, lon_axis) + 0.5) / subsquares_per_lon_degree - 180;
  // 170 degrees becomes -190, on the same unbroken scale as the map's west edge.
  if (lon > 0 && CrossesDateline) lon -= 360;
  const double lat = (read_axis(square, lat_axis) + 0.4) / subsquares_per_lat_degree - 90;
  return in_radians({static_cast<float>(lat), static_cast<float>(lon)});
}

std::string LatLonToGrid(PlaceDeg place) {
  std::string grid(first_square);
  write_axis(grid, lon_axis, (std::remainder(place.lon, 360.0) + 180) * subsquares_per_lon_degree);
  write_axis(grid, lat_axis, (std::clamp<double>(place.lat, -90, 90) + 90) * subsquares_per_lat_degree);
  return grid;
}

}  // namespace sporadic

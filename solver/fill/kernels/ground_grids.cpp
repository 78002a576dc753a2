/*
 * Reads, writes and interpolates the tables that correct a weighted mirror image over real soil.
 * Reading and writing go through the record in the same order: the values of each region, the
 * spare value, then the steps, starts and point counts of the axes. Reading checks the values and
 * axes, and the interpolation relies on this, since it does no bounds checks of its own. The
 * capacities fix both the record layout and the index arithmetic, so they must change together
 * with the file format.
 */
#include "solver/fill/kernels/ground_grids.h"

#include <cstdint>

namespace solver {
namespace {

using Axis = GRIDTAB::Axis;
using Region = GRIDTAB::Region;

// The values take (110 + 85 + 72) * 4 * 8 = 8544 bytes, the spare 8, the steps and starts 48, and
// the six point counts 12.
constexpr std::size_t record_bytes = 8612;
constexpr int functions = 4;
constexpr int cubic_points = 4;

/// The room that the record has for each region.
constexpr struct { int distances, elevations; } capacity[] = {{11, 10}, {17, 5}, {9, 8}};

/// Visits one member of the six axes in the order of the record.
template <class Grids, class Visit>
void for_each_axis(Grids& grids, const Visit& visit) {
  // All distance axes come before the first elevation axis, so the record is not grouped by
  // region.
  for (auto& region : grids.regions) visit(region.distance);
  for (auto& region : grids.regions) visit(region.elevation);
}

void check_axis(const platform::ByteReader& file, const Axis& axis, int most_points) {
  // Fewer than four points cannot carry a cubic, and more than the capacity would run into the
  // next row or plane. The lower bound also catches a negative count.
  file.require(axis.points >= cubic_points && axis.points <= most_points,
               "a ground grid has too few or too many points");
  file.require(is_finite(axis.first) && is_finite(axis.step) && axis.step > 0,
               "a ground grid has an impossible start or step");
}

/// The cubic through four neighbouring points of an axis. Blocks of three intervals share one.
struct Cubic {
  Cubic(const Axis& axis, double coordinate) {
    const double position = (coordinate - axis.first) / axis.step;
    // The clamp keeps all four points on the axis, and comes before the cast so that a huge
    // position cannot overflow it. With 11 points, position 4.3 gives first 3 and t 1.3, while 9.5
    // gives 7 instead of 9, and t 2.5.
    first =
        static_cast<int>(std::fmin(std::fmax(3 * std::floor(position / 3), 0), axis.points - cubic_points));
    const double t = position - first;
    // Lagrange weights for points at t = 0, 1, 2 and 3, which add up to 1. At t = 1.5 they are
    // -0.0625, 0.5625, 0.5625 and -0.0625.
    weights = {-(t - 1) * (t - 2) * (t - 3) / 6, t * (t - 2) * (t - 3) / 2, -t * (t - 1) * (t - 3) / 2,
               t * (t - 1) * (t - 2) / 6};
  }

  int first;
  std::array<double, cubic_points> weights;
};

}  // namespace

GRIDTAB get_grids(platform::ByteReader& file) {
  platform::ByteReader record = file.get_record(record_bytes);
  GRIDTAB grids;
  for (int r = 0; r < std::ssize(grids.regions); ++r) {
    // Sized by capacity, not by the points in use, because the record stores the unused places
    // too.
    grids.regions[r].values.resize(capacity[r].distances * capacity[r].elevations * functions);
    for (SingleComplex& value : grids.regions[r].values) {
      value = record.get<SingleComplex>();
      file.require(is_finite(value), "a ground grid holds a value that is not finite");
    }
  }
  grids.spare = record.get<SingleComplex>();
  for_each_axis(grids, [&](Axis& axis) { axis.step = record.get<float>(); });
  for_each_axis(grids, [&](Axis& axis) { axis.first = record.get<float>(); });
  for_each_axis(grids, [&](Axis& axis) { axis.points = record.get<std::int16_t>(); });
  for (int r = 0; r < std::ssize(grids.regions); ++r) {
    check_axis(file, grids.regions[r].distance, capacity[r].distances);
    check_axis(file, grids.regions[r].elevation, capacity[r].elevations);
  }
  return grids;
}

void put_grids(std::string& file, const GRIDTAB& grids) {
  using platform::put;
  std::string record;
  for (const Region& region : grids.regions) {
    // Nothing is padded here, so each region must hold its full capacity for `get_grids` to find
    // the rest of the record in place.
    for (SingleComplex value : region.values) put<SingleComplex>(record, value);
  }
  put<SingleComplex>(record, grids.spare);
  for_each_axis(grids, [&](const Axis& axis) { put<float>(record, axis.step); });
  for_each_axis(grids, [&](const Axis& axis) { put<float>(record, axis.first); });
  for_each_axis(grids, [&](const Axis& axis) { put<std::int16_t>(record, axis.points); });
  platform::put_record(file, record);
}

GridValues GRDITP(const GRIDTAB& grids, double distance, double elevation_rad) {
  // Region 0 serves up to and including the distance where region 1 starts. Beyond that the
  // elevation decides, and a value exactly at the start of region 2 still goes to region 1.
  const bool is_near = distance <= grids.regions[1].distance.first;
  const bool is_steep = elevation_rad > grids.regions[2].elevation.first;
  const int r = is_near ? 0 : is_steep ? 2 : 1;
  const Region& region = grids.regions[r];
  const Cubic along(region.distance, distance), up(region.elevation, elevation_rad);

  const auto interpolated = [&](int function) {
    Complex sum;
    for (int row = 0; row < cubic_points; ++row) {
      // The strides are capacities, even if fewer points are in use. In region 1, function 2, row
      // 1 with `up.first` 0 and `along.first` 3 starts at (10 + 0 + 1) * 17 + 3 = 190.
      const int start =
          (function * capacity[r].elevations + up.first + row) * capacity[r].distances + along.first;
      Complex in_row;
      for (int i = 0; i < cubic_points; ++i) in_row += along.weights[i] * Complex(region.values[start + i]);
      sum += up.weights[row] * in_row;
    }
    return sum;
  };
  return {interpolated(0), interpolated(1), interpolated(2), interpolated(3)};
}

}  // namespace solver

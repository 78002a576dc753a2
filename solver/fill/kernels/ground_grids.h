// Tables of what a weighted mirror image misses of the field that real soil reflects.
// docs/zem-2-files.md gives their meaning and the layout of their record.
#pragma once

#include <array>
#include <vector>

#include "platform/records.h"
#include "solver/common/numbers.h"

namespace solver {

/// The grids of three regions, over distance (wavelengths) and elevation (radians) from the image.
struct GRIDTAB {
  struct Axis {
    float first = 0, step = 0;
    int points = 0;
  };
  struct Region {
    Axis distance, elevation;
    /// Four planes, one for each function, with the distance running fastest. They have the full size that
    /// the record provides, however many points are in use.
    std::vector<SingleComplex> values;
  };

  std::array<Region, 3> regions;
  /// Carried from file to file, and used by nothing.
  SingleComplex spare;
};

/// Takes the record of the grids from a file. Anything unsound in it is a Failure that names the file.
GRIDTAB get_grids(platform::ByteReader& file);
void put_grids(std::string& file, const GRIDTAB& grids);

/// The corrections for a unit current moment, times r exp(+jkr).
struct GridValues {
  Complex vertical_radial;       ///< radial field of a vertical moment
  Complex vertical_vertical;     ///< vertical field of a vertical moment
  Complex horizontal_radial;     ///< radial field of a horizontal moment, over cos(phi)
  Complex horizontal_azimuthal;  ///< azimuthal field of a horizontal moment, over sin(phi)
};

/// Bicubic interpolation in the grids, and extrapolation beyond their edges.
GridValues GRDITP(const GRIDTAB& grids, double distance, double elevation_rad);

}  // namespace solver

#pragma once

#include "solver/common/output.h"
#include "solver/fill/kernels/source.h"

namespace solver {

/// An NE or NH card.
struct NearFieldRequest {
  bool magnetic;
  /// The three coordinates are x, y and z in metres, or the radius in metres and phi and theta in degrees.
  bool spherical;
  std::array<Steps, 3> coordinates;
};

/// Prints the field at every point of a grid, the first coordinate running fastest.
void NFREPT(const NearFieldRequest& request, const GEOARR& structure, const Currents& currents,
            const FieldModel& model, const PLTCTL& plot, Output& out);

}  // namespace solver

#pragma once

#include "solver/common/deck.h"
#include "solver/solve/stored_structure.h"

namespace solver {

struct Geometry {
  /// In metres.
  GEOARR structure;
  /// What a GF card brought in.
  std::optional<StoredStructure> stored;
};

/// Reads the geometry cards up to GE, echoes them and prints the structure that they build.
Geometry GEODECK(Deck& deck, Output& out);

}  // namespace solver

// The numerical Green's function (N.G.F.) file: a structure with its factored matrix.
// docs/zem-2-files.md lists its records.
#pragma once

#include "solver/common/output.h"
#include "solver/solve/linear_system.h"

namespace solver {

/// The number by which messages name the file.
inline constexpr int stored_unit = 20;

/// The conditions under which a structure was solved.
struct StoredConditions {
  float frequency_mhz = 0;
  GNDCRD ground;
  /// Only with a ground of that type.
  std::optional<GRIDTAB> grids;
  int load_cards = 0;
  Comments comments;
};

struct StoredStructure {
  /// In wavelengths.
  GEOARR structure;
  StoredConditions conditions;
  CORMAT matrix;
};

/// The bytes of the file.
std::string encode(const GEOARR& structure, const StoredConditions& conditions, const CORMAT& matrix);

/// Anything unsound in the bytes is a Failure that names the file.
StoredStructure decode(std::string_view file_name, std::string_view bytes);

/// Asks for a name and writes the file. An older file stays as it is unless that succeeds.
void NGFSAVE(const GEOARR& structure, const StoredConditions& conditions, const CORMAT& matrix, Output& out);

/// Asks for a name, reads the file and describes it in the report.
StoredStructure NGFLOAD(Output& out);

}  // namespace solver

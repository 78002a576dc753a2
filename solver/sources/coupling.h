// The greatest power transfer between pairs of segments, from their admittances.
#pragma once

#include "solver/common/report.h"
#include "solver/sources/excitation.h"

namespace solver {

/// The segments of the CP cards, and what is known of them so far.
struct COUPLST {
  static constexpr int max_entries = 5;

  struct Entry {
    int tag, position;
  };

  std::vector<Entry> entries;
  /// For each entry that has been driven, the current at every entry for one volt.
  std::vector<std::vector<Complex>> admittances;
};

/// Notes the admittances if the next entry alone is driven, and prints the table after the last.
void ISOLATE(COUPLST& group, const GEOARR& structure, const EXCDAT& sources, const Currents& currents,
             Report& report);

}  // namespace solver

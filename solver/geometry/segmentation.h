// From a draft to the finished structure, and the tables that show it.
#pragma once

#include "solver/common/output.h"
#include "solver/geometry/draft.h"

namespace solver {

struct TableOptions {
  /// Whether the tables have lines under their headings.
  bool lines = true;
  /// The plot request of the GE card: 0 none, 2 short records, else full ones.
  int plot = 0;
};

/// Gives each segment by its centre, length and direction, checks it and prints it.
std::vector<Segment> finish_segments(const std::vector<DraftSegment>& drafts, const TableOptions& options,
                                     Output& out);

/// Checks the patches and prints them.
void finish_patches(const std::vector<Patch>& patches, const TableOptions& options, Report& report);

/// A stored structure, which is in wavelengths, as the start of a new one.
Draft draft_of_stored(const GEOARR& stored);

void print_stored_ends(const Draft& draft, Report& report);

}  // namespace solver

#pragma once

#include "solver/common/report.h"
#include "solver/geometry/draft.h"

namespace solver {

/// Finds what each segment end meets, splits the patches that wires stand on, draws the ends of each junction
/// together, and reports the totals and the junctions. Returns the stored elements that this changes.
///
/// A ground flag other than 0 declares a ground plane; a positive one also joins to it the ends that touch
/// it.
Rejoined CONNECT(Draft& draft, int ground_flag, Report& report);

}  // namespace solver

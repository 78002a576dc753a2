#pragma once

#include "solver/fill/kernels/source.h"

namespace solver {

/// What real soil adds to the electric field of a segment and its weighted image: from the grids near the
/// image, from the surface-wave formulas further out. `uncorrected` sets the accuracy that is worth having.
TermFields ground_correction(const SRCSEG& source, const FieldModel& model, const Observer& at,
                             const TermFields& uncorrected);

}  // namespace solver

#pragma once

#include "solver/control/pattern_progress.h"
#include "solver/control/requests.h"

namespace solver {

/// What lasts from the first card of a deck to the last.
struct RunState {
  Output out;
  PatternProgress pattern_progress;
  Requests requests = {};
  /// Read when they are first needed, or from a stored structure.
  std::optional<GRIDTAB> grids = {};
};

}  // namespace solver

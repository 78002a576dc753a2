#pragma once

#include "solver/common/plot_file.h"
#include "solver/common/report.h"

namespace solver {

/// Everywhere that a run writes text.
struct Output {
  platform::Console& console;
  Report report;
  PlotFile plot;
};

}  // namespace solver

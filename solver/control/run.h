// The solver from its launch to its last card.
#pragma once

#include <string>

#include "platform/console.h"

namespace solver {

/// Solves the deck "zemin.tmp" into the report "zemout.tmp" if a front end has launched it, and returns the
/// exit status. The name of the plot file may be empty.
int run_solver(platform::Console& console, const std::string& plot_file);

/// The same without the launch. An error is a Failure that names the line of the deck.
void DECKRUN(platform::Console& console, const std::string& plot_file, double progress_scale);

}  // namespace solver

#pragma once

#include <optional>

#include "sporadic/workspace.h"

namespace sporadic {

/// Asks for two grid squares and a frequency. Nothing if the user backs out with an empty square.
/// The end of input throws `Quit` at the first square, and a Failure after it.
std::optional<Path> ManualEntry(Workspace& work);

}  // namespace sporadic

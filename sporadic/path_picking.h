#pragma once

#include <optional>

#include "sporadic/workspace.h"

namespace sporadic {

/// Takes two stations and a frequency from three left clicks. Nothing after a right click or Esc.
std::optional<Path> PickPathWithMouse(Workspace& work);

}  // namespace sporadic

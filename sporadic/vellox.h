#pragma once

#include <string>
#include <vector>

#include "platform/console.h"

namespace sporadic {

/// The whole program. The arguments together name the map.
void run(const std::vector<std::string>& arguments, platform::Console& console);

}  // namespace sporadic

#pragma once

#include <string>
#include <vector>

#include "platform/console.h"

namespace guywire {

/// The program: one name creates a guy file, three merge one into an antenna file. Returns the exit status.
int GuyMain(platform::Console& console, const std::vector<std::string>& arguments);

}  // namespace guywire

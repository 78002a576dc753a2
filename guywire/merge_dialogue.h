#pragma once

#include "guywire/command_line.h"
#include "platform/console.h"

namespace guywire {

/// Reads the guy file and the antenna input, asks how to combine them, and writes the antenna output.
void merge_files(platform::Console& console, const CommandLine& command);

}  // namespace guywire

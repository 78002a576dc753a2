// The command processor.
#pragma once

#include <string_view>

#include "platform/console.h"

namespace platform {

/// Runs a command line and waits for its end. "DIR/W pattern", in any letter case, lists the matching files
/// in columns, and no shell sees it. Any other line goes to the shell, on the standard streams. A signal that
/// ends the program meanwhile ends it once the command has ended.
void run_command(Console& console, std::string_view command);

}  // namespace platform

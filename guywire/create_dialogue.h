#pragma once

#include <string>

#include "guywire/units.h"
#include "platform/console.h"

namespace guywire {

/// Asks for a tower's guys, set by set, and writes them to a guy file. Returns the exit status.
int create_guy_file(platform::Console& console, const std::string& file_name, const UnitSet& units);

}  // namespace guywire

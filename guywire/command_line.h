#pragma once

#include <string>
#include <vector>

#include "guywire/units.h"

namespace guywire {

/// File names with their extensions; a name that was not given is empty.
struct CommandLine {
  std::string guy_file, antenna_input, antenna_output;
  bool MetricMode = false;

  const UnitSet& units() const { return MetricMode ? metric : feet; }
};

/// Commas and tabs separate arguments too. Blanks do not: those that the shell has left belong to a name.
CommandLine parse_command_line(const std::vector<std::string>& arguments);

}  // namespace guywire

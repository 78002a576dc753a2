// The guy file: a description, then one wire a line, each number followed by the mark of its unit.
#pragma once

#include <string>
#include <vector>

#include "guywire/geometry.h"
#include "guywire/tokens.h"
#include "guywire/units.h"
#include "platform/files.h"

namespace guywire {

struct GuyWire {
  std::string line;  ///< as it stands in the file
  Wire metres;
};

struct GuyFile {
  std::string description;
  std::vector<GuyWire> wires;
};

/// The line of a wire whose ends are in the unit of `units` and whose diameter is in its small unit.
std::string guy_line(const Wire& wire, float diameter, const UnitSet& units);

/// The lines will join an antenna file, so they are read in its notation. A fault is a Failure.
GuyFile read_guy_file(platform::TextReader text, const Notation& notation);

/// The wire turned about the tower, with its line written anew in the units that it had.
GuyWire rotated(const GuyWire& wire, float angle_deg);

}  // namespace guywire

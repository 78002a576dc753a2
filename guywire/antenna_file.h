// The antenna-description file of a modelling program, as far as a merge has to understand it.
#pragma once

#include <string>
#include <vector>

#include "guywire/geometry.h"
#include "guywire/tokens.h"
#include "platform/files.h"

namespace guywire {

struct AntennaWire {
  /// Places in `tokens`. A field of the modelling program stands before them, and one or more after them.
  enum Token : std::size_t { x1 = 1, y1, z1, x2, y2, z2, first_trailing };

  std::vector<std::string> tokens;
  Wire metres;
};

/// The parts of the file, in their order.
struct AntennaFile {
  std::string description;
  std::vector<std::string> header;
  std::string unit_word;  ///< from the wire-count line
  std::vector<std::string> symbol_lines;
  std::vector<AntennaWire> wires;
  std::vector<std::string> rest;

  bool free_space = false;
  float frequency_mhz = 0;
  Notation notation;
};

/// A fault is a Failure that names the file.
AntennaFile read_antenna_file(platform::TextReader text);

}  // namespace guywire

// The elevation statistics file: two headings, then a line for each degree with a column for each band.
#pragma once

#include <array>
#include <string>

#include "platform/files.h"

namespace terrain {

struct Statistics {
  std::string STATFILE;         ///< the file's name
  std::array<double, 30> STAT;  ///< percentage of the time that signals arrive at 1 to 30 degrees
};

/// Reads the column of the frequency's band. A file that ends early is a Failure that names the line.
Statistics read_statistics(platform::TextReader& lines, double frequency_mhz);

}  // namespace terrain

// The terrain profile file: an optional heading, then a distance and a height on each line.
#pragma once

#include "platform/files.h"
#include "terrain/site.h"

namespace terrain {

struct ProfileFile {
  Profile profile;              ///< a short one goes on level to the horizon
  std::size_t points_read = 0;  ///< those that came from the file
  bool has_more_points = false;
};

/// The frequency gives the "W" suffix its length. A bad profile is a Failure that names the line.
ProfileFile read_profile(platform::TextReader& lines, double frequency_mhz);

}  // namespace terrain

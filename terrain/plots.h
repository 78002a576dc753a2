// The plot screens: one to three patterns from 1 to 30 degrees, in dB below the highest gain of them all.
#pragma once

#include <vector>

#include "platform/screen/screen.h"
#include "terrain/overlay.h"
#include "terrain/statistics_file.h"

namespace terrain {

/// The patterns alone.
platform::Screen PLOTPAT(const std::vector<Overlay>& overlays);

/// The patterns and the elevation statistics, which have their own scale on the right.
platform::Screen PLOTSTAT(const std::vector<Overlay>& overlays, const Statistics& statistics);

}  // namespace terrain

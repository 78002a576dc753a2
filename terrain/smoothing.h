#pragma once

#include "terrain/site.h"

namespace terrain {

/// The profile without the detail that is too fine for the wave to see. Where the ground bends upward into
/// a span shorter than two wavelengths, that span's end moves onto the line between its two neighbours.
Profile smoothed(Profile profile, double LAMBDA);

}  // namespace terrain

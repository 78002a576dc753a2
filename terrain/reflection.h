#pragma once

#include "terrain/site.h"

namespace terrain {

/// Fresnel reflection coefficient of flat earth for horizontal polarisation. A delay makes its phase fall.
/// The sign of the grazing angle does not matter.
Complex GROUNDRC(const Earth& earth, double frequency_mhz, double grazing_rad);

}  // namespace terrain

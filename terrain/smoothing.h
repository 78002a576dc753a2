#pragma once

#include "terrain/site.h"

namespace terrain {

/// The share of a wavelength by which ground must stand off a straight line for the wave to see it.
inline constexpr double least_seen_wavelengths = 1.0 / 12;

/// The profile without the roughness that the wave cannot see. A span's farthest point from its chord is
/// kept, and the two spans that it makes are looked at in turn, as long as it stands off the chord by half
/// the tolerance or more; then it keeps a share of its height over the chord that grows smoothly from none
/// there to all of it at the whole tolerance, so that a feature enters the profile without a jump as it
/// grows. Heights are measured upright.
Profile without_unseen_roughness(const Profile& profile, double tolerance_ft);

/// The profile without the detail that is too fine for the wave to see. Where the ground bends upward into
/// a span shorter than two wavelengths, that span's end moves onto the line between its two neighbours.
Profile smoothed(Profile profile, double LAMBDA);

}  // namespace terrain

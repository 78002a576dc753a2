// From a site to the rays that leave its far end: direct, reflected, diffracted, and both.
#pragma once

#include <functional>
#include <vector>

#include "terrain/ray.h"
#include "terrain/site.h"

namespace terrain {

/// The most diffracted rays that one pattern keeps.
inline constexpr std::size_t NDMMAX = 20000;

struct Launch {
  int step;  ///< the angle at which it left its antenna, in quarter degrees
  ExitRay exit;
};

struct TracedRays {
  std::vector<Launch> launches;
  std::vector<ExitRay> DIFMAT;  ///< the diffracted rays
};

enum class TraceEvent { diffractions_begin, reflections_begin, compound_search_begins, diffracted_ray_lost };
using TraceListener = std::function<void(TraceEvent)>;

/// Smooths the profile, then traces the fans of the wedges that the antennas see, and then the launches.
TracedRays trace_rays(Site site, const TraceListener& tell);

}  // namespace terrain

// From a site to the rays that leave its far end: direct, reflected, diffracted, and both.
#pragma once

#include <functional>
#include <vector>

#include "terrain/ray.h"
#include "terrain/site.h"

namespace terrain {

/// A launch that counts: one that goes up and leaves unreflected at its own angle, or one that reflects.
struct Launch {
  bool is_reflected;
  ExitRay exit;
};

struct TracedRays {
  std::vector<Launch> launches;
  std::vector<ExitRay> DIFMAT;  ///< the diffracted rays
};

enum class TraceEvent { diffractions_begin, reflections_begin, compound_search_begins };
using TraceListener = std::function<void(TraceEvent)>;

/// Smooths the profile, then traces the fans of the wedges that the antennas see, and then the launches.
TracedRays trace_rays(Site site, const TraceListener& tell);

}  // namespace terrain

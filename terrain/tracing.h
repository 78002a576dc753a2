// From a site to the rays that leave its far end: direct, reflected, diffracted, and both.
#pragma once

#include <functional>
#include <optional>
#include <utility>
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

/// A ray that leaves a wedge's top in one direction, with the field that one unit at the top gives it.
struct FanRay {
  double direction_rad;  ///< as it leaves the top
  ExitRay exit;
};

/// The rays of the wedges' fans, which depend on the ground, the earth and the frequency alone: overlays of
/// one run over the same ground share them.
class FanRays {
 public:
  /// The rays of each point's fan, where it has spread one; forgets them all when the ground is another.
  std::vector<std::optional<std::vector<FanRay>>>& over(const Site& smoothed_site);

 private:
  Profile profile_;
  double FREQ_ = 0;
  Earth earth_;
  std::vector<std::optional<std::vector<FanRay>>> by_point_;
};

/// Smooths the profile, then traces the fans of the wedges that the antennas see, and then the launches.
TracedRays trace_rays(Site site, const TraceListener& tell, FanRays& fans);
inline TracedRays trace_rays(Site site, const TraceListener& tell) {
  FanRays fans;
  return trace_rays(std::move(site), tell, fans);
}

}  // namespace terrain

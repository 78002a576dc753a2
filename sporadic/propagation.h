// Sporadic E as a thin reflecting layer at height h' over a spherical earth, obeying the secant law.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "platform/screen/colour.h"
#include "sporadic/geometry.h"

namespace sporadic {

struct Layer {
  float HPrime;    ///< height in km
  float MaxHopKm;  ///< the longest single hop
};

inline constexpr std::array<Layer, 5> LayerTable = {
    {{95, 2200}, {100, 2250}, {105, 2300}, {110, 2350}, {115, 2400}}};

/// What a contact tells of the cloud that carried it.
struct Cloud {
  float fo_mhz;   ///< the least critical frequency that it has
  float muf_mhz;  ///< the highest frequency that it then reflects, at grazing incidence
};

Cloud SingleHopGeometry(float FreqMHz, float arc_rad, const Layer& layer);

/// The shortest hop in km on which a cloud reflects a band: 0 if it does so on all, 32767 if on none.
float SkipDistance(float band_mhz, float fo_mhz, const Layer& layer);

inline constexpr platform::Colour observed_colour = platform::Colour::light_blue;
inline constexpr platform::Colour derived_colour = platform::Colour::light_cyan;

/// A reflection point.
struct EsPoint {
  PlaceDeg place;
  float FreqMHz;
  float HopDist;  ///< the hop that it reflects, in radians
  platform::Colour Colour;
  bool Shown = false;  ///< whether its rings are known to be on the map
};

/// The recorded reflection points, oldest first.
class EsPoints {
 public:
  static constexpr std::size_t capacity = 25;

  /// The oldest point makes room if need be.
  EsPoint& add(const EsPoint& point);
  void clear() { points_.clear(); }
  std::span<EsPoint> all() { return points_; }
  /// The nearest point within 0.05 radian (318 km), or null.
  EsPoint* nearest(PlaceRad place);

 private:
  std::vector<EsPoint> points_;
};

/// A contact between two stations.
struct Path {
  PlaceRad first, second;
  float FreqMHz;
};

enum class Verdict {
  single_hop,
  not_sporadic_e,
  double_hop,           ///< through recorded points
  unlikely_double_hop,  ///< the same, but both clouds would have to be unusually dense
  possible_extended_hop,
  possible_extended_or_double_hop,
  possible_double_hop,
  possibly_higher_cloud,
  multi_hop,
};

struct Judgement {
  Verdict verdict;
  std::vector<EsPoint> reflections = {};  ///< one for each hop, where they can be placed
};

Judgement judge_path(const Path& path, const Layer& layer, std::span<const EsPoint> recorded);

}  // namespace sporadic

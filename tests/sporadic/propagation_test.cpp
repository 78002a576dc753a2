/*
 * Checks the geometry of reflections, the verdict on a path and the store of observed points. Hop
 * frequencies are compared with formulas worked out here independently, while verdicts and splits
 * are checked on paths of chosen length that start at one home position. Distances are written in
 * km and turned into angles on the sphere by a shared helper.
 */
#include "sporadic/propagation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace sporadic {
namespace {

constexpr Layer usual = LayerTable[2];
constexpr PlaceRad home = {0.5f, -1.7f};

// Gives the point that many km from home along a bearing. Places made with the same bearing lie on
// one great circle, so their distances from each other are plain differences.
PlaceDeg away(float km, double bearing_deg = 60) {
  return DestinationPoint({static_cast<float>(bearing_deg * radians_per_degree), km / km_per_radian}, home);
}

EsPoint point_at(PlaceDeg place) { return {place, 50.1f, 0.2f, observed_colour}; }

TEST(SingleHop, ObeysTheSecantLawAndSkipDistanceInvertsIt) {
  for (const Layer& layer : LayerTable) {
    for (const float km : {200, 900, 1700}) {
      const double half = km / (2 * 6371.0), radius = 6371 + layer.HPrime;
      // The angle between the ray and the vertical at the layer, from the triangle of earth
      // centre, station and reflection point. For 900 km and a height of 110 km, half is 0.0706
      // rad and the sides are 449.6 and 125.9 km, so the cosine is 0.27 and 70 MHz needs an fo of
      // about 18.9 MHz.
      const double incidence = std::atan2(6371 * std::sin(half), radius - 6371 * std::cos(half));
      const Cloud cloud = SingleHopGeometry(70, km / km_per_radian, layer);
      EXPECT_NEAR(cloud.fo_mhz, 70 * std::cos(incidence), 0.02);
      // The flattest ray leaves the ground horizontally, which makes the sine of its incidence
      // 6371 / radius. Dividing fo by the matching cosine gives the MUF.
      EXPECT_NEAR(cloud.muf_mhz, cloud.fo_mhz * radius / std::sqrt(radius * radius - 6371 * 6371), 0.01);
      EXPECT_NEAR(SkipDistance(70, cloud.fo_mhz, layer), km, 0.002 * km);
      EXPECT_EQ(SkipDistance(cloud.fo_mhz, cloud.fo_mhz, layer), 0);
      // Above the MUF no ray returns at any distance, and 32767 is the answer for that.
      EXPECT_EQ(SkipDistance(cloud.muf_mhz + 1, cloud.fo_mhz, layer), 32767);
    }
  }
}

TEST(Verdict, FollowsLengthFrequencyAndHeight) {
  using enum Verdict;
  // Several rows stand in pairs on either side of a limit: 2295 km is still a single hop and 2305
  // km is not, and at 2800 km the verdict changes between 85 and 90 MHz. With no recorded points a
  // double hop can be no more than possible.
  const struct {
    float km, mhz;
    Verdict verdict;
    Layer layer = usual;
  } cases[] = {
      {365, 144.2f, not_sporadic_e},
      {395, 144.2f, single_hop},
      {2295, 50.1f, single_hop},
      {2305, 50.1f, possibly_higher_cloud},
      {2345, 50.1f, possibly_higher_cloud},
      {2405, 50.1f, possible_extended_hop, LayerTable.back()},
      {2355, 50.1f, possible_extended_or_double_hop},
      {2800, 85, possible_extended_or_double_hop},
      {2800, 90, possible_extended_hop},
      {3195, 144.2f, possible_extended_hop},
      {3205, 144.2f, possibly_higher_cloud},
      {3205, 50.1f, possible_double_hop},
      {4995, 50.1f, possible_double_hop},
      {5005, 50.1f, multi_hop},
  };
  for (const auto& [km, mhz, verdict, layer] : cases) {
    const Judgement judgement = judge_path({home, in_radians(away(km)), mhz}, layer, {});
    EXPECT_EQ(judgement.verdict, verdict) << km << " km, " << mhz << " MHz";
    EXPECT_EQ(judgement.reflections.size(), verdict == single_hop ? 1u : 0u);
  }
}

TEST(DoubleHop, SplitsAPathAtRecordedPoints) {
  // A near point lies in the middle of the first hop, so points at 400 and 700 km average 550 and
  // give a hop of 1100 km. A far point is the middle of the second hop: 2700 km is 600 short of
  // the end at 3300, which leaves 3300 - 1200 = 2100 km for the first. A bearing 4 degrees off the
  // path is accepted, also across north; 6 degrees is not.
  const struct {
    const char* what;
    std::vector<PlaceDeg> recorded;
    float first_hop_km;  // 0 if the path is not split
    platform::Colour first_colour = observed_colour;
    double bearing_deg = 60;
  } cases[] = {
      {"mean of near points", {away(400), away(700, 64), away(2700)}, 1100},
      {"far point", {away(2700)}, 2100, derived_colour},
      {"across north", {away(1000, 358)}, 2000, observed_colour, 2},
      {"in mid-path", {away(1650)}, 0},
      {"off the path", {away(700, 54), away(2700, 66)}, 0},
      {"beyond the far station", {away(3400)}, 0},
  };
  for (const auto& [what, places, first_hop_km, first_colour, bearing_deg] : cases) {
    SCOPED_TRACE(what);
    EsPoints recorded;
    for (const PlaceDeg place : places) recorded.add(point_at(place));
    const PlaceRad far_end = in_radians(away(3300, bearing_deg));
    const auto [verdict, hops] = judge_path({home, far_end, 70}, usual, recorded.all());
    // Must be an ASSERT, since the lines below index hops, which needs a path that really was
    // split.
    ASSERT_EQ(verdict, first_hop_km > 0 ? Verdict::double_hop : Verdict::possible_double_hop);
    if (first_hop_km == 0) continue;
    EXPECT_NEAR(hops[0].HopDist * km_per_radian, first_hop_km, 1);
    EXPECT_NEAR(GreatCircle(home, in_radians(hops[0].place)).km(), first_hop_km / 2, 1);
    EXPECT_NEAR(GreatCircle(far_end, in_radians(hops[1].place)).km(), (3300 - first_hop_km) / 2, 1);
    EXPECT_EQ(hops[0].Colour, first_colour);
    // One hop carries the observed colour and the other the derived one, depending on which end
    // the recorded point was near.
    EXPECT_NE(hops[1].Colour, first_colour);
    EXPECT_EQ(judge_path({home, far_end, 144}, usual, recorded.all()).verdict, Verdict::unlikely_double_hop);
  }
}

TEST(EsPoints, DropTheOldestAndAreFoundWithin318Km) {
  EsPoints points;
  points.add(point_at(away(0)));
  // Home and these 24 make 25 points, and all are kept. One more pushes out home, and the rest, at
  // 320 km, are just too far to be found from there.
  for (int i = 0; i < 24; ++i) points.add(point_at(away(320)));
  EXPECT_TRUE(points.nearest(home));
  points.add(point_at(away(320)));
  EXPECT_FALSE(points.nearest(home));
  // All points are equally near by now, and the front one is chosen.
  EXPECT_EQ(points.nearest(in_radians(away(100))), &points.all().front());
}

}  // namespace
}  // namespace sporadic

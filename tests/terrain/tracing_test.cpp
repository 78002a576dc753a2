#include "terrain/tracing.h"

#include <gmock/gmock.h>

#include <algorithm>

#include "terrain/families.h"
#include "terrain/pattern.h"
#include "terrain/reflection.h"
#include "terrain/smoothing.h"
#include "tests/terrain/half_plane.h"
#include "tests/terrain/moment_method.h"

namespace terrain {
namespace {

constexpr double far_ft = 100000;
constexpr Earth metal = {1, 1e15};
constexpr Earth air = {1, 0};
const Profile hills = {{0, 30}, {400, 30}, {900, 2}, {1500, 10}, {2100, 60}, {2900, 24}, {far_ft, 24}};

Pattern pattern_of(const Site& site) {
  return sum_rays(trace_rays(site, [](TraceEvent) {}));
}

int count_of(TraceEvent wanted, const Site& site) {
  int count = 0;
  trace_rays(site, [&](TraceEvent event) { count += event == wanted; });
  return count;
}

double field_in(const Pattern& pattern, int bin) { return std::pow(10, pattern.bins[bin - 1].BINMAG / 20); }

/// The stack and its image in a plane that rises at `tilt_rad`.
double two_ray_field(const Site& site, double elevation_rad, double tilt_rad) {
  const Complex fresnel = GROUNDRC(site.earth, site.FREQ, elevation_rad - tilt_rad);
  Complex sum = 0;
  for (const double height_ft : site.HANT) {
    const auto wave = [&](double launch_rad) {
      const double lead_wavelengths = height_ft * std::sin(launch_rad) / wavelength_ft(site.FREQ);
      return std::polar(std::cos(1.5 * launch_rad), 2 * pi * lead_wavelengths);
    };
    sum += wave(elevation_rad) + fresnel * wave(2 * tilt_rad - elevation_rad);
  }
  return std::abs(sum) / std::sqrt(site.HANT.size());
}

TEST(Tracing, PlaneGroundGivesTheTwoRayFormula) {
  const struct {
    double frequency_mhz;
    Earth earth;
    std::vector<double> heights_ft;
    int tilt_bins;
  } cases[] = {
      {3.5, {}, {35}, 0},     {14, {81, 5}, {70}, 0},    {21.2, {13, 0.005}, {30, 60, 90, 120}, 0},
      {14, metal, {80}, -20}, {28, metal, {80, 40}, 12},
  };
  for (const auto& [frequency_mhz, earth, heights_ft, tilt_bins] : cases) {
    const double tilt_rad = tilt_bins * bin_width_rad;
    const Site site = {
        frequency_mhz, earth, {{0, 900}, {far_ft, 900 + far_ft * std::tan(tilt_rad)}}, heights_ft};
    const Pattern pattern = pattern_of(site);
    for (int bin = std::max(1, 2 * tilt_bins); bin <= highest_bin + std::min(0, 2 * tilt_bins); ++bin) {
      ASSERT_NEAR(field_in(pattern, bin), two_ray_field(site, bin * bin_width_rad, tilt_rad), 2e-4)
          << frequency_mhz << " MHz, bin " << bin;
      ASSERT_EQ(pattern.bins[bin - 1].NREFL, std::ssize(heights_ft));
    }
    for (int bin = 1; bin < tilt_bins; ++bin) EXPECT_DOUBLE_EQ(pattern.bins[bin - 1].BINMAG, -80);
  }
}

TEST(Tracing, FieldPassesSmoothlyIntoARidgesShadow) {
  // Only with the right phase does the diffracted ray take from the lit side what it gives to the dark one.
  const double horizon_rad = 10.125 * DEG, top_ft = 50 + 3500 * std::tan(horizon_rad);
  const Pattern pattern =
      pattern_of({28, air, {{0, 0}, {2800, 0}, {3500, top_ft}, {4200, 0}, {far_ft, 0}}, {50}});
  const auto share = [&](int bin) { return field_in(pattern, bin) / std::cos(1.5 * bin * bin_width_rad); };
  EXPECT_NEAR(share(40), 0.5, 0.05);
  EXPECT_NEAR(share(41), 0.5, 0.05);
  for (int bin = 30; bin < 52; ++bin) EXPECT_GT(share(bin + 1), share(bin)) << bin;
  EXPECT_LT(share(20), 0.2);
  EXPECT_NEAR(share(80), 1, 0.15);  // the diffracted ray still ripples the lit side ten degrees up
}

/// A ridge two feet wide, at `distance_ft` and `height_ft` high, over ground that `earth` makes.
struct Ridge {
  double frequency_mhz, distance_ft, height_ft, antenna_ft;
};

/// Elevation of the ridge's top seen from a source at `source_ft`, and its distance in wavelengths.
std::pair<double, double> sight_of_top(const Ridge& ridge, double source_ft) {
  const double rise_ft = ridge.height_ft - source_ft;
  return {std::atan2(rise_ft, ridge.distance_ft),
          std::hypot(ridge.distance_ft, rise_ft) / wavelength_ft(ridge.frequency_mhz)};
}

TEST(Tracing, ThinRidgeShadowsAsAConductingHalfPlane) {
  // From 14 to 170 wavelengths off, over ground that reflects nothing.
  const Ridge ridges[] = {
      {7.1, 2000, 600, 60}, {14.2, 2000, 500, 60}, {7.1, 12000, 400, 40}, {28.5, 6000, 300, 60}};
  for (const Ridge& ridge : ridges) {
    const double d = ridge.distance_ft;
    const Site site = {ridge.frequency_mhz,
                       air,
                       {{0, 0}, {d - 1, 0}, {d, ridge.height_ft}, {d + 1, 0}, {far_ft, 0}},
                       {ridge.antenna_ft}};
    const Pattern pattern = pattern_of(site);
    const auto [top_rad, distance_wavelengths] = sight_of_top(ridge, ridge.antenna_ft);
    for (int bin = 1; bin <= 30 * bins_per_degree; ++bin) {
      const double exit_rad = bin * bin_width_rad, depth_rad = top_rad - exit_rad;
      if (std::abs(depth_rad) < 0.3 * DEG || depth_rad > 10 * DEG || depth_rad < -2 * DEG) continue;
      // The antenna's beam: the direct wave leaves along the exit, the diffracted one towards the top.
      const Complex field = half_plane_field(distance_wavelengths, top_rad, exit_rad);
      const Complex direct =
          depth_rad < 0 ? std::polar(1.0, 2 * pi * distance_wavelengths * std::cos(pi - depth_rad)) : 0;
      const double want =
          std::abs(std::cos(1.5 * exit_rad) * direct + std::cos(1.5 * top_rad) * (field - direct));
      EXPECT_NEAR(pattern.bins[bin - 1].BINMAG, 20 * std::log10(want), 0.3)
          << distance_wavelengths << " wavelengths, exit " << exit_rad / DEG;
    }
  }
}

TEST(Tracing, ThinRidgeOverMetalDiffractsTheAntennaAndItsImage) {
  // Beyond the ridge the ground falls away, so that only the plain before it reflects. The ray that it
  // reflects to the top must be found, and must be diffracted as if it came from the image, in its own
  // direction.
  const Ridge ridges[] = {{14.2, 2000, 500, 60}, {7.1, 4000, 300, 40}, {28.5, 6000, 300, 60}};
  for (const Ridge& ridge : ridges) {
    const double d = ridge.distance_ft, deep_ft = -1e6;
    const Site site = {ridge.frequency_mhz,
                       metal,
                       {{0, 0}, {d - 1, 0}, {d, ridge.height_ft}, {d + 1, deep_ft}, {far_ft, deep_ft}},
                       {ridge.antenna_ft}};
    EXPECT_GT(count_of(TraceEvent::compound_search_begins, site), 0);
    const Pattern pattern = pattern_of(site);
    const auto [top_rad, distance_wavelengths] = sight_of_top(ridge, ridge.antenna_ft);
    const auto [image_top_rad, image_distance_wavelengths] = sight_of_top(ridge, -ridge.antenna_ft);
    for (int bin = 2; bin * bin_width_rad < top_rad - 0.3 * DEG; ++bin) {
      const double exit_rad = bin * bin_width_rad;
      const Complex field =
          std::cos(1.5 * top_rad) * half_plane_field(distance_wavelengths, top_rad, exit_rad) -
          std::cos(1.5 * image_top_rad) *
              half_plane_field(image_distance_wavelengths, image_top_rad, exit_rad);
      EXPECT_NEAR(pattern.bins[bin - 1].BINMAG, 20 * std::log10(std::abs(field)), 0.3)
          << ridge.frequency_mhz << " MHz, exit " << exit_rad / DEG;
    }
  }
}

/// Ground at level 0 with bumps of whole feet from 0 to 3 ft every 50 ft, as a map or a survey gives them.
Profile bumps_ft(double length_ft) {
  Profile bumps = {{0, 0}};
  unsigned seed = 12345;
  for (double x_ft = 50; x_ft < length_ft; x_ft += 50) {
    seed = seed * 1103515245 + 12345;
    bumps.push_back({x_ft, static_cast<double>((seed >> 16) % 4)});
  }
  bumps.push_back({length_ft, 0});
  return bumps;
}

TEST(Tracing, GroundOverMetalGivesTheMomentMethodsPattern) {
  // Rays reflected off a curved face spread and crowd. Each bin must get the one that leaves at its angle,
  // and between the reflections of a bend's two faces the wedge must make up the whole reflected field.
  // Roughness that the wave cannot see must make no gain that the ground cannot give, and rays launched up
  // at ground that rises ahead must come down reflected.
  const struct {
    const char* name;
    double FREQ;
    Profile ground;
    double antenna_ft, most_rms_db;
  } cases[] = {
      {"low hump", 3.6, {{0, 0}, {1000, 5}, {2000, 0}}, 60, 0.5},
      {"hump", 3.6, {{0, 0}, {1000, 12}, {2000, 0}}, 30, 0.8},
      {"high hump", 3.6, {{0, 0}, {1000, 60}, {2000, 0}}, 60, 1.5},
      {"bumps of 0 to 3 ft", 14.2, bumps_ft(1000), 60, 1.0},
      {"hill rising ahead", 3.6, {{0, 0}, {300, 0}, {2300, 500}, {3300, 0}}, 70, 1.5},
  };
  for (const auto& [name, FREQ, ground, antenna_ft, most_rms_db] : cases) {
    Site site = {FREQ, metal, ground, {antenna_ft}};
    site.profile.push_back({far_ft, 0});
    std::vector<double> elevations_rad;
    for (int bin = 1; bin <= highest_bin; ++bin) elevations_rad.push_back(bin * bin_width_rad);
    const auto fields = field_over_hump(ground, wavelength_ft(site.FREQ), antenna_ft, elevations_rad);

    // Over the bins that the program judges itself by: from 0.5 to 30 degrees, down to 25 dB below the beam.
    const Pattern pattern = pattern_of(site);
    double sum_of_squares_db = 0;
    int bins = 0;
    for (int bin = 2; bin < 30 * bins_per_degree; ++bin, ++bins) {
      const double want_db = std::max(20 * std::log10(std::abs(fields[bin - 1])), -25.0);
      sum_of_squares_db += std::pow(std::max(pattern.bins[bin - 1].BINMAG, -25.0) - want_db, 2);
    }
    EXPECT_LT(std::sqrt(sum_of_squares_db / bins), most_rms_db) << name;
  }
}

TEST(Tracing, PatternMovesSmoothlyWithTheAntenna) {
  // The example hilltop, with the far point that the profile file adds. Rays that reflect off its slopes used
  // to jump from one bin to the next as the antenna rose, and move a degree's gain by up to 12 dB.
  const Profile hilltop = {{0, 840},    {150, 838},  {600, 795},  {1200, 752}, {1900, 731}, {2700, 744},
                           {3600, 790}, {4300, 812}, {5200, 786}, {6800, 741}, {9000, 735}, {far_ft, 735}};
  for (const double lowest_ft : {59.3, 60.55}) {
    GainTable before = pattern_of({14.2, {13, 0.005}, hilltop, {lowest_ft}}).GPLOT;
    for (int step = 1; step <= 10; ++step) {
      const double height_ft = lowest_ft + step * 0.01;
      const GainTable after = pattern_of({14.2, {13, 0.005}, hilltop, {height_ft}}).GPLOT;
      for (int degree = 1; degree <= 30; ++degree) {
        EXPECT_NEAR(after[degree - 1], before[degree - 1], 0.5)
            << height_ft << " ft, " << degree << " degrees";
      }
      before = after;
    }
  }
}

TEST(Tracing, BrinkOfFallingGroundDiffractsAroundItsLastReflection) {
  // The ground falls at 2 degrees, so the ray that meets the brink at -12 degrees leaves at 8.
  const double drop_ft = 500 * std::tan(2 * DEG), height_ft = 500 * std::tan(12 * DEG) - drop_ft;
  const auto rays =
      trace_rays({14, {}, {{0, 6000}, {500, 6000 - drop_ft}, {10000, 0}}, {height_ft}}, [](auto) {});
  ASSERT_FALSE(rays.DIFMAT.empty());
  EXPECT_LT(rays.DIFMAT.front().bin, 8 * bins_per_degree);
  EXPECT_GT(rays.DIFMAT.back().bin, 8 * bins_per_degree);
}

TEST(Tracing, WedgeNeedsABendAndALineOfSight) {
  const auto diffracts = [](const Profile& profile, double height_ft) {
    return !trace_rays({14, air, profile, {height_ft}}, [](auto) {}).DIFMAT.empty();
  };
  // Faces long enough for the wave to see so slight a bend.
  const auto bent = [](double bend_deg) {
    return Profile{{0, 0}, {100000, 0}, {2100000, -2000000 * std::tan(bend_deg * DEG)}};
  };
  // Seen from this antenna, the faces reflect to either side of 1 degree, where only the wedge sends rays.
  const double gap_height_ft = 100000 * std::tan(1.03 * DEG);
  EXPECT_FALSE(diffracts(bent(0.015), gap_height_ft));
  EXPECT_TRUE(diffracts(bent(0.03), gap_height_ft));

  // The near ridge hides the far one from the lower antenna only.
  const auto far_ridge_matters = [](double height_ft) {
    const auto gain_at_3_degrees = [&](double top_ft) {
      const Profile ridges = {{0, 0}, {1000, 100}, {2000, 0}, {5000, top_ft}, {8000, 0}, {far_ft, 0}};
      return pattern_of({14, air, ridges, {height_ft}}).GPLOT[2];
    };
    return std::abs(gain_at_3_degrees(250) - gain_at_3_degrees(240)) > 0.001;
  };
  EXPECT_FALSE(far_ridge_matters(50));
  EXPECT_TRUE(far_ridge_matters(80));
}

TEST(Tracing, CompoundFanCarriesTheLossOfItsReflection) {
  // Beyond the ridge the ground falls away, so that the fan's rays reflect nowhere.
  const Profile ridge = {{0, 0}, {1500, 0}, {2000, 100}, {2001, -1e6}, {far_ft, -1e6}};
  const auto last_ray = [&](const Earth& earth) {
    return std::abs(trace_rays({14, earth, ridge, {60}}, [](auto) {}).DIFMAT.back().field);
  };
  EXPECT_GT(count_of(TraceEvent::compound_search_begins, {14, metal, ridge, {60}}), 0);
  // The ray that is reflected to the top seems to come from the antenna's image.
  const double grazing_rad = std::atan((60 + 100) / 2000.0);
  EXPECT_NEAR(last_ray({2, 0}) / last_ray(metal), std::abs(GROUNDRC({2, 0}, 14, grazing_rad)), 0.002);
}

TEST(Tracing, DatumAndRepeatedPointsChangeNothing) {
  Profile raised = hills, repeated = hills;
  for (ProfilePoint& point : raised) point.HG += 5000.1;
  repeated.insert(repeated.begin() + 4, hills[4]);
  const GainTable gains = pattern_of({14, {}, hills, {60, 30}}).GPLOT;
  for (const Profile& profile : {raised, repeated}) {
    EXPECT_THAT(pattern_of({14, {}, profile, {60, 30}}).GPLOT,
                testing::Pointwise(testing::DoubleNear(1e-3), gains));
  }
}

TEST(Tracing, VerticalFacesGiveFiniteGains) {
  const Profile cases[] = {
      {{0, 90}, {200, 90}, {200, 0}, {far_ft, 0}},
      {{0, 0}, {500, 0}, {500, 30}, {500, 80}, {far_ft, 80}},
      {{0, 0}, {0, 20}, {700, 60}, {far_ft, 60}},
      {{20000, 0}, {20000, 0}},
  };
  for (const Profile& profile : cases) {
    EXPECT_THAT(pattern_of({14, {}, profile, {60}}).GPLOT, testing::Each(testing::Lt(25)));
  }
}

TEST(Tracing, RaysDiffractedBackwardDoNotComeOutThroughTheHill) {
  // The steep face sends a fan back at 90 to 115 degrees. Followed forward, two slopes would turn it to 10
  // to 35.
  const Pattern pattern =
      pattern_of({28, {}, {{0, 0}, {1000, 0}, {1100, 119}, {1600, 163}, {11600, -6839}}, {20}});
  const int forward_rays = pattern.bins[6 * bins_per_degree - 1].NDIFR;
  for (int bin = 6 * bins_per_degree; bin <= 30 * bins_per_degree; ++bin) {
    EXPECT_EQ(pattern.bins[bin - 1].NDIFR, forward_rays) << bin;
  }
}

TEST(Tracing, StackIsTheSumOfItsAntennasHoweverManyRaysItHas) {
  // A hundred bends, each seen by four antennas: the store of diffracted rays used to overflow here, and then
  // those of the farther bends were lost for the stack but not for its antennas alone.
  Site stack = {14, {}, {}, {300, 400, 500, 600}};
  for (int i = 0; i < 100; ++i) stack.profile.push_back({200.0 * i, 10.0 * (i % 2)});
  EXPECT_GT(trace_rays(stack, [](auto) {}).DIFMAT.size(), 20000);

  const auto field = [](const Bin& bin) { return std::polar(std::pow(10, bin.BINMAG / 20), bin.BINPH); };
  std::array<Complex, highest_bin> sum{};
  for (const double height_ft : stack.HANT) {
    const Pattern alone = pattern_of({stack.FREQ, stack.earth, stack.profile, {height_ft}});
    for (int i = 0; i < highest_bin; ++i)
      sum[i] += field(alone.bins[i]) / 2.0;  // each has a quarter of the power
  }
  const Pattern pattern = pattern_of(stack);
  for (int i = 0; i < highest_bin; ++i) EXPECT_LT(std::abs(field(pattern.bins[i]) - sum[i]), 1e-3) << i + 1;
}

TEST(Families, EndWhereTheHistoryChangesEvenBetweenTwoSamples) {
  // Rays from 0.3 to 0.4 meet a third span; the samples at 0 and 1 see only the first two.
  const History low = {{1}}, narrow = {{1, 2}}, high = {{3}};
  const auto walk_of = [&](double start_rad) {
    return Walk{start_rad < 0.3 ? low : start_rad < 0.4 ? narrow : high, {}};
  };
  const auto families = families_of({{0, low}, {1, high}}, walk_of);
  ASSERT_EQ(families.size(), 3);
  const double ends[][2] = {{0, 0.3}, {0.3, 0.4}, {0.4, 1}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(families[i].history, (std::array{low, narrow, high}[i]));
    EXPECT_NEAR(families[i].lowest_rad, ends[i][0], boundary_width_rad);
    EXPECT_NEAR(families[i].highest_rad, ends[i][1], boundary_width_rad);
  }
}

TEST(Families, CloseABoundaryInAFewWalksWhereTheClearanceTellsWhere) {
  // Below 0.3 the rays pass over the end of span 1 and reflect off span 2; above, they meet span 1.
  const History over = {{2}}, onto = {{1}};
  int walks = 0;
  const auto walk_of = [&](double start_rad) {
    ++walks;
    Walk walk{start_rad < 0.3 ? over : onto, std::vector<double>(3)};
    walk.clearance_ft[1] = (0.3 - start_rad) * (1 + start_rad);  // a clearance that bends a little
    return walk;
  };
  const auto families = families_of({{0, over}, {1, onto}}, walk_of);
  ASSERT_EQ(families.size(), 2);
  EXPECT_NEAR(families[0].highest_rad, 0.3, boundary_width_rad);
  EXPECT_NEAR(families[1].lowest_rad, 0.3, boundary_width_rad);
  EXPECT_LE(walks, 16) << "thirty halvings would close it too";
}

TEST(Smoothing, MovesOnlyTheEndOfAShortSpanThatBendsUpward) {
  const struct {
    const char* name;
    Profile profile;
    double next_to_last_height_ft;
  } cases[] = {
      {"short rise", {{0, 0}, {100, 10}, {400, 8}}, 2},
      {"two wavelengths long", {{0, 0}, {140, 10}, {400, 8}}, 10},
      {"gentle", {{0, 0}, {100, 0.9}, {400, 8}}, 0.9},
      {"one in a hundred", {{0, 127.2}, {100, 128.2}, {400, 135.2}}, 129.2},
      {"bends downward", {{0, 0}, {100, -10}, {400, 8}}, -10},
      {"even incline", {{0, 0}, {200, 20}, {300, 30.005}, {400, 0}}, 30.005},
      {"vertical face", {{0, 0}, {0, 10}, {400, 8}}, 10},
  };
  for (const auto& [name, profile, height_ft] : cases) {
    EXPECT_NEAR(smoothed(profile, 70).end()[-2].HG, height_ft, 1e-9) << name;
  }
}

TEST(Smoothing, RoughnessTheWaveCannotSeeIsLostAndAFeatureGrowsInWithoutAJump) {
  const double tolerance_ft = 10;
  const auto knoll = [](double height_ft) {
    return Profile{{0, 0}, {400, 0.4 * height_ft}, {1000, height_ft}, {2000, 0}};
  };
  double last_ft = 0;
  for (double height_ft = 0; height_ft <= 15; height_ft += 0.05) {
    const Profile seen = without_unseen_roughness(knoll(height_ft), tolerance_ft);
    const double top_ft = seen.size() == 2 ? 0 : seen[1].HG;
    // The point on the knoll's flank stays on the chord from its foot to its top, and is lost.
    EXPECT_EQ(seen.size(), height_ft <= tolerance_ft / 2 ? 2 : 3) << height_ft << " ft";
    if (height_ft >= tolerance_ft) {
      EXPECT_EQ(top_ft, height_ft) << height_ft << " ft is seen whole";
    }
    EXPECT_LT(std::abs(top_ft - last_ft), 0.25) << "a knoll grown to " << height_ft << " ft jumps";
    last_ft = top_ft;
  }
}

TEST(Tracing, PatternMovesSmoothlyAsAFeatureGrowsThroughWhatTheWaveSees) {
  // At 7.1 MHz a twelfth of a wavelength is 11.5 ft: this knoll enters the profile from 5.8 ft, and the bend
  // on its far side becomes a wedge on the way.
  std::optional<Pattern> last;
  for (double height_ft = 2; height_ft <= 22; height_ft += 0.1) {
    const Profile knoll = {{0, 0},    {800, 0},   {1400, height_ft}, {1700, 0.8 * height_ft},
                           {3200, 0}, {far_ft, 0}};
    const Pattern pattern = pattern_of({7.1, {13, 0.005}, knoll, {45}});
    if (last) {
      for (int degree = 1; degree <= 30; ++degree) {
        EXPECT_LT(std::abs(pattern.GPLOT[degree - 1] - last->GPLOT[degree - 1]), 1.5)
            << "degree " << degree << " as the knoll grows to " << height_ft << " ft";
      }
    }
    last = pattern;
  }
}

}  // namespace
}  // namespace terrain

/*
 * Runs small structures through the solver, reads the geometry back from the tables of the printed
 * report and the warnings from the console. The geometry tests compare centres, tags, connections,
 * symmetry and patches with values that can be worked out by hand. The tests of warnings go
 * through tables of cases in which an empty text stands for a silent run; any other text must
 * appear, and in the only warning. Many cases come in pairs that lie just on either side of a
 * limit.
 */
#include "tests/solver/decks.h"

namespace solver::test {
namespace {

using testing::DoubleNear;
using testing::Pointwise;

/// Some columns of every row, one row after another.
Row columns(const std::vector<Row>& rows, std::initializer_list<int> wanted) {
  Row values;
  for (const Row& row : rows) {
    for (int column : wanted) values.push_back(row[column]);
  }
  return values;
}

// Columns 1 to 3 of a row hold the centre, 8 and 10 the connections of ends 1 and 2, and 11 the
// tag.
std::vector<Row> segments(const std::string& geometry, int ground_flag = 0) {
  return solve(geometry, "", ground_flag).rows("SEGMENTATION", 12);
}

TEST(Geometry, PutsSegmentsWhereTheCardsSay) {
  const std::string stick = wire(1, 1, {1, 0, 0}, {2, 0, 0}), other = wire(2, 1, {0, 1, 1}, {0, 2, 1});
  // The arc of 90 degrees has two straight segments that meet at 45 degrees, at (c, 0, c). It
  // starts at the top, so the first centre is (c/2, 0, (1 + c)/2).
  const double c = std::sqrt(0.5);
  // The taper doubles each length: 1 + 2 + 4 = 7 puts the centres at 0.5, 2 and 5. Scaling touches
  // only what precedes it, so the stick shrinks to 0.0381 and the other wire stays. The turn takes
  // (0, 1.5, 1) to (0, -1, 1.5) about X, then to (1, 0, 1.5) about Z, and lifts it by 5; turning
  // about Z first would end elsewhere. Mirroring goes through z before y and doubles the tag step,
  // hence tags 2, 12, 22 and 32.
  const struct {
    const char* name;
    std::string geometry;
    Row centres_and_tags;
  } cases[] = {
      {"taper",
       wire(1, 3, {}, {0, 0, 7}, 0) + shape("GC", 0, 0, {2, 1e-3, 4e-3}),
       {0, 0, .5, 1, 0, 0, 2, 1, 0, 0, 5, 1}},
      {"arc", shape("GA", 1, 2, {1, 90, 0, 1e-3}), {c / 2, 0, (1 + c) / 2, 1, (1 + c) / 2, 0, c / 2, 1}},
      {"left-hand helix", shape("GH", 1, 2, {4, -2, 1, 0, 1, 0, 1e-3}), {.5, .5, .5, 1, .5, -.5, 1.5, 1}},
      {"spiral to a point", shape("GH", 1, 2, {4, 2, 2, 2, 0, 0, 1e-3}), {1, .5, .5, 1, 0, .5, 1.5, 1}},
      {"inches", stick + shape("GS", 2) + other, {.0381, 0, 0, 1, 0, 1.5, 1, 2}},
      {"turn about X, then Z", other + shape("GM", 3, 0, {90, 0, 90, 0, 0, 5}), {1, 0, 6.5, 5}},
      {"move of one tag",
       stick + other + shape("GM", 0, 0, {0, 0, 0, 0, 0, 1, 2}),
       {1.5, 0, 0, 1, 0, 1.5, 2, 2}},
      {"copies of copies",
       stick + shape("GM", 1, 2, {0, 0, 90, 0, 0, 1}),
       {1.5, 0, 0, 1, 0, 1.5, 1, 2, -1.5, 0, 2, 3}},
      {"mirrors",
       other + shape("GX", 10, 11),
       {0, 1.5, 1, 2, 0, 1.5, -1, 12, 0, -1.5, 1, 22, 0, -1.5, -1, 32}},
      {"ring of tag 0", wire(0, 1, {1, 0, 0}, {2, 0, 0}) + shape("GR", 1, 2), {1.5, 0, 0, 0, -1.5, 0, 0, 0}},
  };
  for (const auto& [name, geometry, expected] : cases) {
    EXPECT_THAT(columns(segments(geometry), {1, 2, 3, 11}), Pointwise(DoubleNear(2e-5), expected)) << name;
  }
}

TEST(Geometry, JoinsEndsThatMeet) {
  // The lower end hangs 5e-4 above z = 0, near enough to count as touching when the ground flag is
  // 1.
  const std::string mast = wire(1, 1, {0, 0, 5e-4}, {0, 0, 1});
  // A code is the number of the segment joined to, 0 for a free end and the segment's own number
  // for the ground. It is negative where the two directions oppose: in the tee, end 2 of segment 3
  // meets end 2 of segment 1, giving -1. For these segments of about unit length the reach lies
  // between 9e-4 and 11e-4.
  const struct {
    const char* name;
    std::string geometry;
    int ground_flag;
    Row codes;
  } cases[] = {
      {"tee on the ground",
       mast + wire(2, 1, {0, 0, 1}, {1, 0, 1}) + wire(3, 1, {-1, 0, 1}, {0, 0, 1}),
       1,
       {1, 2, 3, 0, 0, -1}},
      {"ground that joins nothing", mast, -1, {0, 0}},
      {"just within reach", mast + wire(2, 1, {9e-4, 0, 1}, {1, 0, 1}), 0, {0, 2, 1, 0}},
      {"just out of reach", mast + wire(2, 1, {11e-4, 0, 1}, {1, 0, 1}), 0, {0, 0, 0, 0}},

  };
  for (const auto& [name, geometry, ground_flag, codes] : cases) {
    EXPECT_EQ(columns(segments(geometry, ground_flag), {8, 10}), codes) << name;
  }
  // Two patches side by side, the second centred on (0, 0, 1), where the mast ends.
  const std::string roof = shape("SM", 2, 1, {-3, -1, 1, 1, -1, 1}) + shape("SC", 0, 0, {1, 1, 1});
  EXPECT_THAT(solve(roof + mast, "").report, HasSubstr("    0    110002")) << "end 2 is on the second patch";
}

TEST(Geometry, AGroundKeepsOnlyTheSymmetryThatItShares) {
  // One segment mirrored in three planes makes eight.
  const std::string mirrored = wire(1, 1, {1, 1, 1}, {2, 2, 2}) + shape("GX", 1, 111);
  const std::string lifted = mirrored + shape("GM", 0, 0, {0, 0, 0, 0, 0, 9});
  const std::string tilted = mirrored + shape("GM", 0, 0, {10, 0, 0, 0, 0, 9});
  // Without a ground, moving the whole structure keeps its symmetry, since the planes move along.
  // A ground rules out the horizontal plane, which leaves two.
  EXPECT_THAT(solve(lifted, "", 0).report, HasSubstr("HAS 3 PLANES"));
  EXPECT_THAT(solve(lifted, "", 1).report, HasSubstr("HAS 2 PLANES"));
  EXPECT_THAT(solve(tilted, "", 0).report, HasSubstr("CELL=    1     SYMMETRY FLAG=  6"));
  // With a ground the tilt costs all the symmetry, so the cell grows to the whole structure of 8
  // segments.
  EXPECT_THAT(solve(tilted, "", 1).report, HasSubstr("CELL=    8     SYMMETRY FLAG=  0"));
}

TEST(Geometry, AMirroredAndSplitBoxStillEnclosesItsVolume) {
  const std::string geometry = box({3, 0, 0}, 2, 3) + wire(1, 2, {3, 0, 1}, {3, 0, 2}) + shape("GX", 1, 100);
  const std::vector<Row> patches = solve(geometry, "").rows("SURFACE PATCH DATA", 14);
  // Six faces of 3 by 3 patches make 54. The wire stands on the middle of the top face, where one
  // patch is split into four, which adds 3; the mirror image doubles the sum.
  EXPECT_EQ(patches.size(), 2 * (54 + 3));
  double volume = 0;  // by the divergence theorem
  // A third of the sum of area times centre dot normal. A normal that points inwards would
  // subtract its share, so the two cubes of side 2 give 16 only if mirroring and splitting keep
  // the normals outward.
  for (const Row& p : patches) volume += p[7] * dot(Vector{p[1], p[2], p[3]}, Vector{p[4], p[5], p[6]}) / 3;
  EXPECT_NEAR(volume, 16, 1e-3);
}

TEST(Geometry, HoldsExactlyAThousandElements) {
  // The box adds six patches to the 994 segments.
  EXPECT_EQ(segments(wire(1, 994, {5, 0, 0}, {99, 0, 0}) + box({}, 1, 1)).size(), 994);
}

TEST(Warnings, NameWhatTheMethodCannotModelWell) {
  const std::string both =
      "THE WIRES OF TAG    1 (SEGMENTS    1 TO   11) AND TAG    2 (SEGMENTS   12 TO   22) OVERLAP";
  // The thick wire has segments of 0.475 / 301 = 0.00158, or 0.32 radii, and the stout one 0.475 /
  // 47 = 0.0101, or 2.02 radii. The second is therefore too short for the plain kernel but not for
  // the extended one.
  const std::string thick = wire(1, 301, {0, 0, -.2375}, {0, 0, .2375}, .005),
                    stout = wire(1, 47, {0, 0, -.2375}, {0, 0, .2375}, .005);
  // A tube of 50 mm in 51 segments, at 20 m
  const auto tube = [](double half_m) { return wire(1, 51, {0, 0, -half_m}, {0, 0, half_m}, .025); };
  // A tube of half length 5.1 has segments of 10.2 / 51 = 0.2, exactly 8 radii, and must pass;
  // 5.09 gives 7.98 and must not. For the extended kernel 1.275 and 1.27 do the same around 2
  // radii.
  const std::string at_20_m = card("FR", {}, {14.2});
  // The facing ends of the tubes are 10 mm apart, less than their radius of 25 mm, yet the thin
  // wire between them makes this a proper feed gap and not an overlap.
  const std::string tubes = wire(1, 13, {0, 0, -5.205}, {0, 0, -.005}, .025) +
                            wire(2, 1, {0, 0, -.005}, {0, 0, .005}) +
                            wire(3, 13, {0, 0, .005}, {0, 0, 5.205}, .025);
  // Mirroring makes tag 2 out of segments 6 to 10, and only the first five form the symmetric
  // cell. A load has to be the same on all cells to be honoured beyond it.
  const std::string pair = wire(1, 5, {.1, 0, -.25}, {.1, 0, .25}) + shape("GX", 1, 100);
  const std::string ring = wire(1, 5, {.1, 0, -.25}, {.1, 0, .25}) + shape("GR", 1, 4);
  const auto loads_of_ring = [](std::vector<double> ohms) {
    std::string cards;
    for (int tag = 1; tag <= 4; ++tag) cards += card("LD", {4, tag}, {ohms[tag - 1]});
    return cards;
  };
  // Three wires share the top of the dipole as an end point, which is a junction and must not be
  // taken for an overlap.
  const std::string tee =
      dipole() + wire(2, 4, {0, 0, .25}, {.2, 0, .25}) + wire(3, 4, {0, 0, .25}, {0, .2, .25});
  // At 0.001 MHz the wavelength is about 299,800 m, so a dipole segment of 0.5 / 11 m is 1.52E-07
  // of it. The ring cases show that loads are compared by their effect on the cells, whatever
  // their order or kind.
  const struct {
    const char* name;
    std::string geometry, program;
    std::string warning;  // none if empty
  } cases[] = {
      {"two wires on one line", dipole() + dipole(2), "", both},
      {"a partial overlap", dipole() + wire(2, 11, {}, {0, 0, .5}), "", both},
      {"a crossing", dipole() + dipole(2, {}, {0, 1, 0}), "", both},
      {"a junction", tee, "", ""},
      {"tubes end to end across a feed wire", tubes, at_20_m, ""},
      {"an end inside the side of another wire", dipole() + wire(2, 4, {5e-4, 0, .02}, {.2, 0, .02}), "",
       "THE WIRES OF TAG    1 (SEGMENTS    1 TO   11) AND TAG    2 (SEGMENTS   12 TO   15) OVERLAP"},
      {"segments shorter than the radius", thick, "",
       "THE WIRE OF TAG    1 (SEGMENTS    1 TO  301) HAS A SEGMENT ONLY   0.32 RADII LONG, LESS THAN 8\n"},
      {"the same with the extended kernel", thick, "EK\n",
       "THE WIRE OF TAG    1 (SEGMENTS    1 TO  301) HAS A SEGMENT ONLY   0.32 RADII LONG, LESS THAN 2\n"},
      {"segments of 2 radii", stout, "",
       "THE WIRE OF TAG    1 (SEGMENTS    1 TO   47) HAS A SEGMENT ONLY   2.02 RADII LONG, LESS THAN 8"},
      {"the same with the extended kernel", stout, "EK\n", ""},
      {"a tube in segments of 8 radii", tube(5.1), at_20_m, ""},
      {"the same a little shorter", tube(5.09), at_20_m,
       "THE WIRE OF TAG    1 (SEGMENTS    1 TO   51) HAS A SEGMENT ONLY   7.98 RADII LONG, LESS THAN 8"},
      {"a tube in segments of 2 radii, with the extended kernel", tube(1.275), "EK\n" + at_20_m, ""},
      {"the same a little shorter", tube(1.27), "EK\n" + at_20_m,
       "THE WIRE OF TAG    1 (SEGMENTS    1 TO   51) HAS A SEGMENT ONLY   1.99 RADII LONG, LESS THAN 2"},
      {"a frequency too low for single precision", dipole(), card("FR", {}, {1e-3}),
       "IS ONLY 1.52E-07 WAVELENGTH LONG; BELOW 1.0E-05 THE RESULTS LOSE DIGITS"},
      {"a load on a mirror image", pair, card("LD", {4, 2, 3}, {50}),
       "LOADING CARD NO.  1 IS IGNORED BEYOND SEGMENT    5, THE END OF THE FIRST SYMMETRIC CELL"},
      {"a load on every cell", pair, card("LD", {4}, {50}), ""},
      {"the same load on every tag of a ring", ring, loads_of_ring({5, 5, 5, 5}), ""},
      {"another load on one tag", ring, loads_of_ring({5, 5, 6, 5}),
       "LOADING CARD NO.  3 IS IGNORED BEYOND SEGMENT    5, THE END OF THE FIRST SYMMETRIC CELL"},
      {"the same load given to a later tag first", ring, card("LD", {4, 2}, {5}) + card("LD", {4, 1}, {5}),
       ""},
      {"the same load by another kind", ring, card("LD", {4, 1}, {5}) + card("LD", {0, 2}, {5}), ""},
  };
  for (const auto& [name, geometry, program, warning] : cases) {
    const std::string console = solve(geometry, program + feed(1, 3) + execute).console;
    // The silent case needs its own branch, because any text contains an empty string.
    if (warning.empty()) {
      EXPECT_THAT(console, Not(HasSubstr("WARNING"))) << name;
    } else {
      EXPECT_THAT(console, HasSubstr(warning)) << name;
      // The first and the last occurrence coincide only if there is a single one.
      EXPECT_EQ(console.find("WARNING"), console.rfind("WARNING")) << name << ": one warning";
    }
  }
}

TEST(Warnings, NameAWireCloserToTheGroundThanItsRadius) {
  const std::string low =
      "THE WIRE OF TAG    1 (SEGMENTS    1 TO   11) COMES CLOSER TO THE GROUND THAN ITS RADIUS";
  const auto flat = [](double height_m, int tag = 1) {
    return wire(tag, 11, {-.25, 0, height_m}, {.25, 0, height_m});
  };
  const std::string mast = wire(1, 11, {}, {0, 0, .25});
  // The wires have a radius of 1e-3, so heights of 5e-4 and 1.01e-3 fall on either side of the
  // limit. The same mast is accepted when the ground flag joins its foot to the ground and
  // reported when the flag leaves that end free.
  const struct {
    const char* name;
    std::string geometry;
    int ground_flag;
    std::string ground;
    std::string warning;  // none if empty
  } cases[] = {
      {"a wire half its radius above perfect ground", flat(5e-4), 0, card("GN", {1}), low},
      {"the same over soil", flat(5e-4), 0, soil(0), low},
      {"the same in free space", flat(5e-4), 0, "", ""},
      {"a wire just above its radius", flat(1.01e-3), 0, card("GN", {1}), ""},
      {"a wire below the ground", flat(-.1), 0, card("GN", {1}), low},
      {"a mast on the ground", mast, 1, card("GN", {1}), ""},
      {"a mast with a free end on the ground", mast, 0, card("GN", {1}), low},
      {"a sloper on the ground", wire(1, 11, {}, {.25, 0, .1}), 1, card("GN", {1}), ""},
      {"a second wire low above the ground", dipole(1, {0, 0, .5}) + flat(5e-4, 3), 0, card("GN", {1}),
       "THE WIRE OF TAG    3 (SEGMENTS   12 TO   22) COMES CLOSER"},
  };
  for (const auto& [name, geometry, ground_flag, ground, warning] : cases) {
    const std::string console = solve(geometry, ground + feed(1, 3) + execute, ground_flag).console;
    if (warning.empty()) {
      EXPECT_THAT(console, Not(HasSubstr("WARNING"))) << name;
    } else {
      EXPECT_THAT(console, HasSubstr(warning)) << name;
      EXPECT_EQ(console.find("WARNING"), console.rfind("WARNING")) << name << ": one warning";
    }
  }
}

TEST(Warnings, NameALoopOfSegmentsTooShortInWavelengths) {
  // A loop of 0.5 m across in 24 segments, of 1 mm wire, and a square of 0.4 m whose third side is cut finer
  const std::string loop =
      shape("GA", 1, 12, {.25, 0, 180, 1e-3}) + shape("GA", 1, 12, {.25, 180, 360, 1e-3});
  const std::string square = wire(1, 4, {0, 0, 0}, {.4, 0, 0}) + wire(2, 4, {.4, 0, 0}, {.4, 0, .4}) +
                             wire(3, 8, {.4, 0, .4}, {0, 0, .4}) + wire(4, 4, {0, 0, .4}, {0, 0, 0});
  const auto at = [](double mhz) { return card("FR", {}, {mhz}); };
  // A chord of the loop is 0.5 sin(7.5 degrees) = 0.0653 m: 6.5E-04 wavelength at 3 MHz, but
  // 1.09E-04 at 0.5 MHz, below the limit of 5.0E-04. In the square at 1 MHz the sides of 0.1 m
  // segments fall short too, but the finest, 0.05 m or 1.67E-04, is the one named. Open wires with
  // segments as short stay silent, while a half loop counts as closed through the ground.
  const struct {
    const char* name;
    std::string geometry;
    int ground_flag;
    std::string program;
    std::string warning;  // none if empty
  } cases[] = {
      {"a loop at 3 MHz", loop, 0, at(3), ""},
      {"the same at 0.5 MHz", loop, 0, at(.5),
       "THE LOOP THROUGH THE WIRE OF TAG    1 (SEGMENTS    1 TO   24) HAS A SEGMENT ONLY 1.09E-04 WAVELENGTH LONG; "
       "BELOW 5.0E-04 ITS REACTANCE LOSES DIGITS"},
      {"an open ring at 0.5 MHz", shape("GA", 1, 23, {.25, 0, 345, 1e-3}), 0, at(.5), ""},
      {"a dipole in segments as short", wire(1, 11, {0, 0, -.36}, {0, 0, .36}), 0, at(.5), ""},
      {"a square of four wires", square, 0, at(1),
       "WIRE OF TAG    3 (SEGMENTS    9 TO   16) HAS A SEGMENT ONLY 1.67E-04"},
      {"a loop with a tail", square + wire(5, 4, {0, 0, 0}, {-.4, 0, 0}), 0, at(1), "WIRE OF TAG    3"},
      {"a half loop on the ground", shape("GA", 1, 12, {.25, 0, 180, 1e-3}), 1, card("GN", {1}) + at(1),
       "WIRE OF TAG    1 (SEGMENTS    1 TO   12)"},
      {"the same at 3 MHz", shape("GA", 1, 12, {.25, 0, 180, 1e-3}), 1, card("GN", {1}) + at(3), ""},
  };
  for (const auto& [name, geometry, ground_flag, program, warning] : cases) {
    const std::string console = solve(geometry, program + feed(1, 3) + execute, ground_flag).console;
    if (warning.empty()) {
      EXPECT_THAT(console, Not(HasSubstr("WARNING"))) << name;
    } else {
      EXPECT_THAT(console, HasSubstr(warning)) << name;
      EXPECT_EQ(console.find("WARNING"), console.rfind("WARNING")) << name << ": one warning";
    }
  }
}

}  // namespace
}  // namespace solver::test

/*
 * Checks how guy wires are merged into an antenna's text: lengths are parsed to metres, both texts
 * are read into an AntennaFile and a list of GuyWires, and check_segments, merged and rotated work
 * on those. Merged texts are compared whole, so the order, spacing and units of the output count
 * as much as its numbers. Faulty input has to end in a Failure that names the file and, where
 * there is one to blame, the line.
 */
#include "guywire/merge.h"

#include <gmock/gmock.h>

#include "platform/program.h"

namespace guywire {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

AntennaFile antenna_of(const std::string& text) { return read_antenna_file({"A.ANT", "Title\n" + text}); }

// With an empty second argument, numbers without a unit count as metres, which the segment counts
// below rely on.
std::vector<GuyWire> guys_of(const std::string& text) {
  return read_guy_file({"G.GUY", "Title\n" + text}, {}).wires;
}

TEST(Lengths, TakeSuffixesAndOneSymbol) {
  // A plain number is in feet here: 30 gives 9.144 m. Unit suffixes go in any case, but symbols
  // only in their own, so HT gives 0. A symbol's text is not looked up as a symbol again: up
  // stands for ht, and that gives 0 instead of 2.
  Notation notation = {.FileUnitFactor = feet_per_metre, .symbols = {}};
  notation.symbols.define("ht", "2m");
  notation.symbols.define("height", "7m");
  notation.symbols.define("up", "ht");
  notation.symbols.define("", "9");
  const std::pair<const char*, float> cases[] = {
      {"30", 9.144f},       {"10'", 3.048f}, {"10FT", 3.048f}, {"2.5in", 0.0635f},
      {"-2.5\"", -0.0635f}, {"1.5m", 1.5f},  {"25cm", 0.25f},  {"25Mm", 0.025f},
      {"height", 7},        {"-ht", -2},     {"HT", 0},        {"up", 0},
  };
  for (const auto& [token, metres] : cases) EXPECT_NEAR(ParseLength(token, notation), metres, 3e-5) << token;
}

TEST(Merge, KeepsTheNearGuysAndSharesTheirSegmentSymbols) {
  // The wavelength is 10 m, so guys count within 5 m of a wire's end and get one segment a metre.
  const AntennaFile antenna = antenna_of(
      "FREE SPACE symmetric\n29.98 MHz\n1 wire meters\nhalf = 2.5\n"
      "10,0,-half,0,\t0,half,0,#12 copper 7\n1 source\n\nWire 1\n");
  // Distances count from the antenna raised to 4 m: from (0, 2.5, 4) to (0, 0, 6) it is sqrt(2.5²
  // + 2²) = 3.2 m. Four of the five guys are near enough, which makes 5 wires with the antenna's
  // own. The two of 7 m share gs1; the two of 0.2 m get the least count, 1 on the ground and 2 in
  // the air, and so need a symbol each.
  const auto guys = guys_of(
      "0 0 6 0 0 13 1\n"    // 3.2 m from an end at its nearest, 7 m long
      "0 0 8.5 0 0 20 1\n"  // 4.5 m from the middle, but 5.1 m from the ends
      "\n"
      "7 2.5 0 0 2.5 0 1\n"  // 4 m
      "0 2 0.2 0 2 0 1\n"    // too short for a segment, and on the ground
      "0 2 3.2 0 2 3 1\n");  // likewise, in the air
  EXPECT_EQ(merged(antenna, guys, {.description = "Both", .units = metric, .height = 4}),
            "Both\nFree Space\n29.98 MHz\n5 wires, meters\n"
            "height = 4m\ngs1 = -7\ngs2 = -1\ngs3 = -2\nhalf = 2.5\n"
            "10   0 -half height   0 half height   #12 copper 7\n"
            "gs1   0 0 6 0 0 13 1\ngs1   7 2.5 0 0 2.5 0 1\ngs2   0 2 0.2 0 2 0 1\ngs3   0 2 3.2 0 2 3 1\n"
            "1 source\n\nWire 1\n");
}

TEST(Merge, WarnsOfMoreSegmentsThanTheSolverTakesAndRefusesCountsBeyondAnInteger) {
  // One segment a metre, as above. The first guy of the last two cases is too far away to count.
  const AntennaFile antenna = antenna_of("29.98 MHz\n1 wire, m\n10 0 -2.5 0 0 2.5 0 1\n");
  const std::string limit = " segments; zem-2 takes at most 1000 in a model";
  const std::string beyond = " segments, more than the 2147483647 that a count can be";
  // 1000 segments still pass; 1000.6 m round to 1001 and bring the warning, for one guy or for the
  // sum of several. Guys are numbered by their place in the file, the distant ones included, so
  // the first near guy after one of those is guy 2. A refusal comes without a warning.
  const struct {
    const char* guys;
    std::optional<std::string> refusal, warning;
  } cases[] = {
      {"0 0 6 0 0 1006 1\n", {}, {}},
      {"0 0 6 0 0 1006.6 1\n", {}, "Guy wire 1 gets 1001" + limit},
      {"0 0 6 0 0 606 1\n0 0 6 0 0 406 1\n", {}, {}},
      {"0 0 6 0 0 606 1\n0 0 6 0 0 406.6 1\n",
       {},
       "The guy wires get 1001 segments in all; zem-2 takes at most 1000 in a model"},
      {"9 9 9 0 0 3e3 1\n0 0 6 0 0 2e3 1\n0 0 6 0 0 3e3 1\n0 0 6 0 0 4e3 1\n",
       {},
       "Guy wire 2 gets 1994" + limit + " (and 2 more guy wires get over that)"},
      {"0 0 6 0 0 3e9 1\n", "Guy wire 1 would get 3E+09" + beyond, {}},
      {"9 9 9 0 0 3e9 1\n0 0 6 0 0 1e15 1\n", "Guy wire 2 would get 1E+15" + beyond, {}},
  };
  const MergeSettings settings = {.description = "", .units = metric, .height = 4};
  for (const auto& [guys, refusal, warning] : cases) {
    const SegmentCheck check = check_segments(antenna, guys_of(guys), settings);
    EXPECT_EQ(check.refusal, refusal) << guys;
    EXPECT_EQ(check.warning, warning) << guys;
  }
}

TEST(Merge, MovesAnAntennaAsItsLayoutAllows) {
  // Level wires at two heights get the symbols lower and upper; at three heights they stay put. A
  // sloping antenna moves by its middle: 20 m and 12 m have it at 16 m, so a height of 3 m takes
  // off 13 m and leaves 700 and -100 cm. A wire with an end at 0 stays on the ground, except in
  // free space.
  const struct {
    const char *input, *output;
  } cases[] = {
      {"3 wires, feet\n1 0 0 20 0 1 20 d\n1 0 0 10 0 1 10 d\n1 2 0 20 2 1 20 d",
       "3 wires, feet\nlower = 3m\nupper = 8m\n"
       "1   0 0 upper   0 1 upper   d\n1   0 0 lower   0 1 lower   d\n1   2 0 upper   2 1 upper   d\n"},
      {"3 wires, in\n1 0 0 1m 0 1 1m d\n1 0 0 2' 0 1 2' d\n1 0 0 3 0 1 3 d",
       "3 wires, in\n1   0 0 1m   0 1 1m   d\n1   0 0 2'   0 1 2'   d\n1   0 0 3   0 1 3   d\n"},
      {"1 wire, cm\n1 0 0 20m 0 1 12m d", "1 wires, cm\n1   0 0 700   0 1 -100   d\n"},
      {"1 wire, mm\n1 0 0 0 0 1 2m d", "1 wires, mm\n1   0 0 0   0 1 2000   d\n"},
      {"Free space, 1\n1 wire, m\n1 0 0 0 0 1 2 d", "Free space, 1\n1 wires, m\n1   0 0 2   0 1 4   d\n"},
  };
  const MergeSettings settings = {.description = "", .units = metric, .height = 3, .upper_height = 8};
  for (const auto& [input, output] : cases) {
    EXPECT_EQ(merged(antenna_of(std::string("7 MHz\n") + input), {}, settings),
              std::string("\n7 MHz\n") + output);
  }
}

TEST(Merge, RotatedGuysKeepTheirUnits) {
  // A turn by 90 degrees takes x, y to y, -x, so (-3, 0) becomes (0, 3). Centimetres come out as
  // metres, and a wire gauge such as #12 is kept as text.
  const std::pair<const char*, const char*> cases[] = {
      {"0' 0' 60' 0' 45' 0' .25\"",
       "   0.000'    0.000'   60.000'     45.000'    0.000'    0.000'    0.2500\""},
      {"-3m 0m 9m -6m 0m 0m 1200mm",
       "   0.000m    3.000m    9.000m      0.000m    6.000m    0.000m    1200.00mm"},
      {"0m 0m 12000m 0m -50cm 0m #12",
       "   0.000m    0.000m 12000.000m     -0.500m    0.000m    0.000m    #12"},
  };
  for (const auto& [line, turned] : cases) EXPECT_EQ(rotated(guys_of(line).at(0), 90).line, turned);
}

TEST(Merge, RefusesFaultyFiles) {
  // The count of 1e30 wires must end where the file does, with no attempt to make room for so
  // many. The wire refused as due here lacks its last field, and 1e99 is beyond the range of a
  // float.
  const std::pair<const char*, const char*> antennas[] = {
      {"7 MHz\n", "A.ANT: no line gives the number of wires"},
      {"1 wire, m\n1 0 0 0 0 1 2 d\n", "A.ANT: no line before the wire count gives a frequency"},
      {"7 MHz\n1 wire, cubits\n", "A.ANT, line 3: the wire count must be followed by"},
      {"7 MHz\n-1 wires, m\n", "A.ANT, line 3: the wire count is negative"},
      {"7 MHz\n1e30 wires, m\n1 0 0 0 0 1 2 d\n", "A.ANT, line 4: the file ends before wire 2"},
      {"7 MHz\n1 wire, m\n1 0 0 0 0 1 2\n", "A.ANT, line 4: wire 1 is due here"},
      {"7 MHz\n1 wire, m\n1 0 0 0 0 1 1e99 d\n", "A.ANT, line 4: a coordinate is too large"},
  };
  for (const auto& faulty : antennas) {
    EXPECT_THAT([&] { antenna_of(faulty.first); },
                ThrowsMessage<platform::Failure>(HasSubstr(faulty.second)));
  }
  EXPECT_THAT([] { guys_of("0 0 6 0 0\n"); }, ThrowsMessage<platform::Failure>(HasSubstr("G.GUY, line 2")));
}

}  // namespace
}  // namespace guywire

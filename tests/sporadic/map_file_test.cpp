/*
 * Decodes map files built in memory and checks where the pictures land on the screen, how full a
 * block may be and which files are refused. The limits are tested from both sides: the largest
 * size accepted in one test is exceeded by one word in the next.
 */
#include <gtest/gtest.h>

#include "tests/sporadic/fixtures.h"

namespace sporadic {
namespace {

/// Runs that give a picture's size and then zeros, so many words in all.
Records block(int width, int height, int words) {
  Records runs = {{1, width}, {1, height}};
  // The two size words count as well, and a run's count is one byte, hence at most 255. For 21453
  // words that leaves 21451 zeros: 84 full runs and one of 31.
  for (words -= 2; words > 0; words -= 255) runs.push_back({std::min(words, 255), 0});
  return runs;
}

TEST(MapFile, PutsBothPicturesInTheirPlaces) {
  // A row of 8 pixels takes one byte for each colour plane, low byte of a word first. Two words
  // 0x80 set the leftmost pixel in planes 0 and 2, which is magenta; 0x0100 sets the rightmost in
  // plane 1, green. The run with count 0 adds nothing.
  const MapFile file = {.upper = {{1, 8}, {0, 77}, {1, 1}, {2, 0x80}},
                        .lower = {{1, 8}, {1, 1}, {1, 0x0100}}};
  ScriptedWindow user;
  const platform::Screen& screen = user.play(file.map());
  EXPECT_EQ(screen.colour_at({20, 14}), platform::Colour::magenta);
  EXPECT_EQ(screen.colour_at({27, 229}), platform::Colour::green);
}

TEST(MapFile, MayFillItsBlocksAndHaveBytesToSpare) {
  const std::string eight = MapFile{.layout = '8', .upper = block(600, 143, 21453)}.bytes();
  // The last 6 bytes are the two runs of the lower block, which layout 8 can do without.
  EXPECT_EQ(decode_map("m", eight.substr(0, eight.size() - 6)).layout.mode, platform::ScreenMode::lines_200);
  // 600 by 215 pixels need 75 * 4 * 215 / 2 = 32250 words and two for the size, so 32253 leaves
  // one to spare.
  const MapFile nine = {.upper = block(600, 215, 32253), .lower = block(600, 34, 5103)};
  EXPECT_EQ(decode_map("m", nine.bytes() + "rest").LowerBlock.height, 34);
  EXPECT_FALSE(MapFile{.west = -180}.map().CrossesDateline());
  EXPECT_TRUE(MapFile{.west = -181}.map().CrossesDateline());
  EXPECT_NO_THROW((MapFile{.north = 90, .south = -90, .west = -180, .east = 180}.map()));
  EXPECT_NO_THROW((MapFile{.west = -360, .east = 0}.map()));
}

TEST(MapFile, IsRefusedWhenDamaged) {
  const std::string sound = MapFile().bytes();
  // Offset 16 holds the run count of the lower block. The extreme degrees lie 65535 apart, which
  // does not fit into 16 bits.
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"cut in the header", sound.substr(0, 12)},
      {"cut in a run", sound.substr(0, sound.size() - 1)},
      {"negative count", std::string(sound).replace(16, 2, "\xff\xff")},
      {"layout 7", MapFile{.layout = '7'}.bytes()},
      {"no height", MapFile{.north = 5}.bytes()},
      {"no width", MapFile{.west = -70}.bytes()},
      {"beyond the poles", MapFile{.north = 32767, .south = -32768}.bytes()},
      {"beyond the north pole", MapFile{.north = 91}.bytes()},
      {"beyond the south pole", MapFile{.south = -91}.bytes()},
      {"round the Earth", MapFile{.west = -32768, .east = 32767}.bytes()},
      {"east of 180", MapFile{.west = 170, .east = 181}.bytes()},
      {"west of -360", MapFile{.west = -361, .east = -300}.bytes()},
      {"wider than 360", MapFile{.west = -300, .east = 61}.bytes()},
      {"layout 8 overflows", MapFile{.layout = '8', .upper = block(600, 143, 21454)}.bytes()},
      {"upper block overflows", MapFile{.upper = block(600, 215, 32254)}.bytes()},
      {"lower block overflows", MapFile{.lower = block(600, 34, 5104)}.bytes()},
      {"too wide", MapFile{.upper = block(601, 10, 2)}.bytes()},
      {"too tall", MapFile{.lower = block(8, 35, 2)}.bytes()},
      {"negative width", MapFile{.upper = block(-600, 215, 2)}.bytes()},
  };
  for (const auto& [what, bytes] : cases) EXPECT_THROW(decode_map("m", bytes), InvalidMap) << what;
}

}  // namespace
}  // namespace sporadic

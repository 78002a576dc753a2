/*
 * Checks the emulated screen and what is built on it: lines, circles, text cells, glyphs, picture
 * blocks, the clipped world view and the enlargement to a window's size. Most tests draw near a
 * corner or an edge and compare a small box of pixels with rows of text from dots(), so a failure
 * shows the picture itself. Expected rows depend on the mode, since 200 and 350 lines have
 * different character heights and pixel shapes.
 */
#include "platform/screen/screen.h"

#include <gmock/gmock.h>

#include <set>

#include "platform/screen/enlargement.h"
#include "platform/screen/glyphs.h"
#include "platform/screen/utf8.h"
#include "platform/screen/viewport.h"

namespace platform {
namespace {

using testing::ElementsAre;

/// The rows of a box, each pixel as its colour's hexadecimal digit, black as a dot.
std::vector<std::string> dots(const Screen& screen, PixelBox box) {
  // Both edges of the box belong to it, so {0, 0, 7, 4} gives five rows of eight characters.
  std::vector<std::string> rows(box.height());
  for (int y = box.top; y <= box.bottom; ++y) {
    for (int x = box.left; x <= box.right; ++x) {
      rows[y - box.top] += ".123456789abcdef"[static_cast<int>(screen.colour_at({x, y}))];
    }
  }
  return rows;
}

TEST(Screen, DrawsLinesAndCarriesDashesRoundCorners) {
  Screen screen(ScreenMode::lines_350);
  screen.line({6, 3}, {0, 1}, {Colour::blue});
  screen.line({-1'000'000, 4}, {1'000'000, 4}, {Colour::green});
  // This line lies wholly left of the screen. If it were clamped to the edge instead of clipped,
  // an f would appear in the third row.
  screen.line({-9, 2}, {-1, 2}, {Colour::white});
  // 0xcccc is two pixels on, two off. The corner at (7, 0) is the eighth pixel and off; it is
  // counted once, so the downward stroke starts with two pixels on.
  screen.polyline(std::vector<Pixel>{{0, 0}, {7, 0}, {7, 3}}, {Colour::red, 0xcccc});
  EXPECT_THAT(dots(screen, {0, 0, 7, 4}), ElementsAre("44..44..",  //
                                                      "11.....4",  //
                                                      "..111..4",  //
                                                      ".....11.",  //
                                                      "22222222"));
}

TEST(Screen, DrawsCirclesThatLookRoundInBothModes) {
  // The radius is given in columns. With 640 columns on a 4:3 picture, 48 columns are as long as
  // 48 * 5 / 12 = 20 rows of 200, or 35 rows of 350.
  for (const auto& [mode, rows] : {std::pair{ScreenMode::lines_200, 20}, {ScreenMode::lines_350, 35}}) {
    Screen screen(mode);
    screen.circle({100, 100}, 48, {Colour::white});
    for (const Pixel tip : {Pixel{52, 100}, {148, 100}, {100, 100 - rows}, {100, 100 + rows}}) {
      EXPECT_EQ(screen.colour_at(tip), Colour::white);
    }
    EXPECT_EQ(screen.colour_at({100, 100}), Colour::black);
  }
}

TEST(Screen, KeepsTextInCellsAndReplacesTheirPixels) {
  Screen screen(ScreenMode::lines_200);
  screen.write(2, 77, "≥ 5°, cut", Colour::white);
  // Rows and columns count from 1, so column 78 starts at pixel 77 * 8 = 616. The half block
  // replaces the blank written before it, background included, and the earlier text has been cut
  // after column 80.
  screen.write(2, 78, "▐", Colour::red, Colour::blue);
  screen.write(26, 1, "below the screen", Colour::white);
  EXPECT_EQ(screen.row_text(2), std::string(76, ' ') + "≥▐5°");
  EXPECT_EQ(screen.row_text(3), "");
  EXPECT_THAT(dots(screen, {616, 15, 623, 16}), ElementsAre("11114444", "........"));
  // A stray continuation byte gives one replacement character, and so does the cut-off sequence e2
  // 89; the z after it must not be swallowed.
  EXPECT_EQ(from_utf8("a\xb0\xe2\x89z\xff"), U"a\ufffd\ufffdz\ufffd");
}

TEST(Screen, DrawsTextAtAPixelOverWhatIsThere) {
  Screen screen(ScreenMode::lines_350);
  screen.line({0, 20}, {20, 20}, {Colour::blue});
  screen.draw_text({1, 20}, "▌", Colour::red);
  // Upward text advances towards smaller y: the blank takes rows 20 to 13 and the half block rows
  // 12 to 9. The 14 rows of a glyph lie side by side, in columns 30 to 43.
  screen.draw_text({30, 20}, " ▌", Colour::green, TextDirection::upward);
  EXPECT_THAT(dots(screen, {0, 19, 6, 20}), ElementsAre(".......", "1444411"));
  EXPECT_THAT(dots(screen, {43, 8, 44, 13}), ElementsAre("..", "2.", "2.", "2.", "2.", ".."));
}

TEST(Glyphs, AllDiffer) {
  std::u32string characters = U"°»≥─│▌▐\ufffd";
  for (char32_t character = ' '; character <= '~'; ++character) characters += character;
  for (const int height : {8, 14}) {
    std::set<std::vector<std::uint8_t>> shapes;
    for (const char32_t character : characters) {
      const auto rows = glyph(character, height);
      shapes.emplace(rows.begin(), rows.end());
    }
    // Two characters drawn alike would fall together in the set and make it smaller.
    EXPECT_EQ(shapes.size(), characters.size());
  }
}

TEST(PictureBlock, HoldsBlueGreenRedAndIntensityPlanesInLittleEndianWords) {
  // The block starts with its width and height, then holds one byte per plane for each row of 5
  // pixels. 0x4888 is stored as 88 48: blue lights pixels 0 and 4, green 1 and 4. Pixel 4 is set
  // in all four planes and comes out as f.
  const std::vector<std::int16_t> block = {5, 2, 0x4888, 0x1828, 0x0000, 0x0080};
  Screen screen(ScreenMode::lines_200);
  screen.line({0, 1}, {6, 1}, {Colour::yellow});
  // Black pixels of the block replace the yellow line too, which survives only at columns 0 and 6,
  // outside the block.
  screen.put(decode_picture_block(block).value(), {1, 0});
  EXPECT_THAT(dots(screen, {0, 0, 6, 1}), ElementsAre(".1248f.", "e4....e"));

  // Five words are one short for two rows of four planes, and a negative width is refused as well.
  EXPECT_FALSE(decode_picture_block(std::span(block).first(5)));
  EXPECT_FALSE(decode_picture_block(std::vector<std::int16_t>{-5, 1, 0, 0}));
}

TEST(Viewport, MapsTheWorldWithYUpwardAndClips) {
  Screen screen(ScreenMode::lines_350);
  Viewport view(screen, {1, 1, 5, 3}, {.left = -20, .right = 20, .bottom = 0, .top = 1});
  view.point({-20, 0}, Colour::blue);
  view.point({-30, 1}, Colour::white);
  // The point before this lies outside the view and draws nothing, yet the line starts from it.
  // One pixel is 10 world units wide here, so the circle below has a radius of one pixel.
  view.line_to({1e30, 1}, Colour::green);
  view.circle({20, 0}, 10, Colour::red);
  EXPECT_THAT(dots(screen, {0, 0, 6, 4}), ElementsAre(".......", ".22222.", ".....4.", ".1..4..", "......."));
}

TEST(Enlargement, KeepsTheShapeAndMixesOnlySharedPixels) {
  Screen screen(ScreenMode::lines_200);
  screen.point({0, 0}, Colour::white);
  // At 720 rows a 4:3 picture is 960 wide, which leaves a margin of (1160 - 960) / 2 = 100 on each
  // side. Positions beyond the picture are clamped to its edge.
  const Enlargement wide(screen.height(), 1160, 720);
  EXPECT_EQ(wide.to_screen({100, 0}), (Pixel{0, 0}));
  EXPECT_EQ(wide.to_screen({580, 360}), (Pixel{320, 100}));
  EXPECT_EQ(wide.to_screen({5000, 5000}), (Pixel{639, 199}));
  const auto row = wide.row(0, screen);
  EXPECT_EQ(row.size(), 960u);
  // Each screen pixel is 1.5 wide here, so the second output pixel is half white and half black,
  // and its neighbours stay unmixed.
  EXPECT_THAT(std::vector(row.begin(), row.begin() + 3), ElementsAre(0xffffff, 0x7f7f7f, 0));
}

}  // namespace
}  // namespace platform

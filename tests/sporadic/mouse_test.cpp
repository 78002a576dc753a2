/*
 * Plays scripts of mouse and keyboard events through the program's main loop and reads the outcome
 * from the text rows and pixel colours of the last screen. The helpers build on one another:
 * after_stations() picks two places, and after_path() adds the frequency, which leads to the
 * options menu. Since a script is a plain value, a test can copy one and continue it in several
 * ways.
 */
#include <gmock/gmock.h>

#include "tests/sporadic/fixtures.h"

namespace sporadic {
namespace {

using platform::Colour;
using platform::Pixel;
using platform::Screen;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

// 600 columns by 250 rows. With 10 columns and 5 rows to a degree, row 89 is 55 - 75 / 5 = 40
// degrees north and column 320 is 30 degrees east of -130.
constexpr platform::PixelBox map_area = {20, 14, 619, 263};
constexpr const char* esc = "\x1b";

// Two stations on 100 degrees west, at 40 and 30 degrees north: 1111 km, where the MUF is 1.265 times the
// frequency that was reflected.
constexpr Pixel north = {320, 89}, south = {320, 139}, midpoint = {320, 114}, elsewhere = {100, 200};
constexpr Pixel legend_50 = {300, 330};

ScriptedWindow after_stations() {
  ScriptedWindow user;
  user.right_click().left_click(north).left_click(south);
  return user;
}

/// At the options menu, with one point recorded.
ScriptedWindow after_path() { return after_stations().left_click(legend_50); }

std::string muf_line(int mhz) {
  // The number is padded to three places, so it must not have more digits than that.
  const std::string number = std::to_string(mhz);
  return "MUF for max. Spordic E single hop (2300 km): ≥ " + std::string(3 - number.size(), ' ') + number +
         " MHz";
}

TEST(MouseLoop, FollowsTheMouseWithinTheMap) {
  const Map pacific = MapFile{.west = -250, .east = -70}.map();
  EXPECT_THAT(ScriptedWindow().move(north).play().row_text(1),
              "EN00AA  40.00° Lat. -100.00° Lon." + std::string(34, ' ') + "h' = 105 km");
  // {0, 0} lies outside the map and is taken as its north-west corner; there -250 degrees is shown
  // as 110.
  EXPECT_THAT(ScriptedWindow().move({0, 0}).play(pacific).row_text(1),
              StartsWith("OO55AA  55.00° Lat.  110.00° Lon."));
}

TEST(MouseLoop, EndsWithQAndNotBefore) {
  for (const std::string keys : {"q", "mQ", "\x1bq", " \rQ"}) {
    ScriptedWindow user;
    user.type(keys).play();
    // The window stays open only if the program stops at Q without asking for a further event.
    EXPECT_FALSE(user.closed) << keys;
  }
}

TEST(Picking, DrawsAndReportsThePathAndLeavesTheReportStanding) {
  // The pointer moves onto the map with the button still down. That is not a new click, so the
  // report must remain.
  ScriptedWindow user = after_stations().mouse({legend_50, true}).mouse({north, true});  // the button is held
  const Screen& screen = user.play();
  EXPECT_THAT(screen.row_text(1), StartsWith("Quit  Eliminate iso-MUFs  Clear map  Predict path  +/- h'  "));
  EXPECT_EQ(screen.row_text(21), "Path length: 1111 km. @ 180.0°");
  // 50 MHz times 1.265 is 63.
  EXPECT_EQ(screen.row_text(22), muf_line(63));
  EXPECT_EQ(screen.row_text(24), std::string(34, ' ') + "50 MHz ─────  144 MHz ─────  222 MHz ─────");
  EXPECT_EQ(screen.colour_at(north), Colour::yellow);
  EXPECT_EQ(screen.colour_at(midpoint), Colour::light_blue);
  EXPECT_GT(count_pixels(screen, Colour::dark_grey, map_area), 300);
  EXPECT_GT(count_pixels(screen, Colour::light_magenta, map_area), 100);
  EXPECT_EQ(count_pixels(screen, Colour::light_green, map_area), 0);
}

TEST(Picking, TakesTheFrequencyFromTheScaleOrTheLegend) {
  // The MUF reveals which frequency was taken: 63, 182 and 281 are 1.265 times 50, 144 and 222.
  // The legend changes from one to the next between columns 368 and 369 and between 486 and 487.
  const std::pair<Pixel, int> cases[] = {{{0, 0}, 32},     {{400, 321}, 167}, {{639, 308}, 379},
                                         {{368, 323}, 63}, {{369, 323}, 182}, {{486, 349}, 182},
                                         {{487, 330}, 281}};
  for (const auto& [click, muf] : cases) {
    // Above 250 MHz the report carries a warning.
    const std::string doubt = muf > 250 ? " (May not be sporadic-E.)" : "";
    EXPECT_EQ(after_stations().left_click(click).play().row_text(22), muf_line(muf) + doubt);
  }
  const Map eight = MapFile{.layout = '8'}.map();
  // Row 183 still belongs to the scale in layout 8, and row 184 no longer does.
  EXPECT_EQ(after_stations().move({608, 183}).play(eight).row_text(23),
            std::string(25, ' ') + "300 MHz │   ▐[TV ][FM]     ▌           ▌           │");
  EXPECT_THAT(after_stations().move({608, 184}).play(eight).row_text(23), StartsWith(std::string(33, ' ')));
}

TEST(Picking, IsCancelledAtEveryStageByTheRightButtonOrEsc) {
  for (const int clicks : {0, 1, 2}) {
    ScriptedWindow user;
    user.right_click();
    for (int i = 0; i < clicks; ++i) user.left_click(i == 0 ? north : south);
    // Each way of cancelling gets its own copy of the script so far.
    for (ScriptedWindow cancelled : {ScriptedWindow(user).right_click(), ScriptedWindow(user).type(esc)}) {
      const Screen& screen = cancelled.move(north).play();
      EXPECT_THAT(screen.row_text(1), StartsWith("EN00AA"));
      EXPECT_EQ(screen.row_text(21), "Quit    <Esc> for options   <any key> for manual entry");
      EXPECT_EQ(count_pixels(screen, Colour::yellow, map_area), 0);
    }
  }
}

TEST(PointEvaluation, ReportsOnANearPointAtThePresentHeightAndOtherwiseBeeps) {
  // The last click is 5 columns and 6 rows off the point and still finds it. The e has removed the
  // rings, so the grey pixels show that evaluation draws them again.
  ScriptedWindow user = after_path().type("e+").left_click(elsewhere).left_click({325, 120});
  const Screen& screen = user.play();
  EXPECT_THAT(screen.row_text(22), HasSubstr("(2350 km): ≥  64 MHz"));
  EXPECT_GT(count_pixels(screen, Colour::dark_grey, map_area), 300);
  EXPECT_EQ(user.beeps, 0);
  EXPECT_TRUE(user.pointer_visible);

  for (ScriptedWindow missed :
       {after_path().type(" ").left_click(elsewhere), after_path().type("c").left_click(midpoint)}) {
    EXPECT_EQ(missed.play().row_text(22), "Left mouse button for point evaluation.");
    EXPECT_EQ(missed.beeps, 1);
  }
}

TEST(OptionsMenu, EliminatesAllButThePoints) {
  const Screen screen = after_path().type("E").play();
  EXPECT_EQ(screen.colour_at(midpoint), Colour::light_blue);
  // Every pixel of the map is either background or part of the point.
  EXPECT_EQ(
      count_pixels(screen, Colour::black, map_area) + count_pixels(screen, Colour::light_blue, map_area),
      600 * 250);
  EXPECT_EQ(count_pixels(after_path().type("C").play(), Colour::black, map_area), 600 * 250);
  // The height moves in steps of 5 km and wraps round: 105, 110, 115, then 95, and downwards 100,
  // 95, then 115.
  EXPECT_THAT(after_path().type("+++").play().row_text(1), EndsWith("h' = 95  km"));
  EXPECT_THAT(after_path().type("---").play().row_text(1), EndsWith("h' = 115 km"));
}

TEST(Prediction, MirrorsTheStationInThePoint) {
  // The click elsewhere hits no point and gives the one beep; the next one selects the point.
  ScriptedWindow user = after_path().type("p").left_click(elsewhere).left_click(midpoint).type("m");
  const Screen& screen = user.left_click({320, 64}).play();
  EXPECT_EQ(user.beeps, 1);
  EXPECT_EQ(screen.row_text(21), "");  // the point's rings were there already
  EXPECT_EQ(screen.row_text(22), "From Grid Square: EN05AA");
  // Row 64 is 45 degrees north, and mirrored in 35 it gives 25. That place is a corner of four
  // squares, so rounding may put it in any of them.
  EXPECT_THAT(screen.row_text(23), testing::MatchesRegex("To Grid Square:   (EL05A|DL95X)[AB]"));
  // 20 degrees at 5 rows each.
  EXPECT_EQ(count_pixels(screen, Colour::brown, map_area), 100);
  EXPECT_THAT(screen.row_text(1), StartsWith("Quit"));
}

TEST(Prediction, ShowsLostRingsAgainAndCanBeLeftAtEitherStage) {
  // The e removes the rings before p selects the point, so selecting it has to draw them and
  // report the MUF again.
  const ScriptedWindow selected = after_path().type("ep").left_click(midpoint);
  const Screen screen = ScriptedWindow(selected).type("x").play();
  EXPECT_THAT(screen.row_text(1), StartsWith("Select Point "));
  EXPECT_EQ(screen.row_text(21), muf_line(63));
  EXPECT_EQ(screen.colour_at(midpoint), Colour::light_green);
  // The empty script leaves right after the point is selected, the other one a key later.
  for (const char* keys : {"", "x"}) {
    EXPECT_THAT(ScriptedWindow(selected).type(keys).type(esc).play().row_text(1), StartsWith("Quit"));
    EXPECT_THAT(ScriptedWindow(selected).type(keys).right_click().play().row_text(1), StartsWith("Quit"));
  }
}

TEST(ManualEntry, EditsLinesInTheWindowAndAsksAgain) {
  ScriptedWindow user;
  // Esc empties the line and backspace turns en01 into en00. ZZ99 and -5 are refused, but only the
  // square beeps. The literal is split after \x1b because the e that follows would be read as
  // another hex digit.
  const Screen& screen = user.type(
                                 " junk\x1b"
                                 "en01\b0\rZZ99\r em00\r-5\r14")
                             .play();
  EXPECT_EQ(user.beeps, 1);
  EXPECT_EQ(screen.row_text(21), "Enter grid square: ? en00");
  EXPECT_EQ(screen.row_text(22), "Enter 2nd grid square: ?  em00");
  EXPECT_EQ(screen.row_text(23), "Enter Frequency (MHz) for path: ? 14_");
  EXPECT_EQ(screen.row_text(24), "Redo from start");
  // Enter alone takes the first square last taken, never one that was refused: without one it opens the menu.
  ScriptedWindow refused;
  EXPECT_THAT(refused.type(" EN0\r\r").play().row_text(1), StartsWith("Quit"));
  ScriptedWindow taken_before;
  // EN0 is refused, so the last Enter falls back on EN00, taken earlier.
  const Screen& again = taken_before.type(" EN00\r\r\r EN0\r\r").play();
  EXPECT_EQ(again.row_text(21), "Enter grid square: EN00");
  EXPECT_EQ(again.row_text(22), "Enter 2nd grid square: ? _");
  EXPECT_EQ(refused.beeps + taken_before.beeps, 2);
  // The key that leaves the map is the first of the square.
  EXPECT_EQ(ScriptedWindow().type("EM12").play().row_text(21), "Enter grid square: ? EM12_");
}

}  // namespace
}  // namespace sporadic

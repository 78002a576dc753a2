/*
 * Runs vellox as a separate process inside a temporary folder and judges it by what a user would
 * notice: the text it prints, its exit status and the picture in its window. The fixture puts a
 * small map.vlx in the folder before each test. Keys reach the program from a file, from a
 * pseudo-terminal, or as real key presses and clicks on a private X display, where the window must
 * match the same actions played through a ScriptedWindow.
 */
#include <gmock/gmock.h>

#include <csignal>

#include "tests/sporadic/fixtures.h"
#include "tests/support/desktop.h"
#include "tests/support/terminal.h"

namespace sporadic {
namespace {

using platform::Colour;

class Vellox : public testing::Test {
 protected:
  // The member is constructed before this body runs, so the sandbox is already the current folder
  // and the relative name lands inside it.
  Vellox() { test::write_file("map.vlx", MapFile().bytes()); }

  test::Sandbox sandbox;
};

TEST_F(Vellox, AnswersPipedKeysInPlainLines) {
  // The keys make three paths. EN00 to EM00 with an empty frequency is 10 degrees of latitude,
  // 1111 km; then + raises h' from 105 to 110 and Escape asks for a new path. OF00 to OF01 at 432
  // MHz is one degree, 111 km. The next two newlines leave the menu and repeat OF00 as the first
  // square, so OJ00 lies 40 degrees away, 4445 km.
  const auto [status, printed] = test::run({"vellox"},
                                           "en00\nEM00\n\n+\x1b"
                                           "OF00\nOF01\n432\n\n\nOJ00\n\nq");
  EXPECT_EQ(status, 0);
  const std::string squares = "Enter 2nd grid square: ? \nEnter Frequency (MHz) for path: ? \n";
  const std::string legend = "50 MHz ─────  144 MHz ─────  222 MHz ─────\n";
  const std::string menu = "Quit  Eliminate iso-MUFs  Clear map  Predict path  +/- h'\n";
  // Comparison starts at the first height line, so anything printed before it is not checked.
  // Without that line substr would throw and fail the test.
  EXPECT_EQ(printed.substr(printed.find("h' = 105")),
            "h' = 105 km\nEnter grid square: ? \n" + squares +                       //
                "Path length: 1111 km. @ 180.0°\n" + legend +                        //
                "MUF for max. Spordic E single hop (2300 km): ≥  63 MHz\n" + menu +  //
                "h' = 110 km\n" + menu +                                             //
                "h' = 110 km\nEnter grid square: ? \n" + squares +                   //
                "Path length:  111 km. @   0.0°\n" + legend +                        //
                "Path is not Sporadic-E.\n" + menu +                                 //
                "h' = 110 km\nEnter grid square: ? \nOF00\n" + squares +             //
                "Path length: 4445 km. @   0.0°\n" + legend +                        //
                "Possible double-hop path.\n" + menu);
}

TEST_F(Vellox, EndsWithTheRightStatus) {
  // The arguments "My.maps/far" and "east" below must together find this file, although the case
  // differs and the extension is left out.
  test::write_file("My.maps/Far east.VLX", MapFile().bytes());
  const std::string asked_again =
      "Enter Frequency (MHz) for path: ? \nvellox: the input ended in the middle of a path\n";
  // Input that ends at the first prompt or at the menu is a normal end, status 0. Once a first
  // square is accepted, running out of input before the path is complete gives 2, as does a map
  // that cannot be found.
  const struct {
    std::vector<std::string> arguments;
    const char* keys;
    int status;
    std::string last_words;
  } cases[] = {
      {{}, "", 0, "Enter grid square: ? \n"},
      {{}, "EN00\n\n", 0, "+/- h'\n"},
      {{}, "EN00\n", 2, "vellox: the input ended in the middle of a path\n"},
      {{}, "EN00\nEM00\nsix\n", 2, "vellox: the input ended in the middle of a path\n"},
      // A double hop over the point of the first path would need a MUF that is infinite, or of 4 digits.
      {{}, "EM46\nFN15\n50.1\n FN20\nDN70\n3e38\n", 2, "Redo from start\n" + asked_again},
      {{}, "EM46\nFN15\n50.1\n FN20\nDN70\n1000\n", 2, "Redo from start\n" + asked_again},
      {{"My.maps/far", "east"}, "", 0, "Enter grid square: ? \n"},
      {{"map.vlx"}, "", 0, "Enter grid square: ? \n"},
      {{"world.VLX"}, "", 2, "Invalid map file.\nvellox: WORLD.VLX: there is no such file\n"},
      {{"world"}, "", 2, "Invalid map file.\nvellox: WORLD.vlx: there is no such file\n"},
  };
  for (const auto& [arguments, keys, status, last_words] : cases) {
    const test::Outcome outcome = test::run({"vellox", arguments}, keys);
    EXPECT_EQ(outcome.status, status) << keys;
    EXPECT_THAT(outcome.printed, testing::EndsWith(last_words));
  }
}

// In the first case nothing was accepted before the empty line, so it leads to the menu. In the
// second EN00 was accepted earlier, and the refused EN0 must not replace it: the empty line brings
// back EN00 and the path to EM00 is 1111 km.
TEST_F(Vellox, TakesOnlyAnAcceptedFirstSquareForAnEmptyOne) {
  const std::string refused = "Enter 4 or 6 character Grid Square.\nEnter grid square: ? \n";
  const std::string menu = "Quit  Eliminate iso-MUFs  Clear map  Predict path  +/- h'\n";
  const std::pair<const char*, std::string> cases[] = {
      {"EN0\n\n", refused + menu},
      {"EN00\n\n\nEN0\n\nEM00\n\n",
       refused +
           "EN00\nEnter 2nd grid square: ? \nEnter Frequency (MHz) for path: ? \nPath length: 1111 km."},
  };
  for (const auto& [keys, then] : cases) {
    const std::string printed = test::run({"vellox"}, keys).printed;
    EXPECT_THAT(printed.substr(printed.rfind("Enter 4 or 6")), testing::StartsWith(then)) << keys;
  }
}

TEST_F(Vellox, WritesItsRowsInPlaceOnATerminalAndGivesItBack) {
  // Ends the program once by its own key and once by SIGTERM, which must give 128 + 15 = 143. The
  // terminal has to be restored either way.
  for (const bool killed : {false, true}) {
    test::Terminal terminal({"vellox"});
    ASSERT_TRUE(terminal.await("Enter grid square: ? _"));
    terminal.type("EN0\rEN00\rEM00\r\r");
    ASSERT_TRUE(terminal.await("Enter 4 or 6 character Grid Square."));
    ASSERT_TRUE(terminal.await("\x1b[21;1H\x1b[97;40mPath length: 1111 km."));
    // Waiting for the menu makes sure that the path is finished before the key or signal arrives.
    // Leaving out the first letter lets the text match even if an escape sequence follows that
    // letter.
    ASSERT_TRUE(terminal.await("redict path"));
    killed ? terminal.send_signal(SIGTERM) : terminal.type("q");
    EXPECT_EQ(terminal.finish(), killed ? 128 + SIGTERM : 0);
    // Has to come after finish, which collects the last output; the escape sequences that restore
    // the terminal are looked for there.
    EXPECT_TRUE(terminal.is_restored());
  }
}

TEST_F(Vellox, WorksWithARealMouseAndKeyboard) {
  using Button = test::Desktop::Button;
  // Replaces the map of the fixture, and so must come before the program starts.
  test::write_file("map.vlx", test::example("map.vlx"));
  test::Desktop desktop;
  test::Terminal terminal({"vellox", {}, desktop.name()});
  ASSERT_TRUE(desktop.await_window("vellox"));
  const Map map = LoadMap("map.vlx");
  ScriptedWindow script;
  const auto looks_as_scripted = [&] {
    // Plays a copy, so that script keeps the whole sequence of actions and the second call can
    // replay it from the beginning with the keys added. Each action on the desktop therefore needs
    // its twin in script.
    const platform::Screen expected = ScriptedWindow(script).play(map);
    return desktop.await_picture(expected, expected.bounds());
  };

  desktop.click(Button::right, {300, 100});
  script.right_click();
  for (const platform::Pixel at : {platform::Pixel{290, 160}, {380, 100}, {400, 330}}) {
    desktop.click(Button::left, at);
    script.left_click(at);
  }
  ASSERT_TRUE(looks_as_scripted());
  // The first two left clicks are opposite corners of this box. Equal pictures alone would not
  // show that anything yellow was drawn there.
  EXPECT_TRUE(desktop.await_colour(Colour::yellow, {290, 100, 380, 160}));

  desktop.press("plus space space f n 3 1 Return E M 1 2 Return Return");
  script.type("+  fn31\rEM12\r\r");
  ASSERT_TRUE(looks_as_scripted());
  desktop.close_window();
  EXPECT_EQ(terminal.finish(), 0) << terminal.shown();
}

}  // namespace
}  // namespace sporadic

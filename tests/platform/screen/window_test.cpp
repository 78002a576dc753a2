/*
 * Checks the window on a desktop of its own: when it refuses to open, what it shows, which events
 * it reports and how the wait for Enter ends. The fixture opens the window and shows a screen
 * before each of its tests, which then act through the desktop and read the events in order.
 */
#include <gmock/gmock.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include "platform/files.h"
#include "platform/screen/sdl_window.h"
#include "tests/support/desktop.h"

namespace platform {
namespace {

TEST(Window, IsNotOpenedWithoutADisplay) {
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("DISPLAY");
  // SDL's dummy driver needs no display, so the refusals below must come from the display check
  // and not from SDL.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  EXPECT_FALSE(open_window("none"));
  setenv("DISPLAY", ":31999", 1);
  EXPECT_FALSE(open_window("none"));
}

class RealWindow : public testing::Test {
 protected:
  void SetUp() override {
    setenv("DISPLAY", desktop.name().c_str(), 1);
    window = open_window("trial");
    // A fatal failure here keeps the test body from running with a null window.
    ASSERT_TRUE(window);
    screen.write(25, 70, "Corner ≥ 5°", Colour::yellow, Colour::blue);
    window->show(screen);
    ASSERT_TRUE(desktop.await_window("trial"));
  }

  /// The next event of that kind.
  template <class Kind>
  Kind next() {
    // Events of other kinds are dropped on the way, so ask for them in the order they happen. An
    // empty result makes value() throw and ends the loop.
    for (;;) {
      const Event event = window->next_event(60'000).value();
      if (const auto* wanted = std::get_if<Kind>(&event)) return *wanted;
    }
  }

  // Members are destroyed in reverse order, so the window goes before the desktop it is shown on.
  test::Desktop desktop;
  Screen screen{ScreenMode::lines_350};
  std::unique_ptr<Window> window;
};

TEST_F(RealWindow, ShowsTheScreenAndReportsEveryKeyAndClickAtAnySize) {
  EXPECT_TRUE(desktop.await_picture(screen, screen.bounds()));
  desktop.resize_window(1700, 1050);
  desktop.press("Q plus Shift_L Left BackSpace Escape Return");
  // The unary plus turns the characters into int, so that the list has one element type. Shift
  // alone reports no key press: after the plus comes the Left key.
  for (const int expected : {+'Q', +'+', key::special, key::backspace, key::esc, key::enter}) {
    EXPECT_EQ(next<KeyPress>().key, expected);
  }
  screen.line({0, 0}, {639, 300}, {Colour::light_red});
  window->show(screen);
  window->beep();
  EXPECT_TRUE(desktop.await_picture(screen, screen.bounds()));

  desktop.click(test::Desktop::Button::right, {601, 37});
  MouseState mouse;
  while (!mouse.right) mouse = next<MouseState>();
  EXPECT_EQ(mouse.position, (Pixel{601, 37}));
  EXPECT_FALSE(mouse.left);
  EXPECT_FALSE(next<MouseState>().right);

  // Opening the window must not leave handlers for these signals in the process.
  for (const int number : {SIGINT, SIGTERM}) {
    struct sigaction action = {};
    sigaction(number, nullptr, &action);
    EXPECT_TRUE(action.sa_handler == SIG_DFL || action.sa_handler == SIG_IGN);
  }
}

TEST_F(RealWindow, WaitsForEnterInEitherPlaceOrForItsClosing) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  // The pipe stays open and empty for the first two waits, so only the window can end them.
  Console console(ends[0], STDOUT_FILENO);
  desktop.press("x Return");
  EXPECT_TRUE(wait_for_enter(*window, console));
  desktop.close_window();
  EXPECT_TRUE(wait_for_enter(*window, console));

  // The wait takes one line and leaves the next for read_line. After that the input is at its end,
  // and the last wait gives false.
  write_all(ends[1], "dropped\nkept\n", "pipe");
  close(ends[1]);
  EXPECT_TRUE(wait_for_enter(*window, console));
  EXPECT_EQ(console.read_line(), "kept");
  EXPECT_FALSE(wait_for_enter(*window, console));
  close(ends[0]);

  window.reset();
  EXPECT_TRUE(desktop.await_no_window());
}

}  // namespace
}  // namespace platform

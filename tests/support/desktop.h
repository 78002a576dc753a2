// A private X display on which a test works a real window as a user would. Link `test_desktop`.
#pragma once

#include <sys/types.h>

#include <string>

#include "platform/screen/screen.h"

struct _XDisplay;

namespace test {

/// An Xvfb server while it lives. Positions are pixels of the screen that the window shows.
/// Every `await` is false if its condition has not come about after a minute.
class Desktop {
 public:
  enum class Button { left = 1, right = 3 };

  explicit Desktop(platform::ScreenMode mode = platform::ScreenMode::lines_350);
  Desktop(const Desktop&) = delete;
  ~Desktop();

  /// For `Command::display`.
  const std::string& name() const { return name_; }

  /// Waits for a window of that title and gives it the keyboard. The calls below act on it.
  bool await_window(const std::string& title);
  bool await_no_window();
  /// Waits until some pixel of the box has the colour.
  bool await_colour(platform::Colour colour, platform::PixelBox box);
  /// Waits until the box looks as it does on `expected`.
  bool await_picture(const platform::Screen& expected, platform::PixelBox box);

  /// Presses keys by their X names, such as "F N 3 1 Return Escape plus".
  void press(const std::string& keys);
  void move_mouse(platform::Pixel to);
  void click(Button button, platform::Pixel at);
  void resize_window(int width, int height);
  /// As the close button of the title bar does.
  void close_window();

 private:
  unsigned long find_window(const std::string& title) const;
  platform::Screen capture() const;
  void xdotool(const std::string& arguments) const;

  platform::ScreenMode mode_;
  pid_t server_;
  std::string name_;
  _XDisplay* connection_;
  std::string title_;
  unsigned long window_ = 0;
};

}  // namespace test

// What a program asks of the window that shows its screen. sdl_window.h opens a real one.
#pragma once

#include <optional>
#include <variant>

#include "platform/console.h"
#include "platform/screen/screen.h"

namespace platform {

/// A key as the console would give it: an ASCII character or one of `platform::key`.
struct KeyPress {
  int key;
};

/// The mouse after a move, a press or a release. Its position is in screen pixels at any window size.
struct MouseState {
  Pixel position;
  bool left = false, right = false;
};

struct WindowClosed {};

using Event = std::variant<KeyPress, MouseState, WindowClosed>;

class Window {
 public:
  virtual ~Window() = default;

  /// Shows the screen as it is now, until the next call.
  virtual void show(const Screen& screen) = 0;
  /// Events come in order, and every press and release is one. Nothing if `wait_ms` passes first.
  virtual std::optional<Event> next_event(std::optional<int> wait_ms) = 0;
  virtual void show_pointer(bool visible) = 0;
  /// Starts a short tone, where there is a loudspeaker.
  virtual void beep() = 0;
};

/// Waits for Enter in the window, for its closing, or for a line on the console, which is dropped.
/// False if the console's input ends first.
bool wait_for_enter(Window& window, Console& console);

}  // namespace platform

#pragma once

#include <deque>

#include "platform/screen/window.h"
#include "sporadic/panel.h"

namespace sporadic {

/// What the user did. If it is neither a key nor a click, the mouse has moved or a button has come up.
struct Action {
  std::optional<int> key = std::nullopt;
  bool left_click = false, right_click = false;

  /// 0 if there is no key.
  int upper_case_key() const { return key >= 'a' && key <= 'z' ? *key - 'a' + 'A' : key.value_or(0); }
  bool cancels() const { return right_click || key == platform::key::esc; }
};

/// The text rows, the keyboard and the mouse of a window. The screen is shown whenever the panel waits.
/// Closing the window throws `Quit` from any wait.
class WindowPanel : public Panel {
 public:
  WindowPanel(platform::Screen& screen, platform::Window& window);

  void write(int row, int column, Spans spans) override;
  void beep() override { window_.beep(); }
  std::optional<int> read_key() override;
  void pause() override;

  /// Waits for the user. A click is a button going down, so a button that is held clicks once.
  Action next_action();

  /// Puts back a key that types a character, for the next read.
  void keep_for_typing(int key);

  /// The buttons, and the position brought within the limits.
  platform::MouseState MouseStatus() const;
  void MouseLimits(platform::PixelBox limits) { limits_ = limits; }
  void MouseShow() { window_.show_pointer(true); }
  void MouseHide() { window_.show_pointer(false); }

 private:
  bool receive(std::optional<int> wait_ms);

  platform::Screen& screen_;
  platform::Window& window_;
  std::deque<platform::Event> events_;
  platform::MouseState mouse_;
  platform::PixelBox limits_;
};

}  // namespace sporadic

/*
 * Watches two sources of input in turn: the window gets waits of 50 ms, and between them the
 * console is asked without waiting.
 */
#include "platform/screen/window.h"

namespace platform {

bool wait_for_enter(Window& window, Console& console) {
  constexpr int console_poll_ms = 50;
  while (!console.input_ready(0)) {
    const auto event = window.next_event(console_poll_ms);
    if (!event) continue;
    const auto* press = std::get_if<KeyPress>(&*event);
    if ((press && press->key == key::enter) || std::holds_alternative<WindowClosed>(*event)) return true;
  }
  return console.read_line().has_value();
}

}  // namespace platform

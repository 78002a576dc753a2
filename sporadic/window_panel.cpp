/*
 * Turns the events of a window into keys and clicks, and writes text onto its screen. Events wait
 * in one queue, which pauses fill and the reading methods empty from the front.
 */
#include "sporadic/window_panel.h"

#include <utility>

#include "platform/clock.h"
#include "platform/screen/utf8.h"

namespace sporadic {

WindowPanel::WindowPanel(platform::Screen& screen, platform::Window& window)
    : screen_(screen),
      window_(window),
      mouse_{.position = {screen.width / 2, screen.height() / 2}},
      limits_(screen.bounds()) {}

void WindowPanel::write(int row, int column, Spans spans) {
  for (const auto& [text, colour] : spans) {
    screen_.write(row, column, text, colour);
    // Counts characters, not bytes: "≥" takes three bytes but one column.
    column += static_cast<int>(platform::from_utf8(text).size());
  }
}

/// Queues one event of the window; false if none came in time.
bool WindowPanel::receive(std::optional<int> wait_ms) {
  window_.show(screen_);
  const auto event = window_.next_event(wait_ms);
  if (!event) return false;
  if (std::holds_alternative<platform::WindowClosed>(*event)) throw Quit{};
  events_.push_back(*event);
  return true;
}

Action WindowPanel::next_action() {
  while (events_.empty()) receive(std::nullopt);
  const platform::Event event = events_.front();
  events_.pop_front();
  if (const auto* press = std::get_if<platform::KeyPress>(&event)) return {.key = press->key};
  // A click is the change from the state before, so the old state must be kept as the new one is
  // stored.
  const platform::MouseState before = std::exchange(mouse_, std::get<platform::MouseState>(event));
  return {.left_click = mouse_.left && !before.left, .right_click = mouse_.right && !before.right};
}

std::optional<int> WindowPanel::read_key() {
  for (;;) {
    if (const auto key = next_action().key) return key;
  }
}

void WindowPanel::keep_for_typing(int key) {
  // Goes to the front, ahead of events that came later. Blanks and control codes are dropped.
  if (key > ' ' && key <= '~') events_.push_front(platform::KeyPress{key});
}

void WindowPanel::pause() {
  const double end_ms = 1000 * platform::steady_seconds() + pause_ms;
  // The key that ends the pause stays queued for the next read.
  while (events_.empty() || !std::holds_alternative<platform::KeyPress>(events_.back())) {
    // Measured from a fixed end, so mouse movements do not prolong the pause.
    const int remaining_ms = static_cast<int>(end_ms - 1000 * platform::steady_seconds());
    if (remaining_ms <= 0 || !receive(remaining_ms)) return;
  }
}

platform::MouseState WindowPanel::MouseStatus() const {
  // Limited only on reading, so new limits apply at once to the last position.
  return {limits_.nearest(mouse_.position), mouse_.left, mouse_.right};
}

}  // namespace sporadic

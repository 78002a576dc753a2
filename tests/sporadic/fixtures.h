// Map files spelled out record by record, and a window whose user follows a script.
#pragma once

#include <deque>

#include "platform/records.h"
#include "platform/screen/window.h"
#include "sporadic/main_loop.h"

namespace sporadic {

using Records = std::vector<std::pair<int, int>>;

// Its defaults make a map that decodes. Tests change single fields to get a variant or a damaged
// file.
struct MapFile {
  char layout = '9';
  int north = 55, south = 5, west = -130, east = -70;  ///< in layout 9, 10 columns and 5 rows to a degree
  // A run is a repeat count and a word. The first two words of a block are the picture's width and
  // height.
  Records upper = {{1, 600}, {1, 143}};
  Records lower = {{1, 600}, {1, 34}};

  std::string bytes() const {
    // Six header records of three bytes, a byte and a 16-bit integer: the layout travels in the
    // first byte, and the two run counts lie at offsets 13 and 16.
    Records records = {{layout, north}, {0, south},        {0, west},
                       {0, east},       {0, upper.size()}, {0, lower.size()}};
    for (const Records& runs : {upper, lower}) records.insert(records.end(), runs.begin(), runs.end());
    std::string file;
    for (const auto& [byte, integer] : records) {
      platform::put<std::uint8_t>(file, byte);
      platform::put<std::int16_t>(file, integer);
    }
    return file;
  }
  Map map() const { return decode_map("test.vlx", bytes()); }
};

// The box includes its right column and bottom row.
inline int count_pixels(const platform::Screen& screen, platform::Colour colour, platform::PixelBox box) {
  int count = 0;
  for (int y = box.top; y <= box.bottom; ++y) {
    count += std::ranges::count(screen.pixel_row(y).subspan(box.left, box.width()), colour);
  }
  return count;
}

/// The user sits out every pause, and closes the window when the script ends.
class ScriptedWindow : public platform::Window {
 public:
  ScriptedWindow& mouse(platform::MouseState state) {
    events_.push_back(state);
    return *this;
  }
  ScriptedWindow& move(platform::Pixel to) { return mouse({to}); }
  // A click is a press and a release at the same place; without the release the button would count
  // as held.
  ScriptedWindow& left_click(platform::Pixel at) { return mouse({at, true, false}).move(at); }
  ScriptedWindow& right_click(platform::Pixel at = {}) { return mouse({at, false, true}).move(at); }
  ScriptedWindow& type(std::string_view keys) {
    // Unsigned, so that codes above 127 do not turn negative.
    for (const unsigned char key : keys) events_.push_back(platform::KeyPress{key});
    return *this;
  }

  /// Runs the program's main loop, and returns the screen last shown.
  const platform::Screen& play(const Map& map = MapFile().map()) {
    work_in_window(map, *this);
    return shown_;
  }

  int beeps = 0;
  bool pointer_visible = true;
  bool closed = false;

 private:
  void show(const platform::Screen& screen) override { shown_ = screen; }
  void show_pointer(bool visible) override { pointer_visible = visible; }
  void beep() override { ++beeps; }
  std::optional<platform::Event> next_event(std::optional<int> wait_ms) override {
    // A timed wait ends at once and uses up no event of the script.
    if (wait_ms) return std::nullopt;
    // Becomes true only when the program asks for more than the script holds.
    closed = events_.empty();
    if (closed) return platform::WindowClosed{};
    const platform::Event event = events_.front();
    events_.pop_front();
    return event;
  }

  std::deque<platform::Event> events_;
  platform::Screen shown_{platform::ScreenMode::lines_350};
};

}  // namespace sporadic

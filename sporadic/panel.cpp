/*
 * Offers line input built on nothing but the write and read_key of the derived class, redrawing
 * the row after each key.
 */
#include "sporadic/panel.h"

#include "platform/console.h"
#include "platform/screen/screen.h"

namespace sporadic {

void Panel::blank(int row, int column, int count) { write(row, column, {{std::string(count, ' ')}}); }

std::optional<std::string> Panel::ask(int row, std::string_view prompt) {
  const std::string question = std::string(prompt) + "? ";
  // One column is kept for the cursor mark. The question must be shorter than the row, or the
  // subtraction would wrap round.
  const std::size_t room = platform::Screen::text_columns - question.size() - 1;
  const auto show = [&](const std::string& text) {
    blank(row);
    write(row, 1, {{question + text, platform::Colour::white}});
  };
  std::string line;
  for (;;) {
    show(line + "_");
    const auto key = read_key();
    // Text already typed when the input ends is taken as if Enter had followed.
    if (!key && line.empty()) return std::nullopt;
    if (!key || key == platform::key::enter) break;
    if (key == platform::key::esc) line.clear();
    if (key == platform::key::backspace && !line.empty()) line.pop_back();
    if (key >= ' ' && key <= '~' && line.size() < room) line += static_cast<char>(*key);
  }
  show(line);
  return line;
}

}  // namespace sporadic

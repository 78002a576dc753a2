/*
 * Puts the text rows on a terminal by cursor control, or writes them as plain lines when the
 * output goes elsewhere. Input and output are judged apart, so piped keys can still drive rows on
 * a terminal. Writing in place records the lowest row used, which the destructor needs to leave
 * the cursor below the text.
 */
#include "sporadic/console_panel.h"

#include <algorithm>

#include "platform/program.h"
#include "platform/text.h"

namespace sporadic {
namespace {

std::string control(const std::string& parameters, char command) { return "\x1b[" + parameters + command; }

std::string move_to(int row, int column) {
  return control(std::to_string(row) + ";" + std::to_string(column), 'H');
}

/// On black, as the colours were chosen for it. A terminal numbers red and blue the other way round.
std::string set_colour(platform::Colour colour) {
  // Bits 1 and 4 change places, 2 stays, and 8 selects the bright range: 4 becomes hue 1 and code
  // 31, 14 becomes hue 3 and code 93.
  const int number = static_cast<int>(colour);
  const int hue = (number & 1) << 2 | (number & 2) | (number & 4) >> 2;
  return control(std::to_string((number & 8 ? 90 : 30) + hue) + ";40", 'm');
}

}  // namespace

ConsolePanel::~ConsolePanel() {
  try {
    // Row 0 means that nothing was written in place, so output that is no terminal gets no control
    // codes from here.
    if (lowest_row_ > 0) console_.write_control(move_to(lowest_row_, 1) + "\n");
  } catch (const platform::Failure&) {
    // The terminal has gone.
  }
}

void ConsolePanel::clear() {
  console_.clear();
  lowest_row_ = 0;
}

void ConsolePanel::write_in_place(int row, int column, Spans spans) {
  std::string sequence = move_to(row, column);
  for (const auto& [text, colour] : spans) sequence.append(set_colour(colour)).append(text);
  console_.write_control(sequence + control("0", 'm'));
  lowest_row_ = std::max(lowest_row_, row);
}

void ConsolePanel::write(int row, int column, Spans spans) {
  if (console_.output_is_terminal()) return write_in_place(row, column, spans);
  std::string line;
  for (const Span& span : spans) line += span.text;
  // Blanks serve to erase a place on a screen; as lines they would only add empty output.
  if (!platform::trimmed(line).empty()) console_.write_line(line);
}

std::optional<int> ConsolePanel::read_key() {
  if (console_.input_is_terminal()) {
    console_.hide_cursor();
    const auto key = console_.read_key();
    return key == platform::key::ctrl_d ? std::nullopt : key;  // as at the end of a line's input
  }
  const auto byte = console_.read_byte();
  if (!byte) return std::nullopt;
  // The cast keeps bytes above 127 from turning into negative key numbers.
  return byte == '\n' ? platform::key::enter : static_cast<unsigned char>(*byte);
}

std::optional<std::string> ConsolePanel::ask(int row, std::string_view prompt) {
  if (console_.output_is_terminal()) {
    console_.listen_for_keys();
    return Panel::ask(row, prompt);
  }
  console_.end_line();
  console_.write(std::string(prompt) + "? ");
  return console_.read_line();
}

void ConsolePanel::pause() {
  if (!console_.input_is_terminal()) return;
  console_.listen_for_keys();
  console_.input_ready(pause_ms);
}

}  // namespace sporadic

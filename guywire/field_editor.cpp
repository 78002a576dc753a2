/*
 * Edits one-line answers key by key. A Field holds the text and remembers what is on the screen.
 * EditField runs it again and again until the number is acceptable, while edit_text runs it once
 * and takes any text. Both get their keys through next_key, which turns Esc and the end of input
 * into exceptions.
 */
#include "guywire/field_editor.h"

#include <utility>

#include "platform/numbers.h"
#include "platform/program.h"
#include "platform/text.h"

namespace guywire {
namespace {

namespace key = platform::key;

constexpr std::string_view block_cursor = "█";

/// A prompt and the text behind it, on a line of their own.
class Field {
 public:
  Field(platform::Console& console, std::string_view prompt) : console_(console), prompt_(prompt) {}

  const std::string& text() const { return EditText; }

  /// Edits from the default text on until a key ends the field.
  Answer edit(std::string default_text, Answer offered) {
    EditText = std::move(default_text);
    shows_default_ = true;
    console_.hide_cursor();
    for (;;) {
      show(console_.output_is_terminal() ? block_cursor : "");
      const int pressed = next_key_or_leave();
      if (pressed == key::enter) return Answer::enter;
      // Tested before the key is applied, so an offered "=" never enters the text; elsewhere it is
      // typed like any character.
      if (pressed == '=' && offered == Answer::equal) return Answer::equal;
      apply(pressed);
      // Tested after the key is applied: V typed over a default counts, because the default has
      // gone by then, but "12V" does not.
      if (offered == Answer::varies && (EditText == "V" || EditText == "v")) return Answer::varies;
    }
  }

  /// Brings the line up to date, with `tail` behind the text.
  void show(std::string_view tail) {
    const std::string line = prompt_ + EditText + std::string(tail);
    // If the old line begins the new one, only the difference is written: with no block cursor,
    // going from "12" to "125" writes "5". Otherwise the line is erased and written whole.
    if (!line.starts_with(shown_)) erase();
    console_.write(line.substr(shown_.size()));
    shown_ = line;
  }

  void erase() { console_.erase(std::exchange(shown_, "")); }

 private:
  // However the dialogue ends, the block does not stay on the screen.
  int next_key_or_leave() {
    try {
      return next_key(console_);
    } catch (...) {
      show("");
      throw;
    }
  }

  void apply(int pressed) {
    const bool is_character = types_character(pressed);
    if (!is_character && pressed != key::backspace) return;
    // The first character or Backspace removes the whole default. Other keys have returned above
    // and leave it replaceable.
    if (std::exchange(shows_default_, false)) EditText.clear();
    if (is_character) {
      EditText += static_cast<char>(pressed);
      return;
    }
    while (EditText.size() > 1 && platform::continues_character(EditText.back())) EditText.pop_back();
    // Removes the first byte of a character whose continuation bytes have just gone, or a one-byte
    // character.
    if (!EditText.empty()) EditText.pop_back();
  }

  platform::Console& console_;
  std::string prompt_;
  std::string EditText;
  std::string shown_;
  bool shows_default_ = false;
};

}  // namespace

int next_key(platform::Console& console) {
  const auto pressed = console.read_key();
  if (!pressed) throw platform::Failure("the input ended before the last answer");
  if (pressed == key::esc) throw platform::Aborted();
  return *pressed;
}

Answer EditField(platform::Console& console, std::string_view prompt, float& value, Range range,
                 Answer offered) {
  Field field(console, prompt);
  for (;;) {
    const Answer answer = field.edit(value == 0 ? "" : platform::bare_shortest_text(value), offered);
    const float number = answer == Answer::varies ? value : platform::leading_number(field.text());
    // An accepted "=" may carry 0 even when the range excludes it; a caller can take that as no
    // number given.
    if (answer == Answer::varies || range.holds(number) || (answer == Answer::equal && number == 0)) {
      field.show(answer == Answer::equal ? "=\n" : "\n");
      value = number;
      return answer;
    }
    // The value is still the old one, so the next round offers the same default again.
    field.erase();
    if (answer == Answer::enter && offered == Answer::equal) offered = Answer::enter;  // as any Enter does
  }
}

std::string edit_text(platform::Console& console, std::string_view prompt) {
  Field field(console, prompt);
  field.edit("", Answer::enter);
  field.erase();
  return field.text();
}

}  // namespace guywire

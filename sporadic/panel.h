// The text rows and the keyboard, whether they are those of a window, a terminal or a pair of pipes.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/screen/colour.h"

namespace sporadic {

/// Thrown when the window is closed, or the keys run out between two paths.
struct Quit {};

/// A piece of UTF-8 text in one colour.
struct Span {
  std::string_view text;
  platform::Colour colour = platform::Colour::light_grey;
};
using Spans = std::initializer_list<Span>;

/// Rows and columns are counted from 1.
class Panel {
 public:
  virtual ~Panel() = default;

  virtual void write(int row, int column, Spans spans) = 0;
  /// Writes blanks; by default over the whole row.
  void blank(int row, int column = 1, int count = 80);
  virtual void beep() = 0;

  /// Waits for a key. Nothing at the end of input.
  virtual std::optional<int> read_key() = 0;
  /// Writes a prompt and "? " at the start of a row and reads a line there. Nothing at the end of input.
  virtual std::optional<std::string> ask(int row, std::string_view prompt);
  /// Gives the user a second to read. A key ends the pause and is kept for the next read.
  virtual void pause() = 0;

 protected:
  static constexpr int pause_ms = 1000;
};

}  // namespace sporadic

#pragma once

#include <string>

#include "tests/support/sandbox.h"

namespace test {

/// A program running on a pseudo-terminal.
class Terminal {
 public:
  explicit Terminal(const Command& command);
  Terminal(const Terminal&) = delete;
  ~Terminal();

  void type(std::string_view keys);
  void send_signal(int number);

  /// Waits until the text is shown, after the last text awaited. False if the program ends or stalls first.
  bool await(std::string_view text);
  /// Waits for the exit status; 128 + n if signal n ended the program.
  int finish();
  /// Whether the program ends within so many seconds while nothing is read from the terminal.
  bool ends_within(double seconds) const;

  const std::string& shown() const { return shown_; }
  /// Whether lines are edited and echoed, the cursor is visible and the colours are the terminal's own, as a
  /// shell expects.
  bool is_restored() const;

 private:
  bool read_more();
  bool has_ended() const;

  int master_;
  int slave_;
  pid_t process_;
  std::string shown_;
  std::size_t awaited_ = 0;
};

}  // namespace test

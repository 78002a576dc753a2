// The console: text out, lines and single keys in. It may be a terminal or a pair of pipes.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>

#include "platform/edit_list.h"

namespace platform {

/// A key is the byte that it sends, or one of these.
namespace key {
inline constexpr int ctrl_d = 4;  ///< sent by a terminal as a key like any other; it does not end the input
inline constexpr int backspace = 8;  ///< also for byte 127
inline constexpr int enter = 13;     ///< also for LF and CR LF
inline constexpr int esc = 27;
inline constexpr int special = 256;  ///< an arrow or function key
}  // namespace key

class Console {
 public:
  /// On standard input and output.
  Console() : Console(0, 1) {}
  /// On two open descriptors, which stay the caller's.
  Console(int input, int output);
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;
  /// Ends an open line and gives the terminal back as it was found.
  ~Console();

  bool input_is_terminal() const { return input_is_terminal_; }
  bool output_is_terminal() const { return output_is_terminal_; }

  /// Writes UTF-8 text at the cursor, at once.
  void write(std::string_view text);
  /// Writes a control sequence, but only to a terminal.
  void write_control(std::string_view sequence);
  /// Moves to the start of a new line unless the cursor is at one.
  void end_line();
  /// Writes a text as a line of its own.
  void write_line(std::string_view text);
  /// Takes back the text last written, which began at the start of a line and may have wrapped. It vanishes
  /// from a terminal; elsewhere its line is ended.
  void erase(std::string_view shown);

  /// Writes the records of an edit list, obeying the carriage control in their first column: blank or "1"
  /// a new line, "0" an empty line first, "+" over the current line. The cursor stays behind the last one.
  /// Overprints in quick succession reach a pipe in batches, but none waits there longer than a moment.
  template <class... Items>
  void print(std::string_view edit_list, const Items&... items) {
    write_records(format(edit_list, items...));
  }
  void write_records(std::string_view records);

  void beep() { write_control("\a"); }
  /// Empties a terminal's screen; elsewhere it only ends the line.
  void clear();
  /// Hides a terminal's cursor, and sets its colours by a control sequence, until `show_cursor`.
  void hide_cursor(std::string_view colours = {});
  void show_cursor();

  /// One line without its end, or nothing at the end of input. A terminal echoes and edits it.
  std::optional<std::string> read_line();
  /// Waits for one key, which is not echoed. Nothing at the end of input.
  std::optional<int> read_key();
  /// The next byte as it comes, but for the LF of a CR LF. Nothing at the end of input.
  std::optional<char> read_byte();
  /// A key that was already typed on a terminal. Never waits, and never takes piped input.
  std::optional<int> poll_key();
  /// From now until the next `read_line`, a terminal holds typed keys for us without echoing them.
  void listen_for_keys();
  /// Whether a read would get a byte, or the end of input, within that time.
  bool input_ready(int wait_ms);

 private:
  /// Sends what is held, then the text. `sending_` must be locked.
  void send(std::string_view text);
  /// Keeps an overprint for a pipe back, unless the last write was a while ago.
  void hold(std::string_view text);
  /// Whether `sender_` runs, or could be started now. `sending_` must be locked.
  bool has_sender();
  void set_line_open(bool open);
  /// The work of `sender_`.
  void send_held_in_time(std::stop_token stop);
  void leave_key_mode();
  bool owns_keyboard() const;
  int read_after_escape();

  int input_;
  int output_;
  bool input_is_terminal_;
  bool output_is_terminal_;
  bool key_mode_ = false;
  bool cursor_hidden_ = false;
  bool line_open_ = false;
  bool after_carriage_return_ = false;
  std::optional<char> unread_;
  /// Overprints for a pipe that wait for the next write, or for `sender_`.
  std::string held_;
  std::chrono::steady_clock::time_point last_sent_;
  std::mutex sending_;
  std::condition_variable_any held_changed_;
  /// Sends what is held once it has waited long enough. Started when first needed; the last member, so that
  /// it stops before what it uses goes.
  std::jthread sender_;
};

}  // namespace platform

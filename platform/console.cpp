#include "platform/console.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "platform/cleanup.h"
#include "platform/files.h"
#include "platform/program.h"
#include "platform/text.h"

namespace platform {
namespace {

// The bytes of one arrow key arrive together; a person's next key takes longer than this.
constexpr int sequence_gap_ms = 30;
// Each write to a pipe wakes its reader, which takes longer than a percent of a small computation. So an
// overprint that comes soon after the last write waits for the next, but never longer than this after it.
constexpr std::chrono::milliseconds batch_time{50};
constexpr char ctrl_z = '\x1a';
constexpr char rubout = '\x7f';
constexpr int usual_columns = 80;

int columns_of(int terminal) {
  winsize size = {};
  return ioctl(terminal, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 ? size.ws_col : usual_columns;
}

// A terminal wraps only when a character follows a full row.
int rows_descended(std::string_view text, int columns) {
  int rows = 0;
  int filled = 0;
  for (char byte : text) {
    if (continues_character(byte)) continue;
    if (byte == '\n' || filled == columns) {
      ++rows;
      filled = 0;
    }
    if (byte != '\n') ++filled;
  }
  return rows;
}

}  // namespace

Console::Console(int input, int output)
    : input_(input),
      output_(output),
      input_is_terminal_(isatty(input)),
      output_is_terminal_(isatty(output)) {}

Console::~Console() {
  try {
    end_line();
  } catch (const Failure&) {
    // Nothing but a line end is lost.
  }
  set_line_open(false);
  show_cursor();
  leave_key_mode();
}

void Console::write(std::string_view text) {
  if (text.empty()) return;
  const std::lock_guard lock(sending_);
  send(text);
  set_line_open(text.back() != '\n');
}

void Console::set_line_open(bool open) {
  line_open_ = open;
  set_open_line(open ? output_ : -1);
}

void Console::send(std::string_view text) {
  write_all(output_, std::exchange(held_, {}).append(text), "to the console");
  last_sent_ = std::chrono::steady_clock::now();
}

void Console::hold(std::string_view text) {
  const std::lock_guard lock(sending_);
  if (std::chrono::steady_clock::now() - last_sent_ >= batch_time || !has_sender()) return send(text);
  held_ += text;
  held_changed_.notify_one();
}

bool Console::has_sender() {
  if (sender_.joinable()) return true;
  try {
    // Signals stay with the main thread, whose handlers restore the terminal and keep the files.
    const SignalsBlocked blocked;
    sender_ = std::jthread([this](std::stop_token stop) { send_held_in_time(stop); });
    return true;
  } catch (const std::system_error&) {
    return false;  // no thread to spare, as under a process limit: then each overprint goes at once
  }
}

void Console::send_held_in_time(std::stop_token stop) {
  std::unique_lock lock(sending_);
  while (held_changed_.wait(lock, stop, [this] { return !held_.empty(); })) {
    const auto due = last_sent_ + batch_time;
    if (held_changed_.wait_until(lock, stop, due, [this] { return held_.empty(); })) continue;
    if (stop.stop_requested()) return;
    // Once a signal is ending the process, its handler has the console's last word.
    const SideSend turn;
    if (!turn) return;
    try {
      send("");
    } catch (const Failure&) {
      // The program's own next write meets the fault and reports it.
    }
  }
}

void Console::write_control(std::string_view sequence) {
  if (output_is_terminal_) write_all(output_, sequence, "to the console");
}

void Console::end_line() {
  if (line_open_) write("\n");
}

void Console::write_line(std::string_view text) {
  end_line();
  write(std::string(text) + "\n");
}

void Console::erase(std::string_view shown) {
  if (shown.empty()) return;
  if (!output_is_terminal_) return end_line();
  std::string sequence = "\r";
  for (int rows = rows_descended(shown, columns_of(output_)); rows > 0; --rows) sequence += "\x1b[A";
  write_control(sequence + "\x1b[J");
  set_line_open(false);
}

void Console::write_records(std::string_view records) {
  TextReader lines("", std::string(records));
  while (const auto record = lines.next_line()) {
    const char control = record->empty() ? ' ' : record->front();
    std::string text;
    if (line_open_) text += control == '+' ? '\r' : '\n';
    if (control == '0') text += '\n';
    if (!record->empty()) text.append(*record, 1);
    if (control == '+' && !output_is_terminal_) {
      hold(text);
    } else {
      write(text);
    }
    set_line_open(true);  // an empty record takes a line too
  }
}

void Console::clear() {
  end_line();
  write_control("\x1b[H\x1b[2J");
}

void Console::hide_cursor(std::string_view colours) {
  if (output_is_terminal_ && !std::exchange(cursor_hidden_, true)) hide_terminal_cursor(output_, colours);
}

void Console::show_cursor() {
  if (std::exchange(cursor_hidden_, false)) restore_cursor();
}

bool Console::owns_keyboard() const {
  if (!input_is_terminal_) return false;
  const pid_t foreground = tcgetpgrp(input_);
  return foreground == -1 || foreground == getpgrp();
}

void Console::listen_for_keys() {
  termios original;
  if (key_mode_ || !owns_keyboard() || tcgetattr(input_, &original) == -1) return;
  termios keys = original;
  keys.c_lflag &= ~(ICANON | ECHO);
  keys.c_cc[VMIN] = 1;
  keys.c_cc[VTIME] = 0;
  change_terminal_mode(input_, original, keys);
  key_mode_ = true;
}

void Console::leave_key_mode() {
  if (std::exchange(key_mode_, false)) restore_terminal_mode();
}

bool Console::input_ready(int wait_ms) {
  pollfd request = {input_, POLLIN, 0};
  return unread_ || poll(&request, 1, wait_ms) > 0;
}

// One byte at a time, so that a command started by the program finds the rest of the input.
std::optional<char> Console::read_byte() {
  if (unread_) return std::exchange(unread_, std::nullopt);
  for (;;) {
    char byte = 0;
    const ssize_t count = read(input_, &byte, 1);
    if (count == -1 && errno == EINTR) continue;
    if (count != 1 || byte == ctrl_z) return std::nullopt;
    const bool completes_line_end = after_carriage_return_ && byte == '\n';
    after_carriage_return_ = byte == '\r';
    if (!completes_line_end) return byte;
  }
}

std::optional<std::string> Console::read_line() {
  leave_key_mode();
  std::string line;
  for (auto byte = read_byte(); byte != '\n' && byte != '\r'; byte = read_byte()) {
    if (!byte) return line.empty() ? std::nullopt : std::optional(line);
    line += *byte;
  }
  if (input_is_terminal_ && output_is_terminal_) set_line_open(false);  // the terminal echoed the Enter
  return line;
}

std::optional<int> Console::read_key() {
  listen_for_keys();
  const auto byte = read_byte();
  if (!byte) return std::nullopt;
  if (byte == '\n') return key::enter;
  if (byte == rubout) return key::backspace;
  if (byte == key::esc) return read_after_escape();
  return static_cast<unsigned char>(*byte);
}

// Arrow and function keys send Esc, then "[" or "O", parameters, and a final byte from "@" to "~".
int Console::read_after_escape() {
  const auto next = [this] { return input_ready(sequence_gap_ms) ? read_byte() : std::nullopt; };
  const auto introducer = next();
  if (introducer != '[' && introducer != 'O') {
    unread_ = introducer;
    return key::esc;
  }
  auto byte = next();
  while (byte && (*byte < '@' || *byte == '[')) byte = next();
  return key::special;
}

std::optional<int> Console::poll_key() {
  if (!owns_keyboard()) return std::nullopt;
  listen_for_keys();
  return input_ready(0) ? read_key() : std::nullopt;
}

}  // namespace platform

// What must be undone when a signal ends or suspends the process, where no destructor runs.
// A signal handler can reach only static data, so cleanup.cpp holds the project's only mutable globals.
#pragma once

#include <signal.h>
#include <sys/types.h>
#include <termios.h>

#include <atomic>
#include <cstddef>
#include <string_view>

namespace platform {

/// Makes fatal signals write the whole lines that files hold back, restore the terminal and remove temporary
/// files first, and turns the signals of a broken pipe and of a file-size limit into failed writes. A handler
/// sends only what its output takes within a moment, so that a stalled reader or a paused terminal cannot
/// hold the process; a file whose bytes do not go keeps its last whole line.
void install_signal_cleanup();

/// Ctrl-C does nothing from now on.
void ignore_interrupts();

/// Switches a terminal's input mode until `restore_terminal_mode` or a signal.
void change_terminal_mode(int terminal, const termios& original, const termios& changed);
void restore_terminal_mode();

/// Hides a terminal's cursor, and sets its colours by a control sequence, until `restore_cursor` or a signal,
/// which give the terminal back its own cursor and colours. A job continued after a suspension gets both
/// again.
void hide_terminal_cursor(int terminal, std::string_view colours = {});
void restore_cursor();

/// The console's line that is left open on that descriptor, or -1 for none. A signal that ends the process
/// ends that line first, so that what the shell writes next starts a line of its own.
void set_open_line(int descriptor);

/// The file is removed if a signal ends the process. `path` must stay valid until it is forgotten. Call both
/// while `SignalsBlocked`, in the same step that creates or removes the file, so that no signal finds it
/// there unknown.
void remove_on_signal(const char* path);
void forget_on_signal(const char* path);

/// The bytes that a file holds back: `bytes[begin, filled)`. In a file that can seek they belong at `offset`,
/// and the file's whole lines end at `lines_end`; elsewhere they follow what was written. Its owner copies
/// bytes in before it raises `filled`, and changes the rest only while `SignalsBlocked`, so that a signal
/// always finds them consistent.
struct HeldBytes {
  int descriptor = -1;
  bool seekable = true;
  const char* bytes = nullptr;
  std::atomic<std::size_t> begin = 0;
  std::atomic<std::size_t> filled = 0;
  std::atomic<off_t> offset = 0;
  std::atomic<off_t> lines_end = 0;
};

/// If a signal ends the process, the complete lines of `held` are written first, and a file that can seek is
/// cut back to its last whole line. `held` must stay valid until it is forgotten.
void write_on_signal(const HeldBytes& held);
void forget_on_signal(const HeldBytes& held);

/// How many of the bytes to write to a pipe at once: whole lines, no more than a pipe takes in one piece, so
/// that they arrive whole or not at all. A longer line goes in pieces of that size.
std::size_t atomic_piece(std::string_view bytes);

/// Held by a thread beside the main one while it sends to the console. It is refused once a signal is ending
/// the process, and the signal's handler waits a moment for one that is held before it ends the console's
/// line, so that the line end is the last thing there.
class SideSend {
 public:
  SideSend();
  SideSend(const SideSend&) = delete;
  SideSend& operator=(const SideSend&) = delete;
  ~SideSend();

  explicit operator bool() const { return allowed_; }

 private:
  bool allowed_;
};

/// Runs a program in a child process, found by its path, and returns its status from `waitpid` when it has
/// ended, or -1 with `errno` if it could not start. A signal that ends this process at any other moment ends
/// it once the child has ended. The child stays in this process's group, so a terminal's Ctrl-C reaches it
/// as well.
int run_child(const char* program, char* const arguments[]);

/// While it lives, the thread that made it takes no signals, and a thread started meanwhile takes none ever:
/// the handlers run only in the main thread, between its steps, and never beside one that changes what they
/// write.
class SignalsBlocked {
 public:
  SignalsBlocked();
  SignalsBlocked(const SignalsBlocked&) = delete;
  SignalsBlocked& operator=(const SignalsBlocked&) = delete;
  ~SignalsBlocked();

  /// The signals that the thread took before.
  const sigset_t& before() const { return before_; }

 private:
  sigset_t before_;
};

}  // namespace platform

#include "platform/cleanup.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <stdexcept>
#include <string_view>

namespace platform {
namespace {

constexpr int no_terminal = -1;
// The signals from outside that end the process; those of its own faults come besides.
constexpr std::array asynchronous_endings = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM,
                                             SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU};
constexpr std::string_view cursor_off = "\x1b[?25l";
// The colours and the cursor that the terminal had of its own.
constexpr std::string_view cursor_on = "\x1b[0m\x1b[?25h";

std::atomic<int> mode_terminal = no_terminal;
termios original_mode;
termios changed_mode;
std::atomic<int> cursor_terminal = no_terminal;
std::array<char, 32> colours;
std::atomic<std::size_t> colours_size = 0;
std::atomic<int> open_line = no_terminal;
std::array<std::atomic<const char*>, 8> temporary_files;
std::array<std::atomic<const HeldBytes*>, 8> held_files;
// Set by the first fatal signal; one that comes while its handler runs finds it set.
std::atomic<bool> ending = false;
// Whether a thread beside the main one is sending to the console.
std::atomic<bool> side_sending = false;

// All that a handler writes goes within this time, so that a reader who has stopped reading, or a terminal
// paused with Ctrl-S, cannot hold the process. What does not go by then is not sent.
constexpr long handler_wait_ms = 100;

// The monotonic clock in milliseconds; safe in a handler.
long now_ms() {
  timespec now = {};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000 + now.tv_nsec / 1'000'000;
}

class Deadline {
 public:
  Deadline() : end_ms_(now_ms() + handler_wait_ms) {}
  long remaining_ms() const { return std::max(end_ms_ - now_ms(), 0L); }

 private:
  long end_ms_;
};

// Whether the descriptor takes bytes without waiting past the deadline. A pipe that does takes PIPE_BUF
// bytes at once.
bool takes_bytes(int descriptor, const Deadline& deadline) {
  for (;;) {
    pollfd request = {descriptor, POLLOUT, 0};
    const int ready = poll(&request, 1, static_cast<int>(deadline.remaining_ms()));
    if (ready > 0) return (request.revents & POLLOUT) != 0;
    if (ready == 0 || errno != EINTR) return false;
  }
}

// A terminal that has gone away needs no restoring, so failures are ignored here. In a handler only what
// the terminal takes before the deadline is sent; in the program's own steps a terminal that its opener made
// non-blocking is waited for.
void send(int terminal, std::string_view sequence, const Deadline* deadline = nullptr) {
  if (terminal == no_terminal) return;
  while (!sequence.empty() && (!deadline || takes_bytes(terminal, *deadline))) {
    const ssize_t count = write(terminal, sequence.data(), sequence.size());
    if (count > 0) {
      sequence.remove_prefix(count);
    } else if (count == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) {
      return;
    } else if (!deadline && errno != EINTR) {
      pollfd request = {terminal, POLLOUT, 0};
      poll(&request, 1, -1);
    }
  }
}

void send_cursor(std::string_view sequence) { send(cursor_terminal, sequence); }

void hide_cursor_again() {
  send_cursor(cursor_off);
  send_cursor(std::string_view(colours.data(), colours_size));
}

void hide_cursor_again(const Deadline& deadline) {
  send(cursor_terminal, cursor_off, &deadline);
  send(cursor_terminal, std::string_view(colours.data(), colours_size), &deadline);
}

// The mode belongs to the foreground job; setting it from the background would stop the process.
void set_mode(const termios& mode) {
  if (mode_terminal == no_terminal) return;
  const pid_t foreground = tcgetpgrp(mode_terminal);
  if (foreground == -1 || foreground == getpgrp()) tcsetattr(mode_terminal, TCSANOW, &mode);
}

void handle(int number, void (*handler)(int)) {
  struct sigaction action = {};
  action.sa_handler = handler;
  action.sa_flags = SA_RESTART | SA_NODEFER;
  sigaction(number, &action, nullptr);
}

void take_default_action(int number, const Deadline& deadline) {
  set_mode(original_mode);
  send(cursor_terminal, cursor_on, &deadline);
  handle(number, SIG_DFL);
  raise(number);
}

// Whole lines, since a write that stops in the middle of one leaves it torn. Returns the bytes written.
std::size_t write_lines(const HeldBytes& held, std::size_t begin, std::size_t end, const Deadline& deadline) {
  std::size_t sent = begin;
  while (sent < end && takes_bytes(held.descriptor, deadline)) {
    const off_t at = held.offset + static_cast<off_t>(sent - begin);
    const ssize_t count = held.seekable
                              ? pwrite(held.descriptor, held.bytes + sent, end - sent, at)
                              : write(held.descriptor, held.bytes + sent,
                                      atomic_piece(std::string_view(held.bytes + sent, end - sent)));
    if (count > 0) {
      sent += count;
    } else if (count == 0 || errno != EINTR) {
      break;
    }
  }
  return sent - begin;
}

// Only the part up to the last line end, so that no file ends in half a line. A file that can seek gets its
// bytes at their place, again if they are there already, and is cut back to its last whole line, however
// far the program had come and wherever the disk became full. What cannot seek has had each piece written
// once, so a second signal during the first one's writing adds nothing more. A failure is ignored: the
// process is ending anyway, and there is no one left to tell.
void write_whole_lines(const HeldBytes& held, bool again, const Deadline& deadline) {
  if (again && !held.seekable) return;
  const std::size_t begin = held.begin;
  std::size_t whole = held.filled;
  while (whole > begin && held.bytes[whole - 1] != '\n') --whole;
  std::size_t written = write_lines(held, begin, whole, deadline);
  if (!held.seekable) return;
  while (written > 0 && held.bytes[begin + written - 1] != '\n') --written;
  [[maybe_unused]] auto cut = ftruncate(
      held.descriptor, written > 0 ? held.offset + static_cast<off_t>(written) : held.lines_end.load());
}

// Whether the thread beside the main one has finished what it was sending, or the deadline has come.
bool side_send_finished(const Deadline& deadline) {
  while (side_sending && deadline.remaining_ms() > 0) {
    const timespec pause = {0, 1'000'000};
    nanosleep(&pause, nullptr);
  }
  return !side_sending;
}

// The console's line is ended last, when nothing else sends to it any more. A line end that would meet
// what the other thread is still sending is left out.
void on_fatal_signal(int number) {
  const int saved_errno = errno;
  const Deadline deadline;
  const bool again = ending.exchange(true);
  for (const HeldBytes* held : held_files) {
    if (held) write_whole_lines(*held, again, deadline);
  }
  for (const char* path : temporary_files) {
    if (path) unlink(path);
  }
  if (side_send_finished(deadline)) send(open_line, "\n", &deadline);
  take_default_action(number, deadline);
  errno = saved_errno;
}

void on_suspend(int number) {
  const int saved_errno = errno;
  take_default_action(number, Deadline());  // returns when the job is continued
  handle(number, on_suspend);
  set_mode(changed_mode);
  hide_cursor_again(Deadline());
  errno = saved_errno;
}

// A signal that the parent ignores (nohup) or that a sanitizer handles stays as it is.
void handle_if_default(int number, void (*handler)(int)) {
  struct sigaction current = {};
  sigaction(number, nullptr, &current);
  if (current.sa_handler == SIG_DFL) handle(number, handler);
}

}  // namespace

void install_signal_cleanup() {
  for (int number : asynchronous_endings) handle_if_default(number, on_fatal_signal);
  for (int number : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) handle_if_default(number, on_fatal_signal);
  handle_if_default(SIGTSTP, on_suspend);
  // An empty handler, unlike SIG_IGN, is not inherited by a command that the program starts.
  for (int number : {SIGPIPE, SIGXFSZ}) handle_if_default(number, [](int) {});
}

void ignore_interrupts() { handle(SIGINT, SIG_IGN); }

void change_terminal_mode(int terminal, const termios& original, const termios& changed) {
  original_mode = original;
  changed_mode = changed;
  mode_terminal = terminal;
  set_mode(changed_mode);
}

void restore_terminal_mode() {
  set_mode(original_mode);
  mode_terminal = no_terminal;
}

void hide_terminal_cursor(int terminal, std::string_view colours_sequence) {
  if (colours_sequence.size() > colours.size()) throw std::logic_error("too long a colour sequence");
  colours_size = 0;
  std::ranges::copy(colours_sequence, colours.begin());
  colours_size = colours_sequence.size();
  cursor_terminal = terminal;
  hide_cursor_again();
}

void restore_cursor() {
  send_cursor(cursor_on);
  cursor_terminal = no_terminal;
}

void set_open_line(int descriptor) { open_line = descriptor; }

void remove_on_signal(const char* path) {
  for (auto& slot : temporary_files) {
    if (slot) continue;
    slot = path;
    return;
  }
  throw std::logic_error("too many temporary files at once");
}

void forget_on_signal(const char* path) {
  for (auto& slot : temporary_files) {
    if (slot == path) slot = nullptr;
  }
}

void write_on_signal(const HeldBytes& held) {
  for (auto& slot : held_files) {
    if (slot) continue;
    slot = &held;
    return;
  }
  throw std::logic_error("too many files at once");
}

void forget_on_signal(const HeldBytes& held) {
  for (auto& slot : held_files) {
    if (slot == &held) slot = nullptr;
  }
}

SideSend::SideSend() : allowed_(true) {
  side_sending = true;
  if (ending) {
    side_sending = false;
    allowed_ = false;
  }
}

SideSend::~SideSend() {
  if (allowed_) side_sending = false;
}

int run_child(const char* program, char* const arguments[]) {
  // The signals that end this process, and the child's end, wait until they are asked for.
  sigset_t awaited;
  sigemptyset(&awaited);
  sigaddset(&awaited, SIGCHLD);
  for (int number : asynchronous_endings) {
    struct sigaction current = {};
    sigaction(number, nullptr, &current);
    if (current.sa_handler == on_fatal_signal) sigaddset(&awaited, number);
  }
  sigset_t before;
  pthread_sigmask(SIG_BLOCK, &awaited, &before);

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setsigmask(&attributes, &before);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
  pid_t child = -1;
  const int error = posix_spawn(&child, program, nullptr, &attributes, arguments, environ);
  posix_spawnattr_destroy(&attributes);

  int status = -1, taken = 0;
  while (error == 0) {
    const pid_t ended = waitpid(child, &status, WNOHANG);
    if (ended == child || (ended == -1 && errno != EINTR)) break;
    const timespec pause = {1, 0};  // SIGCHLD ends it sooner
    const int number = sigtimedwait(&awaited, nullptr, &pause);
    if (number > 0 && number != SIGCHLD) taken = number;
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  if (taken != 0) raise(taken);
  if (error != 0) {
    errno = error;
    return -1;
  }
  return status;
}

std::size_t atomic_piece(std::string_view bytes) {
  if (bytes.size() <= PIPE_BUF) return bytes.size();
  const std::size_t line_end = bytes.substr(0, PIPE_BUF).rfind('\n');
  return line_end == std::string_view::npos ? PIPE_BUF : line_end + 1;
}

SignalsBlocked::SignalsBlocked() {
  sigset_t all;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &before_);
}

SignalsBlocked::~SignalsBlocked() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }

}  // namespace platform

#include "platform/cleanup.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <stdexcept>
#include <string_view>

namespace platform {
namespace {

constexpr int no_terminal = -1;
constexpr std::string_view cursor_off = "\x1b[?25l";
// The colours and the cursor that the terminal had of its own.
constexpr std::string_view cursor_on = "\x1b[0m\x1b[?25h";

std::atomic<int> mode_terminal = no_terminal;
termios original_mode;
termios changed_mode;
std::atomic<int> cursor_terminal = no_terminal;
std::array<std::atomic<const char*>, 8> temporary_files;
std::array<std::atomic<const HeldBytes*>, 8> held_files;

// A terminal that has gone away needs no restoring, so failures are ignored here.
void send_cursor(std::string_view sequence) {
  if (cursor_terminal == no_terminal) return;
  [[maybe_unused]] auto sent = write(cursor_terminal, sequence.data(), sequence.size());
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

void take_default_action(int number) {
  set_mode(original_mode);
  send_cursor(cursor_on);
  handle(number, SIG_DFL);
  raise(number);
}

// Only the part up to the last line end, so that no file ends in half a line. A failure is ignored: the
// process is ending anyway, and there is no one left to tell.
void write_whole_lines(const HeldBytes& held) {
  const std::size_t filled = held.filled;
  std::size_t whole = filled;
  while (whole > 0 && held.bytes[whole - 1] != '\n') --whole;
  lseek(held.descriptor, held.offset, SEEK_SET);
  for (std::size_t sent = 0; sent < whole;) {
    const ssize_t count = write(held.descriptor, held.bytes + sent, whole - sent);
    if (count > 0) {
      sent += count;
    } else if (count == 0 || errno != EINTR) {
      return;
    }
  }
}

void on_fatal_signal(int number) {
  for (const HeldBytes* held : held_files) {
    if (held) write_whole_lines(*held);
  }
  for (const char* path : temporary_files) {
    if (path) unlink(path);
  }
  take_default_action(number);
}

void on_suspend(int number) {
  const int saved_errno = errno;
  take_default_action(number);  // returns when the job is continued
  handle(number, on_suspend);
  set_mode(changed_mode);
  send_cursor(cursor_off);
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
  for (int number : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU, SIGABRT, SIGSEGV,
                     SIGBUS, SIGFPE, SIGILL}) {
    handle_if_default(number, on_fatal_signal);
  }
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

void hide_terminal_cursor(int terminal) {
  cursor_terminal = terminal;
  send_cursor(cursor_off);
}

void restore_cursor() {
  send_cursor(cursor_on);
  cursor_terminal = no_terminal;
}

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

}  // namespace platform

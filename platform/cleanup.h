// What must be undone when a signal ends or suspends the process, where no destructor runs.
// A signal handler can reach only static data, so cleanup.cpp holds the project's only mutable globals.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <atomic>
#include <cstddef>

namespace platform {

/// Makes fatal signals write the whole lines that files hold back, restore the terminal and remove temporary
/// files first, and turns the signals of a broken pipe and of a file-size limit into failed writes.
void install_signal_cleanup();

/// Ctrl-C does nothing from now on.
void ignore_interrupts();

/// Switches a terminal's input mode until `restore_terminal_mode` or a signal.
void change_terminal_mode(int terminal, const termios& original, const termios& changed);
void restore_terminal_mode();

/// Hides a terminal's cursor until `restore_cursor` or a signal, which also give the terminal back its own
/// colours.
void hide_terminal_cursor(int terminal);
void restore_cursor();

/// The file is removed if a signal ends the process. `path` must stay valid until it is forgotten.
void remove_on_signal(const char* path);
void forget_on_signal(const char* path);

/// The bytes that a file holds back: `bytes[0, filled)`, which belong at `offset` in it. Its owner copies
/// bytes in before it raises `filled`, and lowers `filled` before it moves them or changes `offset`, so that
/// a signal always finds them consistent.
struct HeldBytes {
  int descriptor = -1;
  const char* bytes = nullptr;
  std::atomic<std::size_t> filled = 0;
  std::atomic<off_t> offset = 0;
};

/// If a signal ends the process, the complete lines of `held` are written first. `held` must stay valid until
/// it is forgotten.
void write_on_signal(const HeldBytes& held);
void forget_on_signal(const HeldBytes& held);

}  // namespace platform

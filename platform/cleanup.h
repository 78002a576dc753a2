// What must be undone when a signal ends or suspends the process, where no destructor runs.
// A signal handler can reach only static data, so cleanup.cpp holds the project's only mutable globals.
#pragma once

#include <termios.h>

namespace platform {

/// Makes fatal signals restore the terminal and remove temporary files first, and turns the signals of a
/// broken pipe and of a file-size limit into failed writes.
void install_signal_cleanup();

/// Ctrl-C does nothing from now on.
void ignore_interrupts();

/// Switches a terminal's input mode until `restore_terminal_mode` or a signal.
void change_terminal_mode(int terminal, const termios& original, const termios& changed);
void restore_terminal_mode();

/// Hides a terminal's cursor until `restore_cursor` or a signal.
void hide_terminal_cursor(int terminal);
void restore_cursor();

/// The file is removed if a signal ends the process. `path` must stay valid until it is forgotten.
void remove_on_signal(const char* path);
void forget_on_signal(const char* path);

}  // namespace platform

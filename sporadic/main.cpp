/*
 * Passes the arguments after the program name, with a console, to run.
 */
#include "platform/program.h"
#include "sporadic/vellox.h"

int main(int argc, char** argv) {
  return platform::run_program("vellox", [&] {
    platform::Console console;
    sporadic::run({argv + 1, argv + argc}, console);
    return platform::exit_done;
  });
}

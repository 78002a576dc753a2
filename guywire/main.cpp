/*
 * Passes the arguments after the program name to GuyMain, under run_program.
 */
#include "guywire/guy_main.h"
#include "platform/program.h"

int main(int argc, char** argv) {
  return platform::run_program("guy", [&] {
    platform::Console console;
    return guywire::GuyMain(console, {argv + 1, argv + argc});
  });
}

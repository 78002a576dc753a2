/*
 * Runs the console dialogue and its plots under the platform's program wrapper.
 */
#include "platform/program.h"
#include "terrain/run.h"

int main() {
  return platform::run_program("bron", [] {
    platform::Console console;
    terrain::run(console);
    return platform::exit_done;
  });
}

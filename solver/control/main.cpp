/*
 * Runs the solver on a console; an optional first argument names the plot file.
 */
#include "platform/program.h"
#include "solver/control/run.h"

int main(int argc, char** argv) {
  return platform::run_program("zem-2", [&] {
    platform::Console console;
    return solver::run_solver(console, argc > 1 ? argv[1] : "");
  });
}

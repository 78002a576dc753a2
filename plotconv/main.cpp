/*
 * Hands the arguments behind the program name to PlotConvMain, inside platform::run_program.
 */
#include "platform/program.h"
#include "plotconv/converter.h"

int main(int argc, char** argv) {
  return platform::run_program(plotconv::program_name, [&] {
    platform::Console console;
    return plotconv::PlotConvMain(console, {argv + 1, argv + argc});
  });
}

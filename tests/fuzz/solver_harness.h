#pragma once

#include <fcntl.h>

#include <cstdlib>
#include <string_view>

#include "platform/files.h"
#include "platform/program.h"
#include "solver/control/run.h"
#include "tests/support/sandbox.h"

namespace test {

/// Runs a deck in the current folder. Every question is answered with the name "stored".
/// A Failure is a fair end; any other exception is a fault.
inline void solve_or_fail(std::string_view deck) {
  static const int nowhere = open("/dev/null", O_WRONLY);
  write_file("zemin.tmp", deck);
  const Stream answers("stored\nstored\nstored\n");
  platform::Console console(answers.descriptor(), nowhere);
  try {
    solver::DECKRUN(console, "plot", 1);
  } catch (const platform::Failure&) {
  }
}

}  // namespace test

// Any grid file is refused with a message, or serves a wire close above the ground.
#include <cstdint>

#include "tests/fuzz/solver_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const test::Sandbox sandbox;
  test::write_file("zemgnd.tmp", std::string(data, data + size));
  test::solve_or_fail(R"(CE
GW   1    3        0.        0.       .02        .4        0.       .15      .001
GE   1
GN  2    0    0    0       13.    .10556
EX  0    1    2
NE  0    2    1    2        .1        .1       .01        .7        0.        .5
EN
)");
  return 0;
}

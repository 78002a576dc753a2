// Any stored structure is refused with a message, or can be built on.
#include <cstdint>

#include "tests/fuzz/solver_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const test::Sandbox sandbox;
  test::write_file("stored", std::string(data, data + size));
  test::solve_or_fail(R"(CE
GF   1
GW   8    2        .2        .3       1.4        .4        .3       1.4      .001
GW   9    2        .3        .6       1.1        .5        .8       1.2      .001
GE   1
EK
EX  5    9    2
NE  0    1    1    1        1.        1.        1.
RP  4    2    1    0       40.        0.       30.
EN
)");
  return 0;
}

#include "platform/console.h"

#include <gtest/gtest.h>

#include "tests/support/sandbox.h"

namespace platform {
namespace {

TEST(Console, ObeysCarriageControlAndKeepsControlSequencesOutOfPipes) {
  test::ScriptedConsole script;
  script.console.hide_cursor();
  script.console.write_control("\x1b[2J");
  script.console.print("(' one',/,'+two',/,/,'0three')");
  script.console.write_line("four");
  EXPECT_EQ(script.output.contents(), "one\rtwo\n\n\nthree\nfour\n");
}

TEST(Console, ReadsPipedKeysAndLinesAndNeverPollsThem) {
  test::ScriptedConsole script("a\r\n\n\x7f\x1b[1;5A\x1bxyz\r\nlast");
  EXPECT_EQ(script.console.poll_key(), std::nullopt);
  for (int key : {int{'a'}, key::enter, key::enter, key::backspace, key::special, key::esc}) {
    EXPECT_EQ(script.console.read_key(), key);
  }
  EXPECT_EQ(script.console.read_line(), "xyz");
  EXPECT_EQ(script.console.read_line(), "last");
  EXPECT_EQ(script.console.read_line(), std::nullopt);
}

}  // namespace
}  // namespace platform

/*
 * Runs DIR/W commands on a scripted console and compares the listing, which the program makes
 * itself from the files that match.
 */
#include "platform/commands.h"

#include <gtest/gtest.h>

#include "tests/support/sandbox.h"

namespace platform {
namespace {

TEST(Commands, ListFilesWithoutAShell) {
  const test::Sandbox sandbox;
  for (const char* name : {"a.pro", "B.PRO", "c.pro", "d.pro", "e.pro", "f\x1b.pro",
                           "sites/over-the-old-quarry.txt", "sites/z.txt"}) {
    test::write_file(name, "");
  }
  // Five columns of 16 make a row, and longer names widen them. The escape byte in a name prints
  // as ?, and "; echo y" is just part of the pattern.
  const std::pair<const char*, const char*> cases[] = {
      {"DIR/W *.PRO", "a.pro           B.PRO           c.pro           d.pro           e.pro\nf?.pro\n"},
      {" dir /w sites/*", "sites/over-the-old-quarry.txt  sites/z.txt\n"},
      {"DIR/W x; echo y", "No file matches x; echo y\n"},
  };
  for (const auto& [command, listing] : cases) {
    test::ScriptedConsole script;
    run_command(script.console, command);
    EXPECT_EQ(script.output.contents(), listing);
  }
}

}  // namespace
}  // namespace platform

// The program as its user meets it.
#include <gmock/gmock.h>

#include <csignal>

#include "guywire/command_line.h"
#include "platform/files.h"
#include "platform/program.h"
#include "tests/support/terminal.h"

namespace guywire {
namespace {

using platform::read_file;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

// Commas part the arguments, spaces inside one do not: "big tower,/M" is a name and a switch, and
// the comma that ends "a," leaves no empty name before B. In the last case d takes the fourth
// place, and the /m in the fifth goes unseen.
TEST(Guy, ReadsItsCommandLine) {
  const struct {
    std::vector<std::string> arguments;
    const char* names;
    bool metric;
  } cases[] = {
      {{"/m"}, "||", true},
      {{"tower.guy"}, "TOWER.GUY.GUY||", false},
      {{"site/mast"}, "site/MAST.GUY||", false},
      {{"big tower,/M"}, "BIG TOWER.GUY||", true},
      {{"a,", "b", "c", "/m"}, "A.GUY|B.ANT|C.ANT", true},
      {{"a", "b", "c", "d", "/m"}, "A.GUY|B.ANT|C.ANT", false},
  };
  for (const auto& [arguments, names, is_metric] : cases) {
    const CommandLine command = parse_command_line(arguments);
    EXPECT_EQ(command.guy_file + "|" + command.antenna_input + "|" + command.antenna_output, names);
    EXPECT_EQ(command.MetricMode, is_metric) << names;
  }
  EXPECT_THAT(test::run({"guy", {"/m"}}).printed, HasSubstr("\n             Usage:  GUY guyfile\n"));
}

// The empty first line keeps the title Guy Wires; then come height 30, anchor distance 40, first
// insulator at 99, 1 between the others and diameter .25. A guy is sqrt(30² + 40²) = 50 feet long,
// so no insulator falls within it and one section reaches the ground. The anchors lie 120 degrees
// apart: 40 sin 120 = 34.641 and 40 cos 120 = -20.
TEST(Guy, WritesAGuyFileInEitherUnit) {
  test::Sandbox sandbox;
  EXPECT_THAT(test::run({"guy", {"mast"}}, "\n30\n40\n99\n1\n.25\nn").printed, HasSubstr("MAST.GUY created"));
  EXPECT_EQ(read_file("MAST.GUY"),
            "Guy Wires\n"
            "   0.000'    0.000'   30.000'      0.000'   40.000'    0.000'    0.2500\"\n"
            "   0.000'    0.000'   30.000'     34.641'  -20.000'    0.000'    0.2500\"\n"
            "   0.000'    0.000'   30.000'    -34.641'  -20.000'    0.000'    0.2500\"\n");
  // The first run's file is still there, so this run begins with the overwrite question, which y
  // answers without Enter. The first section of a 15 m guy ends 4.067 m out, short of the anchor
  // at 12 m, and the sections after it are not compared.
  EXPECT_THAT(test::run({"guy", {"mast", "/m"}}, "yNorth\n9\n12\n5\n20\n6.35\nn").printed,
              HasSubstr("overwritten"));
  EXPECT_THAT(
      read_file("MAST.GUY"),
      StartsWith("North\n   0.000m    0.000m    9.000m      0.000m    4.067m    5.950m      6.35mm\n"));
  EXPECT_THAT(sandbox.names(), ElementsAre("MAST.GUY"));
}

TEST(Guy, GivesTheSameGuysForAnswersThatMeanTheSame) {
  // A sandbox for each call, since a MAST.GUY left by an earlier one would bring up the overwrite
  // question and shift all the answers.
  const auto file_from = [](const std::string& keys) {
    test::Sandbox sandbox;
    EXPECT_EQ(test::run({"guy", {"mast"}}, "\n60\n" + keys + "n").status, platform::exit_done) << keys;
    return read_file("MAST.GUY");
  };
  // V asks for three anchor distances, or for the sections one by one, where = repeats a length to
  // the end of the guy. Heights of 60 and distances of 45 make guys of 75 feet: 5, 7 and four
  // times 16 are 76, so 0= after 16 has to mean 16 for all the rest. In a second set, Enter keeps
  // the answer of the first.
  const std::pair<const char*, const char*> cases[] = {
      {"v45\n45\n45\n5\nV20\n=1\n", "45\n5\n20\n1\n"},
      {"45\n5\nv7\n16\n0=1\n", "45\n5\nv7\n16\n16\n16\n16=1\n"},
      {"45\n5\nv=1\n", "45\n5\n5\n1\n"},
      {"vv\n45\n45\n45\n5\n20\n1\n", "45\n5\n20\n1\n"},  // V is no answer where it is not offered
      {"45\n5\n20\n1\ny\n30\nv\n\n\n\nv=\n", "45\n5\n20\n1\ny30\n45\n5\n20\n1\n"},
      {"45\n5\n20\n1e38\n1\n", "45\n5\n20\n1\n"},  // a diameter that no guy line can show is asked again
      // Control keys answer no question.
      {"45\n5\n20\n1\n\x04\x1b[A\t\by30\n45\n5\n20\n1\n", "45\n5\n20\n1\ny30\n45\n5\n20\n1\n"},
  };
  for (const auto& [keys, plain_keys] : cases) EXPECT_EQ(file_from(keys), file_from(plain_keys)) << keys;
}

TEST(Guy, AsksAgainForSectionsThatWouldBeTooMany) {
  // Guys 384.2 feet long: a first insulator at 6 feet and 7 feet between the others make 54 sections.
  const auto run = [](const std::string& sections) {
    test::Sandbox sandbox;
    const test::Outcome outcome =
        test::run({"guy", {"t"}}, "300 ft tower\n300\n240\n6\n" + sections + ".25\nn");
    EXPECT_EQ(outcome.status, platform::exit_done) << sections;
    return std::pair(outcome.printed, read_file("T.GUY"));
  };
  // The question comes again, with the refused answer as its default.
  const struct {
    // A refusal takes back one answer and no more: in the last row the first section of 8 feet
    // stays when 7= is refused, so 9 and = then lead to the same file as v8 and 9=.
    const char *sections, *same_as, *refused, *again;
  } cases[] = {
      {"7\n8\n", "8\n", "insulators (V if varies):  7\n", "Distance between insulators (V if varies):  7\n"},
      {"v7=8=", "8\n", "first section: 7=\n", "  Length of first section: 7\n"},
      {"v8\n7=9\n=", "v8\n9=", "next section:  7=\n", "  Length of next section:  7\n"},
  };
  for (const auto& [sections, same_as, refused, again] : cases) {
    const auto [printed, file] = run(sections);
    EXPECT_THAT(printed,
                HasSubstr(std::string(refused) + "Too many sections (maximum is 50 per guy wire)\n" + again))
        << sections;
    EXPECT_EQ(file, run(same_as).second) << sections;
  }
}

TEST(Guy, MergesTheExampleOntoItself) {
  test::Sandbox sandbox;
  test::write_file("beam.ant", test::example("beam.ant"));
  test::write_file("mast.guy", "Mast\r\n0m 0m 18m 0m 10m 0m 6mm\r\n0m 30m 2m 0m 33m 0m 6mm\r\n\x1a");
  // y overwrites, Enter keeps the title, y90 turns the guys by 90 degrees, and the remaining
  // Enters take the defaults.
  const auto [status, printed] = test::run({"guy", {"mast", "beam", "beam"}}, "y\ny90\n\n\n\n");
  EXPECT_EQ(status, platform::exit_done);
  EXPECT_THAT(printed, HasSubstr("Antenna height (feet):  60\n"));
  const std::string text = read_file("beam.ant");
  EXPECT_THAT(text, StartsWith("Three-element beam for 20 m + Guy Wires\nOver ground\n14.2 MHz\n"
                               "4 wires, feet\nheight = 60'\ngs1 = -10\n"));
  // The turn brings the anchor from x = 0, y = 10 to x = 10, y = 0. The guy keeps its metres in a
  // file that counts in feet.
  EXPECT_THAT(text,
              HasSubstr("gs1      0.000m    0.000m   18.000m     10.000m    0.000m    0.000m      6.00mm\n"));
  // The output is named BEAM.ANT but goes to the file spelled beam.ant, so no second spelling
  // appears.
  EXPECT_THAT(sandbox.names(), ElementsAre("beam.ant", "mast.guy"));
}

TEST(Guy, SaysWhenTheGuysGetMoreSegmentsThanZem2Takes) {
  // Guys of 30 km and of 100000 km at 14.2 MHz, near the beam at their anchors.
  const struct {
    // Half a wavelength is 10.56 m here and gets 1000 segments. 100000 feet are about 30480 m or
    // 2887.4 half wavelengths, which brings a warning and still a file. 1e8 m would need 9.47E+09
    // segments, so the questions come again from the distance on, and .001 then gives 9473.
    const char *guy, *keys, *printed, *count;
  } cases[] = {
      {"0 0 100000 0 45 0 .25", "1000\n",
       "guy wires:  1000\nGuy wire 1 gets 2887371 segments; zem-2 takes at most 1000 in a model\n\nOUT.ANT created",
       "-2887371"},
      {"0m 0m 1e8m 0m 45m 0m 6mm", "1000\n5\n.001\n",
       "guy wires:  1000\nGuy wire 1 would get 9.472982E+09 segments, more than the 2147483647 that a count can "
       "be\nModel guy wires closer than (wavelengths):  5\n",
       "-9473"},
  };
  for (const auto& [guy, keys, printed, count] : cases) {
    test::Sandbox sandbox;
    test::write_file("beam.ant", test::example("beam.ant"));
    test::write_file("tall.guy", std::string("Tall\n") + guy + "\n");
    const test::Outcome outcome = test::run({"guy", {"tall", "beam", "out"}}, std::string("\nn\n5\n") + keys);
    EXPECT_EQ(outcome.status, platform::exit_done) << guy;
    EXPECT_THAT(outcome.printed, HasSubstr(printed));
    EXPECT_THAT(read_file("OUT.ANT"), HasSubstr(std::string("\ngs1 = ") + count + "\n"));
  }
}

TEST(Guy, AsksOnlyForTheHeightsThatApply) {
  const struct {
    // The expected text runs from the end of one question to the start of the next, "Model", so a
    // height question too many would break it. Wires at two levels ask for a lower and an upper
    // height, a slope from 20 to 10 m offers its middle, 15, and a wire that touches the ground
    // asks nothing.
    const char *antenna, *keys, *questions;
  } cases[] = {
      {"2 wires, m\n1 0 0 20 0 1 20 d\n1 0 0 10 0 1 10 d", "\n\n",
       "?\nLower antenna height (meters):  10\nUpper antenna height (meters):  20\nModel"},
      {"1 wire, m\n1 0 0 20 0 1 10 d", "\n", "?\nAntenna height (meters):  15\nModel"},
      {"Free space\n1 wire, m\n1 0 0 20 0 1 10 d", "7\n", "?\nAntenna height (meters):  7\nModel"},
      {"1 wire, m\n1 0 0 0 0 0 10 d", "", "?\nModel"},
  };
  for (const auto& [antenna, keys, questions] : cases) {
    test::Sandbox sandbox;
    test::write_file("G.GUY", "No guys\n");
    test::write_file("A.ANT", std::string("Title\n7 MHz\n") + antenna);
    EXPECT_THAT(test::run({"guy", {"g", "a", "b", "/m"}}, std::string("\nn") + keys + "\n\n").printed,
                testing::AllOf(HasSubstr(questions), HasSubstr("B.ANT created")));
  }
}

TEST(Guy, ChangesNothingWhenItFailsOrIsAborted) {
  using platform::exit_aborted, platform::exit_failed;
  // Leaving by n or Esc gives exit_aborted; a fault gives exit_failed, and so does input that runs
  // out. 252 letters and the 4 bytes of .GUY make 256, one over the limit.
  const struct {
    std::vector<std::string> arguments;
    const char* keys;
    int status;
    const char* message;
  } cases[] = {
      {{"mast"}, "n", exit_aborted, "MAST.GUY:  Old\n\nMAST.GUY already exists.  Overwrite?"},
      {{"mast"}, "y\n60\n45\n5\n20\n1\n\x1b", exit_aborted, "Add another set of guys?"},
      {{"mast"}, "y\n60\n45\n", exit_failed, "the input ended"},
      {{"mast"}, "y\n60\n45\n1\n1\n1\n", exit_failed, "Too many sections (maximum is 50 per guy wire)"},
      {{"nowhere/mast"}, "", exit_failed, "cannot create nowhere/MAST.GUY"},
      {{"/"}, "", exit_failed, "guy: cannot create /.GUY: the name is only an extension\n"},
      {{std::string(252, 'm')}, "", exit_failed, "GUY: the name is longer than 255 bytes\n"},
      {{"mast", "beam", std::string(252, 'b')}, "", exit_failed, "ANT: the name is longer than 255 bytes\n"},
      {{"none", "beam", "beam"}, "", exit_failed, "NONE.GUY not found"},
      {{"mast", "none"}, "", exit_failed, "NONE.ANT not found"},
      {{"mast", "beam"}, "", exit_failed, "Output filename must be specified"},
      {{"mast", "beam", "beam"}, "y\n\x1b", exit_aborted, "Rotate"},
      {{"mast", "beam", "beam"}, "y\ny30\n5\x1b", exit_aborted, "Antenna height"},
  };
  // All rows share this sandbox, so whatever one row left behind would fail the later rows too.
  test::Sandbox sandbox;
  test::write_file("BEAM.ANT", test::example("beam.ant"));
  test::write_file("MAST.GUY", "Old\n");
  for (const auto& [arguments, keys, status, message] : cases) {
    const test::Outcome outcome = test::run({"guy", arguments}, keys);
    EXPECT_EQ(outcome.status, status) << message;
    EXPECT_THAT(outcome.printed, HasSubstr(message));
    EXPECT_THAT(sandbox.names(), ElementsAre("BEAM.ANT", "MAST.GUY")) << message;
    EXPECT_EQ(read_file("BEAM.ANT") + read_file("MAST.GUY"), test::example("beam.ant") + "Old\n") << message;
  }
}

TEST(Guy, EditsFieldsKeyByKeyOnATerminal) {
  test::Sandbox sandbox;
  test::Terminal terminal({"guy", {"mast"}});
  // A step waits for its text, with █ as the cursor, before it types. 39, Backspace, an arrow,
  // Ctrl-D and 0 leave 30. The literal is split after \x04 because a hexadecimal escape takes in
  // all hex digits that follow, and the 0 would become part of it.
  const std::pair<std::string, std::string> steps[] = {
      {"Describe MAST.GUY:  █", std::string(70, 'x')},
      {std::string(70, 'x') + "█", "\r"},
      {"\r\x1b[A\x1b[JMAST.GUY:  xxx", "39"},  // the field had wrapped, and both its rows are erased
      {"height:  39█", "\x7f"},
      {"height:  3█",
       "\x1b[D\x04"
       "0\r"},  // neither an arrow nor Ctrl-D ends the field
      {"(V if varies):  █", "40\r99\r1\r.25\r"},
      {"Add another set of guys?", "n"},
  };
  for (const auto& [shown, keys] : steps) {
    // Ends the test at once, as keys meant for a question that did not come would answer another.
    ASSERT_TRUE(terminal.await(shown)) << shown;
    terminal.type(keys);
  }
  EXPECT_EQ(terminal.finish(), platform::exit_done);
  EXPECT_TRUE(terminal.is_restored());
  EXPECT_THAT(read_file("MAST.GUY"), HasSubstr("  30.000'      0.000'   40.000'"));
}

TEST(Guy, LeavesNoTraceAfterEscOrCtrlC) {
  for (const auto& [key, status] :
       {std::pair("\x1b", platform::exit_aborted), std::pair("\x03", 128 + SIGINT)}) {
    test::Sandbox sandbox;
    test::Terminal terminal({"guy", {"mast"}});
    ASSERT_TRUE(terminal.await("█"));
    // The work file has to be there while the question waits; otherwise the empty folder at the
    // end would prove nothing about its removal.
    EXPECT_THAT(sandbox.names(), ElementsAre("guy1.tmp"));
    terminal.type(key);
    EXPECT_EQ(terminal.finish(), status);
    EXPECT_TRUE(terminal.is_restored());
    EXPECT_THAT(sandbox.names(), ElementsAre());
  }
}

}  // namespace
}  // namespace guywire

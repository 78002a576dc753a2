// The program as a front end starts it.
#include <sys/resource.h>

#include <csignal>

#include "platform/files.h"
#include "tests/solver/decks.h"
#include "tests/support/terminal.h"

namespace solver::test {
namespace {

using namespace std::string_literals;

const Command zem = {"zem-2"};
/// It would run for many minutes.
const std::string long_deck =
    structure(wire(1, 300, {}, {0, 0, 9}), card("FR", {0, 30000}, {300}) + card("PT", {-1}) + "XQ\nEN\n");

void prepare(const std::string& deck, char mode = 0) {
  write_file("zemin.tmp", deck);
  write_file("zemmark.tmp", std::string{mode, 'L'});
}

TEST(Launch, OneMarkServesOneRun) {
  const Sandbox sandbox;
  EXPECT_EQ(run(zem).status, 2);
  EXPECT_THAT(sandbox.names(), testing::IsEmpty());

  prepare(example("yagi.deck"), 7);
  const Outcome first = run(zem, "\x1b"), second = run(zem);
  EXPECT_EQ(first.status, 0) << "a piped Esc is no key";
  EXPECT_THAT(first.printed,
              testing::AllOf(HasSubstr("KELVARA          ZEM-2 2.06\n"), Not(HasSubstr("\x1b"))));
  EXPECT_EQ(platform::read_file("zemmark.tmp"), "\7U");
  EXPECT_EQ(second.status, 2);
  EXPECT_EQ(second.printed, "zem-2: Run from batch file\n");
}

TEST(Launch, EveryFailureIsNamedOnStandardError) {
  const Sandbox sandbox;
  const struct {
    const char* name;
    std::string deck;  // none if empty
    const char* error;
  } cases[] = {
      {"no launch mark", "", "zem-2: Run from batch file\n"},
      {"a fault in the deck", structure(dipole(), "ZZ\n"),
       "zem-2: zemin.tmp, line 4: FAULTY DATA CARD LABEL AFTER GEOMETRY SECTION\n"},
      {"a fault that the console shows", structure(dipole(), card("EX", {7})),
       "zem-2: zemin.tmp, line 4: ERROR: ILLEGAL EXCITATION TYPE\n"},
  };
  for (const auto& [name, deck, error] : cases) {
    std::filesystem::remove("zemmark.tmp");
    if (!deck.empty()) prepare(deck);
    const OutcomeApart outcome = run_apart(zem);
    EXPECT_EQ(outcome.status, 2) << name;
    EXPECT_EQ(outcome.errors, error) << name;
    EXPECT_THAT(outcome.printed, Not(HasSubstr(error))) << name;
  }
}

TEST(Launch, EveryExampleRuns) {
  const Sandbox sandbox;
  write_file("zemgnd.tmp", example("zemgnd.tmp"));
  for (const auto name :
       {"yagi", "dipole_sweep", "vertical", "whip_on_box", "low_dipole", "tower_store", "tower_add"}) {
    prepare(example(name + ".deck"s));
    const Outcome outcome = run(zem, "tower.ngf\n");
    EXPECT_EQ(outcome.status, 0) << name << outcome.printed;
  }
}

TEST(Launch, TheModeByteScalesThePatternProgress) {
  const Sandbox sandbox;
  const auto printed = [](char mode, int directions, int patterns = 1) {
    std::string program = feed();
    for (int n = 0; n < patterns; ++n) program += card("RP", {0, directions});
    prepare(structure(dipole(), program + "EN\n"), mode);
    return run(zem).printed;
  };
  EXPECT_THAT(printed(0, 5), testing::ContainsRegex("Patterns      50% complete\rPatterns +[0-9]+ seconds"));
  EXPECT_THAT(printed(1, 5), testing::ContainsRegex("Patterns     100% complete\rPatterns +[0-9]+ seconds"));
  EXPECT_THAT(printed(1, 2), Not(HasSubstr("Patterns")));
  EXPECT_THAT(printed(0, 5, 21), HasSubstr("Patterns     1050% complete\rPatterns"));
}

TEST(Launch, AWarningIsNeverOverprinted) {
  const Sandbox sandbox;
  const std::string rod = wire(1, 5, {0, 0, -.01}, {0, 0, .01});
  prepare(structure(rod + rod, feed(1, 3) + execute + "EN\n"));
  EXPECT_THAT(run(zem).printed, testing::ContainsRegex("PIVOT\\( +[0-9]+\\)= +[0-9.D+-]+\nMatrix Factor"));
}

TEST(Launch, ThePlotFileIsNamedOrAskedFor) {
  const Sandbox sandbox;
  const std::string deck = "CE\n" + dipole() + shape("GE", 0, 2) + "EN\n";
  prepare(deck);
  EXPECT_EQ(run({"zem-2", {"named"}}).status, 0);
  prepare(deck);
  EXPECT_THAT(run(zem, "\nasked\n").printed, HasSubstr("please enter file name\nUNIT 8?"));
  EXPECT_EQ(platform::read_file("asked"), platform::read_file("named"));
  prepare(deck);
  EXPECT_EQ(run(zem).status, 2);
}

TEST(Launch, FailuresEndWithStatusTwoAndAMessage) {
  const Sandbox sandbox;
  prepare(structure(dipole(), "ZZ\n"));
  const Outcome faulty = run(zem);
  EXPECT_EQ(faulty.status, 2);
  EXPECT_THAT(
      faulty.printed,
      testing::EndsWith("\nzem-2: zemin.tmp, line 4: FAULTY DATA CARD LABEL AFTER GEOMETRY SECTION\n"));

  prepare(example("yagi.deck"));
  std::filesystem::remove("zemout.tmp");
  std::filesystem::create_symlink("/dev/full", "zemout.tmp");
  const Outcome disk_full = run(zem);
  EXPECT_EQ(disk_full.status, 2);
  EXPECT_THAT(disk_full.printed, HasSubstr("cannot write zemout.tmp"));
}

TEST(OnATerminal, OnlyEscAborts) {
  const Sandbox sandbox;
  prepare(long_deck);
  Terminal terminal(zem);
  ASSERT_TRUE(terminal.await("Matrix Fill"));
  EXPECT_FALSE(terminal.is_restored());
  terminal.type("\x03x\x1b[A");
  for (int n = 0; n < 5; ++n) ASSERT_TRUE(terminal.await("Matrix Factor100%"));
  terminal.type("\x1b");
  EXPECT_EQ(terminal.finish(), 1);
  EXPECT_TRUE(terminal.is_restored());
  EXPECT_THAT(platform::read_file("zemout.tmp"), HasSubstr("POWER BUDGET")) << "the report so far is kept";
}

TEST(OnATerminal, EveryEndRestoresItAndKeepsTheReport) {
  const Sandbox sandbox;
  const rlimit no_core = {0, 0};
  setrlimit(RLIMIT_CORE, &no_core);  // SIGQUIT would leave one
  const struct {
    std::string deck;
    int signal, status;
  } cases[] = {{example("yagi.deck"), 0, 0},
               {"ZZ\n", 0, 2},
               {long_deck, SIGTERM, 128 + SIGTERM},
               {long_deck, SIGHUP, 128 + SIGHUP},
               {long_deck, SIGQUIT, 128 + SIGQUIT}};
  for (const auto& [deck, signal, status] : cases) {
    prepare(deck);
    Terminal terminal(zem);
    if (signal == 0) {
      ASSERT_TRUE(terminal.await("ZEM-2"));
    } else {
      // The second frequency has begun, so the first one's report is complete.
      ASSERT_TRUE(terminal.await("Matrix Factor") && terminal.await("Matrix Fill"));
      terminal.send_signal(signal);
    }
    EXPECT_EQ(terminal.finish(), status);
    EXPECT_TRUE(terminal.is_restored()) << status;
    const std::string report = platform::read_file("zemout.tmp");
    EXPECT_TRUE(report.ends_with('\n')) << status;
    if (signal) {
      EXPECT_THAT(report, HasSubstr("POWER BUDGET")) << status;
    }
  }
}

TEST(OnATerminal, AContinuedRunIsGreyAgainAndASignalEndsItsLine) {
  const Sandbox sandbox;
  prepare(long_deck);
  Terminal terminal(zem);
  ASSERT_TRUE(terminal.await("\x1b[0;37m") && terminal.await("Matrix Fill"));
  terminal.send_signal(SIGTSTP);
  ASSERT_TRUE(terminal.await("\x1b[0m"));
  terminal.send_signal(SIGCONT);
  ASSERT_TRUE(terminal.await("complete"));
  const std::size_t stopped = terminal.shown().find("\x1b[0m");
  EXPECT_NE(terminal.shown().find("\x1b[0;37m", stopped), std::string::npos) << "the grey is back";
  terminal.send_signal(SIGTERM);
  EXPECT_EQ(terminal.finish(), 128 + SIGTERM);
  const std::string& shown = terminal.shown();
  EXPECT_TRUE(shown.substr(0, shown.rfind("\x1b[0m")).ends_with('\n'))
      << "the shell's next line starts a line";
}

}  // namespace
}  // namespace solver::test

// The program as a front end starts it.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>
#include <utility>

#include "platform/clock.h"
#include "platform/files.h"
#include "tests/solver/decks.h"
#include "tests/support/terminal.h"

namespace solver::test {
namespace {

using namespace std::string_literals;

// With no argument the program asks on its console for a plot file name when the deck needs one; a
// first argument answers that beforehand.
const Command zem = {"zem-2"};
/// It would run for many minutes.
const std::string long_deck =
    structure(wire(1, 300, {}, {0, 0, 9}), card("FR", {0, 30000}, {300}) + card("PT", {-1}) + "XQ\nEN\n");

// Sets the stage for one run: the deck, and a launch mark made of the mode byte and an L. A run
// turns the L into a U, so call this again before each run that is meant to start.
void prepare(const std::string& deck, char mode = 0) {
  write_file("zemin.tmp", deck);
  // Braces matter here: they make a string of two characters, even when the mode is a zero byte.
  // Parentheses would ask for that many copies of L, which is none for mode 0.
  write_file("zemmark.tmp", std::string{mode, 'L'});
}

TEST(Launch, OneMarkServesOneRun) {
  const Sandbox sandbox;
  // Without a mark the run is refused, and it must leave no file behind in the empty folder.
  EXPECT_EQ(run(zem).status, 2);
  EXPECT_THAT(sandbox.names(), testing::IsEmpty());

  prepare(example("yagi.deck"), 7);
  // The two runs share one mark. Initialisers in one declaration are carried out from left to
  // right, so the first run has ended before the second starts.
  const Outcome first = run(zem, "\x1b"), second = run(zem);
  EXPECT_EQ(first.status, 0) << "a piped Esc is no key";
  EXPECT_THAT(first.printed,
              testing::AllOf(HasSubstr("KELVARA          ZEM-2 2.06\n"), Not(HasSubstr("\x1b"))));
  // Read after both runs: the mode byte 7 has survived, the L has become a U, and the refused run
  // has changed nothing.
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
    // A mark left by the case before would let the first kind of case start. Removing a file that
    // isn't there is no error.
    std::filesystem::remove("zemmark.tmp");
    if (!deck.empty()) prepare(deck);
    // The two streams have to be caught apart, since run() gives the error message as part of what
    // was printed.
    const OutcomeApart outcome = run_apart(zem);
    EXPECT_EQ(outcome.status, 2) << name;
    EXPECT_EQ(outcome.errors, error) << name;
    EXPECT_THAT(outcome.printed, Not(HasSubstr(error))) << name;
  }
}

TEST(Launch, EveryExampleRuns) {
  const Sandbox sandbox;
  // Stays in the sandbox for all the decks below, whichever of them reads it.
  write_file("zemgnd.tmp", example("zemgnd.tmp"));
  // The order counts: the decks share one folder, so what tower_store leaves there is still
  // present when tower_add runs.
  for (const auto name :
       {"yagi", "dipole_sweep", "vertical", "whip_on_box", "low_dipole", "tower_store", "tower_add"}) {
    prepare(example(name + ".deck"s));
    const Outcome outcome = run(zem, "tower.ngf\n");
    EXPECT_EQ(outcome.status, 0) << name << outcome.printed;
  }
}

TEST(Launch, TheModeByteScalesThePatternProgress) {
  const Sandbox sandbox;
  // Runs one dipole with so many RP cards of so many directions each, under the given mode byte,
  // and returns the console text.
  const auto printed = [](char mode, int directions, int patterns = 1) {
    std::string program = feed();
    for (int n = 0; n < patterns; ++n) program += card("RP", {0, directions});
    prepare(structure(dipole(), program + "EN\n"), mode);
    return run(zem).printed;
  };
  // With mode 0 a direction counts 10%, so 5 give 50%. The carriage return shows that the line
  // with the seconds replaces the progress line.
  EXPECT_THAT(printed(0, 5), testing::ContainsRegex("Patterns      50% complete\rPatterns +[0-9]+ seconds"));
  EXPECT_THAT(printed(1, 5), testing::ContainsRegex("Patterns     100% complete\rPatterns +[0-9]+ seconds"));
  // Two directions under mode 1 are too few to bring up any progress line.
  EXPECT_THAT(printed(1, 2), Not(HasSubstr("Patterns")));
  // The count runs on from card to card and isn't held at 100: 21 cards of 5 directions are 105
  // directions, or 1050%.
  EXPECT_THAT(printed(0, 5, 21), HasSubstr("Patterns     1050% complete\rPatterns"));
}

TEST(Launch, AWarningIsNeverOverprinted) {
  const Sandbox sandbox;
  // The same rod twice gives the matrix nearly equal rows, so a pivot comes out close to zero and
  // the warning appears.
  const std::string rod = wire(1, 5, {0, 0, -.01}, {0, 0, .01});
  prepare(structure(rod + rod, feed(1, 3) + execute + "EN\n"));
  // The newline between the two is the point: progress text that returned to the start of the
  // warning's line would wipe it out.
  EXPECT_THAT(run(zem).printed, testing::ContainsRegex("PIVOT\\( +[0-9]+\\)= +[0-9.D+-]+\nMatrix Factor"));
}

TEST(Launch, ThePlotFileIsNamedOrAskedFor) {
  const Sandbox sandbox;
  // GE is written out here because structure() sets only its first integer, and this deck needs a
  // 2 in the second.
  const std::string deck = "CE\n" + dipole() + shape("GE", 0, 2) + "EN\n";
  prepare(deck);
  EXPECT_EQ(run({"zem-2", {"named"}}).status, 0);
  prepare(deck);
  // The empty first line names no file, so the question is put again and the second line answers
  // it.
  EXPECT_THAT(run(zem, "\nasked\n").printed, HasSubstr("please enter file name\nUNIT 8?"));
  EXPECT_EQ(platform::read_file("asked"), platform::read_file("named"));
  prepare(deck);
  // With no input left to answer the question, the run must fail instead of waiting for ever.
  EXPECT_EQ(run(zem).status, 2);
}

TEST(Launch, FailuresEndWithStatusTwoAndAMessage) {
  const Sandbox sandbox;
  prepare(structure(dipole(), "ZZ\n"));
  const Outcome faulty = run(zem);
  EXPECT_EQ(faulty.status, 2);
  // The leading newline checks that the message starts a line of its own, after whatever the
  // console already shows.
  EXPECT_THAT(
      faulty.printed,
      testing::EndsWith("\nzem-2: zemin.tmp, line 4: FAULTY DATA CARD LABEL AFTER GEOMETRY SECTION\n"));

  prepare(example("yagi.deck"));
  // The faulty run above may have left a report, and a symlink can't be created over an existing
  // name.
  std::filesystem::remove("zemout.tmp");
  // On Linux /dev/full can be opened like any file, but each write to it fails for lack of space.
  std::filesystem::create_symlink("/dev/full", "zemout.tmp");
  const Outcome disk_full = run(zem);
  EXPECT_EQ(disk_full.status, 2);
  EXPECT_THAT(disk_full.printed, HasSubstr("cannot write zemout.tmp"));

  // A report that fills its first buffer while the cards are read; no card is at fault.
  prepare(structure(dipole(), feed() + card("FR", {0, 5}, {300, 1}) +
                                  card("RP", {0, 10, 36, 1000}, {0, 0, 5, 5}) + "EN\n"));
  // Five frequencies of 10 by 36 directions ask for 1800 pattern lines, so the write fails in the
  // middle of the run. The message must then give the file and the system's reason, and no deck
  // line.
  EXPECT_THAT(run(zem).printed,
              testing::EndsWith("\nzem-2: cannot write zemout.tmp: No space left on device\n"));
}

/// Whether the process ends within a second; its status is then in `status`.
bool ends_within_a_second(pid_t process, int& status) {
  const double deadline = platform::steady_seconds() + 1;
  for (;;) {
    // WNOHANG gives 0 while the process still runs. Once its number comes back it has been reaped,
    // so the caller must not wait for it again.
    if (waitpid(process, &status, WNOHANG) == process) return true;
    if (platform::steady_seconds() > deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // SIGKILL can't be caught, so the wait that follows is sure to return and no child outlives the
  // test. The status then tells of SIGKILL, which also fails a caller's check for SIGTERM.
  kill(process, SIGKILL);
  waitpid(process, &status, 0);
  return false;
}

/// Reads until the text has come, or the writer has gone.
std::string read_until(int pipe, std::string_view text) {
  std::string received;
  char buffer[512];
  // The whole text is searched each time, since the wanted words may be split between two reads.
  // What is returned can run on past them.
  for (ssize_t count = 1; count > 0 && received.find(text) == std::string::npos;) {
    count = read(pipe, buffer, sizeof buffer);
    // A failed read gives -1, which as a length would become a huge unsigned number; the clamp
    // makes it an empty append.
    received.append(buffer, std::max<ssize_t>(count, 0));
  }
  return received;
}

/// A pipe that holds one page, or a FIFO of that name.
struct Pipe {
  explicit Pipe(const char* name = nullptr) {
    if (name) {
      // For a FIFO both descriptors stay -1, and closing -1 in the destructor merely fails. The
      // test opens the FIFO itself and unlinks it.
      mkfifo(name, 0600);
      return;
    }
    int ends[2];
    pipe(ends);
    // One page is soon filled, so a writer with a slow reader is held up early.
    fcntl(ends[1], F_SETPIPE_SZ, 4096);
    reader = ends[0];
    writer = ends[1];
  }
  ~Pipe() {
    close(reader);
    close(writer);
  }
  /// Fills it to its last byte, as another writer whose reader has stopped would.
  void fill() const {
    // Opening through /proc makes a new open file description, so O_NONBLOCK holds for this
    // descriptor alone. Set on the writer itself, it would also change the console of the child,
    // which shares that description.
    const int other = open(("/proc/self/fd/" + std::to_string(writer)).c_str(), O_WRONLY | O_NONBLOCK);
    while (write(other, "x", 1) == 1) continue;
    close(other);
  }
  int reader = -1, writer = -1;
};

TEST(Launch, ASignalEndsTheRunAtOnceWhereverItsOutputWaits) {
  const Sandbox sandbox;
  const Stream input, console;
  {
    // The report's reader stops reading.
    prepare(structure(dipole(), feed() + card("FR", {0, 30000}, {300, 0.001}) + whole_sky + "EN\n"));
    // The FIFO must have the report's name before the program starts, so that the program opens it
    // in place of a plain file.
    Pipe report("zemout.tmp");
    const pid_t process = start(zem, input.descriptor(), console.descriptor());
    // Opening a FIFO for reading waits until someone opens it for writing, which keeps the test in
    // step with the program.
    const int reader = open("zemout.tmp", O_RDONLY);
    read_until(reader, "RADIATION PATTERNS");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the pipe fills
    kill(process, SIGTERM);
    int status = 0;
    EXPECT_TRUE(ends_within_a_second(process, status));
    // The process must die of the signal itself; an exit with status 128 + 15 would not satisfy
    // WIFSIGNALED.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    // This text never comes, so the call drains the FIFO until its writer is gone. The report must
    // still end with a whole line.
    const std::string rest = read_until(reader, "never in a report");
    EXPECT_TRUE(rest.ends_with('\n'));
    close(reader);
    // Were the FIFO left, the next run would open it as its report and wait for a reader that
    // never comes.
    unlink("zemout.tmp");
  }
  {
    // The console's pipe is full while a progress line is open.
    prepare(long_deck);
    const Pipe pipe;
    const pid_t process = start(zem, input.descriptor(), pipe.writer);
    read_until(pipe.reader, "Matrix Fill");
    // Filled only after the progress line has begun, so ending that line would mean writing to a
    // pipe that takes no more bytes. The run has to end all the same.
    pipe.fill();
    kill(process, SIGTERM);
    int status = 0;
    EXPECT_TRUE(ends_within_a_second(process, status));
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
  }
}

TEST(Launch, ANonBlockingConsoleGetsEveryByte) {
  const Sandbox sandbox;
  std::string program = feed();
  for (int n = 0; n < 10; ++n) program += card("RP", {0, 19, 37, 1000}, {0, 0, 5, 10});
  const std::string deck = structure(dipole(), program + "EN\n");
  // Returns the exit status and all console text of one run, with the seconds masked, so that two
  // runs can be compared as strings.
  const auto console_of = [&](bool blocks) {
    prepare(deck);
    Pipe pipe;
    if (!blocks) fcntl(pipe.writer, F_SETFL, O_NONBLOCK);
    const Stream input;
    const pid_t process = start(zem, input.descriptor(), pipe.writer);
    // While the test holds a writing end, read would never report the end of the output. The -1
    // left behind keeps the destructor from closing the same number a second time.
    close(std::exchange(pipe.writer, -1));
    std::string received;
    char buffer[512];
    // Taking at most 512 bytes and then pausing keeps the reader slow, so that the one-page pipe
    // fills and a non-blocking write finds no room.
    for (ssize_t count = 1; count > 0; std::this_thread::sleep_for(std::chrono::microseconds(500))) {
      count = read(pipe.reader, buffer, sizeof buffer);
      received.append(buffer, std::max<ssize_t>(count, 0));
    }
    // The seconds that a stage took may differ from run to run.
    std::string shown = std::to_string(wait_for(process)) + "\n";
    std::size_t from = 0;
    for (std::size_t at = received.find(" seconds"); at != std::string::npos;
         at = received.find(" seconds", at + 1)) {
      // Copies up to the digits before " seconds" and puts N for them: "Fill 12 seconds" becomes
      // "Fill N seconds". The next copy starts at the blank after the number.
      shown.append(received, from, received.find_last_not_of("0123456789", at - 1) + 1 - from).append("N");
      from = at;
    }
    return shown.append(received, from);
  };
  const std::string blocking = console_of(true);
  // More than twice the 4096 bytes that the pipe holds, so the output can't simply have fitted in.
  EXPECT_GT(blocking.size(), 10'000);
  EXPECT_EQ(console_of(false), blocking);
}

TEST(OnATerminal, OnlyEscAborts) {
  const Sandbox sandbox;
  prepare(long_deck);
  Terminal terminal(zem);
  ASSERT_TRUE(terminal.await("Matrix Fill"));
  EXPECT_FALSE(terminal.is_restored());
  // Ctrl-C, a letter and the cursor-up key. That key's sequence begins with the Esc byte, so a
  // lone Esc has to be told from the start of a sequence.
  terminal.type("\x03x\x1b[A");
  // Each await looks beyond the match before it, so five finished factorings show that the keys
  // didn't stop the run.
  for (int n = 0; n < 5; ++n) ASSERT_TRUE(terminal.await("Matrix Factor100%"));
  terminal.type("\x1b");
  // Status 1 is for a run stopped by Esc; failures give 2, and signals 128 and more.
  EXPECT_EQ(terminal.finish(), 1);
  EXPECT_TRUE(terminal.is_restored());
  EXPECT_THAT(platform::read_file("zemout.tmp"), HasSubstr("POWER BUDGET")) << "the report so far is kept";
}

TEST(OnATerminal, EveryEndRestoresItAndKeepsTheReport) {
  const Sandbox sandbox;
  const rlimit no_core = {0, 0};
  // The child inherits this limit, so it has to be set before the first start.
  setrlimit(RLIMIT_CORE, &no_core);  // SIGQUIT would leave one
  // A signal of 0 stands for a run that is left to end by itself.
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

TEST(OnATerminal, ASignalEndsARunThatCtrlSPaused) {
  const Sandbox sandbox;
  prepare(long_deck);
  Terminal terminal(zem);
  ASSERT_TRUE(terminal.await("Matrix Fill"));
  // Ctrl-S makes the terminal hold back output, and the pause that follows gives the program time
  // to get stuck in a write.
  terminal.type("\x13");
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  terminal.send_signal(SIGTERM);
  EXPECT_TRUE(terminal.ends_within(1));
  // Ctrl-Q comes only after the end has been seen, so it can't be what set the run free.
  terminal.type("\x11");
  EXPECT_EQ(terminal.finish(), 128 + SIGTERM);
}

TEST(OnATerminal, AContinuedRunIsGreyAgainAndASignalEndsItsLine) {
  const Sandbox sandbox;
  prepare(long_deck);
  Terminal terminal(zem);
  ASSERT_TRUE(terminal.await("\x1b[0;37m") && terminal.await("Matrix Fill"));
  terminal.send_signal(SIGTSTP);
  // Before it stops, the program must put the terminal's colours back for the shell.
  ASSERT_TRUE(terminal.await("\x1b[0m"));
  terminal.send_signal(SIGCONT);
  ASSERT_TRUE(terminal.await("complete"));
  // The search for grey starts at the reset, since the grey from the start of the run would match
  // otherwise.
  const std::size_t stopped = terminal.shown().find("\x1b[0m");
  EXPECT_NE(terminal.shown().find("\x1b[0;37m", stopped), std::string::npos) << "the grey is back";
  terminal.send_signal(SIGTERM);
  EXPECT_EQ(terminal.finish(), 128 + SIGTERM);
  const std::string& shown = terminal.shown();
  // The newline has to come before the last colour reset, so the open progress line is ended
  // first.
  EXPECT_TRUE(shown.substr(0, shown.rfind("\x1b[0m")).ends_with('\n'))
      << "the shell's next line starts a line";
}

}  // namespace
}  // namespace solver::test

// The program as its user meets it.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <random>
#include <thread>

#include "platform/files.h"
#include "platform/program.h"
#include "plotconv/file_selection.h"
#include "tests/support/terminal.h"

namespace plotconv {
namespace {

using Names = std::vector<std::string>;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;

TEST(Toqx, SelectsEachPlotFileOnce) {
  test::Sandbox sandbox;
  for (const char* name : {"ANT.PLT", "ant.plt", "notes.txt", "yagi14.2.plt", "v1.old/vee.Plt"}) {
    test::write_file(name, "");
  }
  // An extension is replaced by that of a plot file, so "yagi14.2" looks for YAGI14.PLT and misses
  // yagi14.2.plt. An exact name wins over one in other letter case. A file reached by several
  // spellings is listed once, and a backslash separates directories and is kept in the result.
  const struct {
    Names arguments, inputs, not_found;
  } cases[] = {
      {{"ant.xyz"}, {"ANT.PLT"}, {}},
      {{"ant.plt"}, {"ant.plt"}, {}},
      {{"YAGI14.2.PLT", "./y*", "v1.old/../yagi14.?.plt"}, {"yagi14.2.plt"}, {}},
      {{"*"}, {"ANT.PLT", "ant.plt", "yagi14.2.plt"}, {}},
      {{"notes.txt", "v1.old", " v1.old\\vee"}, {"v1.old\\vee.Plt"}, {}},
      {{"yagi14.2", "ant"}, {"ANT.PLT"}, {"YAGI14.PLT"}},
      {{"notes.txt"}, {}, {"NOTES.PLT"}},
  };
  for (const auto& [arguments, inputs, not_found] : cases) {
    const Selection selection = select_plot_files(arguments);
    EXPECT_EQ(selection.inputs, inputs) << arguments[0];
    EXPECT_EQ(selection.not_found, not_found) << arguments[0];
  }
}

TEST(Toqx, ConvertsTheExample) {
  test::Sandbox sandbox;
  test::write_file("plots/dipole.plt", test::example("dipole.plt"));
  const auto [status, printed] = test::run({"toqx", {"plots/dipole"}}, "\x1b");  // piped keys are not polled
  EXPECT_EQ(status, platform::exit_done);
  EXPECT_THAT(printed, EndsWith("\nplots/dipole.QX\n"));
  // 8 bytes of header, the 9 of the version, titles of 25 and 10, then two patterns of 180 values
  // with labels of 7 bytes: 52 + 2 * 754 = 1560.
  EXPECT_EQ(platform::read_file("plots/dipole.QX").size(), 8 + 9 + 25 + 10 + 2 * (27 + 4 * 180 + 7u));

  // The missing name makes the status a failure, but the file named before it is still converted.
  const test::Outcome missing = test::run({"toqx", {"plots/dipole", "dipole"}});
  EXPECT_EQ(missing.status, platform::exit_failed);
  EXPECT_THAT(missing.printed, EndsWith("\nplots/dipole.QX\nDIPOLE.PLT not found\n"));
}

TEST(Toqx, GoesOnAfterAFailureAndLosesNoFile) {
  test::Sandbox sandbox;
  // The text ends after its first title, so the conversion fails, and the A.QX that is already
  // there must keep its contents.
  test::write_file("A.PLT", "Cut short\n");
  test::write_file("A.QX", "older");
  test::write_file("B.PLT", test::example("dipole.plt"));
  // This plot is complete. It is refused because its output name would match B.QX but for letter
  // case, and the dipole converted before it must not be lost.
  test::write_file("b.plt", "Same output name\n\n7,0,0,1\n   0\n");
  // Opening a FIFO for reading waits for a writer, so a program that took this wildcard match as a
  // plot would hang.
  mkfifo("F.PLT", 0600);  // which no one writes
  const auto [status, printed] = test::run({"toqx", {"*"}});
  EXPECT_EQ(status, platform::exit_failed);
  EXPECT_THAT(printed, HasSubstr("\nError converting A.PLT\n"));
  EXPECT_THAT(printed, HasSubstr("\nB.QX\nError converting b.plt\n"));
  EXPECT_THAT(printed, HasSubstr("\nF.PLT is no plain file, and is passed by\n"));
  EXPECT_THAT(printed, testing::Not(HasSubstr("not found")));
  EXPECT_EQ(platform::read_file("A.QX"), "older");
  EXPECT_THAT(platform::read_file("B.QX"), HasSubstr("dipole"));
  // The list is exact: no temporary file may be left, nor an output for b.plt.
  EXPECT_THAT(sandbox.names(), ElementsAre("A.PLT", "A.QX", "B.PLT", "B.QX", "F.PLT", "b.plt"));
}

TEST(Toqx, FinishesTheCurrentFileAfterEsc) {
  test::Sandbox sandbox;
  mkfifo("A.PLT", 0600);  // named, it holds the program in its first file until Esc has been typed
  test::write_file("B.PLT", test::example("dipole.plt"));
  test::Terminal terminal({"toqx", {"a", "b"}});
  // This open returns once the program has opened the FIFO for reading, so Esc is typed while the
  // first file is being converted.
  const int first_file = open("A.PLT", O_WRONLY);
  terminal.type("\x1b");
  platform::write_all(first_file, test::example("dipole.plt"), "A.PLT");
  // Closing gives the program the end of its input. It then finishes A.QX, and B.PLT is left
  // unconverted.
  close(first_file);
  EXPECT_EQ(terminal.finish(), platform::exit_aborted);
  EXPECT_TRUE(terminal.is_restored());
  EXPECT_THAT(sandbox.names(), ElementsAre("A.PLT", "A.QX", "B.PLT"));
}

TEST(Toqx, LeavesNoTemporaryFileWheneverASignalComes) {
  test::Sandbox sandbox;
  for (char letter = 'A'; letter <= 'T'; ++letter)
    test::write_file(std::string{letter} + ".PLT", test::example("dipole.plt"));
  const test::Stream input, output;
  // The fixed seed repeats the same delays in each run of the test; where in the conversion they
  // strike still varies with the machine.
  std::mt19937 moments(22);
  for (int run = 0; run < 30; ++run) {
    const pid_t process = test::start({"toqx", {"*.PLT"}}, input.descriptor(), output.descriptor());
    std::this_thread::sleep_for(std::chrono::microseconds(moments() % 100'000));
    kill(process, SIGTERM);
    const int status = test::wait_for(process);
    // The signal may also come after the last file is done, so a normal end is accepted too.
    ASSERT_TRUE(status == 128 + SIGTERM || status == platform::exit_done) << status;
    // The runs share one directory, so each starts among the outputs of the ones before it.
    for (const std::string& name : sandbox.names()) ASSERT_THAT(name, testing::Not(EndsWith(".tmp"))) << run;
  }
}

}  // namespace
}  // namespace plotconv

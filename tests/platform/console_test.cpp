#include "platform/console.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

#include "platform/cleanup.h"
#include "platform/clock.h"
#include "platform/files.h"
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

/// Whether the text comes out of a pipe before a deadline that no machine misses.
bool arrives(int pipe, std::string_view text) {
  std::string received;
  const double deadline = steady_seconds() + 30;
  while (received.find(text) == std::string::npos && steady_seconds() < deadline) {
    pollfd request = {pipe, POLLIN, 0};
    char buffer[256];
    if (poll(&request, 1, 100) > 0) received.append(buffer, std::max<ssize_t>(read(pipe, buffer, 256), 0));
  }
  return received.find(text) != std::string::npos;
}

TEST(Console, SendsAnOverprintThatWaitsForItsBatchWithoutAnotherWrite) {
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  {
    const test::Stream input;
    Console console(input.descriptor(), pipe_ends[1]);
    console.print("(' Fill  0%')");
    console.print("('+Fill  1%')");  // so soon after the first that it waits
    EXPECT_TRUE(arrives(pipe_ends[0], "Fill  1%"));
  }
  close(pipe_ends[0]);
  close(pipe_ends[1]);
}

TEST(Console, SendsOverprintsAtOnceWhenNoThreadCanStart) {
  const auto without_threads = [] {
    test::ScriptedConsole script;
    // A limit of no processes, which binds all but the superuser, so that the superuser becomes nobody.
    constexpr uid_t nobody = 65534;
    const rlimit none = {0, 0};
    if ((getuid() == 0 && setuid(nobody) != 0) || setrlimit(RLIMIT_NPROC, &none) != 0) std::_Exit(3);
    sigset_t before, after;
    pthread_sigmask(SIG_SETMASK, nullptr, &before);
    script.console.print("(' Fill  0%')");
    script.console.print("('+Fill  1%')");  // so soon after the first that it would wait
    pthread_sigmask(SIG_SETMASK, nullptr, &after);
    const bool sent = script.output.contents() == "Fill  0%\rFill  1%";
    const bool mask_kept = sigismember(&after, SIGTERM) == sigismember(&before, SIGTERM);
    std::_Exit(sent && mask_kept ? 0 : 1);
  };
  EXPECT_EXIT(without_threads(), testing::ExitedWithCode(0), "");
}

TEST(Console, EndsItsLineLastWhenASignalEndsTheProgram) {
  test::Sandbox sandbox;
  ASSERT_EQ(mkfifo("report", 0600), 0);
  int console_ends[2];
  ASSERT_EQ(pipe(console_ends), 0);
  const pid_t writer = fork();
  if (writer == 0) {
    install_signal_cleanup();
    OutputFile report("report");
    std::string line(99, 'x');
    for (int n = 0; n < 1300; ++n) report.write(line + "\n");  // what fills the pipe, and as much held
    const test::Stream input;
    Console console(input.descriptor(), console_ends[1]);
    console.print("(' Fill  0%')");
    console.print("('+Fill  1%')");  // so soon after the first that it waits for its batch
    raise(SIGTERM);                  // while the handler writes to the slow reader, the batch is due
    std::_Exit(1);
  }
  close(console_ends[1]);
  // A slow reader of the report, so that the handler takes longer than a batch.
  const int report = open("report", O_RDONLY);
  std::array<char, 4096> chunk;
  while (read(report, chunk.data(), chunk.size()) > 0)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  close(report);
  int status = 0;
  waitpid(writer, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
  std::string console;
  for (ssize_t count = 1; count > 0;) {
    count = read(console_ends[0], chunk.data(), chunk.size());
    console.append(chunk.data(), std::max<ssize_t>(count, 0));
  }
  close(console_ends[0]);
  EXPECT_EQ(console, "Fill  0%\n");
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

/*
 * Checks file access on the real file system: names found in any case, text with several kinds of
 * line end, output that keeps whole lines through signals and full disks, replacement of a file on
 * commit, and records framed by their length. Where a signal or a size limit is needed, the
 * writing runs in a child process, and the parent then looks at what is left on disk or came
 * through the pipe.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/cleanup.h"
#include "platform/program.h"
#include "platform/records.h"
#include "tests/support/sandbox.h"

namespace platform {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;

TEST(FileNames, AreFoundInAnyCaseWithTheExactSpellingFirst) {
  test::Sandbox sandbox;
  test::write_file("Site/hill.pro", "lower");
  test::write_file("Site/Hill.pro", "mixed");
  EXPECT_EQ(read_file("Site/hill.pro"), "lower");
  // Both files match this spelling and neither exactly, yet the answer has to be a definite one.
  // Backslashes separate folders just as slashes do.
  EXPECT_EQ(read_file("SITE\\HILL.PRO"), "mixed");
  EXPECT_FALSE(find_file("Site/dale.pro"));
  EXPECT_FALSE(find_file(""));
  // The folder exists and gets its spelling on disk; the new file keeps the one asked for.
  EXPECT_EQ(path_for_writing("site\\NEW.PRO"), "Site/NEW.PRO");
  EXPECT_EQ(upper_case_file_name("my/site\\mast.guy"), "my/site\\MAST.GUY");
  EXPECT_THROW(read_file("Site"), Failure);
}

TEST(FileNames, MatchWildcardsInAnyCase) {
  test::Sandbox sandbox;
  for (const char* name :
       {"W1-EU.PRN", "w6-ja.prn", "W10-EU.PRN", "a.prn.prn", ".hidden.prn", "Old.prn/b.pro"}) {
    test::write_file(name, "");
  }
  // A question mark takes exactly one character, so W10-EU.PRN does not match.
  EXPECT_THAT(matching_files("W?-*.PRN"), ElementsAre("W1-EU.PRN", "w6-ja.prn"));
  // The star has to reach past the first .prn of a.prn.prn. Hidden files and the folder Old.prn
  // stay out, and the order ignores case.
  EXPECT_THAT(matching_files("*.prn"), ElementsAre("a.prn.prn", "W1-EU.PRN", "W10-EU.PRN", "w6-ja.prn"));
  // The folder part comes back as it was typed and the file name as it is on disk. A star may also
  // match nothing.
  EXPECT_THAT(matching_files("OLD.PRN\\B.PRO*"), ElementsAre("OLD.PRN\\b.pro"));
  EXPECT_THAT(matching_files("*.pr"), ElementsAre());
  EXPECT_THAT(matching_files("nowhere/*"), ElementsAre());
}

TEST(TextReader, TakesEveryKindOfLineEnd) {
  // CR LF is one line end, but CR CR is two, with an empty line between. The byte order mark
  // stands in a literal of its own because the a after it is a hex digit and would be read into
  // the escape.
  for (const char* text : {"a\n\nb\n", "a\r\n\r\nb", "a\n\nb\r\n\x1a", "a\n\nb\x1a", "a\r\rb\r", "a\r\n\rb",
                           "\xef\xbb\xbf"
                           "a\n\nb\n",
                           "\xef\xbb\xbf"
                           "a\r\n\r\nb\x1a"}) {
    TextReader reader("text", text);
    std::vector<std::string> lines;
    while (auto line = reader.next_line()) lines.push_back(*line);
    EXPECT_THAT(lines, ElementsAre("a", "", "b"));
  }
}

/// The lines that a reader gives, and then the Failure that ends them, if one does.
std::pair<std::vector<std::string>, std::string> lines_of(TextReader reader) {
  std::vector<std::string> lines;
  try {
    while (auto line = reader.next_line()) lines.push_back(*line);
  } catch (const Failure& fault) {
    return {lines, fault.what()};
  }
  return {lines, ""};
}

TEST(TextReader, OfAPlainFileReadsItsStartAndNeverGivesALineCutShort) {
  test::Sandbox sandbox;
  test::write_file("T", "a\nbb\r\nccc");
  test::write_file("Z", "a\nbb\x1a and more");
  using Lines = std::vector<std::string>;
  const std::tuple<const char*, std::size_t, Lines, std::string> cases[] = {
      {"T", 9, {"a", "bb", "ccc"}, ""},
      {"T", 8, {"a", "bb"}, "T, line 3: the file goes on past its first 8 bytes"},
      {"T", 6, {"a", "bb"}, "T, line 3: the file goes on past its first 6 bytes"},
      {"T", 5, {"a", "bb"}, "T, line 3:"},  // the LF of the CR LF is left unread
      {"T", 4, {"a"}, "T, line 2:"},
      {"T", 0, {}, "T, line 1:"},
      {"Z", 5, {"a", "bb"}, ""},  // a Ctrl-Z ends the text where the start of the file ends
  };
  for (const auto& [name, most_bytes, lines, failure] : cases) {
    const auto [got, fault] = lines_of(TextReader::of_plain_file(name, most_bytes));
    EXPECT_EQ(got, lines) << name << most_bytes;
    // Any text starts with an empty one, so the second condition is what rejects a failure where
    // none is expected.
    EXPECT_TRUE(fault.starts_with(failure) && fault.empty() == failure.empty()) << fault;
  }
  EXPECT_EQ(TextReader::of_plain_file("Z", 5).ctrl_z_line(), 2);
}

TEST(TextReader, OfAPlainFileRefusesAllElseUnreadAndAtOnce) {
  test::Sandbox sandbox;
  std::filesystem::create_directory("folder");
  ASSERT_EQ(mkfifo("fifo", 0600), 0);  // with no writer, opening it to read would wait for one
  // A read of this device would never end, so the link must be followed to learn what it leads to
  // before anything is read.
  std::filesystem::create_symlink("/dev/zero", "zeros");
  std::filesystem::create_symlink("nowhere", "broken");
  const std::pair<const char*, const char*> cases[] = {
      {"FOLDER", "cannot read FOLDER: it is a folder"},
      {"fifo", "cannot read fifo: it is a FIFO"},
      {"zeros", "cannot read zeros: it is a device"},
      {"broken", "cannot open broken: No such file or directory"},
  };
  for (const auto& [name, message] : cases) {
    EXPECT_THAT([&] { TextReader::of_plain_file(name, 1000); }, testing::ThrowsMessage<Failure>(message));
  }
}

TEST(TextReader, PassesByOnlyALeadingByteOrderMark) {
  // Only a complete mark at the very start is dropped, and only once: a second one, one on a later
  // line, or its first two bytes alone are text.
  const struct {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"\xef\xbb\xbf", {}},
      {"\xef\xbb\xbf\x1a"
       "a",
       {}},
      {"\xef\xbb\xbf\xef\xbb\xbf"
       "a",
       {"\xef\xbb\xbf"
        "a"}},
      {"a\n\xef\xbb\xbf"
       "b",
       {"a",
        "\xef\xbb\xbf"
        "b"}},
      {"\xef\xbb"
       "a",
       {"\xef\xbb"
        "a"}},
  };
  for (const auto& [text, expected] : cases) {
    TextReader reader("text", text);
    std::vector<std::string> lines;
    while (auto line = reader.next_line()) lines.push_back(*line);
    EXPECT_EQ(lines, expected) << text;
    // The call that finds the end must not count as a line, so an empty text stays at 0.
    EXPECT_EQ(reader.line_number(), std::ssize(expected));
  }
}

/// Lines of 100 bytes that all differ, so that a byte written twice cannot pass for the next one.
std::string numbered_lines(int count) {
  std::string text;
  for (int n = 0; n < count; ++n) {
    std::string line = "line " + std::to_string(n) + " ";
    line.resize(99, '.');
    text += line + '\n';
  }
  return text;
}

/// How large the files of this process may grow; as a full disk, but with room again when lifted.
void limit_file_size(rlim_t bytes) {
  rlimit limit = {};
  getrlimit(RLIMIT_FSIZE, &limit);
  // Only the soft limit changes, as a process may raise that again up to the hard one. A write
  // beyond it raises SIGXFSZ, which by default ends the process; a write that survives the signal
  // fails with EFBIG.
  limit.rlim_cur = bytes;
  setrlimit(RLIMIT_FSIZE, &limit);
}

off_t size_of(const char* name) {
  // Zeroed first, so that a file that cannot be found counts as 0 bytes.
  struct stat status = {};
  stat(name, &status);
  return status.st_size;
}

TEST(OutputFile, ReportsAFullDisk) {
  OutputFile file("/dev/full");
  // These few bytes may wait in the buffer, so the device's refusal is asked for only at close,
  // the last chance to report it.
  file.write("text");
  EXPECT_THROW(file.close(), Failure);
}

TEST(OutputFile, KeepsItsWholeLinesWhenASignalEndsTheProgram) {
  test::Sandbox sandbox;
  const std::string line(99, 'x');
  // Before the buffer has been written out once, and after it has been several times.
  for (const std::size_t lines : {3, 2000}) {
    std::string whole;
    for (std::size_t n = 0; n < lines; ++n) whole += line + "\n";
    // Runs in the child that EXPECT_EXIT starts, so SIGTERM ends that and not the test. The
    // unfinished "half a" must not reach the file.
    const auto interrupted = [&] {
      install_signal_cleanup();
      OutputFile file("report");
      file.write(whole);
      file.write("half a");
      raise(SIGTERM);
    };
    EXPECT_EXIT(interrupted(), testing::KilledBySignal(SIGTERM), "");
    EXPECT_EQ(read_file("report"), whole) << lines;
  }
}

TEST(OutputFile, KeepsWholeLinesOnceEachWhenTheDiskFillsAndHasRoomAgain) {
  test::Sandbox sandbox;
  const std::string text = numbered_lines(3000);
  // 100050 bytes hold 1000 lines of 100 and half of another, so the file must end at 100000.
  constexpr rlim_t room = 100'050;  // in the middle of a line, and of the second buffer
  const auto short_write = [&] {
    install_signal_cleanup();
    limit_file_size(room);
    OutputFile file("report");
    int failures = 0;
    try {
      file.write(text);
      file.flush();
    } catch (const Failure&) {
      ++failures;
    }
    limit_file_size(RLIM_INFINITY);
    try {
      // There is room again, but the file must go on failing: text written after the gap would
      // leave lines missing or doubled. The exit status counts both failures.
      file.write(text);
      file.close();
    } catch (const Failure&) {
      ++failures;
    }
    std::_Exit(failures);
  };
  EXPECT_EXIT(short_write(), testing::ExitedWithCode(2), "") << "the first failure, and the same again";
  const std::string kept = read_file("report");
  EXPECT_EQ(kept.size(), 100'000);
  EXPECT_TRUE(text.starts_with(kept));
}

TEST(OutputFile, IsCutBackToItsLastWholeLineWhenTheDiskFillsAtASignal) {
  test::Sandbox sandbox;
  const std::string text = numbered_lines(3000);
  const auto interrupted = [&] {
    install_signal_cleanup();
    OutputFile file("report");
    file.write(text);
    // What the file holds back does not fit, and the last line that fits is cut.
    if (size_of("report") + 1050 >= static_cast<off_t>(text.size())) std::_Exit(1);
    // Room for at most ten more lines and part of another. If all the held text could fit, the
    // child would have left with status 1 above, since the case would not be tested.
    limit_file_size(size_of("report") + 1050);
    raise(SIGTERM);
  };
  EXPECT_EXIT(interrupted(), testing::KilledBySignal(SIGTERM), "");
  const std::string kept = read_file("report");
  EXPECT_EQ(kept.size() % 100, 0) << kept.size();
  EXPECT_TRUE(text.starts_with(kept));
}

TEST(OutputFile, SendsEachLineOnceToAPipeThatASignalInterrupts) {
  test::Sandbox sandbox;
  ASSERT_EQ(mkfifo("pipe", 0600), 0);
  const std::string text = numbered_lines(20'000);  // far more than a pipe holds
  const pid_t writer = fork();
  // The child never returns into the test runner: it ends by the signal or by _Exit, whose status
  // 0 then fails the check for SIGTERM. Opening a FIFO waits for its other end, so writer and
  // reader meet at their opens.
  if (writer == 0) {
    try {
      install_signal_cleanup();
      OutputFile file("pipe");
      file.write(text);
      file.close();
    } catch (const Failure&) {
    }
    std::_Exit(0);
  }
  const int reader = open("pipe", O_RDONLY);
  std::string received;
  const auto read_to = [&](std::size_t size) {
    std::array<char, 4096> chunk;
    for (ssize_t count = 1; received.size() < size && count > 0;) {
      count = read(reader, chunk.data(), chunk.size());
      received.append(chunk.data(), std::max<ssize_t>(count, 0));
    }
  };
  read_to(100'000);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the writer waits for room
  kill(writer, SIGTERM);
  // One byte more than can come, so reading goes on until the writer has gone. What a pipe has
  // passed on cannot be cut back, so the signal must let the line in progress be finished, without
  // sending any part again.
  read_to(text.size() + 1);
  close(reader);
  int status = 0;
  waitpid(writer, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
  EXPECT_GT(received.size(), 100'000);
  EXPECT_EQ(received.size() % 100, 0) << received.size();
  EXPECT_TRUE(text.starts_with(received)) << "a line came twice";
}

TEST(ReplacingFile, ChangesItsTargetOnlyWhenCommitted) {
  test::Sandbox sandbox;
  test::write_file("target", "old");
  test::write_file("work.tmp", "the user's");
  // This temporary object ends with the statement and was never committed, so target keeps its
  // text. The name work.tmp is already taken by a file that has to survive, so the new text needs
  // another name.
  ReplacingFile("target", "work.tmp").write("abandoned");
  EXPECT_EQ(read_file("target"), "old");

  const auto interrupted = [] {
    install_signal_cleanup();
    ReplacingFile file("target", "work.tmp");
    raise(SIGTERM);
  };
  EXPECT_EXIT(interrupted(), testing::KilledBySignal(SIGTERM), "");

  ReplacingFile file("TARGET", "work.tmp");
  file.write("new");
  file.commit();
  EXPECT_EQ(read_file("target"), "new");
  EXPECT_EQ(read_file("work.tmp"), "the user's");
  // Nothing else may be here, neither the work file of the run that SIGTERM ended nor a second
  // spelling, TARGET.
  EXPECT_THAT(sandbox.names(), ElementsAre("target", "work.tmp"));
}

TEST(Records, AreFramedByTheirLength) {
  std::string record, file;
  put<std::int16_t>(record, -2);
  put<float>(record, 1.0f);
  put_record(file, record);
  // The length 6, as four bytes with the lowest first, stands before and after the data: FE FF for
  // -2 and 00 00 80 3F for 1.0. The s suffix keeps the zero bytes, at which a plain literal would
  // end as a string.
  EXPECT_EQ(file, "\6\0\0\0\xfe\xff\0\0\x80\x3f\6\0\0\0"s);
  EXPECT_EQ(ByteReader("file", file).get_record(6).get<std::int16_t>(), -2);
  EXPECT_THROW(ByteReader("file", file).get_record(4), Failure);
  // 13 of the 14 bytes cut the closing length short, which must be noticed though the data is
  // complete.
  EXPECT_THROW(ByteReader("file", file.substr(0, 13)).get_record(6), Failure);
}

}  // namespace
}  // namespace platform

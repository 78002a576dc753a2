#include "platform/files.h"

#include <gmock/gmock.h>

#include <csignal>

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
  EXPECT_EQ(read_file("SITE\\HILL.PRO"), "mixed");
  EXPECT_FALSE(find_file("Site/dale.pro"));
  EXPECT_FALSE(find_file(""));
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
  EXPECT_THAT(matching_files("W?-*.PRN"), ElementsAre("W1-EU.PRN", "w6-ja.prn"));
  EXPECT_THAT(matching_files("*.prn"), ElementsAre("a.prn.prn", "W1-EU.PRN", "W10-EU.PRN", "w6-ja.prn"));
  EXPECT_THAT(matching_files("OLD.PRN\\B.PRO*"), ElementsAre("OLD.PRN\\b.pro"));
  EXPECT_THAT(matching_files("*.pr"), ElementsAre());
  EXPECT_THAT(matching_files("nowhere/*"), ElementsAre());
}

TEST(TextReader, TakesEveryKindOfLineEnd) {
  for (const char* text :
       {"a\n\nb\n", "a\r\n\r\nb", "a\n\nb\r\n\x1a", "a\n\nb\x1a", "a\r\rb\r", "a\r\n\rb"}) {
    TextReader reader("text", text);
    std::vector<std::string> lines;
    while (auto line = reader.next_line()) lines.push_back(*line);
    EXPECT_THAT(lines, ElementsAre("a", "", "b"));
  }
}

TEST(OutputFile, ReportsAFullDisk) {
  OutputFile file("/dev/full");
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

TEST(ReplacingFile, ChangesItsTargetOnlyWhenCommitted) {
  test::Sandbox sandbox;
  test::write_file("target", "old");
  test::write_file("work.tmp", "the user's");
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
  EXPECT_THAT(sandbox.names(), ElementsAre("target", "work.tmp"));
}

TEST(Records, AreFramedByTheirLength) {
  std::string record, file;
  put<std::int16_t>(record, -2);
  put<float>(record, 1.0f);
  put_record(file, record);
  EXPECT_EQ(file, "\6\0\0\0\xfe\xff\0\0\x80\x3f\6\0\0\0"s);
  EXPECT_EQ(ByteReader("file", file).get_record(6).get<std::int16_t>(), -2);
  EXPECT_THROW(ByteReader("file", file).get_record(4), Failure);
  EXPECT_THROW(ByteReader("file", file.substr(0, 13)).get_record(6), Failure);
}

}  // namespace
}  // namespace platform

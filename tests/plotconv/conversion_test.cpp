/*
 * Checks the whole way from plot text to binary file: read_plot_text parses two titles and one or
 * two blocks, and OpenQxFile turns the result into bytes. One test compares a complete file byte
 * by byte, one varies the fields that depend on the input, and the others cover the limits of the
 * format and its error messages with their line numbers.
 */
#include <gmock/gmock.h>

#include "platform/program.h"
#include "platform/records.h"
#include "plotconv/open_qx.h"

namespace plotconv {
namespace {

using namespace std::string_literals;

std::string converted(const std::string& text) { return OpenQxFile(read_plot_text({"A.PLT", text})); }

/// A block's header from b on, and its fields up to the type code.
std::string block(int count) {
  std::string text = "10,300," + std::to_string(count);
  // Values go 20 to a line in fields of four characters. The text ends without a line break, so
  // that a caller can append the type code right after the last value.
  for (int k = 0; k < count; ++k) text += k % 20 == 0 ? "\n1234" : "-567";
  return text;
}

TEST(Conversion, GivesAFileSpelledOutByHand) {
  // The suffix s keeps the zero bytes in the string. A value is stored as the header's third
  // number less the field, divided by 100: (300 - 200) / 100 = 1.0, (300 - 500) / 100 = -2.0, and
  // (0 + 400) / 100 = 4.0 in the second block.
  const std::string bytes =
      "\x10\x14\0\x09\x01\x02\0\0TOQX 1.00ABC"
      "\x01\x2a\0\0\0\x07\0"            // type 1, 42 bytes, a label of 7
      "\0\0\xe0\x40\0\0\0\xa0\x42\x01"  // 7.0, first pattern, 80.0, flagged
      "\x02\0\0\0\0\0\0\0\0\xc0"        // two values from 0.0 in steps of -2.0
      "\0\0\x80\x3f\0\0\0\xc0"          // 1.0 and -2.0
      "E-plane"
      "\x01\x26\0\0\0\x07\0"            // type 1, 38 bytes, a label of 7
      "\0\0\xe0\x40\x01\0\0\xa0\xc1\0"  // 7.0, second pattern, -20.0, not flagged
      "\x01\0\0\0\xb4\x42\0\0\0\xc0"    // one value from 90.0 in steps of -2.0
      "\0\0\x80\x40"                    // 4.0
      "H-plane"s;
  // The three spellings must give the same bytes. The second splits the header over lines, leaves
  // a number empty for 0, writes 300 as 3e2 and ends at Ctrl-Z; the third starts with a byte order
  // mark.
  for (const char* text : {"A\nBC\n7,10,300,2\n 200 500\n20,0,1\n-400 3\n",
                           "  A \r\nBC\r\n 7  10\r\n, 3e2 , 2 \r\n200  500 9\r\n\r\n20,,1\r\n-400\x1a",
                           "\xef\xbb\xbf"
                           "A\nBC\n7,10,300,2\n 200 500\n20,0,1\n-400 3\n"}) {
    EXPECT_EQ(converted(text), bytes) << text;
  }
}

TEST(Conversion, SetsTypeStepAndFlag) {
  // "Free space" is found in the second title in any mix of cases. In these rows the step is -2 up
  // to 180 values and -1 from 181, and a blank code gives a label of 7 bytes.
  const struct {
    const char* title2;
    int count;
    const char* code;
    int type, label_length;
    float step;
    int first_flag, second_flag;
  } cases[] = {
      {"Over ground", 91, " 0", 1, 0, -2, 1, 0},
      {"Free Space, 20 m", 91, " 1", 2, 0, -2, 1, 1},
      {"In free space", 181, "-1", 3, 0, -1, 1, 0},
      {"FREE SPACE", 180, "-3", 7, 0, -2, 0, 0},
      {"FREE SPACE", 360, " 4", 8, 0, -1, 0, 0},
      {"", 360, "", 1, 7, -1, 0, 0},
      {"", 21, "1 ", 1, 7, -2, 1, 0},
  };
  for (const auto& [title2, count, code, type, label_length, step, first_flag, second_flag] : cases) {
    SCOPED_TRACE(std::to_string(count) + code);
    const std::string bytes =
        converted("\n"s + title2 + "\n7," + block(count) + code + "\n" + block(count) + " 2");
    platform::ByteReader file("A.QX", bytes);
    // Skips the 8 bytes of lengths and signature, the 9 characters of "TOQX 1.00" and the second
    // title; the first title is empty.
    file.get_bytes(17 + std::strlen(title2));
    for (int flag : {first_flag, second_flag}) {
      EXPECT_EQ(file.get<std::uint8_t>(), type);
      // The fixed part has 27 bytes, read here as 1 + 2 + 13 + 1 + 6 + 4. Two values and a label
      // of 7 make 27 + 8 + 7 = 42.
      EXPECT_EQ(file.get<std::int16_t>(), 27 + 4 * count + label_length);
      file.get_bytes(13);
      EXPECT_EQ(file.get<std::uint8_t>(), flag);
      file.get_bytes(6);
      EXPECT_EQ(file.get<float>(), step);
      file.get_bytes(4 * count + label_length);
    }
    EXPECT_EQ(file.remaining(), 0u);
  }
}

TEST(Conversion, TakesTheLongestTitleAndBlankLinesAtTheEnd) {
  // The blank after the 255 characters is trimmed before the limit is applied. Blank lines and a
  // Ctrl-Z after the first block do not start a second one.
  const PlotTextFile plot =
      read_plot_text({"A.PLT", std::string(255, 'x') + " \n\n7," + block(1) + "\n \n\n\x1a"});
  EXPECT_EQ(plot.title1.size(), 255u);
  EXPECT_FALSE(plot.second);
}

TEST(Conversion, RefusesFaultyFiles) {
  std::string accented_title(15, 'x');  // 141 characters in 267 bytes
  for (int k = 0; k < 126; ++k) accented_title += "é";
  const std::pair<std::string, const char*> cases[] = {
      {"", "ends before its data do"},
      {"A\nB\n7," + block(1) + "\n10,300", "ends before its data do"},
      {std::string(256, 'x'), "line 1: a title may have at most 255 bytes"},
      {accented_title + "\n", "line 1: a title may have at most 255 bytes"},
      {"A\nB\n7,\x1a" + block(1), "A.PLT, line 3: the text ends at a Ctrl-Z byte, before its data do"},
      // The line is the one where the Ctrl-Z stands, even where it cuts a line short or is the last byte.
      {"A\nB\n7," + block(1) + "\n10,300,1\n\x1a", "A.PLT, line 6: the text ends at a Ctrl-Z"},
      {"A\nB\n7," + block(1) +
           "\n10,300,1\n\x1a"
           "1234 0\n",
       "A.PLT, line 6: the text ends at a Ctrl-Z"},
      {"A\r\nB\r7," + block(1) + "\r\n10,300,1\r\x1a", "A.PLT, line 6: the text ends at a Ctrl-Z"},
      {"A\nB\n7,10,300,2\n1234-5\x1a"
       "67\n",
       "A.PLT, line 4: the text ends at a Ctrl-Z"},
      {"A\nB\nseven," + block(1), "line 3: the header"},
      {"A\nB\n7," + block(0), "line 3: a block must have 1 to 360"},
      {"A\nB\n7," + block(361), "line 3: a block must have 1 to 360"},
      {"A\nB\n7,10,300,2\n 200 50\n", "line 4: the line is too short"},
      {"A\nB\n7,10,300,1\n9e99\n", "line 4: a value is too large"},
  };
  for (const auto& faulty : cases) {
    EXPECT_THAT([&] { converted(faulty.first); },
                testing::ThrowsMessage<platform::Failure>(testing::HasSubstr(faulty.second)));
  }
}

}  // namespace
}  // namespace plotconv

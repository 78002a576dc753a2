/*
 * Passes short texts, held in memory, through the number parsers and the readers of profile and
 * statistics files, and compares the values that come back or the message of the failure. Two
 * helpers wrap a text in a reader under a fixed file name, which appears in the messages. One test
 * instead measures the memory of its own process, from Linux's /proc, while a very long line is
 * read.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <functional>

#include "platform/program.h"
#include "terrain/fields.h"
#include "terrain/profile_file.h"
#include "terrain/statistics_file.h"

namespace terrain {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// A length marked W is counted in wavelengths, so the expected values depend on this frequency:
// "3W .2w" is 300 ft and 20 ft.
ProfileFile profile_of(const std::string& text) {
  platform::TextReader lines("P.PRO", text);
  return read_profile(lines, 9.8385);  // a wavelength of 100 feet
}

Statistics statistics_of(const std::string& row, double frequency_mhz, int rows = 30,
                         const std::string& line_end = "\n") {
  std::string text = "heading" + line_end + "heading" + line_end;
  for (int i = 0; i < rows; ++i) text += row + line_end;
  platform::TextReader lines("S.PRN", text);
  return read_statistics(lines, frequency_mhz);
}

TEST(Answers, AreReadAsNumbers) {
  // The sign is dropped, as "-.5" gives 0.5, and text that does not begin with a number gives 0
  // instead of no value.
  const std::pair<const char*, double> plain[] = {
      {"  14.25", 14.25},          {"14MHz", 14}, {"14M", 14}, {"-.5", 0.5},
      {"000000000007.125", 7.125}, {"x1", 0},     {".", 0}};
  for (const auto& [text, value] : plain) EXPECT_EQ(plain_number(text), value) << text;

  // An exponent is read as one, or the answer is not a number at all: never the number before it.
  const std::pair<const char*, std::optional<double>> exponents[] = {{"1e9", 1e9},
                                                                     {"1.42E1", 14.2},
                                                                     {"1e3 mS/m", 1000},
                                                                     {"5D-3", 0.005},
                                                                     {"-2.5e+2", 250},
                                                                     {"1.e1", 10},
                                                                     {".5E1kHz", 5},
                                                                     {"1e400", 1e30},
                                                                     {"1e-400", 0},
                                                                     {"1ea", 1},
                                                                     {"1dB", 1},
                                                                     {"1 e3", 1},
                                                                     {"1e", std::nullopt},
                                                                     {"1E-", std::nullopt},
                                                                     {"1e mS/m", std::nullopt},
                                                                     {"1e.5", std::nullopt}};
  // A value too large is held at 1e30 and one too small becomes 0. An E that runs on into a word,
  // as in "1ea", leaves the 1 standing, but an E before a blank or a point spoils the whole
  // answer.
  for (const auto& [text, value] : exponents) EXPECT_EQ(plain_number(text), value) << text;

  for (const char* text : {"60", " +60.0 feet", "6e1,", ".6D2"})
    EXPECT_EQ(free_form_number(text), 60) << text;
  // Unlike a plain number, this kind refuses a unit joined to its digits, and 1e999 is refused
  // instead of being held at a limit.
  for (const char* text : {"", "tall", "60ft", "nan", "inf", "1e999"})
    EXPECT_FALSE(free_form_number(text)) << text;
}

TEST(ProfileFile, ReadsSignsUnitsAndSeparators) {
  // A lone distance takes the height of the point before, here 7. Units convert to feet, so 240
  // inches are 20 ft and 9144 cm are 300 ft. A minus sign counts only directly before its number:
  // "300 - 20" gives 20.
  const std::pair<std::string, ProfilePoint> cases[] = {
      {"  300,\t20.5 by the barn 7", {300, 20.5}},
      {"300 -20", {300, -20}},
      {"300- 20-", {300, 20}},
      {"300 - 20", {300, 20}},
      {"300' 240\"", {300, 20}},
      {"300ft -6.096m", {300, -20}},
      {"9144CM 6096mm", {300, 20}},
      {"3W .2w", {300, 20}},
      {"\"300\",\"-20\"", {300, -20}},
      {"300", {300, 7}},
      {std::string(80, '0') + "300 20", {300, 20}},
      {"66000000 -66000000", {66e6, -66e6}},  // half way round the Earth
  };
  for (const auto& [line, expected] : cases) {
    const ProfilePoint point = profile_of("0 7\n" + line).profile[1];
    EXPECT_NEAR(point.DG, expected.DG, 1e-9) << line;
    EXPECT_NEAR(point.HG, expected.HG, 1e-9) << line;
  }
}

TEST(ProfileFile, SkipsAHeadingAndCarriesAShortProfileToTheHorizon) {
  // "45 10" passes for a heading because a profile starts at distance 0, and "0 degrees" because
  // its second field is no number.
  for (const std::string heading : {"", "North\n", "45 10\n", "0 degrees\n", "\nSite7 0\n-------\n"}) {
    EXPECT_EQ(profile_of(heading + "0 5\n\n9999 8\n").profile, (Profile{{0, 5}, {9999, 8}, {100000, 8}}))
        << heading;
  }
  // A profile that reaches 10,000 ft gets no added point, while the one above, which stops at 9999
  // ft, is carried on at its last height.
  EXPECT_EQ(profile_of("0 5\n10000 8\n").profile, (Profile{{0, 5}, {10000, 8}}));
  EXPECT_EQ(profile_of("0 5\n").profile, (Profile{{0, 5}, {100000, 5}}));  // level ground, as two points are
}

TEST(InputFiles, EndTheirLinesWithLfCrLfOrCrAlone) {
  for (const std::string line_end : {"\n", "\r\n", "\r"}) {
    std::string points;
    for (const char* point : {"0 0", "1000 0", "1300 100", "1600 0"}) points += point + line_end;
    const Profile expected = {{0, 0}, {1000, 0}, {1300, 100}, {1600, 0}, {100000, 0}};
    EXPECT_EQ(profile_of("Ridge" + line_end + points).profile, expected) << line_end.size();
    // Not taken for a heading
    EXPECT_EQ(profile_of("\xef\xbb\xbf" + points).profile, expected) << "after a byte-order mark";
    // A profile skips blank lines, but here a blank row would count and give 0, so this check
    // notices a CR LF taken for two line ends.
    EXPECT_THAT(statistics_of(" 1  1.0    2.0", 3, 30, line_end).STAT, testing::Each(2)) << line_end.size();
  }
}

TEST(ProfileFile, HoldsAHundredAndOneLines) {
  std::string points;
  // The blank line after each point does not use up the limit of 101 lines. A heading does, which
  // leaves room for 100 points.
  for (int i = 0; i < 101; ++i) points += std::to_string(i) + " 0\n\n";
  const auto extent = [](const ProfileFile& file) {
    return std::pair<int, bool>(file.points_read, file.has_more_points);
  };
  EXPECT_EQ(extent(profile_of(points)), std::pair(101, false));
  EXPECT_EQ(extent(profile_of(points + "not even read")), std::pair(101, true));
  EXPECT_EQ(extent(profile_of("North\n" + points)), std::pair(100, true));
}

TEST(ProfileFile, RefusalNamesTheLine) {
  // Blank lines count towards the line number. The limit on distance holds after conversion to
  // feet: 21,000,000 m are about 68.9 million ft.
  const std::pair<std::string, const char*> cases[] = {
      {"", "P.PRO, line 1: a profile needs at least one point"},
      {"North\n", "a profile needs at least one point"},
      {"0 0\n\n200 0\n100 0\n", "line 4: the distance goes backwards"},
      {"North\nfeet feet\n0 0\n100 0\n", "line 2: this is not a distance and a height"},
      {"0 0\n100 ft 20 ft\n", "line 2: this is not"},
      {"0 0\n100;20\n", "line 2: this is not"},
      {"North\n100 0\n200 0\n", "line 2: a profile starts at distance 0, the tower's foot"},
      {"0 0\n66000001 0\n", "line 2: no profile reaches 66,000,000 ft"},
      {"0 0\n\n1" + std::string(400, '0') + " 0\n", "line 3: no profile reaches"},
      {"0 0\n100 -66000001\n", "line 2: no profile reaches"},
      {"0 0\n21000000M 0\n", "line 2: no profile reaches"},
  };
  for (const auto& test : cases) {
    EXPECT_THAT([&] { profile_of(test.first); }, ThrowsMessage<platform::Failure>(HasSubstr(test.second)));
  }
}

/// A line of /proc/self/status, such as VmRSS (resident memory now) or VmHWM (its peak), in kB.
long memory_kb(std::string_view key) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(key)) return std::stol(line.substr(key.size() + 1));
  }
  return -1;
}

/// The peak of resident memory above what it is now, while `work` runs.
long peak_growth_kb(const std::function<void()>& work) {
  // The temporary stream closes at the end of this statement, so the reset is written before the
  // next reading. Without it, an earlier peak, such as that of building the text, could be counted
  // as growth.
  std::ofstream("/proc/self/clear_refs") << "5";  // resets the peak
  const long before_kb = memory_kb("VmRSS");
  work();
  return memory_kb("VmHWM") - before_kb;
}

TEST(ProfileFile, KeepsOnlyTheFieldsThatItReads) {
  // Twenty million fields on one line. Reading it takes its copy and little more.
  constexpr std::size_t fields = 20'000'000, line_kb = 2 * fields / 1024;
  std::string text = "0 0\n" + std::string(2 * fields, ' ') + "\n2000 5\n";
  // The 4 skips "0 0\n". A 1 at every second place leaves blanks between, so the first two fields
  // make the point {1, 1}.
  for (std::size_t i = 0; i < fields; ++i) text[4 + 2 * i] = '1';
  platform::TextReader lines("P.PRO", std::move(text));
  const long growth_kb = peak_growth_kb([&] {
    EXPECT_EQ(read_profile(lines, 14).profile, (Profile{{0, 0}, {1, 1}, {2000, 5}, {100000, 5}}));
  });
  EXPECT_GT(growth_kb, line_kb / 2);  // or the peak was not measured
  // With line_kb at 39,062, the growth must stay below 78,124 kB. Even 8 bytes kept for each field
  // would take 156,250 kB.
  EXPECT_LT(growth_kb, 2 * line_kb);
}

TEST(StatisticsFile, GivesTheColumnOfTheBand) {
  const std::string row = " 1  1.0    2.0    3.0    4.0    5.0    6.0    7.0    8.0    9.0";
  const std::pair<double, int> band_tops[] = {{1.8, 1}, {2, 1},  {4, 2},  {8, 3}, {11, 4},
                                              {15, 5},  {20, 6}, {24, 7}, {27, 8}};
  // Each column holds its own number, so the value read tells which column was taken. A band
  // includes its top, and 0.01 MHz more selects the next; 1.8 MHz is the bottom of band 1, so it
  // is left out of that step.
  for (const auto& [frequency_mhz, band] : band_tops) {
    EXPECT_THAT(statistics_of(row, frequency_mhz).STAT, testing::Each(band)) << frequency_mhz;
    if (frequency_mhz >= 2) {
      EXPECT_EQ(statistics_of(row, frequency_mhz + 0.01).STAT[0], band + 1);
    }
  }
  EXPECT_EQ(statistics_of(row, 1.79).STAT[0], 9);
  // The figure is cut at column 8, not rounded, so 12.3456 loses its 6.
  EXPECT_EQ(statistics_of("  12.3456", 2).STAT[0], 12.345);
  EXPECT_EQ(statistics_of("   2.3456", 2).STAT[0], 2.34);
  EXPECT_EQ(statistics_of("", 28).STAT[0], 0);
  EXPECT_EQ(statistics_of("  25E-1", 2).STAT[0], 2.5);
  EXPECT_THAT([&] { statistics_of("   2.5E1", 2); },  // the blank first column costs the last one
              ThrowsMessage<platform::Failure>(
                  HasSubstr("S.PRN, line 3: the figure in columns 3 to 8 has an exponent")));
  EXPECT_THAT([&] { statistics_of(row, 14, 29); },
              ThrowsMessage<platform::Failure>(HasSubstr("S.PRN, line 32")));
}

}  // namespace
}  // namespace terrain

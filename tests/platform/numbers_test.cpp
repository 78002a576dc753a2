/*
 * Checks how single-precision numbers become text and are read back, how they round to integers,
 * and how masks are filled with values. Most tests walk a table, so a new case is one more row.
 */
#include "platform/numbers.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/program.h"

namespace platform {
namespace {

TEST(Numbers, ShortestText) {
  // A blank stands where a minus sign would, the zero before the point is dropped and seven
  // significant digits are kept: 1/3 gives " .3333333". 1200000 is still written out, while 1e7
  // takes an exponent.
  const std::pair<float, const char*> cases[] = {
      {0.0f, " 0"},         {-0.0f, " 0"},    {30.0f, " 30"},         {1200000.0f, " 1200000"},
      {-2.5f, "-2.5"},      {0.1f, " .1"},    {-0.00125f, "-.00125"}, {1 / 3.0f, " .3333333"},
      {120.00001f, " 120"}, {1e7f, " 1E+07"}, {-1.5e-9f, "-1.5E-09"}, {0.99999994f, " .9999999"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(shortest_text(value), text);
  EXPECT_EQ(bare_shortest_text(105), "105");
}

TEST(Numbers, AreReadFromTheStartOfATextOrFromAWholeEntry) {
  const struct {
    const char* text;
    float value;
    bool is_entry;
  } cases[] = {
      {"", 0, true},          {"  -2.5 ", -2.5f, true},  {"+.5", 0.5f, true}, {"7.", 7, true},
      {"1.5e2", 150, true},   {"25D-1", 2.5f, true},     {"12ft", 12, false}, {"1 2", 1, false},
      {"1.2.3", 1.2f, false}, {"3e+", 3, false},         {"-.", 0, false},    {"e5", 0, false},
      {"0x10", 0, false},     {"1e99", INFINITY, false}, {"nan", 0, false},
  };
  for (const auto& [text, value, is_entry] : cases) {
    // "12ft" shows the difference: the leading number is 12, but the text as a whole is no entry.
    // An empty text is an entry of 0, and 1e99 overflows to infinity and is refused as an entry.
    EXPECT_EQ(leading_number(text), value) << text;
    EXPECT_EQ(typed_number(text), is_entry ? std::optional(value) : std::nullopt) << text;
  }
}

TEST(Numbers, HalvesRoundToEven) {
  const std::pair<float, int> cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {2.51f, 3}, {-3.5f, -4}};
  for (const auto& [value, nearest] : cases) EXPECT_EQ(nearest_integer(value), nearest);
  EXPECT_THROW(nearest_integer(3e9f), Failure);
  EXPECT_THROW(nearest_integer(NAN), Failure);
}

TEST(Masks, NumberFields) {
  const struct {
    const char* mask;
    float value;
    const char* text;
  } cases[] = {
      {"###.##°", -7.126f, " -7.13°"}, {"#.####", 0.25f, "0.2500"},   {"#.##", -0.5f, "-.50"},
      {"##.#", -0.01f, " 0.0"},        {"### km.", 62.5f, " 63 km."}, {"##.#", 99.96f, "%100.0"},
      {"##", -10.0f, "%-10"},
  };
  // A number too wide for its field is printed whole behind a percent sign: 99.96 rounds to 100.0,
  // which ##.# cannot hold.
  for (const auto& [mask, value, text] : cases) EXPECT_EQ(masked(mask, {value}), text);
}

TEST(Masks, TextFieldsAndReuse) {
  // The first pair of backslashes spans three characters and pads "95"; the second spans four and
  // cuts "FN31pr". The last backslash has no partner and stays as text.
  EXPECT_EQ(masked(R"(h' = \ \ km, \  \|&|\ x)", {"95", "FN31pr", std::string("whole")}),
            R"(h' = 95  km, FN31|whole|\ x)");
  // The mask starts again while values are left, and the output ends at the first field without a
  // value.
  EXPECT_EQ(masked("(#, #) ", {1.0f, 2.0f, 3.0f}), "(1, 2) (3, ");
}

}  // namespace
}  // namespace platform

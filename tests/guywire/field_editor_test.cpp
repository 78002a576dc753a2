/*
 * Scripted keys drive the two editing functions, which are judged by what they return and, for
 * numbers, also by the value left in place and the keys left unread.
 */
#include "guywire/field_editor.h"

#include <gtest/gtest.h>

#include "tests/support/sandbox.h"

namespace guywire {
namespace {

TEST(FieldEditor, TakesKeys) {
  using enum Answer;
  // Several scripts put refused entries before an accepted one: within feet.lengths, 1e-40, 1e30,
  // .0009 and 100001 are turned down in turn before 100000 is taken.
  const struct {
    const char* keys;
    float preset;
    Answer offered, answer;
    float value;
    Range range = above_zero;
  } cases[] = {
      {"\n", 7.5f, enter, enter, 7.5f},
      {"12\r\n", 7.5f, enter, enter, 12},
      {"\b\b19\x7f"
       "3\n",
       7.5f, enter, enter, 13},
      {"\t\x1b[A\n", 7.5f, enter, enter, 7.5f},  // an arrow neither aborts nor replaces the default
      {"\n0\n-3\nabc\n1e99\nv\n=\n4\n", 0, enter, enter, 4},
      {"0\n\n", 7.5f, enter, enter, 7.5f},  // a refusal brings the default back
      {"0\nv", 7.5f, varies, varies, 7.5f},
      {"2V\n", 0, varies, enter, 2},
      {"=", 7.5f, equal, equal, 7.5f},
      {"\b=", 7.5f, equal, equal, 0},
      {"0\n3=\n", 0, equal, enter, 3},
      {"1e-40\n1e30\n.0009\n100001\n100000\n", 0, enter, enter, 100000, feet.lengths},
      {"1e38\n1001\n.00009\n.0001\n", 0, enter, enter, 0.0001f, feet.diameters},
      {"1001\n.009\n.01\n", 6.35f, enter, enter, 0.01f, metric.diameters},
      {"1e30=-1=\b=", 7.5f, equal, equal, 0, feet.lengths},  // a refused "=" is offered again
  };
  for (const auto& [keys, preset, offered, answer, expected, range] : cases) {
    test::ScriptedConsole script(keys);
    float value = preset;
    EXPECT_EQ(EditField(script.console, "Length:  ", value, range, offered), answer) << keys;
    EXPECT_EQ(value, expected) << keys;
    // A key still waiting here would mean that the editor finished on an earlier entry than the
    // script intends.
    EXPECT_FALSE(script.console.read_key()) << keys;
  }
}

TEST(FieldEditor, BackspaceTakesAWholeCharacterAndLongTextsAreNotCut) {
  const std::string text(100, 'x');
  // In UTF-8 the degree sign takes two bytes, so removing just one would leave a broken character
  // after the é.
  test::ScriptedConsole script(text + "é°\b\n");
  EXPECT_EQ(edit_text(script.console, "Text:  "), text + "é");
}

}  // namespace
}  // namespace guywire

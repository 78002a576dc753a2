/*
 * Checks text formatted by Fortran edit lists, from single fields to whole records, against the
 * exact characters expected.
 */
#include "platform/edit_list.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/program.h"

namespace platform {
namespace {

TEST(EditList, RealFields) {
  // 99.996 rounds to 100.00, six characters for a field of five, hence the stars. A tie goes to
  // the even digit: 0.125 gives 0.12. A leading zero is dropped where the field is too narrow for
  // it, as in -.50.
  const struct {
    const char* list;
    double value;
    const char* text;
  } cases[] = {
      {"(F8.3)", 3.14159, "   3.142"},
      {"(F5.0)", 12.6, "  13."},
      {"(F6.2)", -0.001, " -0.00"},
      {"(F4.2)", -0.5, "-.50"},
      {"(F4.2)", 0.125, "0.12"},
      {"(F5.2)", 99.996, "*****"},
      {"(1P,F6.2)", 1.5, " 15.00"},
      {"(1P,F10.3)", 9.99995, "   100.000"},  // the decimal digits are scaled, not the binary value
      {"(1P,F10.3)", -9.99995, "  -100.000"},
      {"(1P,F10.3)", 0.99995, "    10.000"},
      {"(2P,F6.3)", 0.01234, " 1.234"},
      {"(2P,F4.0)", 0.125, " 12."},
      {"(E12.4)", 1234.56, "  0.1235E+04"},
      {"(E10.4)", -1234.56, "-.1235E+04"},
      {"(1P,E12.4)", 9.99996, "  1.0000E+01"},
      {"(1P,E12.4)", 0.0, "  0.0000E+00"},
      {"(1PD12.4)", -2.5e-7, " -2.5000D-07"},
      {"(1P,E12.4)", 1e-120, "  1.0000-120"},
      {"(1P,E10.4)", -1.0, "**********"},
  };
  for (const auto& [list, value, text] : cases) EXPECT_EQ(format_text(list, value), text) << list;
}

TEST(EditList, ScaleFactorAppliesToTheFieldsThatFollow) {
  // 1P stays in force past the field it precedes, so 9.99995 prints as 100.000 under F10.3, until
  // 0P ends it.
  EXPECT_EQ(format_text("(1X,1P,E12.5,F10.3)", 9.99995, 9.99995), "  9.99995E+00   100.000");
  EXPECT_EQ(format_text("(1X,1P,F7.3,0P,F7.3)", 0.01234, 0.01234), "   0.123  0.012");
}

TEST(EditList, IntegersTextsAndUndefinedValues) {
  EXPECT_EQ(format("(I4,I2,A,A4,A2,' IT''S')", -12, 100, "a", "bc", "def"), " -12**a  bcde IT'S\n");
  // A complex value fills two fields, and an empty optional fills its field with stars.
  EXPECT_EQ(format("(2F4.1,F5.1)", std::complex(1.0, 2.0), std::optional<double>()), " 1.0 2.0*****\n");
}

TEST(EditList, RecordsGroupsAndReversion) {
  EXPECT_EQ(format("(/,2X,'A',3X,/)"), "\n  A\n\n");
  EXPECT_EQ(format("(2(1X,2(I1,'.')),'END')", 1, 2, 3, 4), " 1.2. 3.4.END\n");
  // Output stops at the first field that has no value left, and blanks due before it are not
  // written.
  EXPECT_EQ(format("(I2,' AND',2X,I2,' NEVER')", 1), " 1 AND\n");
  // Values left over start a new record at the last group, 2(I3), not at the start of the list.
  EXPECT_EQ(format("('N',I2,2(I3))", 1, 2, 3, 4, 5, 6), "N 1  2  3\n  4  5\n  6\n");
}

TEST(EditList, RefusesToPrintANonFiniteValue) {
  EXPECT_THROW(format("(F8.2)", std::numeric_limits<double>::quiet_NaN()), Failure);
  EXPECT_THROW(format("(E12.4)", std::numeric_limits<double>::infinity()), Failure);
}

}  // namespace
}  // namespace platform

/*
 * Checks how fixed-column cards are read: numbers with an implied decimal point, a byte order mark
 * before the first card, and errors that name the columns at fault.
 */
#include "solver/common/deck.h"

#include <gmock/gmock.h>

#include "platform/program.h"

namespace solver {
namespace {

Deck deck_of(const std::string& text) { return Deck(platform::TextReader("deck", text)); }

TEST(Deck, ReadsRealsWithAnImpliedPoint) {
  const std::pair<std::string, float> cases[] = {
      {"", 0},        {"25", 0.025f},     {"25.", 25},   {" 2 5 . 5", 25.5f},          {"1E2", 0.1f},
      {"-.5D+1", -5}, {"+1.e-3", 0.001f}, {"1.E-99", 0}, {"1234567.891", 1234567.89f},
  };
  for (const auto& [field, value] : cases) {
    // The label and 18 blanks put the field at column 21. It is ten characters wide, so the last
    // digit of 1234567.891 is cut off. Without a point the last three digits are decimals: 25 is
    // 0.025, and 1E2 is 0.001 * 100.
    EXPECT_EQ(deck_of("FR" + std::string(18, ' ') + field).next_program_card().f1, value) << field;
  }
  // Geometry cards imply five decimals, so 150000 is 1.5.
  const GEOCARD card = deck_of("GW- 12  3 4    150000").next_geometry_card();
  EXPECT_EQ(card.i1, -12);
  EXPECT_EQ(card.i2, 34);
  EXPECT_EQ(card.f1, 1.5);
}

TEST(Deck, PassesByTheByteOrderMarkOfAnEditor) {
  // The literal is split because C and E are hexadecimal digits and would be read as part of the
  // escape.
  Deck deck = deck_of(
      "\xef\xbb\xbf"
      "CE a dipole\n");
  EXPECT_EQ(deck.next_comment_card().label, "CE");
}

TEST(Deck, NamesTheColumnsOfAFaultyField) {
  // 32768 is one more than a signed 16-bit integer holds, and 1.E39 is beyond single precision.
  const std::pair<std::string, std::string> cases[] = {
      {"EX 1.", "columns 3-5"},
      {"EX   32768", "columns 6-10"},
      {"EX            -", "columns 11-15"},
      {"EX                  1.E39", "columns 21-30"},
      {"EX                  1.2.3", "columns 21-30"},
      {"EX                            1.E", "columns 31-40"},
      {"EX                            NAN", "columns 31-40"},
  };
  for (const auto& [line, columns] : cases) {
    Deck deck = deck_of(line);
    EXPECT_THAT([&] { deck.next_program_card(); },
                testing::ThrowsMessage<platform::Failure>(testing::HasSubstr(columns)));
  }
}

}  // namespace
}  // namespace solver

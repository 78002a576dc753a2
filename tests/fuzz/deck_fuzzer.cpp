// Any deck ends in a report or in a message.
#include <cstdint>

#include "platform/text.h"
#include "tests/fuzz/solver_harness.h"

namespace {

/// A million directions rightly take their time, and would pass for a hang. So a card's counts lose their
/// digits in some columns; what is left is small, or too large to be accepted.
void shorten(std::string& card) {
  const auto blank = [&](std::initializer_list<std::size_t> columns) {
    for (std::size_t column : columns) {
      if (column <= card.size() && platform::is_digit(card[column - 1])) card[column - 1] = ' ';
    }
  };
  const std::string label = card.substr(0, 2);
  const bool is_grid = label == "NE" || label == "NH";
  if (is_grid || label == "FR" || label == "RP" || label == "EX") blank({6, 7, 8, 9, 11, 12, 13, 14});
  if (is_grid) blank({16, 17, 18, 19});
  if (label.starts_with('G') && label != "GX") blank({7, 9});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const test::Sandbox sandbox;
  test::write_file("zemgnd.tmp", test::example("zemgnd.tmp"));
  std::string deck;
  platform::TextReader cards("", std::string(data, data + size));
  while (auto card = cards.next_line()) {
    shorten(*card);
    deck += *card + "\n";
  }
  test::solve_or_fail(deck);
  return 0;
}

/*
 * Cuts each line of the deck into the fixed columns of a card and turns the pieces into numbers.
 * Each card method puts one line into a Fields object, whose position moves right by the width of
 * each field taken, so the order of the calls is the layout of the card. A field that is no number
 * of its type throws a Failure that names its columns.
 */
#include "solver/common/deck.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "platform/text.h"
#include "solver/common/error_stop.h"
#include "solver/common/records.h"

namespace solver {
namespace {

constexpr int label_width = 2;
constexpr int real_width = 10;

std::string_view without_sign(std::string_view text) {
  return text.starts_with('+') || text.starts_with('-') ? text.substr(1) : text;
}

bool is_digits(std::string_view text) {
  return !text.empty() && std::ranges::all_of(text, platform::is_digit);
}

/// Takes the fields of one card from left to right.
class Fields {
 public:
  explicit Fields(std::string line) : line_(std::move(line)) {}

  // Leaves start_ and end_ around the field just taken, for refuse() to name. A line may end
  // before the field does: the start is held to the line's length, since substr throws beyond it.
  std::string text(int width) {
    start_ = end_;
    end_ += width;
    return platform::padded(line_.substr(std::min(start_, line_.size()), width), width);
  }

  int integer(int width) {
    const std::string field = number_text(width);
    if (field.empty()) return 0;
    if (!is_digits(without_sign(field))) refuse(field, "is not a whole number");
    // The callers' widths of 3 to 5 characters cannot overflow stoi. The limit is 16 bits, so
    // 32767 passes and 32768 is refused.
    const int value = std::stoi(field);
    if (value != static_cast<std::int16_t>(value)) refuse(field, "is too large");
    return value;
  }

  template <class Real>
  Real real(int implied_decimals) {
    const std::string field = number_text(real_width);
    if (field.empty()) return 0;
    const std::size_t letter = field.find_first_of("EeDd");
    const std::string exponent_text = letter == std::string::npos ? "0" : field.substr(letter + 1);
    // from_chars accepts no leading plus, so the sign comes off here and a minus is applied to the
    // result.
    std::string digits(without_sign(std::string_view(field).substr(0, letter)));
    int decimals = implied_decimals;
    // A point overrides the implied decimals: 1.5E3 becomes the digits 15 with 1 decimal, then
    // 15e2. Without a point, 12345 on a geometry card becomes 12345e-5, which is 0.12345.
    if (const std::size_t point = digits.find('.'); point != std::string::npos) {
      decimals = static_cast<int>(digits.erase(point, 1).size() - point);
    }
    if (!is_digits(digits) || !is_digits(without_sign(exponent_text))) refuse(field, "is not a number");

    const int exponent = std::stoi(exponent_text) - decimals;
    const std::string plain = digits + "e" + std::to_string(exponent);
    Real value = 0;  // stays 0 if the number is too small
    const auto error = std::from_chars(plain.data(), plain.data() + plain.size(), value).ec;
    // from_chars leaves value alone when the number is out of range. The digits are a whole number
    // of at most ten places, so only a positive exponent can make it too large.
    if (error != std::errc() && exponent > 0) refuse(field, "is too large");
    return field.starts_with('-') ? -value : value;
  }

 private:
  std::string number_text(int width) {
    std::string field = text(width);
    std::erase(field, ' ');
    return field;
  }

  [[noreturn]] void refuse(const std::string& field, std::string_view fault) const {
    throw Failure("columns " + std::to_string(start_ + 1) + "-" + std::to_string(end_) + ": \"" +
                  visible(field) + "\" " + std::string(fault));
  }

  std::string line_;
  std::size_t start_ = 0;
  std::size_t end_ = 0;
};

}  // namespace

std::string visible(std::string_view text) {
  constexpr char del = 0x7f;
  std::string shown;
  for (const char c : text) {
    // Where char is signed, bytes from 0x80 up are negative; the test for c >= 0 lets them through
    // unchanged.
    if (c == del) {
      shown += "^?";
    } else if (c >= 0 && c < ' ') {
      shown += {'^', static_cast<char>(c + '@')};
    } else {
      shown += c;
    }
  }
  return shown;
}

std::string Deck::next_line() {
  auto line = lines_.next_line();
  if (!line) throw Failure("the deck ends before its EN card");
  return *line;
}

// The initialisers of a braced list are evaluated in order, and so take the fields in order.

CommentCard Deck::next_comment_card() {
  Fields card(next_line());
  return {card.text(label_width), card.text(comment_width)};
}

GEOCARD Deck::next_geometry_card() {
  constexpr int implied_decimals = 5;
  Fields card(next_line());
  const auto real = [&] { return card.real<double>(implied_decimals); };
  return {card.text(label_width),
          card.integer(4),
          card.integer(5),
          real(),
          real(),
          real(),
          real(),
          real(),
          real(),
          card.real<float>(implied_decimals)};
}

CARDIMG Deck::next_program_card() {
  constexpr int implied_decimals = 3;
  Fields card(next_line());
  const auto real = [&] { return card.real<float>(implied_decimals); };
  return {card.text(label_width),
          card.integer(3),
          card.integer(5),
          card.integer(5),
          card.integer(5),
          real(),
          real(),
          real(),
          real(),
          real(),
          real()};
}

}  // namespace solver

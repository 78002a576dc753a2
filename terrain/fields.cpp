/*
 * Cuts lines into fields and reads numbers from them. SPLIT and PARSE hand out views into the
 * caller's text, which must outlive them. PARSE separates sign, digits and suffix, and
 * plain_number goes on from there to look for an exponent in the suffix; free_form_number takes a
 * stricter path of its own.
 */
#include "terrain/fields.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string>

#include "platform/text.h"

namespace terrain {
namespace {

// No real quantity comes near these bounds, and between them no arithmetic on the numbers can overflow.
constexpr double largest_number = 1e30;
constexpr double smallest_number = 1e-30;

// The cast keeps bytes beyond ASCII in fields where char is signed: as negative values they would
// separate.
bool is_field_character(char c) { return static_cast<unsigned char>(c) >= '.'; }

std::size_t end_of_digits(std::string_view text, std::size_t at) {
  while (at < text.size() && platform::is_digit(text[at])) ++at;
  return at;
}

/// The magnitude that a number's text spells, held between the bounds.
double bounded(const std::string& number) {
  // An overflowing strtod gives infinity, which the bound brings down to 1e30.
  const double magnitude = std::min(std::strtod(number.c_str(), nullptr), largest_number);
  return magnitude < smallest_number ? 0 : magnitude;
}

/// As a suffix takes it: any character from "A" up in ASCII, and any beyond ASCII.
bool is_letter(char c) { return static_cast<unsigned char>(c) >= 'A'; }

bool is_exponent_letter(char c) { return std::string_view("EeDd").find(c) != std::string_view::npos; }

}  // namespace

std::vector<std::string_view> SPLIT(std::string_view line, std::size_t most_fields) {
  std::vector<std::string_view> fields;
  for (std::size_t at = 0; at < line.size() && fields.size() < most_fields; ++at) {
    if (!is_field_character(line[at])) continue;
    // So "10-20" gives "10" and "-20": the minus ends the first field and is taken back into the
    // second.
    const std::size_t start = at > 0 && line[at - 1] == '-' ? at - 1 : at;
    while (at < line.size() && is_field_character(line[at])) ++at;
    const char after = at < line.size() ? line[at] : ' ';
    const bool is_quoted = start > 0 && line[start - 1] == after;  // as a spreadsheet may write it
    const bool has_unit_mark = (after == '\'' || after == '"') && !is_quoted;
    fields.push_back(line.substr(start, at - start + (has_unit_mark ? 1 : 0)));
  }
  return fields;
}

std::optional<Number> PARSE(std::string_view text) {
  text = platform::trimmed(text);
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);

  std::size_t end = end_of_digits(text, 0);
  if (text.substr(end).starts_with('.')) end = end_of_digits(text, end + 1);
  const std::string digits(text.substr(0, end));
  // A lone point passes the scan above but holds no number.
  if (digits.empty() || digits == ".") return std::nullopt;

  return Number{bounded(digits), negative, text.substr(0, end), text.substr(end)};
}

std::optional<double> plain_number(std::string_view text) {
  const auto number = PARSE(text);
  if (!number) return 0;
  const std::string_view suffix = number->suffix;
  if (suffix.empty() || !is_exponent_letter(suffix[0])) return number->magnitude;

  const std::string_view after_letter = suffix.substr(1);
  const std::size_t digits_start = after_letter.starts_with('+') || after_letter.starts_with('-') ? 1 : 0;
  const std::size_t digits_end = end_of_digits(after_letter, digits_start);
  if (digits_end > digits_start) {
    // The letter is rewritten because strtod knows no D: "5D-3" becomes "5E-3", or 0.005.
    return bounded(std::string(number->digits) + 'E' + std::string(after_letter.substr(0, digits_end)));
  }
  // "12DEG" is 12 with a suffix, while "1E" and "1E-" give nothing.
  const bool starts_a_word = digits_start == 0 && !after_letter.empty() && is_letter(after_letter[0]);
  return starts_a_word ? std::optional(number->magnitude) : std::nullopt;
}

std::optional<double> free_form_number(std::string_view text) {
  text = platform::trimmed(text);
  // from_chars accepts a minus but no leading plus.
  if (text.starts_with('+')) text.remove_prefix(1);
  std::string word = platform::upper_case(text.substr(0, text.find_first_of(" \t,/")));
  std::ranges::replace(word, 'D', 'E');

  double value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  const bool is_whole = error == std::errc() && end == word.data() + word.size();
  // from_chars also reads "INF" and "NAN", and the comparison turns both away.
  if (is_whole && std::abs(value) <= largest_number) return value;
  return std::nullopt;
}

}  // namespace terrain

/*
 * Turns floats into text by letting printf produce the digits and then trimming or padding them,
 * and reads them back through a small scanner that decides how much of a text strtof gets to see.
 * Typed entries use the same scanner to refuse trailing characters. Masks are walked field by
 * field, each field taking the next item in order.
 */
#include "platform/numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "platform/program.h"
#include "platform/text.h"

namespace platform {
namespace {

constexpr int significant_digits = 7;

std::string printed(const char* conversion, int decimals, double value) {
  char text[128];
  std::snprintf(text, sizeof text, conversion, decimals, value);
  return text;
}

/// The length of the number at the start of a text: a sign, digits around a point, an E or D exponent.
std::size_t number_length(std::string_view text) {
  std::size_t at = 0;
  const auto take = [&](std::string_view choices) {
    const bool found = at < text.size() && choices.find(text[at]) != std::string_view::npos;
    if (found) ++at;
    return found;
  };
  const auto take_digits = [&] {
    const std::size_t start = at;
    while (at < text.size() && is_digit(text[at])) ++at;
    return at > start;
  };

  take("+-");
  const bool has_whole_part = take_digits();
  const bool has_fraction = take(".") && take_digits();
  if (!has_whole_part && !has_fraction) return 0;
  const std::size_t mantissa_length = at;
  // An exponent letter counts only with digits after it: for "12E+" the length falls back to 2,
  // the mantissa alone.
  if (!take("EeDd")) return mantissa_length;
  take("+-");
  return take_digits() ? at : mantissa_length;
}

/// The length of the field at the start of a mask, or 0 if its first character is to be copied.
std::size_t field_length(std::string_view mask) {
  const auto end_of_run = [&](char c, std::size_t from) {
    return std::min(mask.find_first_not_of(c, from), mask.size());
  };
  if (mask.starts_with('&')) return 1;
  if (mask.starts_with('\\')) {
    const std::size_t end = end_of_run(' ', 1);
    return mask.substr(end).starts_with('\\') ? end + 1 : 0;
  }
  const std::size_t end = end_of_run('#', 0);
  // The point joins the field only when a # follows it, so "##." is a field of 2 and a copied
  // point, while ".##" is a field of 3.
  return mask.substr(end).starts_with(".#") ? end_of_run('#', end + 1) : end;
}

std::string number_in_field(std::string_view field, float value) {
  const std::size_t point = field.find('.');
  const int decimals = point == std::string_view::npos ? 0 : static_cast<int>(field.size() - point - 1);
  const double scale = std::pow(10.0, decimals);
  // Rounding first sends halves away from zero: 2.25 in "##.#" goes through 22.5 and 23 to 2.3,
  // where printing it directly may give 2.2.
  const double rounded = std::round(value * scale) / scale;

  std::string text = printed("%.*f", decimals, std::abs(rounded));
  // The sign comes from the rounded value, so -0.001 in "#.##" is written 0.00 without a minus.
  const std::string sign = rounded < 0 ? "-" : "";
  if (text.starts_with("0.") && sign.size() + text.size() > field.size()) text.erase(0, 1);
  text = sign + text;
  return text.size() > field.size() ? "%" + text : std::string(field.size() - text.size(), ' ') + text;
}

std::string item_in_field(std::string_view field, const MaskItem& item) {
  if (field == "&") return std::string(std::get<std::string_view>(item));
  if (field.starts_with('\\')) return padded(std::get<std::string_view>(item), field.size());
  return number_in_field(field, std::get<float>(item));
}

}  // namespace

std::string shortest_text(float value) {
  return std::string(value < 0 ? "" : " ") + bare_shortest_text(value);
}

std::string bare_shortest_text(float value) {
  if (value == 0) return "0";
  const std::string scientific = printed("%.*E", significant_digits - 1, std::abs(value));
  const std::string sign = value < 0 ? "-" : "";
  if (!std::isfinite(value)) return sign + scientific;

  const std::size_t exponent_start = scientific.find('E');
  const int exponent = std::stoi(scientific.substr(exponent_start + 1));
  const bool ordinary = exponent >= -significant_digits && exponent < significant_digits;
  // The # flag keeps the point even with no decimals: 1000000 prints as "1000000." and the
  // stripping of zeros stops there. For 0.125 the exponent is -1, which gives 7 decimals,
  // "0.1250000", and in the end ".125".
  std::string digits = ordinary ? printed("%#.*f", significant_digits - 1 - exponent, std::abs(value))
                                : scientific.substr(0, exponent_start);
  digits.erase(digits.find_last_not_of('0') + 1);
  if (digits.ends_with('.')) digits.pop_back();
  if (digits.starts_with('0')) digits.erase(0, 1);
  return sign + digits + (ordinary ? "" : scientific.substr(exponent_start));
}

float leading_number(std::string_view text) {
  text = trimmed(text);
  // Cutting at the scanned length keeps strtof from accepting "inf", "nan" or hexadecimal. D
  // becomes E because strtof knows no D exponent.
  std::string number = upper_case(text.substr(0, number_length(text)));
  std::ranges::replace(number, 'D', 'E');
  return std::strtof(number.c_str(), nullptr);
}

std::optional<float> typed_number(std::string_view text) {
  text = trimmed(text);
  const float value = leading_number(text);
  // An empty entry passes, since both lengths are 0. "12 km" fails with 2 against 5, and "1E99"
  // because it reads as infinite.
  if (number_length(text) != text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

int nearest_integer(float value) {
  // Written as a negation so that NaN is refused too.
  if (!(std::abs(value) < 0x1p31f))
    throw Failure("the number " + bare_shortest_text(value) + " is too large");
  return static_cast<int>(std::nearbyint(value));
}

std::string masked(std::string_view mask, std::initializer_list<MaskItem> items) {
  std::string text;
  const MaskItem* item = items.begin();
  do {
    for (std::string_view rest = mask; !rest.empty();) {
      const std::size_t length = field_length(rest);
      if (length == 0) {
        text += rest.front();
        rest.remove_prefix(1);
        continue;
      }
      // Literal text after the last item is still copied up to the next field: "#, #" with the
      // single item 1 gives "1, ".
      if (item == items.end()) return text;
      text += item_in_field(rest.substr(0, length), *item++);
      rest.remove_prefix(length);
    }
    // A whole pass that used no item would repeat forever.
    if (item == items.begin() && item != items.end()) throw std::logic_error("a mask has no field");
  } while (item != items.end());
  return text;
}

}  // namespace platform

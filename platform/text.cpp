/*
 * Copies or narrows ASCII text byte by byte, without the locale.
 */
#include "platform/text.h"

namespace platform {

std::string upper_case(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  // A character other than a blank or tab exists here, so the second search cannot fail.
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string padded(std::string_view text, std::size_t width) {
  std::string field(text);
  field.resize(width, ' ');
  return field;
}

}  // namespace platform

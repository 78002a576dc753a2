// Plain ASCII text operations that do not depend on the locale.
#pragma once

#include <string>
#include <string_view>

namespace platform {

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }

/// What some editors write at the start of a text file in UTF-8. It is no part of the text.
inline constexpr std::string_view byte_order_mark = "\xef\xbb\xbf";

/// Whether a byte of UTF-8 belongs to the same character as the byte before it.
constexpr bool continues_character(char c) { return (c & 0xc0) == 0x80; }

/// The text with a to z in upper case.
std::string upper_case(std::string_view text);

/// The text without leading and trailing blanks and tabs.
std::string_view trimmed(std::string_view text);

/// The text cut or padded with blanks on the right to exactly `width` characters.
std::string padded(std::string_view text, std::size_t width);

}  // namespace platform

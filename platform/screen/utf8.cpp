/*
 * Converts between UTF-8 and whole characters, with the count of leading one bits in the first
 * byte giving a sequence's length.
 */
#include "platform/screen/utf8.h"

#include <bit>

#include "platform/text.h"

namespace platform {

std::u32string from_utf8(std::string_view text) {
  std::u32string characters;
  for (std::size_t next = 0; next < text.size();) {
    const unsigned char lead = text[next++];
    const int length = std::countl_one(lead);  // 0 for ASCII
    char32_t character = lead & (0x7f >> length);
    int missing = length - 1;
    // A byte that does not continue the sequence is left unread, so the next round takes it as a
    // lead byte.
    for (; missing > 0 && next < text.size() && continues_character(text[next]); --missing) {
      character = character << 6 | (text[next++] & 0x3f);
    }
    characters += length == 1 || length > 4 || missing > 0 ? U'\ufffd' : character;
  }
  return characters;
}

std::string to_utf8(std::u32string_view characters) {
  constexpr unsigned char lead_marks[] = {0x00, 0xc0, 0xe0, 0xf0};
  std::string text;
  for (const char32_t character : characters) {
    // U+20AC has 2 following bytes: the lead is 0xe0 | 0x2, then come 0x82 and 0xac.
    int following = (character >= 0x80) + (character >= 0x800) + (character >= 0x10000);
    text += static_cast<char>(lead_marks[following] | character >> 6 * following);
    while (following-- > 0) text += static_cast<char>(0x80 | (character >> 6 * following & 0x3f));
  }
  return text;
}

}  // namespace platform

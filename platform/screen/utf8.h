#pragma once

#include <string>
#include <string_view>

namespace platform {

/// The characters of a UTF-8 text. A byte that belongs to no character gives U+FFFD.
std::u32string from_utf8(std::string_view text);

std::string to_utf8(std::u32string_view characters);

}  // namespace platform

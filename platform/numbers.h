// Single-precision numbers to and from text, as the dialogues and their files write them.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

/// At most 7 significant digits, after a blank or a minus sign: " 30", "-2.5", " .125".
/// Only magnitudes below 1E-07 and from 1E+07 up get an exponent.
std::string shortest_text(float value);

/// The same without the leading blank.
std::string bare_shortest_text(float value);

/// The number that a text starts with, after any blanks; 0 if there is none, infinite if it is too large.
float leading_number(std::string_view text);

/// The value of a typed entry that is one finite number, or 0 for an empty entry. Nothing for any other text.
std::optional<float> typed_number(std::string_view text);

/// The nearest integer; a half goes to its even neighbour. A Failure if an int cannot hold it.
int nearest_integer(float value);

using MaskItem = std::variant<float, std::string_view>;

/// Writes items through a mask, as in `masked("\\  \\ at ###.# km", {grid, distance_km})`.
///
///   ###.##   a number, rounded and right-aligned; one that is too wide is written whole after a "%"
///   \  \     a text, cut or padded to the width of the field, both backslashes included
///   &        a whole text
///
/// All else is copied. The mask ends at the first field that has no item, and starts again if items are left.
std::string masked(std::string_view mask, std::initializer_list<MaskItem> items);

}  // namespace platform

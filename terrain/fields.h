// Fields and numbers in typed answers and in the lines of the input files.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace terrain {

/// The first `most_fields` fields of a line, which is read no further. Any character before "." in ASCII
/// separates them, but a field keeps a minus sign directly before it and a foot or inch mark after it.
std::vector<std::string_view> SPLIT(std::string_view line, std::size_t most_fields);

struct Number {
  double magnitude;
  bool negative;
  std::string_view digits;  ///< the number as written, without its sign
  std::string_view suffix;  ///< all that follows the number
};

/// The number at the start of a text: blanks, a sign, and digits with at most one point among them.
std::optional<Number> PARSE(std::string_view text);

/// That number without its sign and suffix, or 0 if there is none. An exponent directly after it is part
/// of it, as in 1.42E1 or 5D-3; one that is begun and not finished, as in 1E or 1E- or 1E mS/m, leaves
/// nothing. A letter E or D that starts a longer word is a suffix, as another letter is.
std::optional<double> plain_number(std::string_view text);

/// A number that may have an exponent, and that a blank, a comma, a slash or the end of the text follows.
std::optional<double> free_form_number(std::string_view text);

}  // namespace terrain

/*
 * Cuts lines into tokens and turns tokens into lengths in metres. For a wire, each of six tokens
 * first has a symbol replaced by its text, then is searched for a unit suffix, and without one is
 * taken in the file's own unit. Symbols must be defined before the lengths that use them are
 * parsed, because an unknown name simply stays in the token.
 */
#include "guywire/tokens.h"

#include <algorithm>
#include <cmath>

#include "guywire/units.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace guywire {
namespace {

/// Below this, squares of lengths stay finite in single precision.
constexpr float largest_length_m = 1e15f;

// "M" must follow the suffixes that end in it.
constexpr struct {
  // In capitals, because ParseLength compares it with text already put in upper case.
  std::string_view suffix;
  float per_metre;
} unit_suffixes[] = {
    {"MM", millimetres_per_metre},
    {"CM", centimetres_per_metre},
    {"IN", inches_per_metre},
    {"FT", feet_per_metre},
    {"\"", inches_per_metre},
    {"'", feet_per_metre},
    {"M", 1},
};

}  // namespace

std::string_view NextToken(std::string_view& line, std::string_view separators) {
  // When only separators are left, the search gives npos, which min turns into the whole line, so
  // the token comes out empty.
  line.remove_prefix(std::min(line.find_first_not_of(separators), line.size()));
  const std::string_view token = line.substr(0, line.find_first_of(separators));
  line.remove_prefix(token.size());
  return token;
}

std::vector<std::string> tokens_of(std::string_view line) {
  std::vector<std::string> tokens;
  for (auto token = NextToken(line); !token.empty(); token = NextToken(line)) tokens.emplace_back(token);
  return tokens;
}

void SymbolTable::define(std::string_view name, std::string_view value) {
  if (name.empty()) return;  // it would occur in every token
  const auto is_shorter = [&](const Symbol& other) { return other.name.size() < name.size(); };
  // Inserting before the first shorter name keeps equal lengths in order of definition, so a name
  // defined twice keeps its first value. With h and half defined, -half matches half.
  longest_first_.insert(std::ranges::find_if(longest_first_, is_shorter),
                        {std::string(name), std::string(value)});
}

std::string SymbolTable::ExpandSymbols(std::string_view token) const {
  for (const auto& [name, value] : longest_first_) {
    const std::size_t at = token.find(name);
    // The inserted text is not searched again, so a symbol's value cannot refer to another symbol.
    if (at != std::string_view::npos) return std::string(token).replace(at, name.size(), value);
  }
  return std::string(token);
}

float ParseLength(std::string_view token, const Notation& notation) {
  const std::string text = platform::upper_case(notation.symbols.ExpandSymbols(token));
  const float number = platform::leading_number(text);
  for (const auto& [suffix, per_metre] : unit_suffixes) {
    // For example, 10' gives 10 / 3.280833, about 3.048 m.
    if (text.ends_with(suffix)) return number / per_metre;
  }
  return number / notation.FileUnitFactor;
}

// The caller must pass at least six tokens; further ones are not read.
std::optional<Wire> parse_wire(std::span<const std::string> tokens, const Notation& notation) {
  std::array<float, 6> metres;
  for (std::size_t k = 0; k < metres.size(); ++k) {
    metres[k] = ParseLength(tokens[k], notation);
    if (std::abs(metres[k]) > largest_length_m) return std::nullopt;
  }
  const auto [x1, y1, z1, x2, y2, z2] = metres;
  return Wire{{x1, y1, z1}, {x2, y2, z2}};
}

}  // namespace guywire

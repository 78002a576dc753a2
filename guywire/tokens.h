// The words of a line in an antenna or guy file, and the lengths that they stand for.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "guywire/geometry.h"

namespace guywire {

/// Takes the first token off a line; empty if none is left. A run of separators counts as one.
std::string_view NextToken(std::string_view& line, std::string_view separators = " ,\t");

/// All tokens of a line, which blanks, commas and tabs separate.
std::vector<std::string> tokens_of(std::string_view line);

/// Names that stand for texts.
class SymbolTable {
 public:
  void define(std::string_view name, std::string_view value);

  /// The token with one name replaced by its text: the longest that occurs in it, and of equals the oldest.
  std::string ExpandSymbols(std::string_view token) const;

 private:
  struct Symbol {
    std::string name, value;
  };
  std::vector<Symbol> longest_first_;
};

/// What an antenna file says about the way lengths are written.
struct Notation {
  float FileUnitFactor = 1;  ///< units per metre of a number without a suffix
  SymbolTable symbols;
};

/// The length in metres of a token such as 30, 2.5in, 10' or -half.
float ParseLength(std::string_view token, const Notation& notation);

/// The wire, in metres, that six tokens give as x, y and z of each end. Nothing if one is absurdly large.
std::optional<Wire> parse_wire(std::span<const std::string> tokens, const Notation& notation);

}  // namespace guywire

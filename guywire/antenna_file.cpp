/*
 * Parses an antenna description in one pass from front to back: a description line, header lines
 * up to the one that mentions WIRE, symbol lines with "=", as many wire lines as the count says,
 * and then the rest as it stands. Text is kept beside the values taken from it, so that a merge
 * can write the file again. The unit factor must be in the notation before a wire is read, because
 * wires are parsed with that notation.
 */
#include "guywire/antenna_file.h"

#include <cmath>

#include "guywire/units.h"
#include "platform/numbers.h"
#include "platform/program.h"
#include "platform/text.h"

namespace guywire {
namespace {

using platform::Failure;
using platform::TextReader;
using platform::upper_case;

/// A unit word is known by its first two letters.
constexpr struct {
  std::string_view letters;
  float per_metre;
} unit_words[] = {
    {"FE", feet_per_metre},
    {"FT", feet_per_metre},
    {"'", feet_per_metre},
    {"IN", inches_per_metre},
    {"\"", inches_per_metre},
    {"MI", millimetres_per_metre},
    {"MM", millimetres_per_metre},
    {"CE", centimetres_per_metre},
    {"CM", centimetres_per_metre},
    {"ME", 1},
    {"M", 1},
};

bool mentions(std::string_view text, std::string_view upper_case_word) {
  return upper_case(text).find(upper_case_word) != std::string::npos;
}

float first_number(std::string_view line) { return platform::leading_number(NextToken(line)); }

/// Reads the header, and returns the wire-count line that ends it.
std::string read_header(TextReader& text, AntennaFile& antenna) {
  // The wire count is tested first, so its line never enters the header; a merge writes that line
  // anew.
  while (const auto line = text.next_line()) {
    if (mentions(*line, "WIRE")) return *line;
    if (mentions(*line, "MHZ")) antenna.frequency_mhz = first_number(*line);
    const std::string upper = upper_case(*line);
    if (upper.starts_with("FREE SPACE")) antenna.free_space = true;
    // Guys spoil the symmetry.
    antenna.header.push_back(upper == "FREE SPACE SYMMETRIC" ? "Free Space" : *line);
  }
  throw Failure(text.name() + ": no line gives the number of wires");
}

// Drops tokens up to and including the one with WIRE, so "5 wires, feet" gives "feet". The line
// must mention WIRE, which is what ends the loop.
std::string unit_word_in(std::string_view wire_count_line) {
  while (!mentions(NextToken(wire_count_line), "WIRE")) continue;
  return std::string(NextToken(wire_count_line));
}

float units_per_metre(const TextReader& text, const std::string& unit_word) {
  for (const auto& [letters, per_metre] : unit_words) {
    // Both sides are compared whole, so "M" matches only a one-letter word, while "meters" is
    // found as "ME".
    if (upper_case(unit_word.substr(0, 2)) == letters) return per_metre;
  }
  text.fail("the wire count must be followed by feet, inches, meters, centimeters or millimeters");
}

void add_symbol(std::string_view line, AntennaFile& antenna) {
  // The caller has found an "=" in the line; the first one splits it.
  const std::size_t sign = line.find('=');
  antenna.notation.symbols.define(platform::trimmed(line.substr(0, sign)),
                                  platform::trimmed(line.substr(sign + 1)));
  antenna.symbol_lines.emplace_back(line);
}

void add_wire(const TextReader& text, std::string_view line, AntennaFile& antenna) {
  const std::vector<std::string> tokens = tokens_of(line);
  // first_trailing is 7, so seven tokens are still one too few.
  if (tokens.size() <= AntennaWire::first_trailing) {
    text.fail("wire " + std::to_string(antenna.wires.size() + 1) +
              " is due here, but a wire needs eight fields");
  }
  // Skips token 0, so that parse_wire starts at x1; the full list is stored for writing the line
  // again.
  const auto wire = parse_wire(std::span(tokens).subspan(AntennaWire::x1), antenna.notation);
  if (!wire) text.fail("a coordinate is too large");
  antenna.wires.push_back({tokens, *wire});
}

}  // namespace

AntennaFile read_antenna_file(TextReader text) {
  AntennaFile antenna;
  antenna.description = text.next_line().value_or("");

  const std::string wire_count_line = read_header(text, antenna);
  // Stays a float, as a huge count might not fit an integer. The wire loop then runs out of lines
  // and fails.
  const float wire_count = std::nearbyint(first_number(wire_count_line));
  if (wire_count < 0) text.fail("the wire count is negative");
  antenna.unit_word = unit_word_in(wire_count_line);
  antenna.notation.FileUnitFactor = units_per_metre(text, antenna.unit_word);
  // The merge divides by the frequency. The initial 0 also ends here if no header line mentioned
  // MHZ.
  if (antenna.frequency_mhz <= 0 || !std::isfinite(antenna.frequency_mhz)) {
    throw Failure(text.name() + ": no line before the wire count gives a frequency, such as \"14.2 MHz\"");
  }

  // The line that ends one loop is the first that the next one looks at, so the loops test it
  // before they read on.
  auto line = text.next_line();
  for (; line && mentions(*line, "="); line = text.next_line()) add_symbol(*line, antenna);
  for (; static_cast<float>(antenna.wires.size()) < wire_count; line = text.next_line()) {
    if (!line) text.fail("the file ends before wire " + std::to_string(antenna.wires.size() + 1));
    add_wire(text, *line, antenna);
  }
  for (; line; line = text.next_line()) antenna.rest.push_back(*line);
  return antenna;
}

}  // namespace guywire

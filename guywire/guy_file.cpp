/*
 * Reads, writes and turns the wires of a guy file. Reading keeps each wire both as its line and as
 * ends in metres. Turning computes from the metres and builds a new line in the units that the old
 * line shows, through the same masks that a newly created line uses.
 */
#include "guywire/guy_file.h"

#include "platform/numbers.h"
#include "platform/program.h"
#include "platform/text.h"

namespace guywire {
namespace {

// The six coordinates are tokens 0 to 5.
constexpr std::size_t diameter_token = 6;

// A number too wide for its columns must still read as a number, so it goes without the overflow sign.
std::string filled(std::string_view mask, std::initializer_list<platform::MaskItem> items) {
  std::string text = platform::masked(mask, items);
  std::erase(text, '%');
  return text;
}

std::string ends_text(const Wire& wire, float scale, const UnitSet& units) {
  const auto& [start, end] = wire;
  return filled(units.ends_mask, {scale * start.x, scale * start.y, scale * start.z, scale * end.x,
                                  scale * end.y, scale * end.z});
}

std::string diameter_text(float diameter, const UnitSet& units) {
  return filled(units.diameter_mask, {diameter, units.small_mark});
}

// A diameter that was edited into some other form, such as a wire gauge, stays as it is.
std::string diameter_text(const std::string& token, const UnitSet& units) {
  // The number is what stands before the mark. If the mark were "mm", "2mm" would be formatted
  // anew, while "#12" would come back unchanged.
  if (!token.ends_with(units.small_mark)) return token;
  const auto diameter = platform::typed_number(token.substr(0, token.size() - units.small_mark.size()));
  return diameter ? diameter_text(*diameter, units) : token;
}

}  // namespace

std::string guy_line(const Wire& wire, float diameter, const UnitSet& units) {
  // The ends are already in the units of the line, hence the scale of 1.
  return ends_text(wire, 1, units) + diameter_text(diameter, units);
}

GuyFile read_guy_file(platform::TextReader text, const Notation& notation) {
  const auto description = text.next_line();
  // Only a file without any line is refused; a blank first line is a valid, empty description.
  if (!description) throw platform::Failure(text.name() + " is empty");

  GuyFile file = {*description, {}};
  while (const auto line = text.next_line()) {
    const std::vector<std::string> tokens = tokens_of(*line);
    if (tokens.empty()) continue;
    if (tokens.size() <= diameter_token) text.fail("a guy wire needs six coordinates and a diameter");
    const auto wire = parse_wire(tokens, notation);
    if (!wire) text.fail("a coordinate is too large");
    file.wires.push_back({*line, *wire});
  }
  return file;
}

GuyWire rotated(const GuyWire& wire, float angle_deg) {
  const std::vector<std::string> tokens = tokens_of(wire.line);
  // The first coordinate decides for the whole line, diameter included: if it ends in m or M the
  // line is metric, otherwise it is in feet. The line must have its seven tokens, as read_guy_file
  // ensures.
  const UnitSet& units = platform::upper_case(tokens.front()).ends_with('M') ? metric : feet;
  const Wire turned = rotated(wire.metres, angle_deg);
  // UnitFactor takes metres to the unit of the line. Line and metres are replaced together, so
  // they still describe the same wire.
  return {ends_text(turned, units.UnitFactor, units) + diameter_text(tokens[diameter_token], units), turned};
}

}  // namespace guywire

#include "plotconv/plot_text.h"

#include <algorithm>
#include <cmath>

#include "platform/numbers.h"
#include "platform/program.h"
#include "platform/text.h"

namespace plotconv {
namespace {

using platform::TextReader;

constexpr std::size_t field_width = 4;
constexpr std::size_t fields_per_line = 20;
constexpr std::size_t type_code_width = 2;

constexpr std::string_view at_ctrl_z = "the text ends at a Ctrl-Z byte, before its data do";

/// The text ended before its data did.
struct TextEnded {};

std::string required_line(TextReader& text) {
  const auto line = text.next_line();
  if (!line) throw TextEnded{};
  return *line;
}

/// A line that a Ctrl-Z cut short fails for that reason, whatever else is missing from it.
[[noreturn]] void fail_on_line(const TextReader& text, std::string_view cause) {
  text.fail(text.ctrl_z_line() == text.line_number() ? at_ctrl_z : cause);
}

std::string read_title(TextReader& text) {
  std::string title = required_line(text);
  title.erase(title.find_last_not_of(' ') + 1);
  title.erase(0, title.find_first_not_of(' '));
  if (title.size() > longest_title) text.fail("a title may have at most 255 bytes");
  return title;
}

/// Numbers apart by blanks, line ends or one comma; nothing between two commas is 0. The rest of the last
/// line is skipped.
std::vector<float> read_numbers(TextReader& text, std::size_t count) {
  std::vector<float> numbers;
  bool after_number = false;
  while (numbers.size() < count) {
    const std::string line = required_line(text);
    for (auto rest = platform::trimmed(line); !rest.empty() && numbers.size() < count;) {
      const std::string_view word = rest.substr(0, rest.find_first_of(" \t,"));
      const bool at_comma = word.empty();
      if (!at_comma || !after_number) {
        const auto number = platform::typed_number(word);
        if (!number) text.fail("the header of a block must hold numbers only");
        numbers.push_back(*number);
      }
      after_number = !at_comma;
      rest = platform::trimmed(rest.substr(at_comma ? 1 : word.size()));
    }
  }
  return numbers;
}

struct BlockAndCode {
  PlotBlock block;
  std::string type_code;
};

/// Reads the fields that follow a header whose last three numbers are b, c and n.
BlockAndCode read_block(TextReader& text, const std::vector<float>& header) {
  const float angle_deg = header.end()[-3];
  const float reference = header.end()[-2];
  const float count = std::nearbyint(header.back());
  if (count < 1 || count > most_values) text.fail("a block must have 1 to 360 values");

  std::vector<float> values;
  std::string line;
  std::size_t column = 0;
  for (std::size_t k = 0; k < static_cast<std::size_t>(count); ++k, column += field_width) {
    if (k % fields_per_line == 0) {
      line = required_line(text);
      column = 0;
    }
    if (line.size() < column + field_width) fail_on_line(text, "the line is too short for its values");
    values.push_back((reference - platform::leading_number(line.substr(column, field_width))) * 0.01f);
    if (!std::isfinite(values.back())) text.fail("a value is too large");
  }
  return {{angle_deg, values}, line.substr(column, type_code_width)};
}

bool has_more_data(TextReader lookahead) {
  while (const auto line = lookahead.next_line()) {
    if (!platform::trimmed(*line).empty()) return true;
  }
  return false;
}

PlotTextFile read_plot(TextReader& text) {
  PlotTextFile plot;
  plot.title1 = read_title(text);
  plot.title2 = read_title(text);
  const std::vector<float> header = read_numbers(text, 4);
  plot.common_number = header.front();
  const auto [first, type_code] = read_block(text, header);
  plot.first = first;
  plot.type_code = type_code;
  if (has_more_data(text)) plot.second = read_block(text, read_numbers(text, 3)).block;
  return plot;
}

}  // namespace

PlotTextFile read_plot_text(TextReader text) {
  try {
    return read_plot(text);
  } catch (const TextEnded&) {
    // Ctrl-Z ends a text, so data behind one are not read.
    if (const auto line = text.ctrl_z_line()) throw platform::Failure(text.name(), *line, at_ctrl_z);
    throw platform::Failure(text.name() + ": the file ends before its data do");
  }
}

}  // namespace plotconv

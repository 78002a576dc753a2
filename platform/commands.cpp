#include "platform/commands.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "platform/cleanup.h"
#include "platform/files.h"
#include "platform/text.h"

namespace platform {
namespace {

constexpr std::size_t line_width = 80;
constexpr std::size_t narrowest_column = 16;
constexpr std::size_t column_gap = 2;

/// The pattern, if the command asks for a wide listing.
std::optional<std::string_view> listing_pattern(std::string_view command) {
  for (const std::string_view word : {"DIR", "/W"}) {
    command = trimmed(command);
    if (upper_case(command.substr(0, word.size())) != word) return std::nullopt;
    command.remove_prefix(word.size());
  }
  if (!command.empty() && command.front() != ' ' && command.front() != '\t') return std::nullopt;
  return trimmed(command).empty() ? "*" : trimmed(command);
}

void list_files(Console& console, std::string_view pattern) {
  std::vector<std::string> names = matching_files(pattern);
  if (names.empty()) return console.write_line("No file matches " + std::string(pattern));

  std::size_t width = narrowest_column;
  for (std::string& name : names) {
    // A name must not send orders to the terminal.
    std::ranges::replace_if(
        name, [](unsigned char c) { return c < ' '; }, '?');
    width = std::max(width, name.size() + column_gap);
  }
  const std::size_t columns = std::max<std::size_t>(line_width / width, 1);
  for (std::size_t i = 0; i < names.size(); ++i) {
    const bool ends_line = (i + 1) % columns == 0 || i + 1 == names.size();
    console.write(ends_line ? names[i] + "\n" : padded(names[i], width));
  }
}

}  // namespace

void run_command(Console& console, std::string_view command) {
  console.end_line();
  if (const auto pattern = listing_pattern(command)) return list_files(console, *pattern);
  // The shell itself tells the user what went wrong with a command.
  std::string shell = "sh", option = "-c", line(command);
  std::array<char*, 4> arguments = {shell.data(), option.data(), line.data(), nullptr};
  [[maybe_unused]] const int status = run_child("/bin/sh", arguments.data());
}

}  // namespace platform

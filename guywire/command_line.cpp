/*
 * Cuts the arguments into words at commas and tabs and deals them out in order as guy file,
 * antenna input and antenna output. So "tower,/m,beam" names a guy file and an antenna input and
 * turns metric mode on.
 */
#include "guywire/command_line.h"

#include <deque>

#include "guywire/tokens.h"
#include "platform/files.h"
#include "platform/text.h"

namespace guywire {
namespace {

using Words = std::deque<std::string_view>;

// The words are views into the arguments, which must outlive them.
Words words_of(const std::vector<std::string>& arguments) {
  Words words;
  for (std::string_view rest : arguments) {
    while (!rest.empty()) {
      const std::string_view word = platform::trimmed(NextToken(rest, ",\t"));
      if (!word.empty()) words.push_back(word);
    }
  }
  return words;
}

/// Takes the next name off the words, and any metric switch before it.
std::string NextArg(Words& words, std::string_view extension, bool& MetricMode) {
  // With no word left the result is empty, without even the extension; callers recognise a missing
  // name by that.
  while (!words.empty()) {
    const std::string_view word = words.front();
    words.pop_front();
    if (word != "/m" && word != "/M") return platform::upper_case_file_name(word).append(extension);
    MetricMode = true;
  }
  return "";
}

}  // namespace

CommandLine parse_command_line(const std::vector<std::string>& arguments) {
  Words words = words_of(arguments);
  CommandLine command;
  command.guy_file = NextArg(words, ".GUY", command.MetricMode);
  command.antenna_input = NextArg(words, ".ANT", command.MetricMode);
  command.antenna_output = NextArg(words, ".ANT", command.MetricMode);
  NextArg(words, "", command.MetricMode);  // for a switch behind the third name
  return command;
}

}  // namespace guywire

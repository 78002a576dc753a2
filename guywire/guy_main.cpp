/*
 * Decides by the names given what the program does: none shows the usage, one starts the dialogue
 * for a new guy file, and three start a merge. Names are checked before a dialogue begins. An
 * unmet condition for a merge is printed and gives the failed status, whereas a name that cannot
 * be created throws a Failure.
 */
#include "guywire/guy_main.h"

#include <unistd.h>

#include "guywire/command_line.h"
#include "guywire/create_dialogue.h"
#include "guywire/merge_dialogue.h"
#include "guywire/questions.h"
#include "platform/program.h"

namespace guywire {
namespace {

void show_usage(platform::Console& console) {
  constexpr std::size_t indent = 13;
  constexpr std::string_view usage[] = {
      "Usage:  GUY guyfile",
      "        Creates a guy-wire file.",
      "",
      "Usage:  GUY guyfile antfilein antfileout",
      "        Combines guyfile with antfilein to make antfileout.",
      "",
      "        Extensions GUY and ANT are not required.",
      "        Add /m for metric dimensions.",
  };
  ShowBanner(console, indent);
  // An empty line gets no indent, so it carries no trailing blanks.
  for (std::string_view line : usage)
    console.write_line(std::string(line.empty() ? 0 : indent, ' ').append(line));
}

/// A new file takes its name only once the dialogue is over, so a name that cannot be one is refused before
/// the first question.
void check_new_name(const std::string& name) {
  // A file that is already there has a possible name.
  if (platform::find_file(name)) return;
  const std::filesystem::path path = platform::path_for_writing(name);
  const std::string file = path.filename().string();
  // The last dot is that of the extension, so ".GUY" is refused but ".x.GUY" passes.
  if (file.rfind('.') == 0)  // nothing before the extension that is always appended
    throw platform::Failure("cannot create " + name + ": the name is only an extension");
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  // The limit belongs to the file system of the folder. pathconf returns -1 if there is no limit
  // or the folder cannot be queried, and the length is then not checked; testing for that first
  // also keeps -1 from becoming a huge unsigned number.
  const long longest = pathconf(folder.c_str(), _PC_NAME_MAX);
  if (longest > 0 && file.size() > static_cast<std::size_t>(longest)) {
    throw platform::Failure("cannot create " + name + ": the name is longer than " + std::to_string(longest) +
                            " bytes");
  }
}

std::optional<std::string> obstacle_to_merge(const CommandLine& command) {
  for (const std::string& input : {command.guy_file, command.antenna_input}) {
    if (!platform::find_file(input)) return input + " not found";
  }
  if (command.antenna_output.empty()) return "Output filename must be specified";
  return std::nullopt;
}

}  // namespace

int GuyMain(platform::Console& console, const std::vector<std::string>& arguments) {
  const CommandLine command = parse_command_line(arguments);
  // Names are filled in order, so if this one is empty the others are too.
  if (command.guy_file.empty()) {
    show_usage(console);
    return platform::exit_done;
  }
  // The usage needs no keys, so listening starts only after it.
  console.listen_for_keys();
  if (command.antenna_input.empty()) {
    check_new_name(command.guy_file);
    return create_guy_file(console, command.guy_file, command.units());
  }
  if (const auto obstacle = obstacle_to_merge(command)) {
    console.write_line(*obstacle);
    return platform::exit_failed;
  }
  // The output is the only name in a merge that may be new; both inputs have just been found.
  check_new_name(command.antenna_output);
  merge_files(console, command);
  return platform::exit_done;
}

}  // namespace guywire

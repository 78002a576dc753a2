/*
 * Starts the program: shows the title, loads the map that the arguments name, and hands over to
 * the window, or to the console if no window opens. The map is loaded before the window is tried,
 * so a bad one is reported on the console under the title.
 */
#include "sporadic/vellox.h"

#include "platform/files.h"
#include "platform/screen/sdl_window.h"
#include "platform/text.h"
#include "sporadic/console_panel.h"
#include "sporadic/main_loop.h"

namespace sporadic {
namespace {

using platform::Colour;

void show_title(ConsolePanel& panel) {
  panel.clear();
  panel.write(5, 19, {{"VELLOX - Sporadic-E Path and MUF Analysis", Colour::light_red}});
  panel.write(6, 36, {{"Ver. 1.4", Colour::light_red}});
  panel.write(7, 29, {{"by the Kelvara project", Colour::light_green}});
  panel.write(9, 14, {{"Method:   the thin-layer model and secant law,"}});
  panel.write(10, 24, {{"as published for sporadic E in the"}});
  panel.write(11, 24, {{"amateur radio literature."}});
  panel.write(13, 10,
              {{"Copyright (c) the Kelvara authors.  Provided with no warranty.", Colour::light_green}});
}

std::string map_file_name(const std::vector<std::string>& arguments) {
  std::string command_line;
  // Joined by blanks, so a name with single blanks in it needs no quotes.
  for (const std::string& argument : arguments) command_line.append(" ").append(argument);
  const std::string_view name = platform::trimmed(command_line);
  if (name.empty()) return "map.vlx";
  const std::string file_name = platform::upper_case_file_name(name);
  // Compared in upper case, so that an ending of .vlx in any mixture of cases is not doubled.
  return platform::upper_case(file_name).ends_with(".VLX") ? file_name : file_name + ".vlx";
}

Map load_or_refuse(const std::string& name, Panel& panel) {
  try {
    return LoadMap(name);
  } catch (const InvalidMap&) {
    panel.write(14, 1, {{"Invalid map file."}});
    // Passed on after the message, since the run cannot go on without a map. Other exceptions pass
    // through with no message from here.
    throw;
  }
}

}  // namespace

void run(const std::vector<std::string>& arguments, platform::Console& console) {
  ConsolePanel panel(console);
  show_title(panel);
  const Map map = load_or_refuse(map_file_name(arguments), panel);
  if (const auto window = platform::open_window("vellox")) return work_in_window(map, *window);

  panel.clear();
  panel.write(10, 18, {{"There is no display, so the map is not shown."}});
  work_without_display(map, panel);
}

}  // namespace sporadic

/*
 * Turns key presses and a typed line into the decisions of a dialogue, and words the notices
 * around them. The yes-or-no questions share one key loop, which leaves the question on the screen
 * for its callers to erase. Refusing an overwrite leaves by an exception, so a caller goes on only
 * when the name is free or the user agreed.
 */
#include "guywire/questions.h"

#include "guywire/field_editor.h"
#include "platform/program.h"

namespace guywire {
namespace {

/// Any character or Enter answers; other keys do nothing.
bool answers_yes(platform::Console& console, std::string_view question) {
  console.write(question);
  console.show_cursor();
  int pressed = next_key(console);
  while (!types_character(pressed) && pressed != platform::key::enter) pressed = next_key(console);
  // Enter and every character but y and Y count as no, so a file is replaced only on an explicit
  // yes.
  return pressed == 'y' || pressed == 'Y';
}

}  // namespace

void ShowBanner(platform::Console& console, std::size_t indent) {
  const std::string margin(indent, ' ');
  const std::string copyright = "Copyright (c) the Kelvara authors";
  const std::string warranty = "No warranty";
  console.write_line("");
  console.write_line(margin + "GUY 1.05 Guy-Wire Modeler");
  console.write_line(indent == 0 ? copyright + "\n" + warranty : margin + copyright + ".  " + warranty + ".");
  console.write_line("");
}

std::string caption(std::string_view file_name, std::string_view description) {
  return std::string(file_name).append(":  ").append(description);
}

bool agrees(platform::Console& console, std::string_view question) {
  const bool yes = answers_yes(console, question);
  console.erase(question);
  return yes;
}

void ConfirmOverwrite(platform::Console& console, const std::string& file_name) {
  if (!platform::find_file(file_name)) return;
  // An empty file has no first line, so its description is shown as empty.
  const std::string description = platform::TextReader(file_name).next_line().value_or("");
  const std::string question =
      caption(file_name, description) + "\n\n" + file_name + " already exists.  Overwrite?";
  // Throwing comes before the erase, so a refused question stays on the screen.
  if (!answers_yes(console, question)) throw platform::Aborted();
  console.erase(question);
  console.write_line("");
}

std::string ask_description(platform::Console& console, const std::string& file_name,
                            const std::string& fallback) {
  std::string description = edit_text(console, "Describe " + file_name + ":  ");
  if (description.empty()) description = fallback;
  console.write_line(caption(file_name, description));
  console.write_line("");
  return description;
}

void commit_and_tell(platform::Console& console, platform::ReplacingFile& file,
                     const std::string& file_name) {
  // Must be looked up before the commit, after which the file would be found in both cases.
  const bool existed = platform::find_file(file_name).has_value();
  file.commit();
  console.write_line(file_name + (existed ? " overwritten" : " created"));
}

}  // namespace guywire

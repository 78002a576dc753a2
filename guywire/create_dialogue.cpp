#include "guywire/create_dialogue.h"

#include <algorithm>

#include "guywire/field_editor.h"
#include "guywire/guy_file.h"
#include "guywire/questions.h"
#include "platform/program.h"

namespace guywire {
namespace {

using platform::Console;

/// The answers for one set, which are the defaults for the next.
struct SetAnswers {
  GuySet set;
  float common_anchor_distance = 0;
  float common_section_length = 0;
  float diameter = 0;
};

void ask_anchors(Console& console, const Range& lengths, SetAnswers& answers) {
  auto& distances = answers.set.anchor_distances;
  if (EditField(console, "Distance from tower base to guy anchors (V if varies):  ",
                answers.common_anchor_distance, lengths, Answer::varies) != Answer::varies) {
    distances.fill(answers.common_anchor_distance);
    return;
  }
  EditField(console, "  Distance to first anchor:  ", distances[0], lengths);
  EditField(console, "  Distance to second anchor:  ", distances[1], lengths);
  EditField(console, "  Distance to third anchor:  ", distances[2], lengths);
}

constexpr std::string_view too_many_sections = "Too many sections (maximum is 50 per guy wire)";

/// Asks for the sections one by one until "=" gives the rest. While the guys would need more sections than
/// they may have, the answer that completed the list is asked for again.
void ask_each_section(Console& console, const Range& range, GuySet& set) {
  auto& lengths = set.section_lengths;
  console.write_line("  Press = when remaining lengths are equal");
  for (int k = 1; k <= most_sections; ++k) {
    if (k > 1) lengths[k] = lengths[k - 1];
    const char* prompt = k == 1 ? "  Length of first section: " : "  Length of next section:  ";
    for (;;) {
      if (EditField(console, prompt, lengths[k], range, Answer::equal) == Answer::equal) {
        const float remaining = lengths[k] == 0 ? lengths[k - 1] : lengths[k];
        std::fill(lengths.begin() + k, lengths.end(), remaining);
      } else if (k < most_sections) {
        break;
      }
      if (wires_of(set)) return;
      console.write_line(too_many_sections);
    }
  }
}

/// The sections are the last answers that shape the guys, so they are asked for until the guys reach the
/// ground within the sections that a guy may have.
void ask_sections(Console& console, const Range& range, SetAnswers& answers) {
  auto& lengths = answers.set.section_lengths;
  EditField(console, "Distance along guy from tower to first insulator:  ", lengths[0], range);
  while (EditField(console, "Distance between insulators (V if varies):  ", answers.common_section_length,
                   range, Answer::varies) != Answer::varies) {
    std::fill(lengths.begin() + 1, lengths.end(), answers.common_section_length);
    if (wires_of(answers.set)) return;
    console.write_line(too_many_sections);
  }
  ask_each_section(console, range, answers.set);
}

void ask_set(Console& console, const UnitSet& units, SetAnswers& answers) {
  answers.set.attachment_height = 0;
  EditField(console, "Guy attachment height:  ", answers.set.attachment_height, units.lengths);
  ask_anchors(console, units.lengths, answers);
  ask_sections(console, units.lengths, answers);
  EditField(console, "Wire diameter (" + std::string(units.small_name) + "):  ", answers.diameter,
            units.diameters);
}

}  // namespace

int create_guy_file(Console& console, const std::string& file_name, const UnitSet& units) {
  ShowBanner(console, 0);
  platform::ReplacingFile file(file_name, "guy1.tmp");
  console.write_line("Use " + std::string(units.name) + ".  Press Esc to abort.");
  console.write_line("");
  ConfirmOverwrite(console, file_name);
  file.write(ask_description(console, file_name, "Guy Wires") + '\n');

  SetAnswers answers;
  do {
    ask_set(console, units, answers);
    console.write_line("");
    const std::vector<Wire> wires = wires_of(answers.set).value();
    for (const Wire& wire : wires) file.write(guy_line(wire, answers.diameter, units) + '\n');
  } while (agrees(console, "Add another set of guys?"));

  commit_and_tell(console, file, file_name);
  return platform::exit_done;
}

}  // namespace guywire

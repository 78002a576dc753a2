#include "guywire/merge_dialogue.h"

#include "guywire/field_editor.h"
#include "guywire/merge.h"
#include "guywire/questions.h"

namespace guywire {
namespace {

using platform::Console;

// More than any model of a guy wire needs.
constexpr float most_segments_per_half_wave = 1000;

void offer_rotation(Console& console, std::vector<GuyWire>& guys) {
  if (!agrees(console, "Rotate guy wires with respect to antenna?")) return;
  float angle_deg = 0;
  EditField(console, "Rotation angle (degrees):  ", angle_deg, {above_zero.least, 360});
  for (GuyWire& guy : guys) guy = rotated(guy, angle_deg);
}

void ask_heights(Console& console, const AntennaFile& antenna, MergeSettings& settings) {
  const auto ask = [&](const std::string& what, float present_m) {
    // The heights of a model in free space say nothing about the tower.
    float height = antenna.free_space ? 0 : present_m * settings.units.UnitFactor;
    EditField(console, what + " height (" + std::string(settings.units.name) + "):  ", height,
              settings.units.lengths);
    return height;
  };
  const Elevation elevation = elevation_of(antenna);
  if (elevation.layout == Layout::one_level || elevation.layout == Layout::sloped) {
    settings.height = ask("Antenna", elevation.middle_m());
  } else if (elevation.layout == Layout::two_levels) {
    settings.height = ask("Lower antenna", elevation.lowest_m);
    settings.upper_height = ask("Upper antenna", elevation.highest_m);
  }
}

/// Both answers decide how many segments the guys get, so both are asked for again when a count would be too
/// large to write. The antenna file may be for another program, so more than zem-2 takes is only pointed out.
void ask_guy_model(Console& console, const AntennaFile& antenna, const std::vector<GuyWire>& guys,
                   MergeSettings& settings) {
  for (;;) {
    EditField(console, "Model guy wires closer than (wavelengths):  ", settings.closer_than_wavelengths,
              above_zero);
    EditField(console, "Segments/halfwave for guy wires:  ", settings.segments_per_half_wave,
              {above_zero.least, most_segments_per_half_wave});
    const SegmentCheck check = check_segments(antenna, guys, settings);
    if (check.refusal) {
      console.write_line(*check.refusal);
      continue;
    }
    if (check.warning) console.write_line(*check.warning);
    return;
  }
}

}  // namespace

void merge_files(Console& console, const CommandLine& command) {
  ShowBanner(console, 0);
  console.write_line("Press Esc to abort");
  console.write_line("");
  const AntennaFile antenna = read_antenna_file(platform::TextReader(command.antenna_input));
  GuyFile guys = read_guy_file(platform::TextReader(command.guy_file), antenna.notation);
  console.write_line(caption(command.guy_file, guys.description));
  console.write_line(caption(command.antenna_input, antenna.description));

  platform::ReplacingFile output(command.antenna_output, "guy2.tmp");
  ConfirmOverwrite(console, command.antenna_output);
  MergeSettings settings;
  settings.units = command.units();
  settings.description =
      ask_description(console, command.antenna_output, antenna.description + " + Guy Wires");
  offer_rotation(console, guys.wires);
  ask_heights(console, antenna, settings);
  ask_guy_model(console, antenna, guys.wires, settings);

  output.write(merged(antenna, guys.wires, settings));
  console.write_line("");
  commit_and_tell(console, output, command.antenna_output);
  console.write_line("");
  console.write_line("Don't forget to disable X-axis pattern symmetry in VQ");
}

}  // namespace guywire

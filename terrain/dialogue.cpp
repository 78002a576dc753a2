/*
 * Asks at the console for all that a run needs: the settings, then profiles and antenna heights,
 * and what to do next. Most questions repeat until the answer will do, with a beep and a message
 * for each refusal; a few take any answer and fall back on a default. Each answer comes through
 * one method that throws when the input ends, which is what gets out of the repeating questions.
 * The first profile's name is remembered between calls as the default for later overlays.
 */
#include "terrain/dialogue.h"

#include "platform/commands.h"
#include "platform/program.h"
#include "platform/text.h"
#include "terrain/fields.h"
#include "terrain/overlay.h"
#include "terrain/profile_file.h"
#include "terrain/version.h"

namespace terrain {
namespace {

using platform::trimmed;

constexpr double frequency_limit_mhz = 1000;
constexpr int most_antennas = 4;
// The 101 lines of a profile, or the 32 of a statistics file, fit in it with long remarks to spare. Beyond it
// nothing is read, so that a name given by mistake costs little time or memory.
constexpr std::size_t most_input_bytes = std::size_t{1} << 20;

/// A typed file name in upper case. Without a "." it ends at two blanks in a row and gets the extension.
std::string completed_name(std::string_view typed, std::string_view extension) {
  std::string name(trimmed(typed));
  // "ridge  north" becomes "ridge.PRO" for a profile, while "ridge north", with a single blank,
  // keeps both words. A name with a "." in it is not cut.
  if (name.find('.') == std::string::npos) name = name.substr(0, name.find("  ")).append(extension);
  return platform::upper_case_file_name(name);
}

/// A Failure, and nothing read, for a name that is no plain file.
platform::TextReader open_text(std::string_view name) {
  return platform::TextReader::of_plain_file(name, most_input_bytes);
}

}  // namespace

RunSettings Dialogue::ask_settings() {
  show_banner();
  RunSettings settings;
  settings.NPLOT = ask_plot_count();
  settings.FREQ = ask_frequency();
  settings.earth = ask_earth();
  // Comes after the frequency, which the reading of the statistics needs.
  settings.statistics = ask_statistics(settings.FREQ);
  return settings;
}

void Dialogue::show_banner() {
  console_.clear();
  console_.print("(12X,'BRON: Elevation Patterns Over Real Terrain')");
  console_.print("(12X,'Version ',A,2X,A)", version, rights_line);
  console_.print("(2X,'Ray Tracing, With Reflection, Diffraction-Reflection & Compound Diffraction')");
  console_.print("(12X,'With Terrain Pre-Smoothing; No Output Post-Smoothing.')");
}

int Dialogue::ask_plot_count() {
  console_.print("(//,3X,'You may overlay up to three plots. How many plots [Default = 1]? ')");
  // Padding turns an empty answer into a blank, which counts as the default.
  const std::string letter = platform::padded(answer(), 1);
  console_.write_line("");
  if (letter == " " || letter == "1") return 1;
  // Whatever is not taken for a blank, 1 or 2 means three plots, and the question is not repeated.
  return letter == "2" ? 2 : 3;
}

double Dialogue::ask_frequency() {
  for (;;) {
    console_.print("(3X,'Enter frequency (MHz): ')");
    const double frequency_mhz = plain_number(answer()).value_or(0);  // which is refused
    // Both ends are excluded: 0 and 1000 are refused.
    if (frequency_mhz > 0 && frequency_mhz < frequency_limit_mhz) return frequency_mhz;
    refuse("Please enter a valid frequency.");
  }
}

Earth Dialogue::ask_earth() {
  // Keeps its own defaults wherever the answer is empty.
  Earth earth;
  console_.write_line("");
  if (const auto EPSR =
          ask_ground_constant("(3X,'Enter dielectric constant for earth (Default=[Enter] = 5): ')",
                              "Please enter a valid dielectric constant.")) {
    earth.EPSR = *EPSR;
  }
  if (const auto mS_per_m =
          ask_ground_constant("(3X,'Enter earth conductivity (Default=[Enter] = 5 mS/m): ')",
                              "Please enter a valid conductivity.")) {
    // From mS/m to S/m: a typed 5 is stored as 0.005.
    earth.SIGMA = *mS_per_m / 1000;
  }
  return earth;
}

/// Nothing for an empty answer. Any number will do, as long as it is one.
std::optional<double> Dialogue::ask_ground_constant(std::string_view question, std::string_view refusal) {
  for (;;) {
    console_.print(question);
    const std::string text = answer();
    if (trimmed(text).empty()) return std::nullopt;
    // Tests that a number was read, not what it is, so a typed 0 is returned and not asked for
    // again.
    if (const auto value = plain_number(text)) return value;
    refuse(refusal);
  }
}

std::optional<Statistics> Dialogue::ask_statistics(double frequency_mhz) {
  console_.write_line("");
  for (;;) {
    platform::run_command(console_, "DIR/W W?-*.PRN");
    console_.print("(/,5X,'Enter name of elevation statistical file [Default = None]: ')");
    const std::string typed = answer();
    if (trimmed(typed).empty()) return std::nullopt;

    const std::string name = completed_name(typed, ".PRN");
    // Looked for first, so that a missing file gets its own message and the Failure below is left
    // for one that cannot be opened or read.
    if (!platform::find_file(name)) {
      console_.clear();  // first, or the message would be gone before it is read
      report_missing_file();
      continue;
    }
    try {
      auto lines = open_text(name);
      // Returns from inside the try, so that a fault in the contents also leads back to the
      // question.
      return read_statistics(lines, frequency_mhz);
    } catch (const platform::Failure& fault) {
      refuse(fault.what());
    }
  }
}

NamedProfile Dialogue::ask_profile(const RunSettings& settings, bool is_first_overlay) {
  list_profiles(settings);
  for (;;) {
    const std::string name = ask_profile_name(is_first_overlay);
    if (!platform::find_file(name)) {
      report_missing_file();
      // The user can enter a command here, such as another listing, before the profiles are listed
      // again.
      pause("Use DOS DIR/W *.PRO for directory listing.");
      list_profiles(settings);
      continue;
    }
    // Declared outside the try because it is used after it. A failure goes back to the question,
    // so a file that was only partly read is not returned.
    ProfileFile file;
    try {
      auto lines = open_text(name);
      file = read_profile(lines, settings.FREQ);
    } catch (const platform::Failure& fault) {
      refuse(fault.what());
      continue;
    }
    // A profile that is too long is shortened and reported, not refused.
    if (file.has_more_points) {
      console_.print("(3X,'Only the first ',I3,' points of ',A,' are used.')", file.points_read, name);
    }
    return {name, file.profile};
  }
}

void Dialogue::list_profiles(const RunSettings& settings) {
  platform::run_command(console_, "DIR/W *.PRO");
  const std::string statistics_name =
      settings.statistics ? platform::padded(settings.statistics->STATFILE, 20) : "None";
  console_.print("(/,3X,'Frequency = ',F8.3,' MHz, statistical file = ',A)", settings.FREQ, statistics_name);
}

std::string Dialogue::ask_profile_name(bool is_first_overlay) {
  if (is_first_overlay) {
    console_.print("(3X,'Filename for terrain profile data: ')");
  } else {
    console_.print("(3X,'Filename for terrain profile data [',A,']: ')", PLOTNAME(first_profile_name_));
  }
  const std::string typed = answer();
  // Holds for the first overlay too, though its prompt shows no default: Enter repeats the name
  // remembered last.
  if (trimmed(typed).empty()) return first_profile_name_;
  const std::string name = completed_name(typed, ".PRO");
  // Remembered before the file is looked for, so even a name that is not found stays until another
  // is typed for the first overlay. Names of later overlays do not replace it.
  if (is_first_overlay) first_profile_name_ = name;
  return name;
}

std::vector<double> Dialogue::ask_stack() {
  console_.write_line("");
  const int NANT = ask_antenna_count();
  std::vector<double> HANT;
  // Heights are kept in the order asked, so antenna 1 is at index 0.
  for (int antenna = 1; antenna <= NANT; ++antenna) HANT.push_back(ask_height(antenna));
  console_.write_line("");
  return HANT;
}

int Dialogue::ask_antenna_count() {
  for (;;) {
    console_.print("(3X,'Enter number of antennas in a stack (4 max): ')");
    // Cut to a whole number first: 4.9 counts as 4, and 0.5 as 0. An answer that is no number also
    // becomes 0 and gets the same refusal.
    const double count = std::trunc(plain_number(answer()).value_or(0));
    // Checked before the conversion, as a double too large for an int has no defined result there.
    if (count >= 1 && count <= most_antennas) return static_cast<int>(count);
    if (count == 0) {
      refuse("Please enter a valid number.");
    } else {
      console_.beep();
      console_.print("(10X,'Please enter a number less than or equal to 4.')");
    }
  }
}

double Dialogue::ask_height(int antenna) {
  for (;;) {
    console_.print("(3X,'Height (Ft.) on tower of antenna number ',I1,': ')", antenna);
    // An empty optional compares as less than any number, so this one test refuses text, zero and
    // negative heights.
    if (const auto height_ft = free_form_number(answer()); height_ft > 0.0) return *height_ft;
    refuse("Please enter a valid height.");
  }
}

NextStep Dialogue::ask_next_step() {
  console_.clear();
  console_.print("(2X,'Redraw plot [R], Continue (C), or Quit (Q) ? ')");
  // An empty answer gives an empty string here, which ends as a redraw, as does any letter other
  // than Q or C.
  const std::string letter = platform::upper_case(answer().substr(0, 1));
  if (letter == "Q") return NextStep::quit;
  return letter == "C" ? NextStep::restart : NextStep::redraw;
}

std::string Dialogue::answer() {
  if (auto line = console_.read_line()) return *line;
  // Without this, the end of the input would look like an empty answer, and questions that refuse
  // one would repeat for ever. The handlers in this class catch only Failure around the reading of
  // files, so they do not stop it.
  throw InputEnded();
}

void Dialogue::refuse(std::string_view message) {
  console_.beep();
  console_.print("(11X,A)", message);
}

void Dialogue::report_missing_file() {
  console_.beep();
  console_.print("(/,10X,A,//)", "Sorry, that file doesn't exist.  ");
}

/// Waits for a line, and runs it as a command unless it is blank.
void Dialogue::pause(std::string_view message) {
  console_.write_line(message);
  const std::string command = answer();
  console_.clear();  // before the command, so that what it prints can be read
  if (!trimmed(command).empty()) platform::run_command(console_, command);
}

}  // namespace terrain

// The questions on the console. Each is asked until its answer will do.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "platform/program.h"
#include "terrain/site.h"
#include "terrain/statistics_file.h"

namespace terrain {

/// What the overlays of one plot share.
struct RunSettings {
  int NPLOT;    ///< overlays, 1 to 3
  double FREQ;  ///< MHz
  Earth earth;
  std::optional<Statistics> statistics;
};

struct NamedProfile {
  std::string PROFNAME;  ///< the file it came from
  Profile profile;
};

struct InputEnded : platform::Failure {
  InputEnded() : Failure("the input ended before the last answer") {}
};

enum class NextStep { redraw, restart, quit };

class Dialogue {
 public:
  explicit Dialogue(platform::Console& console) : console_(console) {}

  /// Starts with the banner.
  RunSettings ask_settings();
  NamedProfile ask_profile(const RunSettings& settings, bool is_first_overlay);
  /// The heights of one to four antennas, feet.
  std::vector<double> ask_stack();
  NextStep ask_next_step();

 private:
  void show_banner();
  int ask_plot_count();
  double ask_frequency();
  Earth ask_earth();
  std::optional<double> ask_ground_constant(std::string_view question, std::string_view refusal);
  std::optional<Statistics> ask_statistics(double frequency_mhz);
  void list_profiles(const RunSettings& settings);
  std::string ask_profile_name(bool is_first_overlay);
  int ask_antenna_count();
  double ask_height(int antenna);

  std::string answer();
  void refuse(std::string_view message);
  void report_missing_file();
  void pause(std::string_view message);

  platform::Console& console_;
  std::string first_profile_name_;  ///< what an empty answer stands for
};

}  // namespace terrain

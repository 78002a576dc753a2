// One pattern with what it was computed for, as the result file and the plot show it.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/edit_list.h"
#include "platform/text.h"
#include "terrain/pattern.h"

namespace terrain {

/// The part of a file's name that labels a result, in its 12 columns.
inline std::string PLOTNAME(std::string_view file_name) { return platform::padded(file_name, 12); }

/// The heights of a stack in whole feet, in 20 columns: " 70'/ 35'".
inline std::string LEGEND(const std::vector<double>& heights_ft) {
  std::string legend;
  for (double height_ft : heights_ft) {
    const int whole_ft = static_cast<int>(std::min(height_ft, 1000.0));  // all that overflow look alike
    legend += platform::format_text("(A,I3,'''')", legend.empty() ? "" : "/", whole_ft);
  }
  return platform::padded(legend, 20);
}

/// A figure to one decimal in four columns, as F4.1 writes it, or in the few more that it needs.
inline std::string one_decimal(double value) {
  constexpr std::size_t columns = 4;
  const std::string text = platform::format_text("(F9.1)", value);
  return text.substr(std::min(text.find_first_not_of(' '), text.size() - columns));
}

struct Overlay {
  std::string PROFNAME;      ///< the profile file
  double FREQ;               ///< MHz
  std::vector<double> HANT;  ///< the antennas' heights, feet
  Pattern pattern;
};

}  // namespace terrain

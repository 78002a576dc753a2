// The text plot file (.PLT): two titles, then one or two blocks of pattern values.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"

namespace plotconv {

inline constexpr std::size_t longest_title = 255;
inline constexpr int most_values = 360;

struct PlotBlock {
  float angle_deg = 0;        ///< the number b of the block's header
  std::vector<float> values;  ///< (c - field) / 100, where c is the header's reference level
};

struct PlotTextFile {
  std::string title1, title2;
  float common_number = 0;  ///< the number a of the first header, which holds for both blocks
  PlotBlock first;
  std::string type_code;  ///< up to two characters, from behind the first block's last field
  std::optional<PlotBlock> second;
};

/// A fault is a Failure that names the file.
PlotTextFile read_plot_text(platform::TextReader text);

}  // namespace plotconv

// The binary plot format "OpenQX 1.0": a header record, then a record for each pattern.
#pragma once

#include <string>
#include <string_view>

#include "plotconv/plot_text.h"

namespace plotconv {

/// Names this program in its banner and in every file.
inline constexpr std::string_view version_text = "TOQX 1.00";

/// The bytes of the file that holds a plot.
std::string OpenQxFile(const PlotTextFile& plot);

}  // namespace plotconv

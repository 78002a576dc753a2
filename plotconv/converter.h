#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"

namespace plotconv {

inline constexpr std::string_view program_name = "toqx";

/// The program: converts every plot file that the arguments name. Returns the exit status.
int PlotConvMain(platform::Console& console, const std::vector<std::string>& arguments);

}  // namespace plotconv

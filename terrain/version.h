#pragma once

#include <string_view>

namespace terrain {

inline constexpr std::string_view version = "1.00";
/// At most 35 characters, for the head of the plot.
inline constexpr std::string_view rights_line = "Copyright (c) the Kelvara authors";

}  // namespace terrain

// The two bytes through which a front end launches the solver: the file "zemmark.tmp" in the current folder.
// Byte 0 is the mode byte; byte 1 is the mark, 'L' for launch and 'U' for used.
#pragma once

#include <optional>

namespace platform {

/// If the mark says launch, marks it used and returns the mode byte. Otherwise changes nothing.
std::optional<unsigned char> take_launch_mark();

}  // namespace platform

#pragma once

#include <chrono>

namespace platform {

/// Seconds on a clock that never jumps, at midnight or otherwise. Only differences have a meaning.
inline double steady_seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace platform

#pragma once

#include <memory>
#include <string>

#include "platform/screen/window.h"

namespace platform {

/// Opens a resizable window on the X or Wayland display; null if there is none to be reached.
/// It closes when it is destroyed. One window may be open at a time.
std::unique_ptr<Window> open_window(const std::string& title);

}  // namespace platform

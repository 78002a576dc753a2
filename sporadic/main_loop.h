#pragma once

#include "platform/screen/window.h"
#include "sporadic/map_file.h"
#include "sporadic/panel.h"

namespace sporadic {

/// Works on a map with mouse and keys until the user quits or closes the window.
void work_in_window(const Map& map, platform::Window& window);

/// Takes typed paths until the user quits or the input ends. The map is not seen.
void work_without_display(const Map& map, Panel& panel);

}  // namespace sporadic

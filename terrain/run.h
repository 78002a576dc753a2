#pragma once

#include "platform/console.h"

namespace terrain {

/// The whole of bron, from its banner until the user quits.
void run(platform::Console& console);

}  // namespace terrain

// Map files. docs/vellox.md describes the format.
#pragma once

#include <string>
#include <string_view>

#include "platform/program.h"
#include "platform/screen/screen.h"

namespace sporadic {

/// Where a map lies on which screen.
struct Layout {
  platform::ScreenMode mode;
  platform::PixelBox MapViewport;
  int upper_rows, lower_rows;  ///< the room for the two pictures, one below the other
};

struct Map {
  Layout layout;
  float MapNorth, MapSouth, MapWest, MapEast;  ///< degrees
  platform::Picture UpperBlock = {}, LowerBlock = {};

  bool CrossesDateline() const { return MapWest < -180; }
};

/// A map file that is missing or damaged.
class InvalidMap : public platform::Failure {
 public:
  InvalidMap(std::string_view name, std::string_view cause)
      : Failure(std::string(name) + ": " + std::string(cause)) {}
};

/// The map in a file's bytes; the name serves in messages.
Map decode_map(std::string_view name, std::string_view bytes);

Map LoadMap(std::string_view name);

}  // namespace sporadic

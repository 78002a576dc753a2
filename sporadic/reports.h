// What is written around the map. Row 1 holds the mouse position or the options menu, and h'. Rows 21 to 23
// hold prompts and results, and row 24 a message and the band legend.
#pragma once

#include "sporadic/workspace.h"

namespace sporadic {

/// One of the bands whose skip distance is drawn as a ring.
struct Band {
  float mhz;
  platform::Colour colour;
};
inline constexpr Band six_metres = {50.1f, platform::Colour::light_magenta};
inline constexpr Band two_metres = {144.1f, platform::Colour::light_green};
inline constexpr Band band_222 = {222.1f, platform::Colour::light_blue};

/// Leaves the band legend standing.
void ClearPromptRows(Panel& panel);
void show_band_legend(Panel& panel);
void show_layer_height(Panel& panel, const Layer& layer);
/// The position line: grid square, latitude and longitude.
void show_position(Panel& panel, PlaceDeg place);

/// Writes the MUF of a point's cloud at the present layer height, and draws its rings.
void ShowMufReport(Workspace& work, const EsPoint& point, int row, platform::Colour colour);

/// Whether every MUF that the reports on a path's reflection points would show, at any h', is a number that
/// its 3 digits hold. The MUF grows with the frequency, up to 5.9 times it for a short hop under the lowest
/// layer.
bool MufReportsFit(Workspace& work, const Path& path);

/// Draws, describes and judges a path, and records its reflection points.
void EvaluatePath(Workspace& work, const Path& path);

}  // namespace sporadic

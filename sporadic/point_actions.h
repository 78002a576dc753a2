// What the mouse can do with a recorded reflection point.
#pragma once

#include "sporadic/workspace.h"

namespace sporadic {

/// Reports on the point nearest to the mouse; beeps if none is near.
void EvaluateNearestPoint(Workspace& work);

/// Takes a point and a station from two left clicks, and draws the hop that the point gives that station.
void PredictPath(Workspace& work);

}  // namespace sporadic

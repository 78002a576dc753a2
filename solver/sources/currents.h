#pragma once

#include "solver/sources/excitation.h"

namespace solver {

/// The currents of the solved amplitudes, with those that the slope sources impress.
Currents CURCOEF(const GEOARR& structure, const SOLVEC& amplitudes,
                 const std::vector<VoltageSource>& slope_sources);

/// The current at the centre of a segment.
Complex centre_amperes(const GEOARR& structure, const Currents& currents, int segment);

/// The power that the loads turn into heat.
double structure_loss_watts(const GEOARR& structure, const Currents& currents);

}  // namespace solver

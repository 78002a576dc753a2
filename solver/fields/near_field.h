// The fields of the solved currents at a point, in wavelengths. A point inside a wire is taken on its
// surface.
#pragma once

#include "solver/fill/kernels/source.h"

namespace solver {

/// The electric field in volts per metre.
FieldVector NFELEC(const GEOARR& structure, const Currents& currents, const FieldModel& model,
                   const Vector& point);

/// The magnetic field in amperes per metre.
FieldVector NFMAGN(const GEOARR& structure, const Currents& currents, const FieldModel& model,
                   const Vector& point);

/// The greatest length that the field vector reaches in a cycle.
double peak_of(const FieldVector& field);

}  // namespace solver

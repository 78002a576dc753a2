// The fields of one wire segment at one point, with what the ground reflects. Lengths are in wavelengths.
#pragma once

#include "solver/fill/kernels/source.h"

namespace solver {

/// The electric field.
TermFields EFSEG(const SRCSEG& source, const FieldModel& model, const Observer& at);

/// The magnetic field. Any finite ground acts on it by reflection coefficients.
TermFields HSEGPT(const SRCSEG& source, const FieldModel& model, const Observer& at);

}  // namespace solver

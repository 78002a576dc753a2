#pragma once

#include "solver/fill/blocks.h"
#include "solver/fill/symmetry.h"

namespace solver {

/// The interaction matrix of a structure in wavelengths, as one square section for each mode of its symmetry.
/// An element is what a unit amplitude of its column's unknown adds to its row's equation.
std::vector<SingleMatrix> MATFIL(const GEOARR& structure, const FieldModel& model, const SYMFAC& symmetry,
                                 const Advance& advance);

}  // namespace solver

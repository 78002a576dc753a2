// The factored equations of a structure, and their solution.
#pragma once

#include <optional>

#include "solver/fill/extension_fill.h"
#include "solver/fill/symmetry.h"
#include "solver/solve/factors.h"
#include "solver/solve/storage_plan.h"

namespace solver {

/// The factored interaction matrix of a whole structure, or of a stored part.
struct CORMAT {
  MATCTL plan;
  SYMFAC symmetry;
  std::vector<Factors<SingleComplex>> sections;
};

/// Factors each section in the way that the plan lays down.
std::vector<Factors<SingleComplex>> FACMAIN(std::vector<SingleMatrix> sections, const MATCTL& plan,
                                            const Warn& warn, const Advance& advance);

/// Turns a right-hand side into the solution. Both are in the global order.
void SUBST(const CORMAT& matrix, std::span<Complex> x);

/// What new unknowns add to a stored matrix A, ready for block elimination.
struct Extension {
  EnlargedOrder order;
  SingleMatrix solved_b;  ///< the inverse of A, times BPART
  SingleMatrix CPART;
  /// Of the Schur complement, DPART - CPART * solved_b.
  Factors<SingleComplex> schur;
  bool schur_in_blocks;
};

/// Eliminates the old unknowns from the new equations and factors what is left.
/// `advance` follows only a factorisation in blocks.
Extension NGFPART(const CORMAT& stored, const ExtensionPlan& plan, EnlargedOrder order, Partitions partitions,
                  const Warn& warn, const Advance& advance);

struct LinearSystem {
  CORMAT matrix;
  std::optional<Extension> extension;
};

/// The amplitudes of the unknowns for an excitation.
SOLVEC SOLDRV(const LinearSystem& system, const SOLVEC& excitation);

}  // namespace solver

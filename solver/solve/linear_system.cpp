/*
 * Factors the matrix and turns excitations into current amplitudes. FACMAIN factors one section
 * for each symmetry mode, and SUBST solves with them. When a stored, factored structure is
 * enlarged, NGFPART first prepares the border blocks with SUBST, and SOLDRV then solves through
 * them instead of factoring the whole again.
 */
#include "solver/solve/linear_system.h"

#include <algorithm>

namespace solver {
namespace {

// The flag must tell how the factors were made: the two forms keep their pivots in different
// places and read the exchanges differently.
void substitute(const Factors<SingleComplex>& factors, bool in_blocks, std::span<Complex> x) {
  if (in_blocks) {
    OCSUBST(factors, x);
  } else {
    FBSUB(factors, x);
  }
}

/// y -= matrix * x.
void subtract_product(std::span<Complex> y, const SingleMatrix& matrix, std::span<const Complex> x) {
  for (int c = 0; c < matrix.columns(); ++c) add_multiple(y, -x[c], matrix.column(c));
}

/// The places of a structure's unknowns, listed in the global order.
std::vector<int> in_global_order(const Numbering& numbering) {
  // Segments come first, then two places for each patch: segments 0, 3 and a patch at 1 give 0, 3,
  // 1, 2.
  std::vector<int> places = numbering.segments;
  for (int first : numbering.patches) places.insert(places.end(), {first, first + 1});
  return places;
}

// Block elimination: the right-hand side is spread by equation and the solution gathered by
// unknown, as the two numberings are separate. The old part is solved alone first, the new part
// then follows from the Schur complement, and its effect is last taken out of the old part. Each
// step needs the result of the one before.
void solve_enlarged(const CORMAT& stored, const Extension& extension, std::span<Complex> x) {
  const EnlargedOrder& order = extension.order;
  const std::vector<int> equations = in_global_order(order.equations),
                         unknowns = in_global_order(order.unknowns);
  std::vector<Complex> enlarged(order.NEQ + order.NEQ2);
  for (std::size_t i = 0; i < x.size(); ++i) enlarged[equations[i]] = x[i];

  const auto old_part = std::span(enlarged).first(order.NEQ), new_part = std::span(enlarged).last(order.NEQ2);
  SUBST(stored, old_part);
  subtract_product(new_part, extension.CPART, old_part);
  substitute(extension.schur, extension.schur_in_blocks, new_part);
  subtract_product(old_part, extension.solved_b, new_part);

  for (std::size_t i = 0; i < x.size(); ++i) x[i] = enlarged[unknowns[i]];
}

}  // namespace

std::vector<Factors<SingleComplex>> FACMAIN(std::vector<SingleMatrix> sections, const MATCTL& plan,
                                            const Warn& warn, const Advance& advance) {
  std::vector<Factors<SingleComplex>> factors;
  // The size counts the finished sections, so halfway through the second of four the share is (1 +
  // 0.5) / 4 = 0.375.
  const Advance FACPCT = [&](double share) { advance((factors.size() + share) / sections.size()); };
  for (SingleMatrix& section : sections) {
    factors.push_back(plan.is_factored_in_blocks() ? OCLU(std::move(section), warn, FACPCT)
                                                   : LUCORE(std::move(section), warn, FACPCT));
  }
  return factors;
}

// Splits x into symmetry modes, solves each with its own section and adds the results up over the
// cells. With two cells and factors 1, 1 and 1, -1, the values 3 and 1 become the parts 2 and 1.
// The sum is kept apart because each mode reads the whole of x.
void SUBST(const CORMAT& matrix, std::span<Complex> x) {
  const SYMFAC& symmetry = matrix.symmetry;
  const int sections = symmetry.sections(), order = symmetry.cell_unknowns();
  std::vector<Complex> solution(x.size()), part;
  for (int mode = 0; mode < sections; ++mode) {
    part.assign(order, 0);
    for (int cell = 0; cell < sections; ++cell) {
      const Complex share = std::conj(symmetry.factor(mode, cell)) / static_cast<double>(sections);
      for (int i = 0; i < order; ++i) part[i] += share * x[symmetry.global_index(cell, i)];
    }
    substitute(matrix.sections[mode], matrix.plan.is_factored_in_blocks(), part);
    for (int cell = 0; cell < sections; ++cell) {
      const Complex factor = symmetry.factor(mode, cell);
      for (int i = 0; i < order; ++i) solution[symmetry.global_index(cell, i)] += factor * part[i];
    }
  }
  std::ranges::copy(solution, x.begin());
}

Extension NGFPART(const CORMAT& stored, const ExtensionPlan& plan, EnlargedOrder order, Partitions partitions,
                  const Warn& warn, const Advance& advance) {
  auto& [b, c, d] = partitions;
  std::vector<Complex> b_column(order.NEQ), d_column(order.NEQ2);
  for (int unknown = 0; unknown < order.NEQ2; ++unknown) {
    std::ranges::copy(b.column(unknown), b_column.begin());
    std::ranges::copy(d.column(unknown), d_column.begin());
    // The column of B becomes its solution with the stored matrix, and only then can C times it
    // turn D into the Schur complement.
    SUBST(stored, b_column);
    subtract_product(d_column, c, b_column);
    std::ranges::copy(b_column, b.column(unknown).begin());
    std::ranges::copy(d_column, d.column(unknown).begin());
  }
  const bool in_blocks = plan.ICASX == ExtensionPlan::schur_in_blocks;
  auto schur = in_blocks ? OCLU(std::move(d), warn, advance) : LUCORE(std::move(d), warn, unwatched);
  return {std::move(order), std::move(b), std::move(c), std::move(schur), in_blocks};
}

SOLVEC SOLDRV(const LinearSystem& system, const SOLVEC& excitation) {
  std::vector<Complex> x(excitation.begin(), excitation.end());
  if (system.extension) {
    solve_enlarged(system.matrix, *system.extension, x);
  } else {
    SUBST(system.matrix, x);
  }
  const SOLVEC amplitudes(x.begin(), x.end());
  // Checked after the conversion, on the values that the caller gets.
  if (!all_finite(amplitudes)) {
    throw Failure("a current is too large or undefined");
  }
  return amplitudes;
}

}  // namespace solver

/*
 * Fills the equations of the first cell against the unknowns of all cells, then folds that wide
 * matrix into one square section for each symmetry mode; the other cells' equations would only
 * repeat the first cell's.
 */
#include "solver/fill/matrix_fill.h"

#include <algorithm>

namespace solver {
namespace {

Numbering global_order(const GEOARR& structure) {
  Numbering numbering;
  for (int i = 0; i < structure.segment_count(); ++i) numbering.segments.push_back(i);
  // A patch has two unknowns, placed after all the segments: with 5 segments, the patches start at
  // 5, 7 and 9.
  for (int p = 0; p < structure.patch_count(); ++p)
    numbering.patches.push_back(structure.segment_count() + 2 * p);
  return numbering;
}

/// `matrix` holds the equations of the first cell and the unknowns of all cells.
SingleMatrix section_of_mode(const SingleMatrix& matrix, const SYMFAC& symmetry, int mode) {
  const int order = symmetry.cell_unknowns();
  SingleMatrix section(order, order);
  std::vector<Complex> sum;
  for (int unknown = 0; unknown < order; ++unknown) {
    sum.assign(order, 0);
    for (int cell = 0; cell < symmetry.sections(); ++cell) {
      // In a mode, cells differ only by a factor, so their columns add up: factors 1 and -1 give
      // the first cell's column less the second's.
      add_multiple(sum, symmetry.factor(mode, cell), matrix.column(symmetry.global_index(cell, unknown)));
    }
    std::ranges::copy(sum, section.column(unknown).begin());
  }
  return section;
}

}  // namespace

std::vector<SingleMatrix> MATFIL(const GEOARR& structure, const FieldModel& model, const SYMFAC& symmetry,
                                 const Advance& advance) {
  const Equations first_cell = {0, structure.counts.cell_segments, 0, structure.counts.cell_patches};
  SingleMatrix matrix(first_cell.count(), structure.unknown_count());
  add_all_sources({structure, model, first_cell, matrix}, global_order(structure), advance);

  std::vector<SingleMatrix> sections;
  // With one section the matrix is already square, so it is moved out without a sum.
  if (symmetry.sections() == 1) {
    sections.push_back(std::move(matrix));
  } else {
    for (int mode = 0; mode < symmetry.sections(); ++mode)
      sections.push_back(section_of_mode(matrix, symmetry, mode));
  }
  return sections;
}

}  // namespace solver

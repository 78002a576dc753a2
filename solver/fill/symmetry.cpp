/*
 * Maps between the cells of a symmetric structure and its modes: the constructor derives the
 * number of cells from the totals, and factor and global_index rely on that number.
 */
#include "solver/fill/symmetry.h"

#include <bit>
#include <numbers>

#include "solver/common/error_stop.h"

namespace solver {

SYMFAC::SYMFAC(const GEOCOUNTS& counts, int segments, int patches)
    : sections_((segments + 2 * patches) / counts.NCELLEQ()),
      cell_segments_(counts.cell_segments),
      cell_patch_unknowns_(2 * counts.cell_patches) {
  // The division above rounds down, so multiplying back finds leftovers: 10 segments in cells of 4
  // give 2 sections, and 2 * 4 is not 10.
  if (sections_ * counts.cell_segments != segments || sections_ * counts.cell_patches != patches) {
    throw report_stop("(' SYMMETRY ERROR - NROW,NCOL=',2I5)", counts.NCELLEQ(), segments + 2 * patches);
  }
  if (counts.symmetry <= symmetry_flag::none) {
    for (int n = 0; n < sections_; ++n) roots_.push_back(phasor(2 * std::numbers::pi * n / sections_));
  } else if (sections_ > 8 || !std::has_single_bit(static_cast<unsigned>(sections_))) {
    throw Failure("mirror planes cannot make " + std::to_string(sections_) + " symmetric cells");
  }
}

Complex SYMFAC::factor(int mode, int cell) const {
  // The product wraps round the circle: with 3 sections, mode 2 and cell 2 give 4 % 3, so root 1.
  if (!roots_.empty()) return roots_[mode * cell % sections_];
  // Each bit stands for a plane: the cell lies beyond it, or the mode is odd across it.
  return std::popcount(static_cast<unsigned>(mode & cell)) % 2 == 0 ? 1 : -1;
}

int SYMFAC::global_index(int cell, int unknown) const {
  if (unknown < cell_segments_) return cell * cell_segments_ + unknown;
  // With 2 sections, and 3 segments and 2 patch unknowns per cell, unknown 4 of cell 1 lands at 6
  // + 2 + 1 = 9.
  return sections_ * cell_segments_ + cell * cell_patch_unknowns_ + (unknown - cell_segments_);
}

bool cells_are_level(const GEOARR& structure) {
  const auto are_level = [](const auto& elements, int per_cell) {
    for (int i = per_cell; i < std::ssize(elements); ++i) {
      const Vector centre = elements[i].centre, first = elements[i % per_cell].centre;
      if (std::abs(centre.z - first.z) > 1e-5 * (length(centre) + length(first))) return false;
    }
    return true;
  };
  return are_level(structure.segments, structure.counts.cell_segments) &&
         are_level(structure.patches, structure.counts.cell_patches);
}

}  // namespace solver

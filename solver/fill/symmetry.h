#pragma once

#include <vector>

#include "solver/common/records.h"

namespace solver {

/// The transform between the cells of a symmetric structure and its modes.
///
/// In a mode every cell carries the same currents but for a factor: a sign across a mirror plane, a phase
/// step around an axis. Modes do not couple, so each has its own matrix, a section, of the size of one cell.
class SYMFAC {
 public:
  SYMFAC() = default;
  /// An error stop if these totals are no whole number of cells.
  SYMFAC(const GEOCOUNTS& counts, int segments, int patches);

  int sections() const { return sections_; }
  int cell_unknowns() const { return cell_segments_ + cell_patch_unknowns_; }
  int unknowns() const { return sections_ * cell_unknowns(); }

  /// The factor of a cell in a mode.
  Complex factor(int mode, int cell) const;

  /// The place in the global order of one of a cell's unknowns: first its segments, then its patches.
  int global_index(int cell, int unknown) const;

 private:
  int sections_ = 1;
  int cell_segments_ = 0;
  int cell_patch_unknowns_ = 0;
  /// The roots of unity of a rotation; empty for mirror planes.
  std::vector<Complex> roots_;
};

/// Whether every cell stands at the same heights as the first, so that a ground keeps the symmetry.
bool cells_are_level(const GEOARR& structure);

}  // namespace solver

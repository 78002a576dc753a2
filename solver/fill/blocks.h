// The four blocks of the interaction matrix: wire or patch sources, seen from wires or patches.
//
// A segment has one equation, for the electric field along it at its centre. A patch has two, for the
// magnetic field across each of its currents.
#pragma once

#include "solver/common/matrix.h"
#include "solver/common/progress.h"
#include "solver/fill/kernels/basis.h"
#include "solver/fill/kernels/source.h"

namespace solver {

/// The two values that a magnetic field adds to the equations of a patch: n x H along tangent 1, and the
/// negative of n x H along tangent 2.
inline std::array<Complex, 2> patch_equations(const Patch& patch, const FieldVector& field) {
  const double outward = patch.normal_factor;
  return {-outward * dot(field, patch.tangent2), -outward * dot(field, patch.tangent1)};
}

/// The rows of a matrix: a run of segments and then a run of patches, each up to but without its end.
struct Equations {
  int first_segment, end_segment;
  int first_patch, end_patch;

  int count() const { return patch_row(end_patch); }
  bool has_segment(int segment) const { return segment >= first_segment && segment < end_segment; }
  int segment_row(int segment) const { return segment - first_segment; }
  int patch_row(int patch) const { return segment_row(end_segment) + 2 * (patch - first_patch); }
};

/// The position of each segment's unknown, and of the first of each patch's two.
struct Numbering {
  std::vector<int> segments, patches;
};

/// A matrix being filled.
struct Fill {
  const GEOARR& structure;
  const FieldModel& model;
  Equations equations;
  SingleMatrix& matrix;

  void add(int row, int column, Complex value) const {
    SingleComplex& element = matrix(row, column);
    element = SingleComplex(Complex(element) + value);
  }
};

/// A current on a source segment, and the column that its field belongs to.
struct ColumnCurrent {
  int column;
  Terms<double> current;
};

/// Adds the fields of the currents on one segment to every equation, and their voltage across its load.
void add_wire_source(const Fill& fill, int source, const std::vector<ColumnCurrent>& currents);

/// Adds every unknown of the structure to every equation. One whose column is negative is left out.
/// `advance` follows the wire sources.
void add_all_sources(const Fill& fill, const Numbering& columns, const Advance& advance);

}  // namespace solver

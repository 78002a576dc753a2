// Basis functions. Each segment owns one, which reaches over all the segments at its two junctions. It keeps
// the current continuous, shares the charge among the wires of a junction by their radii, and dies out with
// zero slope at the far ends of the neighbours. Lengths are in wavelengths.
#pragma once

#include <vector>

#include "solver/common/records.h"

namespace solver {

struct BasisEntry {
  int segment;
  Terms<double> current;
};

/// A list of segments with current coefficients. The segment that it was made for comes last.
using BASIS = std::vector<BasisEntry>;

enum class BasisKind {
  /// An unknown of the matrix: a little current flows onto the cap of a free end.
  ordinary,
  /// The current that a slope source impresses: zero at end 1 whatever is there, and at a free end 2.
  slope_source,
};

/// The basis function of a segment: its current on each segment that it covers.
/// An end on the ground or on a patch adds an entry for the segment itself, the part of its own image.
BASIS TBF(const std::vector<Segment>& segments, int owner, BasisKind kind = BasisKind::ordinary);

/// The current of one segment's basis function on one segment.
Terms<double> SBF(const std::vector<Segment>& segments, int owner, int on);

/// The basis functions that reach a segment: their owners, and their currents on that segment.
BASIS TRIO(const std::vector<Segment>& segments, int on);

}  // namespace solver

// The equations of a structure that is built on a stored part (an N.G.F. run).
//
//     | A      BPART |  old equations       The stored matrix A cannot change, but a joint changes the basis
//     | CPART  DPART |  new equations       function of a stored segment and splits a stored patch. So each
//       old    new unknowns                 rejoined element gets new unknowns as well, and new equations
//       that
//                                           hold its old unknowns at zero.
//
// A rejoined segment's new unknown is its new basis function. A rejoined patch's two appear only in its old
// equations, and so cancel those.
#pragma once

#include "solver/fill/blocks.h"

namespace solver {

/// The order of the enlarged system: stored segments, stored patches, new segments, new patches, rejoined
/// segments, rejoined patches.
struct EnlargedOrder {
  explicit EnlargedOrder(const GEOARR& structure);

  int NEQ;   ///< old unknowns
  int NEQ2;  ///< new unknowns
  /// Where each element has its equations, and where the unknowns that carry its current.
  Numbering equations, unknowns;
};

struct Partitions {
  SingleMatrix BPART, CPART, DPART;
};

/// Fills all that the stored matrix lacks.
Partitions NGFFIL(const GEOARR& structure, const FieldModel& model);

}  // namespace solver

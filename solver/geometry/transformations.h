// Moving, copying, mirroring and scaling a draft. A stored part always stays where it is, and tag 0 is never
// raised.
#pragma once

#include "solver/geometry/draft.h"

namespace solver {

struct Move {
  /// About the X, then the Y, then the Z axis.
  Vector turns_rad;
  Vector shift;
  /// Each copy is the one before it, moved. With 0 the originals move.
  int copies = 0;
  int tag_step = 0;
  /// The segments that take part; all if the first tag is 0. Patches always do.
  int first_tag = 0, last_tag = 0;
};

void GMCOPY(Draft& draft, const Move& move);

/// The coordinates whose signs are to be reversed.
struct Mirrors {
  bool x, y, z;
};

/// Adds mirror images, in the order z, y, x, and declares the draft symmetric.
void MIRROT(Draft& draft, const Mirrors& mirrors, int tag_step);

/// Repeats the draft evenly around the Z axis, to so many sections in all, and declares it symmetric.
void MIRROT(Draft& draft, int sections, int tag_step);

void scale(Draft& draft, double factor);

}  // namespace solver

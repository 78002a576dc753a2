// The electric field of a straight segment in free space, in its own cylindrical coordinates.
#pragma once

#include "solver/fill/kernels/source.h"

namespace solver {

struct LocalFields {
  Terms<Complex> axial, radial;
};

/// The thin-wire kernel: the current is a filament on the axis. `self` marks the segment's own centre.
LocalFields FLDTW(const SRCSEG& source, const LocalPoint& at, bool self, const Warn& warn);

/// The extended kernel: the current flows on the surface, to second order in the radius.
LocalFields FLDXK(const SRCSEG& source, const LocalPoint& at, bool self, const Warn& warn);

/// Far away: the whole current moment sits at the centre.
LocalFields far_approximation(const SRCSEG& source, const LocalPoint& at);

}  // namespace solver

// Surface patches. The outward normal follows the corners by the right-hand rule. A patch without area is
// an error stop.
#pragma once

#include "solver/geometry/draft.h"

namespace solver {

enum class PatchShape { arbitrary, rectangle, triangle, quadrilateral };

using Corners = std::array<Vector, 4>;

/// A patch of any shape, by its centre, its unit normal and its area.
void SURFGEN(Draft& draft, const Vector& centre, const Vector& normal, double area);

/// A patch by its corners; only a quadrilateral needs the fourth.
void SURFGEN(Draft& draft, PatchShape shape, const Corners& corners);

/// A parallelogram of `columns` patches along side 1-2 by `rows` along side 2-3.
void SURFGEN(Draft& draft, const Corners& corners, int columns, int rows);

}  // namespace solver

/*
 * Stops the run when a draft's segments and patches together would exceed one shared limit.
 */
#include "solver/geometry/draft.h"

#include "solver/common/error_stop.h"

namespace solver {

void Draft::require_room(long more) const {
  if (segment_count() + patch_count() + more > max_elements) {
    throw console_stop("(' NUMBER OF WIRE SEGMENTS AND SURFACE PATCHES EXCEEDS',' DIMENSION LIMIT.')");
  }
}

}  // namespace solver

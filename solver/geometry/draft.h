// A structure while its cards are read: in metres, with each segment given by its two ends.
#pragma once

#include "solver/common/records.h"

namespace solver {

struct DraftSegment {
  std::array<SingleVector, 2> ends;
  float radius = 0;
  int tag = 0;
  std::array<Joint, 2> joints = {};
};

struct Draft {
  std::vector<DraftSegment> segments;
  std::vector<Patch> patches;
  GEOCOUNTS counts;

  int segment_count() const { return static_cast<int>(segments.size()); }
  int patch_count() const { return static_cast<int>(patches.size()); }

  /// An error stop unless so many more segments or patches fit.
  void require_room(long more) const;

  /// Makes the whole structure one cell.
  void drop_symmetry() {
    counts.cell_segments = segment_count();
    counts.cell_patches = patch_count();
    counts.symmetry = symmetry_flag::none;
  }
};

}  // namespace solver

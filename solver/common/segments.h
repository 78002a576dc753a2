// Finding segments: by tag, and around a junction.
#pragma once

#include <vector>

#include "solver/common/records.h"

namespace solver {

/// Index of the segment at a position (from 1) among those with a tag. Tag 0 counts all segments.
int SEGOFTAG(const std::vector<Segment>& segments, int tag, int position);

/// A joint as reports and files show it: 0 free, the segment's own number on the ground, 10000 + n on patch
/// n, and otherwise the next segment's number, negative where like ends meet.
int connection_code(const Joint& joint, SegmentEnd at);

/// The joint of a connection code, or nothing if a structure of that size cannot hold it.
std::optional<Joint> joint_of_code(int code, SegmentEnd at, int segment_count, int patch_count);

struct Junction {
  /// The other wire ends, in the order of the walk.
  std::vector<SegmentEnd> others;
  /// False if the walk met a dead end, or too many ends, before it was back at its start.
  bool closed = true;
};

/// Walks around the junction at one end of a segment. A free, grounded or patch end has no others.
template <class HasJoints>
Junction junction_at(const std::vector<HasJoints>& segments, SegmentEnd start) {
  Junction junction;
  for (SegmentEnd at = start;;) {
    const Joint& joint = segments[at.segment].joints[at.end];
    if (joint.kind != Joint::Kind::wire) {
      junction.closed = junction.others.empty();
      return junction;
    }
    at = joint.next;
    if (at.segment == start.segment) return junction;
    junction.others.push_back(at);
    if (std::ssize(junction.others) == max_junction_ends) {
      junction.closed = false;
      return junction;
    }
  }
}

}  // namespace solver

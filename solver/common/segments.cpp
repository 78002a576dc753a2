/*
 * Turns a tag and position into a segment index, and a joint into one signed number and back;
 * joint_of_code reads what connection_code writes, so the two must change together.
 */
#include "solver/common/segments.h"

#include "solver/common/error_stop.h"

namespace solver {
namespace {

constexpr int patch_code_base = 10000;

}  // namespace

int SEGOFTAG(const std::vector<Segment>& segments, int tag, int position) {
  if (position <= 0) {
    throw console_stop(
        "(4X,'CHECK DATA, PARAMETER SPECIFYING SEGMENT POSITION IN A GROUP OF EQUAL TAGS MUST NOT BE ZERO')");
  }
  int found = 0;
  for (int i = 0; i < std::ssize(segments); ++i) {
    // The count advances only on a matching tag: with tags 5, 7, 5, position 2 of tag 5 is index
    // 2.
    if ((tag == 0 || segments[i].tag == tag) && ++found == position) return i;
  }
  if (tag == 0) throw Failure("the structure has no segment " + std::to_string(position));
  throw console_stop("(/,/,/,10X,'NO SEGMENT HAS AN ITAG OF ',I5)", tag);
}

int connection_code(const Joint& joint, SegmentEnd at) {
  switch (joint.kind) {
    case Joint::Kind::ground:
      return at.segment + 1;
    case Joint::Kind::wire:
      return (joint.next.end == at.end ? -1 : 1) * (joint.next.segment + 1);
    case Joint::Kind::patch:
      return patch_code_base + joint.patch + 1;
    case Joint::Kind::free:
      break;
  }
  return 0;
}

std::optional<Joint> joint_of_code(int code, SegmentEnd at, int segment_count, int patch_count) {
  if (code == 0) return Joint{};
  if (code == at.segment + 1) return Joint{.kind = Joint::Kind::ground};
  // A wire's foot takes four consecutive patches, so code 10001 needs a patch_count of at least 4.
  if (code > patch_code_base && code - patch_code_base + 3 <= patch_count) {
    return Joint{.kind = Joint::Kind::patch, .patch = code - patch_code_base - 1};
  }
  if (code < -segment_count || code > segment_count) return std::nullopt;
  // Seen from end 1, code 3 gives end 0 of segment index 2, and -3 gives its end 1.
  return Joint{.kind = Joint::Kind::wire, .next = {std::abs(code) - 1, code < 0 ? at.end : 1 - at.end}};
}

}  // namespace solver

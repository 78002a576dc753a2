/*
 * Turns a stored segment into a field source, with its half-length sine and cosine worked out once
 * and each end classed for the extended kernel; the image mirrors only place and direction.
 */
#include "solver/fill/kernels/source.h"

namespace solver {
namespace {

EndClass end_class(const std::vector<Segment>& segments, SegmentEnd at) {
  const Segment& segment = segments[at.segment];
  const Joint& joint = segment.joints[at.end];
  if (joint.kind == Joint::Kind::free) return EndClass::free;
  if (joint.kind == Joint::Kind::patch) return EndClass::other;
  if (joint.kind == Joint::Kind::ground) {
    return horizontal_length(segment.direction) <= 1e-4 ? EndClass::straight : EndClass::other;
  }
  const Segment& neighbour = segments[joint.next.segment];
  const Joint& back = neighbour.joints[joint.next.end];
  // Two wires that meet alone point back at each other. If segments 0, 1 and 2 share a junction, 0
  // leads to 1 but 1 leads to 2, so the end is not straight.
  const bool only_two =
      back.kind == Joint::Kind::wire && back.next.segment == at.segment && back.next.end == at.end;
  // The absolute value accepts a neighbour drawn in the opposite sense.
  const bool collinear = std::abs(dot(neighbour.direction, segment.direction)) >= 0.999999f;
  const bool same_radius = std::abs(neighbour.radius / segment.radius - 1) <= 1e-6;
  return only_two && collinear && same_radius ? EndClass::straight : EndClass::other;
}

}  // namespace

SRCSEG::SRCSEG(const std::vector<Segment>& segments, int index)
    : centre(segments[index].centre),
      direction(unit(segments[index].direction)),
      length(segments[index].length),
      radius(segments[index].radius),
      sin_half(std::sin(pi * length)),
      cos_half(std::cos(pi * length)),
      ends{end_class(segments, {index, 0}), end_class(segments, {index, 1})} {}

SRCSEG SRCSEG::image() const {
  SRCSEG image = *this;
  image.centre = mirrored(centre);
  image.direction = mirrored(direction);
  return image;
}

}  // namespace solver

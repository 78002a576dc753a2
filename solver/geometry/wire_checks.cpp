#include "solver/geometry/wire_checks.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <set>

namespace solver {
namespace {

/// Ends closer than this share of the shorter segment are one end, as the connection analysis has them.
constexpr double same_end_share = 1e-3;

struct Stretch {
  Vector start, span;  // from end 1 to end 2

  explicit Stretch(const Segment& segment)
      : start(Vector(segment.centre) - 0.5 * segment.length * Vector(segment.direction)),
        span(segment.length * Vector(segment.direction)) {}

  Vector at(double share) const { return start + share * span; }
  Vector end(int which) const { return which == 0 ? start : start + span; }
};

double clamped(double share) { return std::clamp(share, 0.0, 1.0); }

double distance_to(const Stretch& line, const Vector& point) {
  const double squared = dot(line.span, line.span);
  return length(point - line.at(squared > 0 ? clamped(dot(point - line.start, line.span) / squared) : 0));
}

/// The least distance between two stretches: the closest point of each to the other, refined once.
double distance_between(const Stretch& a, const Stretch& b) {
  const Vector gap = a.start - b.start;
  const double aa = dot(a.span, a.span), bb = dot(b.span, b.span), ab = dot(a.span, b.span);
  const double denominator = aa * bb - ab * ab;
  double s = denominator > 1e-12 * aa * bb
                 ? clamped((ab * dot(b.span, gap) - bb * dot(a.span, gap)) / denominator)
                 : 0;
  const double t = clamped((dot(b.span, gap) + s * ab) / bb);
  s = clamped((t * ab - dot(a.span, gap)) / aa);
  return std::min({length(a.at(s) - b.at(t)), distance_to(a, b.start), distance_to(a, b.end(1)),
                   distance_to(b, a.start), distance_to(b, a.end(1))});
}

/// The directions in which two segments leave an end that they share, or nothing.
std::optional<std::pair<Vector, Vector>> ways_from_shared_end(const Stretch& a, const Stretch& b,
                                                              double tolerance) {
  for (int i : {0, 1}) {
    for (int k : {0, 1}) {
      if (length(a.end(i) - b.end(k)) > tolerance) continue;
      return std::pair(i == 0 ? a.span : -1.0 * a.span, k == 0 ? b.span : -1.0 * b.span);
    }
  }
  return std::nullopt;
}

/// Whether a stretch lies wholly past one end of another, beyond the plane across that end.
bool lies_past_an_end(const Stretch& other, const Stretch& of) {
  const double squared = dot(of.span, of.span);
  const double start = dot(other.start - of.start, of.span) / squared,
               end = dot(other.end(1) - of.start, of.span) / squared;
  return std::min(start, end) >= 1 || std::max(start, end) <= 0;
}

/// Whether two segments overlap. Two of one wire with so much wire between them do not if they are at least
/// half that far apart: a straight wire of segments shorter than its radius does not overlap itself.
bool overlap(const Segment& first, const Segment& second, double wire_between) {
  const double reach = std::max(first.radius, second.radius);
  const double apart = length(Vector(first.centre) - Vector(second.centre));
  if (apart > 0.5 * (first.length + second.length) + reach) return false;
  const Stretch a(first), b(second);
  if (const auto ways = ways_from_shared_end(a, b, same_end_share * std::min(first.length, second.length))) {
    // Joined segments overlap only if they fold back, at an acute angle, and one runs along the other.
    return dot(ways->first, ways->second) > 0 &&
           (distance_to(b, first.centre) < reach || distance_to(a, second.centre) < reach);
  }
  // Ends that face each other, as two tubes do across a thin feed wire, share no length and do not cross.
  if (lies_past_an_end(a, b) && lies_past_an_end(b, a)) return false;
  const double distance = distance_between(a, b);
  return distance < reach && distance < 0.5 * wire_between;
}

/// The first segment of each segment's wire. A wire, as the report shows it, is a run of consecutive segments
/// with one tag.
std::vector<int> wire_starts(const std::vector<Segment>& segments) {
  std::vector<int> starts(segments.size());
  for (std::size_t i = 1; i < segments.size(); ++i) {
    starts[i] = segments[i].tag == segments[i - 1].tag ? starts[i - 1] : static_cast<int>(i);
  }
  return starts;
}

platform::ItemList wire_items(const std::vector<Segment>& segments, const std::vector<int>& starts,
                              int first) {
  int last = first;
  while (last + 1 < std::ssize(segments) && starts[last + 1] == first) ++last;
  return platform::ItemList(segments[first].tag, first + 1, last + 1);
}

}  // namespace

void warn_of_overlaps(const std::vector<Segment>& segments, const Warn& warn) {
  const std::vector<int> starts = wire_starts(segments);
  std::vector<double> along(segments.size() + 1);  // the length of the segments before each
  for (std::size_t i = 0; i < segments.size(); ++i) along[i + 1] = along[i] + segments[i].length;
  std::set<std::pair<int, int>> warned;
  for (int i = 0; i < std::ssize(segments); ++i) {
    for (int k = i + 1; k < std::ssize(segments); ++k) {
      const double wire_between =
          starts[i] == starts[k] ? along[k] - along[i + 1] : std::numeric_limits<double>::infinity();
      if (!overlap(segments[i], segments[k], wire_between) || !warned.emplace(starts[i], starts[k]).second)
        continue;
      const platform::ItemList one = wire_items(segments, starts, starts[i]);
      if (starts[i] == starts[k]) {
        warn(platform::format(
            "(' WARNING - THE WIRE OF TAG',I5,' (SEGMENTS',I5,' TO',I5,') OVERLAPS ITSELF')", one));
      } else {
        warn(platform::format(
            "(' WARNING - THE WIRES OF TAG',I5,' (SEGMENTS',I5,' TO',I5,') AND TAG',I5,' (SEGMENTS',I5,' TO',I5,"
            "') OVERLAP')",
            one, wire_items(segments, starts, starts[k])));
      }
    }
  }
}

void warn_of_wires_near_ground(const std::vector<Segment>& segments, const Warn& warn) {
  const std::vector<int> starts = wire_starts(segments);
  int warned = -1;  // the first segment of the wire last warned of
  for (int i = 0; i < std::ssize(segments); ++i) {
    const Segment& segment = segments[i];
    const Stretch stretch(segment);
    double lowest = std::numeric_limits<double>::infinity();
    for (int end : {0, 1}) {
      const bool is_grounded = segment.joints[end].kind == Joint::Kind::ground;
      lowest = std::min(lowest, stretch.end(is_grounded ? 1 - end : end).z);
    }
    if (lowest >= segment.radius || starts[i] == warned) continue;
    warned = starts[i];
    warn(platform::format(
        "(' WARNING - THE WIRE OF TAG',I5,' (SEGMENTS',I5,' TO',I5,') COMES CLOSER TO THE GROUND THAN ITS RADIUS')",
        wire_items(segments, starts, starts[i])));
  }
}

void warn_of_short_segments(const GEOARR& structure, bool extended_kernel, const Warn& warn) {
  const std::vector<Segment>& segments = structure.segments;
  const std::vector<int> starts = wire_starts(segments);
  const double fewest = extended_kernel ? fewest_radii_extended : fewest_radii_thin;
  std::vector<double> shortest(segments.size(), fewest);  // in radii, for each wire by its first segment
  for (int i = structure.counts.stored_segments; i < std::ssize(segments); ++i) {
    shortest[starts[i]] = std::min(shortest[starts[i]], double{segments[i].length / segments[i].radius});
  }
  for (int first = 0; first < std::ssize(segments); ++first) {
    // A segment that single precision puts a few digits short of the limit is at the limit: only one that is
    // shorter in the hundredths that the warning shows is too short.
    if (std::round(shortest[first] * 100) / 100 >= fewest) continue;
    warn(platform::format(
        "(' WARNING - THE WIRE OF TAG',I5,' (SEGMENTS',I5,' TO',I5,') HAS A SEGMENT ONLY',F7.2,"
        "' RADII LONG, LESS THAN',I2)",
        wire_items(segments, starts, first), shortest[first], static_cast<int>(fewest)));
  }
}

}  // namespace solver

#include "solver/geometry/wire_checks.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>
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

/// Which of a set of nodes are one.
class Partition {
 public:
  explicit Partition(int size) : parent_(size) { std::iota(parent_.begin(), parent_.end(), 0); }

  int find(int node) {
    while (parent_[node] != node) node = parent_[node] = parent_[parent_[node]];
    return node;
  }
  void join(int a, int b) { parent_[find(a)] = find(b); }

 private:
  std::vector<int> parent_;
};

/// The wires as a graph: each junction, and the ground, is a node, and each segment an edge between two.
struct WireGraph {
  std::vector<std::array<int, 2>> ends;  // the nodes at the ends of each segment
  int node_count = 0;

  explicit WireGraph(const std::vector<Segment>& segments) {
    const int count = static_cast<int>(segments.size()), ground = 2 * count;
    Partition junctions(2 * count + 1);  // segment ends, and the ground
    for (int i = 0; i < count; ++i) {
      for (int end : {0, 1}) {
        const Joint& joint = segments[i].joints[end];
        if (joint.kind == Joint::Kind::wire)
          junctions.join(2 * i + end, 2 * joint.next.segment + joint.next.end);
        if (joint.kind == Joint::Kind::ground) junctions.join(2 * i + end, ground);
      }
    }
    node_count = 2 * count + 1;
    for (int i = 0; i < count; ++i) ends.push_back({junctions.find(2 * i), junctions.find(2 * i + 1)});
  }

  /// Whether each segment lies on a closed loop: whether it is no bridge, whose removal parts the graph.
  std::vector<bool> on_loops() const {
    std::vector<std::vector<std::pair<int, int>>> around(node_count);  // node and segment
    for (int i = 0; i < std::ssize(ends); ++i) {
      around[ends[i][0]].emplace_back(ends[i][1], i);
      around[ends[i][1]].emplace_back(ends[i][0], i);
    }
    std::vector<int> found(node_count, -1), lowest(node_count);
    std::vector<bool> on_loop(ends.size(), true);
    int time = 0;
    // A depth-first walk: a segment is a bridge when nothing beyond it reaches back above it.
    const auto walk = [&](const auto& self, int node, int by_segment) -> void {
      found[node] = lowest[node] = time++;
      for (const auto& [next, segment] : around[node]) {
        if (segment == by_segment) continue;
        if (found[next] >= 0) {
          lowest[node] = std::min(lowest[node], found[next]);
          continue;
        }
        self(self, next, segment);
        lowest[node] = std::min(lowest[node], lowest[next]);
        if (lowest[next] > found[node]) on_loop[segment] = false;
      }
    };
    for (int node = 0; node < node_count; ++node) {
      if (found[node] < 0) walk(walk, node, -1);
    }
    return on_loop;
  }
};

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

void warn_of_short_loop_segments(const std::vector<Segment>& segments, const Warn& warn) {
  const WireGraph graph(segments);
  const std::vector<bool> on_loop = graph.on_loops();
  Partition loops(graph.node_count);
  for (int i = 0; i < std::ssize(segments); ++i) {
    if (on_loop[i]) loops.join(graph.ends[i][0], graph.ends[i][1]);
  }
  std::map<int, int> shortest;  // the shortest segment of each loop, by one of its nodes
  for (int i = 0; i < std::ssize(segments); ++i) {
    if (!on_loop[i]) continue;
    const auto [entry, is_new] = shortest.emplace(loops.find(graph.ends[i][0]), i);
    if (!is_new && segments[i].length < segments[entry->second].length) entry->second = i;
  }
  const std::vector<int> starts = wire_starts(segments);
  for (const auto& [loop, i] : shortest) {
    if (segments[i].length >= shortest_loop_segment) continue;
    warn(platform::format(
        "(' WARNING - THE LOOP THROUGH THE WIRE OF TAG',I5,' (SEGMENTS',I5,' TO',I5,') HAS A SEGMENT ONLY',1P,"
        "E9.2,' WAVELENGTH LONG; BELOW',E8.1,' ITS REACTANCE LOSES DIGITS')",
        wire_items(segments, starts, starts[i]), segments[i].length, shortest_loop_segment));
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

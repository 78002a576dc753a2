/*
 * Finds what wire ends touch, be it ground, a patch or another wire, and records it in their
 * joints. CONNECT runs the steps on one shared Draft, and their order matters: symmetry is
 * adjusted before patches are split, ends are joined before wires are tied to patches, and
 * junctions are settled once the joints stand. Stored elements whose connections changed are
 * gathered in Rejoined for the caller. Geometry that cannot be joined stops the run.
 */
#include "solver/geometry/connections.h"

#include <algorithm>

#include "solver/common/error_stop.h"
#include "solver/common/segments.h"

namespace solver {
namespace {

/// Ends meet when they are closer than this share of the segment that looks for them.
constexpr double contact_share = 1e-3;
constexpr int max_rejoined_segments = 50;
constexpr int max_rejoined_patches = 10;
/// Where a stored patch goes when its quarters replace it.
constexpr float retired_height_m = 10000;

// The sum of the coordinate differences, not the straight distance: (3, 4, 0) is 7 from the
// origin.
double block_distance(const Vector& a, const Vector& b) {
  return std::abs(a.x - b.x) + std::abs(a.y - b.y) + std::abs(a.z - b.z);
}

void add_rejoined(std::vector<int>& list, int element, int limit) {
  // A repeat returns before the limit is tested, so an element already in a full list does not
  // stop the run.
  if (std::ranges::count(list, element) > 0) return;
  if (std::ssize(list) == limit) {
    throw console_stop(
        "(' ERROR - NO. NEW SEGMENTS CONNECTED TO N.G.F. SEGMENTS',' OR PATCHES EXCEEDS LIMIT OF',I5)",
        limit);
  }
  list.push_back(element);
}

void adjust_symmetry_to_ground(Draft& draft) {
  GEOCOUNTS& counts = draft.counts;
  if (counts.symmetry == symmetry_flag::planes_with_xy) {
    // A ground makes the two sides of the XY plane unlike, so cells merge in pairs: 8 cells of 10
    // segments become 4 of 20. The one-cell test below needs the merged counts.
    counts.cell_segments *= 2;
    counts.cell_patches *= 2;
  }
  const bool is_tilted = std::abs(counts.symmetry) > symmetry_flag::planes_with_xy;
  const bool is_one_cell =
      counts.cell_segments == draft.segment_count() && counts.cell_patches == draft.patch_count();
  if (is_tilted || is_one_cell) draft.drop_symmetry();
}

/// The first end within the tolerance, searching onwards from the next segment and then from the start.
Joint nearest_wire_end(const std::vector<DraftSegment>& segments, SegmentEnd from, double tolerance) {
  const Vector point = segments[from.segment].ends[from.end];
  for (int other = from.segment;;) {
    // Starting after the segment itself makes the joints of a junction a ring: if 0, 1 and 2 meet,
    // 0 finds 1, 1 finds 2 and 2 finds 0. The search ends back at its own segment, whose other end
    // is not tried.
    if (++other == std::ssize(segments)) other = 0;
    if (other == from.segment) return {};
    for (int end : {0, 1}) {
      if (block_distance(point, segments[other].ends[end]) <= tolerance)
        return {Joint::Kind::wire, {other, end}};
    }
  }
}

void join_ends(Draft& draft, int index, bool joins_ground) {
  DraftSegment& segment = draft.segments[index];
  const double tolerance = contact_share * length(segment.ends[1] - segment.ends[0]);
  for (int end : {0, 1}) {
    // A reference, so that setting it to 0 moves the end itself onto the plane. With ground
    // joining on and a segment of length 1, the tolerance is 0.001: a height of -0.0005 becomes 0,
    // and -0.002 stops the run.
    float& height = segment.ends[end].z;
    if (joins_ground && height <= -tolerance) {
      throw console_stop("(' GEOMETRY DATA ERROR-- SEGMENT',I5,' EXTENDS BELOW GROUND')", index + 1);
    }
    if (joins_ground && height <= tolerance) {
      // End 0 was settled in the pass before, so its joint tells whether both ends touch the
      // ground.
      if (end == 1 && segment.joints[0].kind == Joint::Kind::ground) {
        throw console_stop("(' GEOMETRY DATA ERROR--SEGMENT',I5,' LIES IN GROUND ','PLANE.')", index + 1);
      }
      segment.joints[end] = {Joint::Kind::ground};
      height = 0;
    } else if (segment.joints[end].kind != Joint::Kind::patch) {  // a stored wire stays on its patch
      segment.joints[end] = nearest_wire_end(draft.segments, {index, end}, tolerance);
    }
  }
}

/// The joint of the first segment, from `first_segment` on, that ends at the centre of a patch.
Joint* wire_end_on(Draft& draft, int patch, int first_segment) {
  for (int i = first_segment; i < draft.segment_count(); ++i) {
    auto& [ends, radius, tag, joints] = draft.segments[i];
    for (int end : {0, 1}) {
      if (block_distance(ends[end], draft.patches[patch].centre) <=
          contact_share * block_distance(ends[0], ends[1])) {
        return &joints[end];
      }
    }
  }
  return nullptr;
}

/// Replaces a patch by four, in its place or, if it is stored, after the last. Returns the first of them.
int QUARTER(Draft& draft, int index) {
  const bool is_stored = index < draft.counts.stored_patches;
  const int added = is_stored ? 4 : 3;
  draft.require_room(added);
  // A copy, taken before a stored patch is sent away and before the insertion moves elements.
  const Patch whole = draft.patches[index];
  const int first = is_stored ? draft.patch_count() : index;
  if (is_stored) draft.patches[index].centre.z = retired_height_m;
  // In place, 3 copies push the original into the fourth slot: splitting patch 4 fills 4 to 7 and
  // moves later patches up by 3. A stored patch keeps its index and its 4 quarters go to the end,
  // so no other index changes.
  draft.patches.insert(draft.patches.begin() + first, added, whole);
  // Only a split in the first cell changes the size of a cell; splits in other cells add to the
  // total alone.
  if (index < draft.counts.cell_patches) draft.counts.cell_patches += added;

  // Taken as a square, an area of 4 has sides of 2, so the quarters' centres lie 0.5 away along
  // each tangent.
  const double offset = std::sqrt(whole.area) / 4;
  Patch* quarter = &draft.patches[first];
  for (const auto& [along1, along2] : {std::pair(1, 1), {-1, 1}, {-1, -1}, {1, -1}}) {
    quarter->centre = single(whole.centre + offset * (along1 * whole.tangent1 + along2 * whole.tangent2));
    quarter->area = whole.area / 4;
    ++quarter;
  }
  return first;
}

void join_wires_to_patches(Draft& draft, Rejoined& rejoined) {
  const auto join = [&](int patch, int first_segment) {
    Joint* joint = wire_end_on(draft, patch, first_segment);
    if (joint) *joint = {.kind = Joint::Kind::patch, .patch = QUARTER(draft, patch)};
    return joint != nullptr;
  };
  // Patches are visited in rising order, so a split shifts only those not yet visited, and the
  // indices already kept in joints stay right. The count is read again on each pass because splits
  // add patches. Stored patches come second, as their quarters go to the end and shift nothing.
  for (int p = draft.counts.stored_patches; p < draft.patch_count(); ++p) join(p, 0);
  for (int p = 0; p < draft.counts.stored_patches; ++p) {
    if (join(p, draft.counts.stored_segments)) add_rejoined(rejoined.patches, p, max_rejoined_patches);
  }
}

void print_totals(const Draft& draft, Report& report) {
  const GEOCOUNTS& counts = draft.counts;
  report.print(
      "(/,3X,'TOTAL SEGMENTS USED=',I5,5X,'NO. SEG. IN ','A SYMMETRIC CELL=',I5,5X,'SYMMETRY FLAG=',I3)",
      draft.segment_count(), counts.cell_segments, counts.symmetry);
  if (draft.patch_count() > 0) {
    report.print("(3X,'TOTAL PATCHES USED=',I5,6X,'NO. PATCHES IN A SYMMETRIC CELL=',I5)",
                 draft.patch_count(), counts.cell_patches);
  }
  const int cells =
      (draft.segment_count() + draft.patch_count()) / (counts.cell_segments + counts.cell_patches);
  if (cells == 1) return;
  if (counts.symmetry < 0) {
    report.print("(' STRUCTURE HAS',I4,' FOLD ROTATIONAL SYMMETRY',/)", cells);
  } else {
    report.print("(' STRUCTURE HAS',I2,' PLANES OF SYMMETRY',/)", cells == 8 ? 3 : cells / 2);
  }
}

/// All the ends of a junction if `start` is on its lowest segment, and otherwise none.
std::vector<SegmentEnd> junction_led_by(const Draft& draft, SegmentEnd start) {
  auto [ends, closed] = junction_at(draft.segments, start);
  // Only the lowest segment leads: for a junction of 2, 5 and 7, the calls from 5 and 7 return
  // nothing, so they do not average or print it again.
  const auto is_lower = [&](SegmentEnd other) { return other.segment < start.segment; };
  if (ends.empty() || std::ranges::any_of(ends, is_lower)) return {};
  if (!closed)
    throw console_stop("(' CONNECT - SEGMENT CONNECTION ERROR FOR SEGMENT',I5)", ends.back().segment + 1);
  ends.insert(ends.begin(), start);
  return ends;
}

void draw_together(Draft& draft, const std::vector<SegmentEnd>& junction) {
  Vector sum;
  // The sum is complete before an end moves. An empty junction passes through, as the division
  // sits inside the second loop.
  for (const auto [segment, end] : junction) sum = sum + draft.segments[segment].ends[end];
  for (const auto [segment, end] : junction)
    draft.segments[segment].ends[end] = single(sum / junction.size());
}

void list_stored_members(const std::vector<SegmentEnd>& junction, int stored_segments, Rejoined& rejoined) {
  const auto is_stored = [&](SegmentEnd member) { return member.segment < stored_segments; };
  // A junction of stored segments alone has gained no new wire, and an empty one also leaves here.
  if (std::ranges::all_of(junction, is_stored)) return;
  for (const SegmentEnd member : junction) {
    if (is_stored(member)) add_rejoined(rejoined.segments, member.segment, max_rejoined_segments);
  }
}

void settle_junctions(Draft& draft, Rejoined& rejoined, Report& report) {
  report.print(
      "(/,/,9X,'- MULTIPLE WIRE JUNCTIONS -',/,1X,'JUNCTION',4X,'SEGMENTS  (- FOR END 1, + FOR END 2)')");
  int printed = 0;
  for (int i = 0; i < draft.segment_count(); ++i) {
    for (int end : {0, 1}) {
      const std::vector<SegmentEnd> junction = junction_led_by(draft, {i, end});
      // Both calls come before the size test, so joints of two wires are also drawn together and
      // listed, though not printed.
      draw_together(draft, junction);
      list_stored_members(junction, draft.counts.stored_segments, rejoined);
      if (junction.size() < 3) continue;
      platform::ItemList members;
      // Segment index 4 shows as -5 for its first end and as 5 for its second.
      for (const SegmentEnd member : junction) members.add((member.end == 0 ? -1 : 1) * (member.segment + 1));
      report.print("(1X,I5,5X,20I5,/,(11X,20I5))", ++printed, members);
    }
  }
  if (printed == 0) report.print("(2X,'NONE')");
}

/// A stored end that now stands on a new patch, or that has gained or lost the ground, has a new basis
/// function.
void list_changed_ends(const Draft& draft, const std::vector<DraftSegment>& stored, Rejoined& rejoined) {
  for (int i = 0; i < std::ssize(stored); ++i) {
    for (int end : {0, 1}) {
      const Joint &before = stored[i].joints[end], &now = draft.segments[i].joints[end];
      // A wire joint that now leads to another wire passes unnoticed here; list_stored_members
      // covers stored wires that meet new ones.
      if (now.kind != before.kind || now.patch != before.patch) {
        add_rejoined(rejoined.segments, i, max_rejoined_segments);
      }
    }
  }
}

}  // namespace

Rejoined CONNECT(Draft& draft, int ground_flag, Report& report) {
  // A negative flag reports the ground and adjusts the symmetry, but only a positive one joins
  // wire ends to it.
  if (ground_flag != 0) {
    report.print("(/,3X,'GROUND PLANE SPECIFIED.')");
    adjust_symmetry_to_ground(draft);
  }
  if (ground_flag > 0) {
    report.print(
        "(/,3X,'WHERE WIRE ENDS TOUCH GROUND, CURRENT WILL BE ','INTERPOLATED TO IMAGE IN GROUND PLANE.',/)");
  }
  // Copied before join_ends overwrites the joints, because list_changed_ends compares against the
  // old ones.
  const std::vector stored(draft.segments.begin(), draft.segments.begin() + draft.counts.stored_segments);
  Rejoined rejoined;
  for (int i = 0; i < draft.segment_count(); ++i) join_ends(draft, i, ground_flag > 0);
  join_wires_to_patches(draft, rejoined);
  print_totals(draft, report);
  if (draft.segment_count() > 0) settle_junctions(draft, rejoined, report);
  list_changed_ends(draft, stored, rejoined);
  return rejoined;
}

}  // namespace solver

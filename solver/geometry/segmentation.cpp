/*
 * Converts a draft into finished segments, each with a centre, length and direction, and prints
 * the tables of segments and patches. Segments are converted, printed and checked one by one, and
 * the first fault ends the run with a message that locates it. The other direction is here too: a
 * stored structure in wavelengths becomes a draft in metres, so that new cards can add to it.
 */
#include "solver/geometry/segmentation.h"

#include <algorithm>
#include <optional>
#include <string>

#include "solver/common/error_stop.h"
#include "solver/common/segments.h"

namespace solver {
namespace {

// Ends (0,0,0) and (0,0,2) give centre (0,0,1), direction (0,0,1) and length 2. Coinciding ends
// keep a zero direction instead of dividing by 0; the length check in fault_of then refuses the
// segment.
Segment by_its_centre(const DraftSegment& draft) {
  const Vector span = draft.ends[1] - draft.ends[0];
  const double size = length(span);
  return {single(0.5 * (draft.ends[0] + draft.ends[1])),
          single(size > 0 ? span / size : span),
          static_cast<float>(size),
          draft.radius,
          draft.tag,
          draft.joints};
}

void show_segment(const Segment& segment, int index, const TableOptions& options, Output& out) {
  const auto& [centre, direction, length, radius, tag, joints] = segment;
  // Alpha is the elevation above the xy plane and beta the azimuth from the x axis: direction
  // (0,0.6,0.8) has alpha 53.13 and beta 90 degrees.
  const double alpha_deg = ARCTAN2(direction.z, horizontal_length(direction)) * degrees_per_radian;
  const double beta_deg = ARCTAN2(direction.y, direction.x) * degrees_per_radian;
  const int number = index + 1;
  const int before = connection_code(joints[0], {index, 0}), after = connection_code(joints[1], {index, 1});
  if (options.lines) {
    out.report.print("(1X,I5,4F10.5,1X,3F10.5,1X,3I5,2X,I5)", number, xyz(centre), length, alpha_deg,
                     beta_deg, radius, before, number, after, tag);
  }
  // Plot records do not depend on the lines option, so they are written even when the table is
  // left empty.
  if (options.plot == 2) {
    out.plot.record(centre.x, centre.y, centre.z, length, number, tag);
  } else if (options.plot != 0) {
    out.plot.record(centre.x, centre.y, centre.z, length, alpha_deg, beta_deg, radius, before, number, after);
  }
}

/// What is wrong with a segment, in the report's words and in those of a message, or nothing.
struct SegmentFault {
  std::string_view records, words;
};

std::optional<SegmentFault> fault_of(const Segment& segment, bool has_values) {
  // Has to be tested first: comparisons with NaN are false, so a NaN length or radius would pass
  // both tests below.
  if (!has_values)
    return SegmentFault{"IS TOO LARGE FOR SINGLE PRECISION", "is too large for single precision"};
  if (segment.length <= negligible) return SegmentFault{"HAS NO LENGTH", "has no length"};
  if (segment.radius <= 0) return SegmentFault{"HAS A RADIUS OF 0 OR LESS", "has a radius of 0 or less"};
  return std::nullopt;
}

/// Names a segment and its wire, a run of segments with one tag, and says what is wrong with it.
ErrorStop segment_data_error(const std::vector<DraftSegment>& drafts, int index, const SegmentFault& fault) {
  // The wire is found by widening from the faulty segment while the neighbours have the same tag.
  // With tags 1, 1, 2, 2, 2 and index 3 the message names segment 4, in segments 3 to 5. Adjacent
  // wires that share a tag are reported as one.
  const int tag = drafts[index].tag;
  int first = index, last = index;
  while (first > 0 && drafts[first - 1].tag == tag) --first;
  while (last + 1 < std::ssize(drafts) && drafts[last + 1].tag == tag) ++last;
  const auto number = [](int value) { return std::to_string(value); };
  return {
      ErrorStop::Shown::on_console,
      platform::format(
          "(' SEGMENT DATA ERROR',/,' SEGMENT',I5,' OF THE WIRE OF TAG',I5,' (SEGMENTS',I5,' TO',I5,') ',A)",
          index + 1, tag, first + 1, last + 1, fault.records),
      "SEGMENT DATA ERROR: segment " + number(index + 1) + " of the wire of tag " + number(tag) +
          " (segments " + number(first + 1) + " to " + number(last + 1) + ") " + std::string(fault.words)};
}

}  // namespace

std::vector<Segment> finish_segments(const std::vector<DraftSegment>& drafts, const TableOptions& options,
                                     Output& out) {
  if (drafts.empty()) return {};
  out.report.print(
      "(/,/,/,/,33X,'- - - - SEGMENTATION DATA - - - -',/,/,40X,'COORDINATES IN METERS',/,/,"
      "25X,'I+ AND I- INDICATE THE SEGMENTS',' BEFORE AND AFTER I',/,/)");
  out.report.print(
      "(2X,'SEG.',3X,'COORDINATES OF SEG. CENTER',5X,'SEG.',5X,'ORIENTATION ANGLES',4X,'WIRE',4X,"
      "'CONNECTION DATA',3X,'TAG',/,"
      "2X,'NO.',7X,'X',9X,'Y',9X,'Z',7X,'LENGTH',5X,'ALPHA',5X,'BETA',6X,'RADIUS',4X,'I-',3X,'I',4X,'I+',4X,"
      "'NO.')");
  std::vector<Segment> segments;
  for (int i = 0; i < std::ssize(drafts); ++i) {
    const Segment& segment = segments.emplace_back(by_its_centre(drafts[i]));
    const bool has_values =
        is_finite(segment.centre) && is_finite(segment.length) && is_finite(segment.radius);
    // The row is printed before the check, so the table ends with the faulty segment. One with
    // values that are not finite is left out of the table and appears in the message alone.
    if (has_values) show_segment(segment, i, options, out);
    if (const auto fault = fault_of(segment, has_values)) throw segment_data_error(drafts, i, *fault);
  }
  return segments;
}

void finish_patches(const std::vector<Patch>& patches, const TableOptions& options, Report& report) {
  if (patches.empty()) return;
  report.print(
      "(/,/,/,/,44X,'- - - SURFACE PATCH DATA - - -',/,/,49X,'COORDINATES IN METERS',/,/,"
      "1X,'PATCH',5X,'COORD. OF PATCH CENTER',7X,'UNIT NORMAL VECTOR',6X,'PATCH',12X,'COMPONENTS OF UNIT ',"
      "'TANGENT VECTORS',/,"
      "2X,'NO.',6X,'X',9X,'Y',9X,'Z',9X,'X',7X,'Y',7X,'Z',7X,'AREA',7X,'X1',6X,'Y1',6X,'Z1',7X,'X2',6X,'Y2',6X,"
      "'Z2')");
  for (int p = 0; p < std::ssize(patches); ++p) {
    const auto& [centre, tangent1, tangent2, area, normal_factor] = patches[p];
    // The area was positive when the patch was made, but it can still become 0 or infinite in
    // single precision, or through scaling. The check comes before the lines option, so hiding the
    // table does not skip it.
    if (!is_finite(centre) || !is_finite(area) || area == 0) {
      throw Failure("patch " + std::to_string(p + 1) + " has no area, or is too large");
    }
    if (!options.lines) continue;
    report.print("(1X,I4,3F10.5,1X,3F8.4,F10.5,1X,3F8.4,1X,3F8.4)", p + 1, xyz(centre),
                 xyz(normal_factor * cross(tangent1, tangent2)), area, xyz(tangent1), xyz(tangent2));
  }
}

// Lengths, radii and coordinates are multiplied by the wavelength and areas by its square. Each
// end lies half a length from the centre: with a wavelength of 2 m, a centre at z = 0.5 and a
// length of 0.1 along z give ends at 0.9 and 1.1 m. Tags, joints and counts carry over unchanged.
Draft draft_of_stored(const GEOARR& stored) {
  const double wavelength = stored.wavelength_m;
  Draft draft = {{}, stored.patches, stored.counts};
  for (const Segment& segment : stored.segments) {
    const Vector half = segment.length / 2 * segment.direction;
    draft.segments.push_back(
        {{single(wavelength * (segment.centre - half)), single(wavelength * (segment.centre + half))},
         segment.radius * stored.wavelength_m,
         segment.tag,
         segment.joints});
  }
  for (Patch& patch : draft.patches) {
    patch.centre = single(wavelength * patch.centre);
    patch.area *= wavelength * wavelength;
  }
  return draft;
}

void print_stored_ends(const Draft& draft, Report& report) {
  report.print(
      "(39X,'NUMERICAL GREEN''S FUNCTION DATA',/,41X,'COORDINATES OF SEGMENT ENDS',/,51X,'(METERS)',/,"
      "5X,'SEG.',11X,'- - - END ONE - - -',26X,'- - - END TWO - - -',/,"
      "6X,'NO.',6X,'X',14X,'Y',14X,'Z',14X,'X',14X,'Y',14X,'Z')");
  for (int i = 0; i < draft.segment_count(); ++i) {
    report.print("(1X,I7,1P,6E15.6)", i + 1, xyz(draft.segments[i].ends[0]), xyz(draft.segments[i].ends[1]));
  }
}

}  // namespace solver

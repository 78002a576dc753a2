/*
 * Carries a structure through the steps that one frequency needs: scaling to wavelengths, loads,
 * ground, and the filled and factored matrix. The structure in metres is kept, and set_frequency
 * derives a fresh scaled copy from it, which the later steps use. So set_frequency must come
 * before build_matrix, and plan_storage before the first matrix is filled. A structure with a
 * stored part takes another path: adopt brings in its matrix and conditions, and build_matrix then
 * computes only the extension. The has_ and checked_ members last for the whole sweep and keep
 * warnings from being repeated at each frequency.
 */
#include "solver/control/frequency_model.h"

#include <algorithm>
#include <utility>

#include "solver/fields/pattern_report.h"
#include "solver/fill/matrix_fill.h"
#include "solver/geometry/wire_checks.h"

namespace solver {
namespace {

/// The integration along a segment has 65536 steps at most, and needs several to a wavelength.
constexpr float longest_segment = 1e4;
/// In single precision the terms of a segment's current cancel more and more as it shortens. The impedance of
/// a short dipole kept four or five digits down to segments of 1e-5 wavelength; at 1e-6 that of 999 segments
/// was 4 % off, at 1e-7 that of 21 segments 1 %, and at 1e-8 and below they were noise or undefined.
constexpr float shortest_sound_segment = 1e-5f;
// Below this length the run stops; from here up to shortest_sound_segment it goes on with a
// warning. So 5e-7 wavelength warns, and 5e-9 fails.
constexpr float shortest_segment = 1e-8f;

// Takes its own copy, so the caller's structure stays in metres. At a wavelength of 2 m the scale
// is 0.5: a length of 3 m becomes 1.5, and an area of 4 square metres becomes 1. Directions and
// tangents are unit vectors and need no scaling.
GEOARR in_wavelengths(GEOARR structure, float frequency_mhz) {
  structure.wavelength_m = light_speed / frequency_mhz;
  const double scale = frequency_mhz / light_speed;
  for (Segment& segment : structure.segments) {
    segment.centre = single(scale * segment.centre);
    segment.length *= scale;
    segment.radius *= scale;
    if (segment.length > longest_segment) throw Failure("a segment is thousands of wavelengths long");
  }
  for (Patch& patch : structure.patches) {
    patch.centre = single(scale * patch.centre);
    patch.area *= scale * scale;
  }
  return structure;
}

GRIDTAB read_grids() {
  constexpr std::string_view name = "zemgnd.tmp";
  const std::string bytes = platform::read_file(name);
  platform::ByteReader file(name, bytes);
  return get_grids(file);
}

void print_environment(const GNDCRD& ground, Report& report) {
  report.print("(/,/,/,34X,'- - - ANTENNA ENVIRONMENT - - -',/)");
  if (ground.type == GroundType::none) report.print("(44X,'FREE SPACE')");
  if (ground.type == GroundType::perfect) report.print("(42X,'PERFECT GROUND')");
  if (ground.type != GroundType::reflection) return;
  if (ground.radials > 0) {
    print_screen(ground, report);
    report.print("(40X,'MEDIUM UNDER SCREEN -')");
  }
  report.print("(40X,'FINITE GROUND.  REFLECTION COEFFICIENT APPROXIMATION')");
}

}  // namespace

// The warning function holds a reference to the console of the run, which must therefore outlive
// this model. The structure has to be in place before adopt, which derives the order of the
// unknowns from it.
FrequencyModel::FrequencyModel(Geometry geometry, Comments comments, RunState& run)
    : run_(run), in_metres_(std::move(geometry.structure)), comments_(std::move(comments)) {
  fields_.warn = [&console = run.out.console](std::string_view records) { warn_on(console, records); };
  if (geometry.stored) adopt(std::move(*geometry.stored));
}

// The stored matrix holds only for the frequency and ground it was computed with, so these replace
// what the run has requested. The matrix must be moved in before NGFPLAN, which reads its plan.
void FrequencyModel::adopt(StoredStructure stored) {
  run_.requests.sweep.frequency_mhz = stored.conditions.frequency_mhz;
  run_.requests.ground = stored.conditions.ground;
  if (stored.conditions.grids) run_.grids = std::move(stored.conditions.grids);
  has_stored_loads_ = stored.conditions.load_cards > 0;
  system_.matrix = std::move(stored.matrix);
  const EnlargedOrder order(in_metres_);
  extension_plan_ = NGFPLAN(system_.matrix.plan, order.NEQ, order.NEQ2);
  print_plan(*extension_plan_, run_.out.report);
}

void FrequencyModel::plan_storage(int reserve) {
  CORMAT& matrix = system_.matrix;
  // A matrix that already has a plan, such as one that came with a stored part, keeps both its
  // plan and its symmetry.
  if (matrix.plan.in_use > 0) return;
  matrix.plan = MATPLAN(in_metres_.counts.NCELLEQ(), in_metres_.unknown_count(), reserve);
  print_plan(matrix.plan, run_.out.report);
  matrix.symmetry = SYMFAC(in_metres_.counts, in_metres_.segment_count(), in_metres_.patch_count());
}

void FrequencyModel::set_frequency() {
  const Requests& requests = run_.requests;
  const float frequency_mhz = requests.sweep.frequency_mhz;
  if (frequency_mhz <= 0) throw Failure("the sweep has reached a frequency of 0 or less");
  // Each frequency starts again from the metres, so neither scale factors nor rounding build up
  // over a sweep.
  structure_ = in_wavelengths(in_metres_, frequency_mhz);
  check_segment_lengths();
  if (!has_warned_of_loops_) check_loops();

  Report& report = run_.out.report;
  report.print(
      "(/,/,/,/,33X,'- - - - - - FREQUENCY - - - - - -',/,/,36X,'FREQUENCY=',1P,E11.4,' MHZ',/,"
      "36X,'WAVELENGTH=',E11.4,' METERS')",
      frequency_mhz, structure_.wavelength_m);
  report.print(
      "(/,/,/,/,20X,'APPROXIMATE INTEGRATION EMPLOYED FOR SEGMENTS MORE THAN',F8.3,' WAVELENGTHS APART')",
      requests.kernel.far_distance);
  if (requests.kernel.extended) report.print("(/,20X,'THE EXTENDED THIN WIRE KERNEL WILL BE USED')");
}

void FrequencyModel::check_segment_lengths() {
  const auto shortest = std::ranges::min_element(structure_.segments, {}, &Segment::length);
  // An empty structure gives the end iterator, which must be tested before it is read. If the
  // shortest segment is long enough, so are the others.
  if (shortest == structure_.segments.end() || shortest->length >= shortest_sound_segment) return;
  const int number = static_cast<int>(shortest - structure_.segments.begin()) + 1;
  if (shortest->length < shortest_segment) {
    throw Failure(
        platform::format_text("('segment ',A,' is only',1P,E9.2,' wavelength long; below',E8.1,"
                              "' the results are not numbers')",
                              std::to_string(number), shortest->length, shortest_segment));
  }
  // The warning comes once per model, but the failure above is tested first, so a later frequency
  // that makes a segment far too short still stops the run.
  if (std::exchange(has_warned_of_short_segments_, true)) return;
  fields_.warn(platform::format(
      "(' WARNING - SEGMENT',I5,' IS ONLY',1P,E9.2,' WAVELENGTH LONG; BELOW',E8.1,' THE RESULTS LOSE DIGITS')",
      number, shortest->length, shortest_sound_segment));
}

// The flag is set only when a warning is really given, so the check is repeated at each frequency
// until one finds something.
void FrequencyModel::check_loops() {
  warn_of_short_loop_segments(structure_.segments, [&](std::string_view records) {
    has_warned_of_loops_ = true;
    fields_.warn(records);
  });
}

void FrequencyModel::set_loads() {
  Report& report = run_.out.report;
  report.print("(/,/,/,30X,' - - - STRUCTURE IMPEDANCE LOADING - - -')");
  // Without this reset, a second build at the same frequency would start with the loads of the
  // first still in place.
  structure_.ZLD = in_metres_.ZLD;  // those of a stored part
  if (!run_.requests.loads.empty()) {
    ZLOADS(run_.requests.loads, structure_, report);
    warn_of_ignored_loads();
  } else if (has_stored_loads_) {
    report.print("(/,35X,' LOADING ONLY IN N.G.F. SECTION')");
  } else {
    report.print("(/,35X,'THIS STRUCTURE IS NOT LOADED')");
  }
}

void FrequencyModel::warn_of_ignored_loads() {
  const LOADTAB& loads = run_.requests.loads;
  // Cards are remembered by their index, which means nothing once the list has changed. While it
  // stays the same, each card is warned of once, not at each frequency.
  if (loads != checked_loads_) warned_loads_.clear();
  checked_loads_ = loads;
  for (int k : ignored_by_symmetry(loads, structure_)) {
    if (!warned_loads_.insert(k).second) continue;
    fields_.warn(platform::format(
        "(' WARNING - LOADING CARD NO.',I3,' IS IGNORED BEYOND SEGMENT',I5,', THE END OF THE FIRST SYMMETRIC CELL')",
        k + 1, structure_.counts.cell_segments));
  }
}

void FrequencyModel::set_ground() {
  GNDCRD& card = run_.requests.ground;
  print_environment(card, run_.out.report);
  const bool is_soil = card.type == GroundType::reflection || card.type == GroundType::grids;
  // This changes the request itself. A loss part of -12 becomes 12 / (loss_per_mho * wavelength),
  // which is positive, so later frequencies keep that conductivity and do not convert it again.
  if (is_soil && card.conductivity < 0) card.conductivity /= -loss_per_mho * structure_.wavelength_m;
  // The grids stay in the run once read, and those adopted with a stored part make reading the
  // file unnecessary.
  if (card.type == GroundType::grids && !run_.grids) run_.grids = read_grids();
  fields_.ground = GNDFF(card, structure_.wavelength_m, run_.grids ? &*run_.grids : nullptr);
  // The flag is set only under a ground that has an image, so a run that begins in free space
  // still gets its check when such a ground is chosen.
  if (fields_.ground.has_image() && !std::exchange(has_checked_heights_, true)) {
    warn_of_wires_near_ground(structure_.segments, fields_.warn);
  }
  if (fields_.ground.has_image() && !extension_plan_ && !cells_are_level(structure_)) {
    throw Failure("the ground breaks the symmetry of the structure; set the ground flag of the GE card");
  }
}

// Returns the time at which filling ended, for the timing lines of build_matrix. If Esc or a
// failure ends either step, the matrix is left without sections, since they are assigned only
// after FACMAIN returns.
double FrequencyModel::fill_and_factor() {
  CORMAT& matrix = system_.matrix;
  matrix.sections.clear();  // so that two large matrices are never held at once

  ProgressLine filling(run_.out.console, ProgressLine::fill);
  filling.start();
  std::vector<SingleMatrix> sections = MATFIL(structure_, fields_, matrix.symmetry, filling.advance());
  filling.finish();
  const double filled = CLOCKSEC();

  ProgressLine factoring(run_.out.console, ProgressLine::factor);
  factoring.start();
  matrix.sections = FACMAIN(std::move(sections), matrix.plan, fields_.warn, factoring.advance());
  factoring.finish();
  return filled;
}

double FrequencyModel::fill_and_factor_extension() {
  Partitions partitions = NGFFIL(structure_, fields_);
  const double filled = CLOCKSEC();
  ProgressLine factoring(run_.out.console, ProgressLine::factor);
  // The result goes to the extension, beside the stored matrix, which is not filled again.
  system_.extension = NGFPART(system_.matrix, *extension_plan_, EnlargedOrder(structure_),
                              std::move(partitions), fields_.warn, factoring.advance());
  return filled;
}

void FrequencyModel::build_matrix() {
  set_loads();
  set_ground();
  fields_.kernel = run_.requests.kernel;
  // The check depends on the kernel, so it runs again only when the extended flag changes.
  if (checked_kernel_ != fields_.kernel.extended) {
    warn_of_short_segments(structure_, fields_.kernel.extended, fields_.warn);
    checked_kernel_ = fields_.kernel.extended;
  }
  // When the new part adds no unknowns, the stored matrix serves as it is. Loads, ground and
  // kernel have been set by then.
  if (extension_plan_ && extension_plan_->NEQ2 == 0) return;

  const double start = CLOCKSEC();
  const double filled = extension_plan_ ? fill_and_factor_extension() : fill_and_factor();
  run_.out.report.print(
      "(/,/,/,32X,'- - - MATRIX TIMING - - -',/,/,24X,'FILL=',F9.3,' MIN.,  FACTOR=',F9.3,' MIN.')",
      (filled - start) / 60, (CLOCKSEC() - filled) / 60);
}

// Hands over the scaled structure, so set_frequency and build_matrix must have run. Of the loads
// only the number of cards goes into the conditions, which is what adopt tests later.
void FrequencyModel::store() const {
  const Requests& requests = run_.requests;
  const StoredConditions conditions = {requests.sweep.frequency_mhz, requests.ground, run_.grids,
                                       static_cast<int>(requests.loads.size()), comments_};
  NGFSAVE(structure_, conditions, system_.matrix, run_.out);
}

}  // namespace solver

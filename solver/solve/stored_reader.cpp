// Nothing in the file is trusted: every count, index and value is checked before it is used.
#include "platform/records.h"
#include "solver/common/segments.h"
#include "solver/solve/stored_layout.h"
#include "solver/solve/stored_structure.h"

namespace solver {
namespace {

using namespace stored_layout;
using platform::ByteReader;
using std::int16_t;
using std::int32_t;

// Sixteen bytes of counts, 8 of wavelength and frequency, 4 of symmetry, 22 of ground and 4 for
// loads and comments. A field added to put_header must be added here too.
constexpr std::size_t header_bytes = 54;
// Four 16-bit and four 32-bit integers: 8 + 16 = 24.
constexpr std::size_t plan_bytes = 24;

bool is_within(int value, int least, int most) { return value >= least && value <= most; }
bool is_positive(float value) { return is_finite(value) && value > 0; }
// A NaN in the vector fails too, since a comparison with NaN is false.
bool is_unit(const Vector& v) { return std::abs(length(v) - 1) < 1e-3; }

float real_at(const Entry& entry, int word) { return std::bit_cast<float>(entry[word]); }
SingleVector vector_at(const Entry& entry, int x, int y, int z) {
  return {real_at(entry, x), real_at(entry, y), real_at(entry, z)};
}

// The limits are tested from left to right, so max_elements - segments is formed only once
// segments is known to be in range. The arrays are sized after the check, which keeps a wild count
// from asking for huge memory. Later steps take their loop lengths from these sizes.
void get_counts(ByteReader& header, GEOARR& structure) {
  const int segments = header.get<int32_t>(), cell_segments = header.get<int32_t>();
  const int patches = header.get<int32_t>(), cell_patches = header.get<int32_t>();
  header.require(is_within(segments, 0, max_elements) && is_within(patches, 0, max_elements - segments) &&
                     is_within(cell_segments, 0, segments) && is_within(cell_patches, 0, patches) &&
                     cell_segments + cell_patches > 0,
                 "its counts of segments and patches are impossible");
  structure.segments.resize(segments);
  structure.patches.resize(patches);
  structure.ZLD.resize(segments);
  structure.counts = {segments, patches, cell_segments, cell_patches};
}

// One pass means no ground and leaves the type at its default; two passes make the type an index
// into ground_types. The index is checked in both cases.
GNDCRD get_ground(ByteReader& header) {
  const int passes = header.get<int16_t>(), type = header.get<int16_t>();
  GNDCRD ground;
  ground.radials = header.get<int16_t>();
  header.require(is_within(passes, 1, 2) && is_within(type, 0, 2) && ground.radials >= 0,
                 "its ground is unknown");
  if (passes == 2) ground.type = ground_types[type];
  for (float* value :
       {&ground.permittivity, &ground.conductivity, &ground.screen_radius_m, &ground.radial_wire_radius_m}) {
    *value = header.get<float>();
    header.require(is_finite(*value), "a ground constant is not finite");
  }
  return ground;
}

void get_header(ByteReader& file, GEOARR& structure, StoredConditions& conditions) {
  ByteReader header = file.get_record(header_bytes);
  get_counts(header, structure);
  structure.wavelength_m = header.get<float>();
  conditions.frequency_mhz = header.get<float>();
  // The two were rounded to single precision separately, so their product is compared with
  // light_speed by relative error, not for equality.
  file.require(is_positive(structure.wavelength_m) &&
                   std::abs(structure.wavelength_m * conditions.frequency_mhz / light_speed - 1) < 1e-4,
               "its frequency and wavelength do not agree");
  structure.counts.symmetry = header.get<int32_t>();
  conditions.ground = get_ground(header);
  conditions.load_cards = header.get<int16_t>();
  const int comments = header.get<int16_t>();
  file.require(
      is_within(conditions.load_cards, 0, max_list_entries) && is_within(comments, 0, max_kept_comments),
      "its counts of loads and comments are impossible");
  conditions.comments.resize(comments);
}

// Undoes put_entries. Words lie by column: for two entries the first record holds word 0 of both,
// then word 1 of both, then word 2 of both, 24 bytes in all. `word` runs on from record to record
// until all eleven are filled. With no entries there are no records, so none may be asked for.
std::vector<Entry> get_entries(ByteReader& file, int count) {
  std::vector<Entry> entries(count);
  if (entries.empty()) return entries;
  int word = 0;
  for (int words : words_per_record) {
    ByteReader record = file.get_record(sizeof(Word) * words * count);
    for (const int end = word + words; word < end; ++word) {
      for (Entry& entry : entries) entry[word] = record.get<Word>();
    }
  }
  return entries;
}

void get_segments(ByteReader& file, GEOARR& structure, bool with_loads) {
  const int count = structure.segment_count();
  const std::vector<Entry> entries = get_entries(file, count);
  for (int i = 0; i < count; ++i) {
    const Entry& entry = entries[i];
    // Words 8 and 9 hold the codes of ends 0 and 1. A code is resolved against the counts of
    // segments and patches, so a joint that is accepted refers to an element of this structure.
    const auto joint = [&](int end) {
      const auto found =
          joint_of_code(static_cast<int32_t>(entry[8 + end]), {i, end}, count, structure.patch_count());
      file.require(found.has_value(), "a segment is joined to something that does not exist");
      return *found;
    };
    const Segment& segment = structure.segments[i] = {
        vector_at(entry, 0, 1, 2), vector_at(entry, 5, 6, 7),       real_at(entry, 3),
        real_at(entry, 4),         static_cast<int32_t>(entry[10]), {joint(0), joint(1)}};
    file.require(is_finite(segment.centre) && is_unit(segment.direction) && is_positive(segment.length) &&
                     is_positive(segment.radius),
                 "a segment is impossible");
  }
  // The writer leaves out the load record under the same two conditions; reading it regardless
  // would swallow the next record.
  if (!with_loads || count == 0) return;
  ByteReader record = file.get_record(sizeof(Complex) * count);
  for (Complex& load : structure.ZLD) {
    load = record.get<Complex>();
    file.require(is_finite(load), "a load is not finite");
  }
}

// Patches lie in the file last one first, so taking entries from the back restores their order.
// The area sits at word 4, inside the first tangent, and the normal factor at word 7, between the
// tangents.
void get_patches(ByteReader& file, std::vector<Patch>& patches) {
  std::vector<Entry> entries = get_entries(file, patches.size());
  for (Patch& patch : patches) {
    const Entry entry = entries.back();
    entries.pop_back();
    patch = {vector_at(entry, 0, 1, 2), vector_at(entry, 3, 5, 6), vector_at(entry, 8, 9, 10),
             real_at(entry, 4), real_at(entry, 7)};
    file.require(is_finite(patch.centre) && is_unit(patch.tangent1) && is_unit(patch.tangent2) &&
                     is_positive(patch.area) && std::abs(patch.normal_factor) == 1,
                 "a patch is impossible");
  }
}

/// Only a plan that the planner makes for these counts is accepted.
MATCTL get_plan(ByteReader& file, const SYMFAC& symmetry) {
  ByteReader record = file.get_record(plan_bytes);
  // Braced initialisers are evaluated from left to right, so the fields are read in the order of
  // put_plan. The same calls as function arguments would have no fixed order.
  MATCTL plan = {static_cast<StorageMode>(record.get<int16_t>()),
                 {record.get<int16_t>(), record.get<int32_t>(), record.get<int32_t>()},
                 {record.get<int16_t>(), record.get<int16_t>(), record.get<int32_t>()},
                 record.get<int32_t>()};
  // MATPLAN leaves factor empty for plans held in core. Clearing it here keeps whatever the file
  // has in those fields out of the comparison below.
  if (!plan.is_on_file()) plan.factor = {};
  const auto planned = [&](int reserve) {
    return MATPLAN(symmetry.cell_unknowns(), symmetry.unknowns(), reserve);
  };
  // The reserve is not stored, so both values in use are tried. All fields are compared, which
  // means that the block sizes from which matrix_records makes its row numbers are those MATPLAN
  // gives for this size.
  file.require(plan == planned(0) || plan == planned(extension_reserve),
               "its storage plan does not suit its size");
  return plan;
}

// The SYMFAC constructor does the checking; its Failure is replaced by one raised through the
// reader, which knows the file.
SYMFAC symmetry_of(const ByteReader& file, const GEOARR& structure) {
  try {
    return {structure.counts, structure.segment_count(), structure.patch_count()};
  } catch (const Failure&) {
    file.fail("its symmetry does not suit its size");
  }
}

void check_symmetry(ByteReader& file, const SYMFAC& symmetry) {
  const int sections = symmetry.sections();
  if (sections == 1) return;
  ByteReader record = file.get_record(sizeof(Complex) * sections * sections);
  for (int cell = 0; cell < sections; ++cell) {
    for (int mode = 0; mode < sections; ++mode) {
      // The value is read before the test so that skipped entries still move the reader on. The
      // first row and column are read but not compared.
      const Complex error = record.get<Complex>() - symmetry.factor(mode, cell);
      file.require(cell == 0 || mode == 0 || std::abs(error) < 1e-6, "its symmetry transform is wrong");
    }
  }
}

// Pivots are stored from one and used from zero. For blocks they form a permutation, so no row may
// come twice; otherwise each names a row to exchange with, at or below its own. With order 3,
// stored 2, 3, 3 becomes 1, 2, 2, which passes as exchanges but fails as a permutation. The range
// test comes first because it guards the index into `taken`.
std::vector<int> get_pivots(ByteReader& record, int order, bool is_permutation) {
  std::vector<int> pivots;
  std::vector<bool> taken(order);
  for (int i = 0; i < order; ++i) {
    const int pivot = record.get<int16_t>() - 1;
    record.require(is_within(pivot, 0, order - 1) && (is_permutation ? !taken[pivot] : pivot >= i),
                   "its pivots are impossible");
    taken[pivot] = true;
    pivots.push_back(pivot);
  }
  return pivots;
}

// Gives each section its order by order matrix, so it must run before get_matrix fills them. The
// record has room for max_kept_comments, but only as many are read as the header announced.
void get_pivots_and_comments(ByteReader& file, CORMAT& matrix, Comments& comments) {
  const int order = matrix.symmetry.cell_unknowns();
  ByteReader record =
      file.get_record(sizeof(int16_t) * matrix.symmetry.unknowns() + max_kept_comments * comment_width);
  for (int s = 0; s < matrix.symmetry.sections(); ++s) {
    matrix.sections.push_back(
        {{order, order}, get_pivots(record, order, matrix.plan.is_factored_in_blocks())});
  }
  for (std::string& comment : comments) comment = record.get_bytes(comment_width);
}

/// Reads one record of the factored matrix. The second copy of a block must repeat the first.
void BLKGET(ByteReader& file, CORMAT& matrix, const MatrixRecord& layout) {
  const std::size_t bytes = record_bytes(layout, matrix.symmetry.cell_unknowns());
  if (matrix.plan.is_factored_in_blocks() && file.remaining() < bytes) {
    constexpr int blocks = 1, call_tag = 206;
    throw ErrorStop(
        ErrorStop::Shown::on_console,
        platform::format("('  EOF ON UNIT',I3,'  NBLKS= ',I3,'  NEOF= ',I5)", stored_unit, blocks, call_tag),
        file.name() + ": the file ends too early");
  }
  ByteReader record = file.get_record(bytes);
  bool is_sound = true;
  // Forward blocks come first, so an element already holds its first copy when the second arrives.
  // Equality then also shows that the second is finite. Padding rows at the end of the record are
  // not visited.
  for_each_element(matrix.sections, layout, [&](SingleComplex& element) {
    const SingleComplex value = record.get<SingleComplex>();
    is_sound &= layout.is_second_copy ? value == element : is_finite(value);
    element = value;
  });
  file.require(is_sound, "its matrix is damaged");
}

void get_matrix(ByteReader& file, CORMAT& matrix) {
  const int order = matrix.symmetry.cell_unknowns();
  for (const MatrixRecord& layout : matrix_records(matrix.plan, matrix.symmetry.sections(), order)) {
    BLKGET(file, matrix, layout);
  }
  for (const auto& section : matrix.sections) {
    // A zero on the diagonal of a triangular factor leaves its equations without a unique
    // solution.
    for (int i = 0; i < order; ++i) file.require(section.lu(i, i) != 0.0f, "its matrix is singular");
  }
}

}  // namespace

// The steps follow the order of the records, and each leans on earlier ones: the header sizes the
// arrays, the counts give the symmetry, the symmetry gives the plan, and the plan decides the kind
// of pivots and the matrix records. The result is local, so a failure hands nothing half read to
// the caller.
StoredStructure decode(std::string_view file_name, std::string_view bytes) {
  ByteReader file(file_name, bytes);
  StoredStructure stored;
  auto& [structure, conditions, matrix] = stored;
  get_header(file, structure, conditions);
  get_segments(file, structure, conditions.load_cards > 0);
  get_patches(file, structure.patches);
  matrix.symmetry = symmetry_of(file, structure);
  matrix.plan = get_plan(file, matrix.symmetry);
  if (conditions.ground.type == GroundType::grids) conditions.grids = get_grids(file);
  check_symmetry(file, matrix.symmetry);
  get_pivots_and_comments(file, matrix, conditions.comments);
  get_matrix(file, matrix);
  file.require(file.remaining() == 0, "it goes on after its last record");
  return stored;
}

}  // namespace solver

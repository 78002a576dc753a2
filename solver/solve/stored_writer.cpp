/*
 * Turns a solved structure into the bytes of the stored file. Each put_ function builds a record
 * in a string of its own and appends it with put_record; encode calls them in the order in which
 * decode reads. Optional records are left out by conditions that the reader can work out from
 * earlier ones, so a change to an order, a width or a condition here needs its twin in the reader.
 */
#include "platform/records.h"
#include "platform/text.h"
#include "solver/common/segments.h"
#include "solver/solve/stored_layout.h"
#include "solver/solve/stored_structure.h"

namespace solver {
namespace {

using namespace stored_layout;
using platform::put;
using platform::put_record;
using std::int16_t;
using std::int32_t;

// std::bit_cast accepts only 32-bit values here, so a double or a 16-bit integer does not compile.
// Fewer than eleven values would compile and leave zeros at the end.
template <class... Values>
Entry entry_of(Values... values) {
  return {std::bit_cast<Word>(values)...};
}

void put_header(std::string& file, const GEOARR& structure, const StoredConditions& conditions) {
  const GNDCRD& ground = conditions.ground;
  const bool has_ground = ground.type != GroundType::none;
  std::string record;
  put<int32_t>(record, structure.segment_count());
  put<int32_t>(record, structure.counts.cell_segments);
  put<int32_t>(record, structure.patch_count());
  put<int32_t>(record, structure.counts.cell_patches);
  put<float>(record, structure.wavelength_m);
  put<float>(record, conditions.frequency_mhz);
  put<int32_t>(record, structure.counts.symmetry);
  put<int16_t>(record, has_ground ? 2 : 1);
  // The place in ground_types is the number stored. Grids are written as 2 and 2, perfect ground
  // as 2 and 1, no ground as 1 and 0. Without the test, a search for no ground would give 3, which
  // the reader rejects.
  put<int16_t>(record, has_ground ? std::ranges::find(ground_types, ground.type) - ground_types.begin() : 0);
  put<int16_t>(record, ground.radials);
  for (float value :
       {ground.permittivity, ground.conductivity, ground.screen_radius_m, ground.radial_wire_radius_m}) {
    put<float>(record, value);
  }
  put<int16_t>(record, conditions.load_cards);
  put<int16_t>(record, conditions.comments.size());
  put_record(file, record);
}

void put_entries(std::string& file, const std::vector<Entry>& entries) {
  if (entries.empty()) return;
  int word = 0;
  for (int words : words_per_record) {
    std::string record;
    for (const int end = word + words; word < end; ++word) {
      for (const Entry& entry : entries) put<Word>(record, entry[word]);
    }
    put_record(file, record);
  }
}

void put_segments(std::string& file, const GEOARR& structure, bool with_loads) {
  std::vector<Entry> entries;
  for (int i = 0; i < structure.segment_count(); ++i) {
    const auto& [centre, direction, length, radius, tag, joints] = structure.segments[i];
    // Length and radius come between centre and direction, so the direction starts at word 5.
    // get_segments picks the words by these positions.
    entries.push_back(entry_of(centre.x, centre.y, centre.z, length, radius, direction.x, direction.y,
                               direction.z, connection_code(joints[0], {i, 0}),
                               connection_code(joints[1], {i, 1}), tag));
  }
  put_entries(file, entries);
  if (!with_loads || entries.empty()) return;
  std::string record;
  for (Complex load : structure.ZLD) put<Complex>(record, load);
  put_record(file, record);
}

void put_patches(std::string& file, const std::vector<Patch>& patches) {
  std::vector<Entry> entries;
  for (const auto& [centre, t1, t2, area, normal_factor] : patches) {
    entries.push_back(
        entry_of(centre.x, centre.y, centre.z, t1.x, area, t1.y, t1.z, normal_factor, t2.x, t2.y, t2.z));
  }
  // Patches A, B, C are written as C, B, A; get_patches takes them from the back.
  std::ranges::reverse(entries);
  put_entries(file, entries);
}

// The 16-bit fields are wide enough for plans from MATPLAN: once a matrix is divided, NCELLEQ is
// at most 4050, and no block count or factor width exceeds it. The fill width can be larger in
// core and has 32 bits.
void put_plan(std::string& file, const MATCTL& plan) {
  std::string record;
  put<int16_t>(record, static_cast<int>(plan.mode));
  put<int16_t>(record, plan.fill.count);
  put<int32_t>(record, plan.fill.width);
  put<int32_t>(record, plan.fill.last);
  put<int16_t>(record, plan.factor.count);
  put<int16_t>(record, plan.factor.width);
  put<int32_t>(record, plan.factor.last);
  put<int32_t>(record, plan.in_use);
  put_record(file, record);
}

void put_symmetry(std::string& file, const SYMFAC& symmetry) {
  if (symmetry.sections() == 1) return;
  std::string record;
  // The mode runs fastest, as in check_symmetry; swapping the loops would transpose the table.
  for (int cell = 0; cell < symmetry.sections(); ++cell) {
    for (int mode = 0; mode < symmetry.sections(); ++mode) put<Complex>(record, symmetry.factor(mode, cell));
  }
  put_record(file, record);
}

// Takes the comments by value because it fills the list up to max_kept_comments with blank ones,
// which fixes the length of the record. The header keeps the true number.
void put_pivots_and_comments(std::string& file, const CORMAT& matrix, Comments comments) {
  std::string record;
  for (const auto& section : matrix.sections) {
    for (int pivot : section.pivots) put<int16_t>(record, pivot + 1);
  }
  comments.resize(max_kept_comments);
  for (const std::string& comment : comments) record += platform::padded(comment, comment_width);
  put_record(file, record);
}

/// Writes one record of the factored matrix.
void BLKPUT(std::string& file, const CORMAT& matrix, const MatrixRecord& layout) {
  std::string record;
  for_each_element(matrix.sections, layout,
                   [&](SingleComplex element) { put<SingleComplex>(record, element); });
  // Fills the padding rows with zero bytes. With 100 equations in blocks of 40, the last block
  // holds 20 rows and gets 20 more, so its record is as long as the others.
  record.resize(record_bytes(layout, matrix.symmetry.cell_unknowns()));
  put_record(file, record);
}

void put_matrix(std::string& file, const CORMAT& matrix) {
  const int order = matrix.symmetry.cell_unknowns();
  const std::vector<MatrixRecord> records = matrix_records(matrix.plan, matrix.symmetry.sections(), order);
  // Padding makes the records equal in length, so the first stands for all. There is at least one
  // even for a matrix in core. The figure only spares reallocations and does not limit the file.
  file.reserve(file.size() + records.size() * (record_bytes(records.front(), order) + 2 * sizeof(int32_t)));
  for (const MatrixRecord& layout : records) BLKPUT(file, matrix, layout);
}

}  // namespace

std::string encode(const GEOARR& structure, const StoredConditions& conditions, const CORMAT& matrix) {
  std::string file;
  put_header(file, structure, conditions);
  put_segments(file, structure, conditions.load_cards > 0);
  put_patches(file, structure.patches);
  put_plan(file, matrix.plan);
  // A ground of type grids must come with its table, since the optional is dereferenced without a
  // test.
  if (conditions.ground.type == GroundType::grids) put_grids(file, *conditions.grids);
  put_symmetry(file, matrix.symmetry);
  put_pivots_and_comments(file, matrix, conditions.comments);
  put_matrix(file, matrix);
  return file;
}

}  // namespace solver

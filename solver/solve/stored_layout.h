// What the writer and the reader of a stored structure must agree on.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "solver/solve/linear_system.h"

namespace solver::stored_layout {

/// A segment and a patch are each stored as eleven 32-bit words.
using Word = std::uint32_t;
using Entry = std::array<Word, 11>;

/// The words are spread over five records. A record holds each of its words for all entries in turn.
inline constexpr std::array words_per_record = {3, 3, 2, 2, 1};

/// The ground types in the order of their numbers.
inline constexpr std::array ground_types = {GroundType::reflection, GroundType::perfect, GroundType::grids};

/// One record of the factored matrix. For each equation in turn it holds that row of each of some sections.
struct MatrixRecord {
  int first_section, sections;
  int first_equation, equations;
  /// Rows without a meaning, which give the last block the size of the others.
  int padding;
  bool is_second_copy;
};

/// The records of the factored matrix in their order. Blocks are stored twice: forwards, then backwards.
inline std::vector<MatrixRecord> matrix_records(const MATCTL& plan, int sections, int order) {
  if (!plan.is_on_file()) return {{0, sections, 0, order, 0, false}};
  std::vector<MatrixRecord> records;
  const auto [count, width, last] = plan.factor;
  for (int section = 0; section < sections; ++section) {
    for (int n = 0; n < (plan.is_factored_in_blocks() ? 2 * count : 1); ++n) {
      const int block = n < count ? n : 2 * count - 1 - n;
      const int equations = block == count - 1 ? last : width;
      records.push_back({section, 1, block * width, equations, width - equations, n >= count});
    }
  }
  return records;
}

/// Visits the elements of a record in their order.
template <class Sections, class Visit>
void for_each_element(Sections& sections, const MatrixRecord& record, const Visit& visit) {
  for (int row = record.first_equation; row < record.first_equation + record.equations; ++row) {
    for (int s = record.first_section; s < record.first_section + record.sections; ++s) {
      for (int column = 0; column < sections[s].lu.columns(); ++column) visit(sections[s].lu(row, column));
    }
  }
}

inline std::size_t record_bytes(const MatrixRecord& record, int order) {
  return sizeof(SingleComplex) * record.sections * (record.equations + record.padding) * order;
}

}  // namespace solver::stored_layout

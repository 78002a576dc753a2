// The storage plan: how a matrix divides into blocks that fit a working store of 8100 complex numbers.
//
// The plan decides what the report says of storage, which factorisation is used, and the records of a stored
// structure. The blocks "on file" all stay in memory, side by side as one matrix, so none is ever moved.
#pragma once

#include "solver/common/report.h"

namespace solver {

inline constexpr int core_capacity = 8100;
/// What a structure that is to be stored leaves free for later additions.
inline constexpr int extension_reserve = 4050;

/// A count divided into blocks of one width, but for the last.
struct Blocks {
  static Blocks of(int total, int width);

  int count = 0, width = 0, last = 0;

  bool operator==(const Blocks&) const = default;
};

enum class StorageMode {
  in_core = 1,
  sections_in_core,
  blocks_on_file,
  sections_on_file,
  section_blocks_on_file,
};

struct MATCTL {
  StorageMode mode = StorageMode::in_core;
  /// The equations as they are filled, and those of one section as they are factored.
  Blocks fill, factor;
  /// Complex numbers of the working store that the factored matrix takes.
  int in_use = 0;

  bool is_on_file() const { return mode >= StorageMode::blocks_on_file; }
  bool is_factored_in_blocks() const { return is_on_file() && mode != StorageMode::sections_on_file; }

  bool operator==(const MATCTL&) const = default;
};

/// The plan for NEQ unknowns in symmetric cells of NCELLEQ.
MATCTL MATPLAN(int NCELLEQ, int NEQ, int reserve);
void print_plan(const MATCTL& plan, Report& report);

/// The plan for the partitions that new unknowns add to a stored matrix.
struct ExtensionPlan {
  enum Case { beside_stored = 1, whole_on_file, in_blocks, schur_in_blocks };

  int NEQ2 = 0;
  Case ICASX = beside_stored;
  /// The rows of BPART as it is filled, and the new unknowns as they are eliminated.
  Blocks rows, columns;
};

/// The plan for NEQ2 new unknowns beside NEQ stored ones.
ExtensionPlan NGFPLAN(const MATCTL& stored, int NEQ, int NEQ2);
void print_plan(const ExtensionPlan& plan, Report& report);

}  // namespace solver

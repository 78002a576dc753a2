#pragma once

#include <set>

#include "solver/control/run_state.h"
#include "solver/geometry/geometry_cards.h"

namespace solver {

/// One structure at the frequency in hand: scaled to wavelengths, loaded, over its ground, and factored.
class FrequencyModel {
 public:
  /// A stored part brings its frequency and its ground to the run.
  FrequencyModel(Geometry geometry, Comments comments, RunState& run);

  /// Plans the storage of the matrix, unless that has been done.
  void plan_storage(int reserve);
  /// The first stage: takes up the frequency of the run.
  void set_frequency();
  /// The second stage: loads, ground, fill and factorisation.
  void build_matrix();
  /// Writes the structure and its factored matrix to a file.
  void store() const;

  const GEOARR& in_metres() const { return in_metres_; }
  const GEOARR& structure() const { return structure_; }
  const FieldModel& fields() const { return fields_; }
  const LinearSystem& system() const { return system_; }

 private:
  void adopt(StoredStructure stored);
  /// Warns of segments so short in wavelengths that the results lose digits, and refuses those that give
  /// none.
  void check_segment_lengths();
  /// Warns of closed loops whose segments are so short that their reactance loses digits.
  void check_loops();
  void set_loads();
  /// Warns once of each load card that the symmetry ignores where it gives another load than the first
  /// cell's.
  void warn_of_ignored_loads();
  void set_ground();
  /// Each returns the time at which the fill was done.
  double fill_and_factor();
  double fill_and_factor_extension();

  RunState& run_;
  GEOARR in_metres_, structure_;
  Comments comments_;
  bool has_stored_loads_ = false;
  /// The kernel for which the segments were last measured in radii.
  std::optional<bool> checked_kernel_;
  bool has_warned_of_short_segments_ = false, has_warned_of_loops_ = false;
  /// Whether the wires have been measured against their height above a ground.
  bool has_checked_heights_ = false;
  /// The load table last checked against the symmetry, and the cards of it already warned of.
  LOADTAB checked_loads_;
  std::set<int> warned_loads_;
  FieldModel fields_;
  LinearSystem system_;
  std::optional<ExtensionPlan> extension_plan_;
};

}  // namespace solver

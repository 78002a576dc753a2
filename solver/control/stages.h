// The loops of an execution: over the frequencies of a sweep, and within each over the directions of a wave.
#pragma once

#include "solver/control/current_report.h"
#include "solver/control/frequency_model.h"
#include "solver/control/sweep_summary.h"
#include "solver/fields/pattern_report.h"

namespace solver {

/// Computes one structure. An execution takes up the work at the first stage that the cards have undone.
class Stages {
 public:
  Stages(Geometry geometry, Comments comments, RunState& run);

  const GEOARR& in_metres() const { return model_.in_metres(); }

  /// Runs from a stage to the end of the sweep.
  void execute(Stage from);
  /// Runs as far as the factored matrix and writes it to a file.
  void store();

 private:
  void prepare_matrix(Stage from, int reserve);
  bool run_directions(Stage from);
  bool run_fields(Stage from);
  bool next_direction();
  bool next_frequency();

  Incidence incidence() const;
  SOLVEC excite();
  void solve();
  void print_solution();
  GainFactors gain_factors() const;

  RunState& run_;
  Requests& requests_;
  Report& report_;
  FrequencyModel model_;

  float first_frequency_mhz_ = 0;
  int frequency_index_ = 0;
  int direction_index_ = 0;
  std::optional<NETWRK> ports_;
  Solution solution_;
  ReceivingPattern receiving_;
  ZINTAB summary_;
};

}  // namespace solver

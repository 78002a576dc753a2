#pragma once

#include "solver/common/progress.h"
#include "solver/fields/pattern_request.h"

namespace solver {

/// The one progress line that all the patterns of a run share. Each pattern starts 50 % after the one before.
class PatternProgress {
 public:
  /// A pattern covers 50 % times the scale: 1 if the front end asks for two patterns in a run, 2 if for one.
  PatternProgress(platform::Console& console, double scale)
      : line_(console, ProgressLine::patterns), scale_(scale) {}

  /// A pattern of just two directions switches the line off for the rest of the run.
  Advance start(const PATREQ& request);

  void finish();

 private:
  ProgressLine line_;
  double scale_;
  int patterns_ = 0;
  bool is_off_ = false;
};

}  // namespace solver

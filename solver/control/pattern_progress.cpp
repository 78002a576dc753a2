/*
 * Maps the share done of each pattern onto one line: at scale 1, half of the second pattern gives
 * (1 + 0.5) / 2 = 75 %.
 */
#include "solver/control/pattern_progress.h"

namespace solver {

Advance PatternProgress::start(const PATREQ& request) {
  is_off_ |= request.theta.count + request.phi.count == 3;
  if (is_off_) return unwatched;
  if (patterns_ == 0) line_.start();
  return [whole = line_.advance(), before = patterns_++, scale = scale_](double share) {
    whole((before + scale * share) / 2);
  };
}

void PatternProgress::finish() {
  if (patterns_ > 0 && !is_off_) line_.finish();
}

}  // namespace solver

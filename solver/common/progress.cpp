#include "solver/common/progress.h"

#include "platform/program.h"

namespace solver {

void ProgressLine::start() {
  start_seconds_ = CLOCKSEC();
  console_.print(texts_.first);
}

void ProgressLine::show(int percent) {
  if (percent == shown_) return;
  if (ESCPOLL(console_)) throw platform::Aborted();
  console_.print(texts_.step, percent);
  shown_ = percent;
}

void ProgressLine::finish() {
  console_.print(texts_.last, static_cast<int>(CLOCKSEC() - start_seconds_));
  // Nothing overprints a finished line, and a front end that reads a pipe by lines must see it at once.
  console_.end_line();
}

Advance ProgressLine::advance() {
  constexpr double rounding = 1e-9;  // 29 / 100 must not become 28 %
  return [this](double share) { show(static_cast<int>(100 * share + rounding)); };
}

}  // namespace solver

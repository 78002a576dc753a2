#include "solver/common/progress.h"

#include <algorithm>
#include <string>

#include "platform/program.h"

namespace solver {
namespace {

/// A whole number right-aligned in at least so many columns, as I3 or I4 would show it while it fits.
std::string in_columns(int value, int columns) {
  const std::string digits = std::to_string(value);
  return std::string(std::max(0, columns - static_cast<int>(digits.size())), ' ') + digits;
}

}  // namespace

void ProgressLine::start() {
  start_seconds_ = CLOCKSEC();
  console_.print(texts_.first);
}

void ProgressLine::show(int percent) {
  if (percent == shown_) return;
  if (ESCPOLL(console_)) throw platform::Aborted();
  console_.print(texts_.step, in_columns(percent, 3));
  shown_ = percent;
}

void ProgressLine::finish() {
  console_.print(texts_.last, in_columns(static_cast<int>(CLOCKSEC() - start_seconds_), 4));
  // Nothing overprints a finished line, and a front end that reads a pipe by lines must see it at once.
  console_.end_line();
}

Advance ProgressLine::advance() {
  constexpr double rounding = 1e-9;  // 29 / 100 must not become 28 %
  return [this](double share) { show(static_cast<int>(100 * share + rounding)); };
}

}  // namespace solver

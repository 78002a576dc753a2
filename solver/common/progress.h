// The console line that shows a long computation advancing, and lets Esc end it.
#pragma once

#include <functional>

#include "platform/clock.h"
#include "platform/console.h"

namespace solver {

/// How a computation that knows no console tells the share of its work that is done, from 0 to 1.
using Advance = std::function<void(double share)>;
inline void unwatched(double /*share*/) {}

/// Seconds from an arbitrary origin.
inline double CLOCKSEC() { return platform::steady_seconds(); }

/// Takes one key if one was typed, and tells whether it was Esc.
inline bool ESCPOLL(platform::Console& console) { return console.poll_key() == platform::key::esc; }

class ProgressLine {
 public:
  struct Texts {
    std::string_view first, step, last;
  };
  // The percentage and the seconds take more columns when they need them, rather than turning into asterisks.
  static constexpr Texts fill = {"(' Matrix Fill    0% complete')", "('+Matrix Fill  ',A,'% complete')",
                                 "('+Matrix Fill  ',A,' seconds ')"};
  static constexpr Texts factor = {"(' Matrix Factor  0% complete')", "('+Matrix Factor',A,'% complete')",
                                   "('+Matrix Factor',A,' seconds  ')"};
  static constexpr Texts patterns = {"(' Patterns       0% complete')", "('+Patterns     ',A,'% complete')",
                                     "('+Patterns     ',A,' seconds  ')"};

  ProgressLine(platform::Console& console, const Texts& texts) : console_(console), texts_(texts) {}

  void start();
  /// Overprints the line if the percentage has changed. Throws platform::Aborted if Esc was pressed.
  void show(int percent);
  /// Overprints the line with the seconds since the start, and ends it.
  void finish();

  /// For a computation that fills the line from 0 to 100.
  Advance advance();

 private:
  platform::Console& console_;
  Texts texts_;
  double start_seconds_ = 0;
  int shown_ = 0;
};

}  // namespace solver

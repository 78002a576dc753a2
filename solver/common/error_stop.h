// Errors that end a run, and warnings that do not.
#pragma once

#include <functional>
#include <string>

#include "platform/console.h"
#include "platform/edit_list.h"
#include "platform/program.h"

namespace solver {

/// An error that is only named on standard error. The run adds the line of the deck.
using platform::Failure;

/// An error that also has its own lines for the report or the console.
class ErrorStop : public Failure {
 public:
  enum class Shown { in_report, on_console };

  /// Without a cause of its own, the lines themselves are the cause.
  ErrorStop(Shown where, std::string records, const std::string& cause = "");

  Shown where() const { return where_; }
  const std::string& records() const { return records_; }

 private:
  Shown where_;
  std::string records_;
};

template <class... Items>
ErrorStop report_stop(std::string_view edit_list, const Items&... items) {
  return {ErrorStop::Shown::in_report, platform::format(edit_list, items...)};
}

template <class... Items>
ErrorStop console_stop(std::string_view edit_list, const Items&... items) {
  return {ErrorStop::Shown::on_console, platform::format(edit_list, items...)};
}

/// How a computation that knows no console shows a warning, as records with carriage control.
using Warn = std::function<void(std::string_view records)>;

/// Shows a warning on the console. It ends its line, so that the next step of a progress line cannot
/// overprint it; the report is left as it is.
inline void warn_on(platform::Console& console, std::string_view records) {
  console.write_records(records);
  console.end_line();
}

}  // namespace solver

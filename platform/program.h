// How a program starts, fails and ends.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

inline constexpr int exit_done = 0;
inline constexpr int exit_aborted = 1;
inline constexpr int exit_failed = 2;

/// Something went wrong. The message names the cause in the user's terms.
class Failure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;

  /// A fault in an input file, as "file, line 12: cause".
  Failure(std::string_view file, int line, std::string_view cause);
};

/// The user chose to stop.
struct Aborted {};

/// Writes "name: message" to standard error and returns `exit_failed`.
int report_failure(std::string_view name, const char* message);

/// The one handler of a `main`: returns the body's exit status, or that of the exception that ended it.
/// A failure is written to standard error as "name: message".
int run_program(std::string_view name, const std::function<int()>& body);

}  // namespace platform

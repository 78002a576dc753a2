#include "platform/program.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <new>

#include "platform/cleanup.h"

namespace platform {
namespace {

// A closed standard stream would lend its number to the next file opened, and console text would land in
// that file. A read-only null device in its place reads as ended and fails every write.
void occupy_closed_streams() {
  for (int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (fcntl(stream, F_GETFD) == -1) open("/dev/null", O_RDONLY);
  }
}

}  // namespace

Failure::Failure(std::string_view file, int line, std::string_view cause)
    : runtime_error(std::string(file) + ", line " + std::to_string(line) + ": " + std::string(cause)) {}

int report_failure(std::string_view name, const char* message) {
  std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(name.size()), name.data(), message);
  return exit_failed;
}

int run_program(std::string_view name, const std::function<int()>& body) {
  occupy_closed_streams();
  install_signal_cleanup();
  try {
    return body();
  } catch (const Aborted&) {
    return exit_aborted;
  } catch (const std::bad_alloc&) {
    return report_failure(name, "out of memory");
  } catch (const std::exception& error) {
    return report_failure(name, error.what());
  }
}

}  // namespace platform

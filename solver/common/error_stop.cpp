/*
 * Builds the exception that carries lines for the report or console besides its cause.
 */
#include "solver/common/error_stop.h"

#include <sstream>

namespace solver {
namespace {

std::string on_one_line(const std::string& records) {
  std::istringstream words(records);
  std::string line;
  for (std::string word; words >> word;) line += (line.empty() ? "" : " ") + word;
  return line;
}

}  // namespace

// The base is initialised before the members, so records is read before it is moved from.
ErrorStop::ErrorStop(Shown where, std::string records, const std::string& cause)
    : Failure(cause.empty() ? on_one_line(records) : cause), where_(where), records_(std::move(records)) {}

}  // namespace solver

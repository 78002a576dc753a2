// OUT.PRN, which gets a block of records for every overlay until the program ends.
#pragma once

#include <exception>
#include <optional>
#include <string>

#include "platform/files.h"
#include "terrain/overlay.h"

namespace terrain {

/// An overlay's block: its bins, three headings, its gains and an empty line.
std::string result_records(const Overlay& overlay);

/// A file that cannot be written does not keep the user from the plot: its failure waits for `close`.
class ResultFile {
 public:
  /// The first block replaces an older file. False if the file cannot be opened or written.
  bool append(const Overlay& overlay);
  /// Throws the first Failure that there was.
  void close();

 private:
  std::optional<platform::OutputFile> file_;
  std::exception_ptr first_failure_;
};

}  // namespace terrain

#pragma once

#include <optional>
#include <string>

#include "platform/console.h"
#include "platform/files.h"
#include "solver/common/numbers.h"

namespace solver {

/// The text file for plotting programs. It is created at its first record, and its name is asked for then
/// unless the command line gave one.
class PlotFile {
 public:
  PlotFile(platform::Console& console, std::string name) : console_(console), name_(std::move(name)) {}

  bool has_name() const { return !name_.empty(); }

  /// One line of values between blanks, each with all the digits of its type; a complex one as "(re,im)".
  template <class... Values>
  void record(const Values&... values) {
    std::string line;
    (((line += ' ') += text_of(values)), ...);
    write(line + '\n');
  }

  void write(std::string_view line);
  void close();

 private:
  static std::string text_of(int value);
  static std::string text_of(float value);
  static std::string text_of(double value);
  static std::string text_of(Complex value);

  void ask_for_name();

  platform::Console& console_;
  std::string name_;
  std::optional<platform::OutputFile> file_;
};

}  // namespace solver

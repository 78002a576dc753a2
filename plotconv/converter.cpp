/*
 * Runs the program from its arguments to its exit status: it selects the files, converts each in
 * turn and sums up. A `Failure` in one file is caught in `convert`, and the loop goes on;
 * `Aborted` from `stop_on_esc` is thrown outside that `try` and leaves the loop. `Run` carries
 * what must last from file to file, and its `PlotConvFinish` comes once, after the last.
 */
#include "plotconv/converter.h"

#include <set>
#include <utility>

#include "platform/files.h"
#include "platform/program.h"
#include "plotconv/file_selection.h"
#include "plotconv/open_qx.h"
#include "plotconv/plot_text.h"

namespace plotconv {
namespace {

using platform::Console;

constexpr std::string_view usage =
    "Generates OpenQX 1.0 plot files from .PLT plot files\n"
    "\n"
    "Usage:  TOQX filespec\n"
    "\n"
    "Filespec is a filename (no .PLT) to convert a single file or *\n"
    "to convert all .PLT files.  TOQX doesn't delete the .PLT files.";

/// One run over the selected files.
class Run {
 public:
  explicit Run(Console& console) : console_(console) {}

  /// Shows the output's name, which the next one replaces, or reports a failure, which stays.
  void convert(const std::string& input) {
    try {
      ConvertPlotFile(input);
    } catch (const platform::Failure& failure) {
      return ConvertErrorHandler(input, failure);
    }
    // Erases the previous name, which is empty for the first file, and remembers the new one for
    // the next call.
    console_.erase(std::exchange(shown_, output_name(input)));
    console_.write(shown_);
  }

  /// Returns the exit status.
  int PlotConvFinish(const std::vector<std::string>& not_found) {
    console_.end_line();
    for (const std::string& specification : not_found) console_.write_line(specification + " not found");
    // A name that was not found fails the run even if each selected file was converted.
    return any_failed_ || !not_found.empty() ? platform::exit_failed : platform::exit_done;
  }

 private:
  void ConvertPlotFile(const std::string& input) {
    // The whole result is built in memory first, so an input that cannot be read or converted
    // neither claims a name nor opens an output.
    const std::string bytes = OpenQxFile(read_plot_text(platform::TextReader(input)));
    // Inputs whose names differ only in letter case would replace each other's output.
    const std::string name_in_any_case = platform::upper_case_file_name(identity_of(input).string());
    if (!claimed_.insert(name_in_any_case).second) {
      throw platform::Failure(input + " differs only in letter case from a file just converted");
    }
    platform::ReplacingFile output(output_name(input));
    output.write(bytes);
    output.commit();
  }

  void ConvertErrorHandler(const std::string& input, const platform::Failure& failure) {
    any_failed_ = true;
    // Forgetting the name keeps the next `convert` from erasing it a second time, after the error
    // lines.
    console_.erase(std::exchange(shown_, ""));
    console_.write_line("Error converting " + input);
    platform::report_failure(program_name, failure.what());
  }

  Console& console_;
  std::string shown_;
  std::set<std::string> claimed_;
  bool any_failed_ = false;
};

void stop_on_esc(Console& console) {
  // Takes all waiting keys, so an Esc typed behind other keys still counts.
  while (const auto pressed = console.poll_key()) {
    if (pressed == platform::key::esc) throw platform::Aborted();
  }
}

}  // namespace

int PlotConvMain(Console& console, const std::vector<std::string>& arguments) {
  console.write_line(std::string(version_text) + "  Copyright (c) the Kelvara authors.  No warranty.");
  if (arguments.empty()) {
    console.write_line(usage);
    return platform::exit_done;
  }
  console.listen_for_keys();
  const Selection selection = select_plot_files(arguments);
  for (const std::string& name : selection.passed_by)
    console.write_line(name + " is no plain file, and is passed by");
  Run run(console);
  for (const std::string& input : selection.inputs) {
    // Asked only between files: a conversion once begun is not interrupted by Esc.
    stop_on_esc(console);
    run.convert(input);
  }
  return run.PlotConvFinish(selection.not_found);
}

}  // namespace plotconv

// Which plot files a command line names.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace plotconv {

struct Selection {
  std::vector<std::string> inputs;     ///< each file once, in the order of the arguments
  std::vector<std::string> not_found;  ///< specifications to complain about
  std::vector<std::string> passed_by;  ///< what a wildcard matched that is no plain file, such as a pipe
};

/// Each argument is a file specification. A shell that expands * passes other files and folders too, so an
/// argument that names one is not missed, unless no argument at all yields a plot file.
Selection select_plot_files(const std::vector<std::string>& arguments);

/// The name of the file that an input is converted to.
std::string output_name(const std::string& input);

/// The same path for all spellings of one name.
std::filesystem::path identity_of(const std::string& name);

}  // namespace plotconv

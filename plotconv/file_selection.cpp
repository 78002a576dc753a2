#include "plotconv/file_selection.h"

#include <algorithm>
#include <set>

#include "platform/files.h"
#include "platform/text.h"

namespace plotconv {
namespace {

constexpr std::string_view input_extension = ".PLT";
constexpr std::string_view output_extension = ".QX";

/// An argument that ends in .PLT is taken whole; otherwise .PLT replaces all from the file name's first dot.
std::string specification_of(std::string_view argument) {
  if (argument.starts_with(' ') && !platform::find_file(argument)) argument = platform::trimmed(argument);
  if (platform::upper_case(argument).ends_with(input_extension)) return std::string(argument);
  const auto [folder, file] = platform::split_name(argument);
  return std::string(folder).append(file.substr(0, file.find('.'))).append(input_extension);
}

bool is_plain_file(const std::string& name) {
  const auto path = platform::find_file(name);
  return path && std::filesystem::is_regular_file(*path);
}

/// Without a wildcard a specification means one file, even if several differ only in their letter case. A
/// wildcard means only plain files, since reading a pipe or a device that it matched could wait for ever.
std::vector<std::string> files_meant_by(const std::string& specification,
                                        std::vector<std::string>& passed_by) {
  const auto [folder, file] = platform::split_name(specification);
  if (file.find_first_of("*?") != std::string_view::npos) {
    std::vector<std::string> plain_files;
    for (std::string& name : platform::matching_files(specification)) {
      (is_plain_file(name) ? plain_files : passed_by).push_back(std::move(name));
    }
    return plain_files;
  }
  const auto path = platform::find_file(specification);
  if (!path || std::filesystem::is_directory(*path)) return {};
  return {std::string(folder) + path->filename().string()};
}

}  // namespace

Selection select_plot_files(const std::vector<std::string>& arguments) {
  Selection selection;
  std::vector<std::string> unmatched;
  std::set<std::filesystem::path> selected;
  for (const std::string& argument : arguments) {
    const std::string specification = specification_of(argument);
    const std::vector<std::string> names = files_meant_by(specification, selection.passed_by);
    for (const std::string& name : names) {
      if (selected.insert(identity_of(name)).second) selection.inputs.push_back(name);
    }
    if (!names.empty()) continue;
    unmatched.push_back(platform::upper_case_file_name(specification));
    if (!platform::find_file(argument)) selection.not_found.push_back(unmatched.back());
  }
  if (selection.inputs.empty()) selection.not_found = unmatched;
  return selection;
}

std::string output_name(const std::string& input) {
  return input.substr(0, input.size() - input_extension.size()).append(output_extension);
}

// Only the folder is made canonical: a link to a plot file is an input of its own, with its own output.
std::filesystem::path identity_of(const std::string& name) {
  const std::filesystem::path path = platform::path_for_writing(name);
  std::error_code error;
  const auto folder = std::filesystem::canonical(std::filesystem::path(".") / path.parent_path(), error);
  return error ? path : folder / path.filename();
}

}  // namespace plotconv

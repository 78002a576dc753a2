/*
 * Writes the plot file line by line, asking for a missing name and creating the file object only
 * when the first line comes. The real and complex text_of overloads go through real_text, which
 * throws on an infinity or NaN. Closing does nothing if no line was written.
 */
#include "solver/common/plot_file.h"

#include <array>
#include <charconv>

#include "platform/text.h"
#include "solver/common/error_stop.h"

namespace solver {
namespace {

template <class Real>
std::string real_text(Real value) {
  if (!is_finite(value)) throw Failure("a result is too large or undefined");
  std::array<char, 32> buffer;
  std::string text(buffer.data(), std::to_chars(buffer.begin(), buffer.end(), value).ptr);
  // The shortest text from to_chars may lack a point: 5 becomes 5.0, and 1e+20 becomes 1.0e+20.
  // Without an e, min turns npos into the end of the text.
  if (text.find('.') == std::string::npos) text.insert(std::min(text.find('e'), text.size()), ".0");
  return platform::upper_case(text);
}

}  // namespace

std::string PlotFile::text_of(int value) { return std::to_string(value); }
std::string PlotFile::text_of(float value) { return real_text(value); }
std::string PlotFile::text_of(double value) { return real_text(value); }
std::string PlotFile::text_of(Complex value) {
  return '(' + real_text(value.real()) + "," + real_text(value.imag()) + ")";
}

void PlotFile::ask_for_name() {
  console_.write_line("File name missing or blank - please enter file name");
  console_.write("UNIT 8? ");
  const auto answer = console_.read_line();
  // Without this throw, write() would go on asking for ever at the end of input.
  if (!answer) throw Failure("no name was given for the plot file");
  name_ = platform::trimmed(*answer);
}

void PlotFile::write(std::string_view line) {
  while (!has_name()) ask_for_name();
  if (!file_) file_.emplace(name_);
  file_->write(line);
}

void PlotFile::close() {
  if (file_) file_->close();
}

}  // namespace solver

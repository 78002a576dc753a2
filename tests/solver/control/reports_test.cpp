// The text of every report section and plot record, on decks whose reports were checked by eye.
#include <algorithm>
#include <sstream>

#include "platform/files.h"
#include "tests/solver/decks.h"

namespace solver::test {
namespace {

std::string expected(const std::string& name) { return platform::read_file(REPORT_FOLDER "/" + name); }

/// A line with a time in it loses its digits.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line); lines.push_back(line)) {
    if (line.find("FILL=") == std::string::npos && line.find("RUN TIME") == std::string::npos) continue;
    std::replace_if(line.begin(), line.end(), isdigit, '0');
  }
  return lines;
}

/// A plot file with each real replaced by "#", and those reals.
std::pair<std::string, std::vector<double>> layout_and_reals(const std::string& plot) {
  std::string layout;
  std::vector<double> reals;
  for (std::size_t at = 0; at < plot.size();) {
    const std::size_t end = std::max(plot.find_first_of(" (),\n", at), at + 1);
    const std::string word = plot.substr(at, end - at);
    const bool is_real = word.find('.') != std::string::npos;
    if (is_real) reals.push_back(std::stod(word));
    layout += is_real ? "#" : word;
    at = end;
  }
  return {layout, reals};
}

/// Plot records carry every digit, and the last ones differ between processors.
void expect_same_plot(const std::string& found, const std::string& wanted) {
  const auto [layout, reals] = layout_and_reals(found);
  const auto [wanted_layout, wanted_reals] = layout_and_reals(wanted);
  ASSERT_EQ(layout, wanted_layout);
  for (std::size_t i = 0; i < reals.size(); ++i)
    EXPECT_NEAR(reals[i], wanted_reals[i], 1e-5 * std::abs(wanted_reals[i]));
}

TEST(Reports, KeepTheirText) {
  for (const std::string name : {"geometry", "transmitting", "receiving", "fields", "stored"}) {
    SCOPED_TRACE(name);
    const Sandbox sandbox;
    const auto found = lines_of(run_deck(expected(name + ".deck"), "file\nfile\n").report);
    const auto wanted = lines_of(expected(name + ".report"));
    for (std::size_t i = 0; i < std::min(found.size(), wanted.size()); ++i)
      ASSERT_EQ(found[i], wanted[i]) << "line " << i + 1;
    EXPECT_EQ(found.size(), wanted.size());
    if (name != "stored") expect_same_plot(platform::read_file("plot"), expected(name + ".plot"));
  }
}

}  // namespace
}  // namespace solver::test

// The text of every report section and plot record, on decks whose reports were checked by eye.
#include <regex>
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

/// Plot records carry every digit, and the last ones differ between processors.
void expect_same_plot(const std::string& found, const std::string& wanted) {
  const std::regex real(R"(-?\d+\.\d+(E[-+]\d+)?)");
  EXPECT_EQ(std::regex_replace(found, real, "#"), std::regex_replace(wanted, real, "#"));
  std::sregex_iterator a(found.begin(), found.end(), real), b(wanted.begin(), wanted.end(), real), end;
  for (; a != end && b != end; ++a, ++b) {
    EXPECT_NEAR(std::stod(a->str()), std::stod(b->str()), 1e-5 * std::abs(std::stod(b->str())));
  }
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

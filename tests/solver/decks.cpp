/*
 * Builds card decks as text, runs the solver on them within the test process and reads numbers
 * back from the printed report. Geometry helpers go through shape() and program helpers through
 * card(), which write the two fixed-column layouts, and structure() joins both parts without the
 * closing EN. solve() adds that card, sets up a folder with the ground grids and calls run_deck().
 * The Result holds the report as text, so it stays usable after the folder is gone, and its table
 * readers search that text anew through rows().
 */
#include "tests/solver/decks.h"

#include <cstdio>
#include <sstream>

#include "platform/files.h"
#include "platform/program.h"
#include "solver/control/run.h"

namespace solver::test {
namespace {

std::string real_fields(const std::vector<double>& reals) {
  std::string fields;
  for (double real : reals) {
    char text[32];
    int digits = 9;
    while (std::snprintf(text, sizeof text, "%#10.*G", digits, real) > 10) --digits;
    fields += text;
  }
  return fields + "\n";
}

/// Numbers may touch each other, and a field of asterisks is a NaN. A line with words in it has no numbers,
/// unless the word is the sense of a polarisation.
Row numbers_of(const std::string& line) {
  Row numbers;
  for (const char* at = line.c_str(); *at;) {
    char* end = nullptr;
    // strtod stops at a sign that can't belong to the number, which parts values that touch, such
    // as 1.5-2.5. If it finds no number, end stays at the start.
    const double number = std::strtod(at, &end);
    if (end != at) {
      numbers.push_back(number);
      at = end;
    } else if (at[0] == '*' && at[1] == '*') {
      numbers.push_back(NAN);
      while (*at == '*') ++at;
    } else if (*at == ' ' || *at == '*' || (numbers.size() == 7 && std::isupper(*at))) {
      ++at;
    } else {
      // An empty row matches no count that rows() is asked for, so a line with words counts as no
      // table line.
      return {};
    }
  }
  return numbers;
}

}  // namespace

std::string shape(const std::string& label, int i1, int i2, const std::vector<double>& reals) {
  return platform::format_text("(A2,I4,I5)", label, i1, i2) + real_fields(reals);
}

std::string card(const std::string& label, std::vector<int> integers, const std::vector<double>& reals) {
  // Missing integers become zeros, and any beyond the fourth are dropped.
  integers.resize(4);
  return platform::format_text("(A2,I3,3I5)", label, integers[0], integers[1], integers[2], integers[3]) +
         real_fields(reals);
}

std::string wire(int tag, int segments, const Vector& from, const Vector& to, double radius) {
  return shape("GW", tag, segments, {from.x, from.y, from.z, to.x, to.y, to.z, radius});
}

// A unit axis gives half a metre, half the default wavelength. The odd number of segments leaves a
// middle one, the sixth, which is the default position of feed().
std::string dipole(int tag, const Vector& centre, const Vector& axis, double radius) {
  return wire(tag, 11, centre - 0.25 * axis, centre + 0.25 * axis, radius);
}

std::string box(const Vector& centre, double side, int cells) {
  const Vector axes[] = {{side, 0, 0}, {0, side, 0}, {0, 0, side}};
  std::string cards;
  for (int axis = 0; axis < 3; ++axis) {
    for (double out : {1, -1}) {
      // Turning "along" round with "out" keeps along x up pointing out of the cube on all six
      // faces. For side 0.2 about the origin, the +x face has a = (.1, -.1, -.1), b = (.1, .1,
      // -.1) and c = (.1, .1, .1).
      const Vector along = out * axes[(axis + 1) % 3], up = axes[(axis + 2) % 3];
      const Vector a = centre + 0.5 * (out * axes[axis] - along - up), b = a + along, c = b + up;
      cards += shape("SM", cells, cells, {a.x, a.y, a.z, b.x, b.y, b.z}) + shape("SC", 0, 0, {c.x, c.y, c.z});
    }
  }
  return cards;
}

std::string no_symmetry() { return wire(0, 0, {}, {}); }
std::string feed(int tag, int position) { return card("EX", {0, tag, position}, {1}); }
std::string toward(double theta_deg, double phi_deg, int mode) {
  return card("RP", {mode, 1, 1, 1000}, {theta_deg, phi_deg});
}
std::string soil(int ground_type) { return card("GN", {ground_type}, {13, 0.10556}); }

std::string structure(const std::string& geometry, const std::string& program, int ground_flag) {
  return "CE\n" + geometry + shape("GE", ground_flag) + program;
}

std::vector<Row> Result::rows(std::string_view title, int numbers) const {
  std::vector<Row> found;
  enum { elsewhere, in_heading, in_table } place = elsewhere;
  std::istringstream lines(report);
  for (std::string line; std::getline(lines, line);) {
    // A heading opens the search, lines of another length are passed over until the first fitting
    // row, and the first unfitting line after that closes the table. Later headings with the title
    // add their rows to the same list.
    if (line.find(title) != std::string::npos) place = in_heading;
    if (place == elsewhere) continue;
    const Row row = numbers_of(line);
    if (std::ssize(row) == numbers) {
      found.push_back(row);
      place = in_table;
    } else if (place == in_table) {
      place = elsewhere;
    }
  }
  if (found.empty()) throw std::runtime_error("no table under " + std::string(title) + "; " + error);
  return found;
}

double Result::value(std::string_view label) const {
  // The label must be in the report, with an equals sign after its last occurrence.
  return std::stod(report.substr(report.find('=', report.rfind(label)) + 1));
}

int Result::count(std::string_view text) const {
  int found = 0;
  for (auto at = report.find(text); at != std::string::npos; at = report.find(text, at + 1)) ++found;
  return found;
}

Complex Result::impedance() const {
  // The last row counts, so after several frequencies or feeds this is the final one.
  const Row row = rows("ANTENNA INPUT", 11).back();
  return {row[6], row[7]};
}

std::vector<Complex> Result::currents() const {
  std::vector<Complex> amperes;
  for (const Row& row : rows("CURRENTS AND LOCATION", 10)) amperes.emplace_back(row[6], row[7]);
  return amperes;
}

std::vector<FieldVector> Result::fields(std::string_view title) const {
  std::vector<FieldVector> found;
  for (const Row& row : rows(title, title == "NEAR GROUND" ? 9 : 10)) {
    // In both layouts the components start at columns 3, 5 and 7, each as a magnitude followed by
    // a phase in degrees.
    const auto at = [&](int column) { return std::polar(row[column], row[column + 1] * radians_per_degree); };
    found.push_back({at(3), at(5), at(7)});
  }
  return found;
}

Result run_deck(const std::string& deck, std::string_view keys) {
  write_file("zemin.tmp", deck);
  ScriptedConsole script(keys);
  Result run;
  try {
    DECKRUN(script.console, "plot", 1);
  } catch (const platform::Failure& failure) {
    // A failure is kept as text instead of passed on, so a test can still read the report written
    // up to that point.
    run.error = failure.what();
  }
  run.report = platform::read_file("zemout.tmp");
  run.console = script.output.contents();
  return run;
}

Result solve(const std::string& geometry, const std::string& program, int ground_flag) {
  const Sandbox sandbox;
  write_file("zemgnd.tmp", example("zemgnd.tmp"));
  const Result run = run_deck(structure(geometry, program, ground_flag) + "EN\n");
  // This doesn't stop the test; if a table is then missing, rows() throws with the same error in
  // its message.
  EXPECT_EQ(run.error, "");
  return run;
}

double difference(const std::vector<Complex>& found, const std::vector<Complex>& expected) {
  EXPECT_EQ(found.size(), expected.size());
  double largest = 0, largest_difference = 0;
  for (std::size_t i = 0; i < std::min(found.size(), expected.size()); ++i) {
    largest = std::max(largest, std::abs(expected[i]));
    largest_difference = std::max(largest_difference, std::abs(found[i] - expected[i]));
  }
  // Dividing by the largest expected value, not element by element, keeps tiny currents from
  // dominating the result.
  return largest_difference / largest;
}

}  // namespace solver::test

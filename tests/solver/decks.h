// Writes decks, runs the solver on them and reads its report.
// Without an FR card the wavelength is 1 m, so lengths are in wavelengths too.
#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "solver/common/vectors.h"
#include "tests/support/sandbox.h"

namespace solver::test {

using namespace ::test;
using testing::HasSubstr;
using testing::Not;

/// A geometry card and a program card.
std::string shape(const std::string& label, int i1 = 0, int i2 = 0, const std::vector<double>& reals = {});
std::string card(const std::string& label, std::vector<int> integers = {},
                 const std::vector<double>& reals = {});

std::string wire(int tag, int segments, const Vector& from, const Vector& to, double radius = 1e-3);
/// A half-wave dipole of 11 segments, along Z unless told otherwise.
std::string dipole(int tag = 1, const Vector& centre = {}, const Vector& axis = {0, 0, 1},
                   double radius = 1e-3);
/// A closed cube with so many patches along each edge.
std::string box(const Vector& centre, double side, int cells);
/// A card that adds nothing, but takes away the symmetry.
std::string no_symmetry();

std::string feed(int tag = 1, int position = 6);
std::string toward(double theta_deg, double phi_deg, int mode = 0);
inline const std::string execute = "XQ\n";
inline const std::string whole_sky = "RP  0   37   73 1002        0.        0.        5.        5.\n";
/// The soil of the example grids, at a wavelength of 1 m.
std::string soil(int ground_type);

/// One structure, without the card that ends it.
std::string structure(const std::string& geometry, const std::string& program, int ground_flag = 0);

using Row = std::vector<double>;

struct Result {
  /// What ended the run; empty if its EN card did.
  std::string error;
  std::string report, console;

  /// The numbers of every line that has so many, in the first table under each heading with that title.
  std::vector<Row> rows(std::string_view title, int numbers) const;
  /// The number after the last "label=".
  double value(std::string_view label) const;
  /// How often the report holds a text.
  int count(std::string_view text) const;

  Complex impedance() const;
  std::vector<Complex> currents() const;
  /// Theta, phi, three gains, axial ratio, tilt, and E theta and E phi in polar form.
  std::vector<Row> pattern() const { return rows("RADIATION PATTERNS", 11); }
  double gain_db() const { return pattern().back()[4]; }
  /// The three components at each point of a table of near fields or of fields near the ground.
  std::vector<FieldVector> fields(std::string_view title) const;
};

/// Runs a deck in the current folder. Its plot file is "plot".
Result run_deck(const std::string& deck, std::string_view keys = "");

/// Runs one structure in a folder of its own with the example grids, and expects it to succeed.
Result solve(const std::string& geometry, const std::string& program, int ground_flag = 0);

/// The largest difference, relative to the largest expected value.
double difference(const std::vector<Complex>& found, const std::vector<Complex>& expected);
inline double difference(Complex found, Complex expected) { return std::abs(found / expected - 1.0); }
inline double difference(const FieldVector& found, const FieldVector& expected) {
  return magnitude(found - expected) / magnitude(expected);
}

}  // namespace solver::test

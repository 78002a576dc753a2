/*
 * Collects the gains of a pattern as they are computed and prints two summaries after it.
 * AverageGain weights each gain with the solid angle around its direction, while NormalisedGains
 * keeps the values themselves, because their greatest is known only at the end. Both expect their
 * add() calls before print().
 */
#include "solver/fields/gain_summary.h"

#include <algorithm>

namespace solver {
namespace {

constexpr std::size_t max_normalised_gains = 1200;

/// Between two values of theta, over a span of phi.
double solid_angle(double theta1_deg, double theta2_deg, double phi_span_deg) {
  // From theta 0 to 90 over a phi span of 360 degrees this is 1 * 2 pi, half a sphere. The
  // absolute value allows angles that run downwards.
  return std::abs((std::cos(theta1_deg * radians_per_degree) - std::cos(theta2_deg * radians_per_degree)) *
                  phi_span_deg * radians_per_degree);
}

}  // namespace

// Each cell reaches half a step to either side and is cut off at the ends of the range. For theta
// from 0 to 90 in steps of 10, index 0 covers 0 to 5, index 1 covers 5 to 15 and index 9 covers 85
// to 90, so the cells fill the range without overlap.
void AverageGain::add(int theta_index, int phi_index, double gain) {
  const auto before = [](const Steps& steps, int i) { return steps[std::max(i - 0.5, 0.0)]; };
  const auto after = [](const Steps& steps, int i) { return steps[std::min(i + 0.5, steps.count - 1.0)]; };
  sum_ += gain * solid_angle(before(theta_, theta_index), after(theta_, theta_index),
                             after(phi_, phi_index) - before(phi_, phi_index));
}

void AverageGain::print(Report& report) const {
  // With a single theta or phi the angle is zero and the average is undefined.
  const double covered = solid_angle(theta_[0], theta_[theta_.count - 1], phi_[phi_.count - 1] - phi_[0]);
  report.print(
      "(/,/,3X,'AVERAGE POWER GAIN=',1P,E12.5,7X,'SOLID ANGLE USED IN AVERAGING=(',0P,F7.4,')*PI STERADIANS.',/,/)",
      if_defined(sum_ / covered), covered / pi);
}

void NormalisedGains::add(double theta_deg, double phi_deg, double gain_db) {
  // Gains past the limit are also left out of the search for the greatest.
  if (entries_.size() == max_normalised_gains) return;
  entries_.push_back({theta_deg, phi_deg, gain_db});
  greatest_db_ = std::max(greatest_db_, gain_db);
}

void NormalisedGains::print(Report& report) const {
  // The order must follow the enumerators from major_axis on, as the kind is the index.
  constexpr std::array words = {" MAJOR AXIS ", " MINOR AXIS ", "   VERTICAL ", " HORIZONTAL ",
                                "      TOTAL "};
  // A reference of zero means that none was given.
  const double reference_db = std::abs(reference_db_) > negligible ? reference_db_ : greatest_db_;
  report.print(
      "(/,/,37X,'- - - - NORMALIZED GAIN - - - -',/,/,37X,A12,'GAIN',/,38X,'NORMALIZATION FACTOR =',F9.2,' DB',/,/,"
      "3(4X,'- - ANGLES - -',6X,'GAIN',7X),/,3(4X,'THETA',5X,'PHI',8X,'DB',8X),/,3(3X,'DEGREES',2X,'DEGREES',16X))",
      words[kind_ - PATREQ::major_axis], reference_db);

  // The entries run down three columns, of which the first ones are longer by what is left over.
  const int count = static_cast<int>(entries_.size()), full_rows = count / 3, left_over = count % 3;
  for (int row = 0; 3 * row < count; ++row) {
    platform::ItemList items;
    for (int column = 0; column < (row < full_rows ? 3 : left_over); ++column) {
      // With 8 entries the columns hold 3, 3 and 2 and start at entries 0, 3 and 6. The last row
      // then prints entries 2 and 5 only.
      const Entry& entry = entries_[column * full_rows + std::min(column, left_over) + row];
      items.add(entry.theta_deg, entry.phi_deg, entry.gain_db - reference_db);
    }
    report.print("(3(1X,2F9.2,1X,F9.2,6X))", items);
  }
}

}  // namespace solver

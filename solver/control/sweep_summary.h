#pragma once

#include "solver/control/requests.h"

namespace solver {

/// The input impedance at the first 50 frequencies of a sweep, and the tables made from it.
class ZINTAB {
 public:
  /// Notes the impedance of the last source, or else of the last port. May raise the normalising impedance.
  void store(int frequency_index, const Solution& solution, Requests& requests);

  /// The impedance table, then the admittance table.
  void print(const Requests& requests, Output& out) const;

 private:
  static constexpr int max_frequencies = 50;

  struct Row {
    float frequency_mhz = 0;
    Complex impedance;
  };

  void print_rows(const Requests& requests, PLTCTL::Kind kind, Output& out) const;

  std::array<Row, max_frequencies> rows_;
};

}  // namespace solver

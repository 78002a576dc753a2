// The report sections on currents and charges. The structure is in wavelengths.
#pragma once

#include "solver/control/port_report.h"

namespace solver {

/// The currents on the chosen segments, as a table.
void print_currents(const GEOARR& structure, const Currents& currents, const Requests& requests, Output& out);

void print_charges(const GEOARR& structure, const Currents& currents, const Requests& requests,
                   Report& report);
void print_patch_currents(const GEOARR& structure, const Currents& currents, const PLTCTL& plot, Output& out);

/// The currents on the chosen segments, direction by direction of a plane wave.
class ReceivingPattern {
 public:
  /// Prints and notes the currents for one direction.
  void add(const Incidence& incidence, const GEOARR& structure, const Currents& currents,
           const Requests& requests, Output& out);

  /// After the last direction: the currents of the last chosen segment, relative to their greatest.
  void print_normalised(const Requests& requests, Report& report) const;

 private:
  static constexpr int max_directions = 200;

  std::array<double, max_directions> amperes_ = {};
  int segment_number_ = 0;
};

}  // namespace solver

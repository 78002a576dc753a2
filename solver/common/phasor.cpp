/*
 * Fills the table of unit phasors that phasor() looks up.
 */
#include "solver/common/phasor.h"

namespace solver::phasor_table {

const std::array<std::complex<double>, sectors> centres = [] {
  std::array<std::complex<double>, sectors> table;
  // The upper half holds negative angles: index 255 is sector -1.
  for (int n = 0; n < sectors; ++n)
    table[n] = std::polar(1.0, (n < sectors / 2 ? n : n - sectors) * sector_rad);
  return table;
}();

}  // namespace solver::phasor_table

// Impedances in series with segments.
#pragma once

#include "solver/common/records.h"
#include "solver/common/report.h"

namespace solver {

/// One LD card.
struct Load {
  enum Kind { series, parallel, series_per_metre, parallel_per_metre, fixed_impedance, wire_conductivity };

  int kind;
  /// Positions among the segments with the tag, from 1; segment numbers for tag 0; all if `first` is 0.
  int tag, first, last;
  /// Ohms, henrys and farads; or resistance and reactance; or mhos per metre and relative permeability.
  float f1, f2, f3;
};

using LOADTAB = std::vector<Load>;

/// Adds the loads to a structure in wavelengths, and prints their table. Every cell of a symmetric structure
/// gets the loads of the first.
void ZLOADS(const LOADTAB& loads, GEOARR& structure, Report& report);

/// Whether a load names a segment beyond the first cell of a symmetric structure whose twin in the first cell
/// it does not name. Every cell takes the loads of the first, so it would lose that load.
bool is_ignored_by_symmetry(const Load& load, const GEOARR& structure);

/// The internal impedance of a round wire, in ohms per wavelength of its length. The radius is in wavelengths
/// and the conductivity in mhos per wavelength.
Complex SKINZ(double conductivity, double permeability, double radius);

}  // namespace solver

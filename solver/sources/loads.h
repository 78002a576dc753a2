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

  bool operator==(const Load&) const = default;
};

using LOADTAB = std::vector<Load>;

/// Adds the loads to a structure in wavelengths, and prints their table. Every cell of a symmetric structure
/// gets the loads of the first.
void ZLOADS(const LOADTAB& loads, GEOARR& structure, Report& report);

/// The loads, as indices into the table, that name a segment beyond the first cell of a symmetric structure
/// where all the loads together give another impedance than they give its twin in the first cell. Every cell
/// takes the loads of the first, so that segment would lose what they give it. The structure is in
/// wavelengths.
std::vector<int> ignored_by_symmetry(const LOADTAB& loads, const GEOARR& structure);

/// The internal impedance of a round wire, in ohms per wavelength of its length. The radius is in wavelengths
/// and the conductivity in mhos per wavelength.
Complex SKINZ(double conductivity, double permeability, double radius);

}  // namespace solver

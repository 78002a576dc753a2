#pragma once

#include "solver/common/output.h"
#include "solver/common/progress.h"
#include "solver/fields/pattern_request.h"
#include "solver/fill/kernels/ground.h"

namespace solver {

/// What turns the squared far field into a gain. A factor is not finite where no power goes in.
struct GainFactors {
  /// For a structure that is fed with power.
  static GainFactors of_antenna(double input_watts, double lost_watts, double wavelength_m);
  /// For a structure in a plane wave. Its "gain" is its scattering cross-section in square wavelengths.
  static GainFactors of_scatterer(double axial_ratio);

  double power, directive;
};

/// All that a pattern is made from. The structure is in wavelengths.
struct PatternSubject {
  const GEOARR& structure;
  const Currents& currents;
  const GNDFF& ground;
  const GNDCRD& ground_card;
  const SecondMedium& second_medium;
  GainFactors gain;
};

/// Prints a pattern with its average and its normalised table, or the fields near the ground.
void PATRPT(const PATREQ& request, const PatternSubject& subject, const PLTCTL& plot, Output& out,
            const Advance& advance);

/// The lines that describe a radial screen.
void print_screen(const GNDCRD& ground, Report& report);

}  // namespace solver

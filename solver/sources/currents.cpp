/*
 * Turns solved amplitudes into currents on segments and patches, and takes centre currents and
 * load losses from them. Segment currents are kept per wavelength, so centre_amperes multiplies by
 * the wavelength, and the loss goes through it.
 */
#include "solver/sources/currents.h"

namespace solver {

Currents CURCOEF(const GEOARR& structure, const SOLVEC& amplitudes,
                 const std::vector<VoltageSource>& slope_sources) {
  Currents currents = {CURTERMS(structure.segment_count()), {}};
  const auto add = [&](Complex amplitude, const BASIS& basis) {
    for (const auto& [segment, current] : basis) currents.segments[segment] += amplitude * current;
  };
  for (int i = 0; i < structure.segment_count(); ++i) add(amplitudes[i], TBF(structure.segments, i));
  for (const VoltageSource& source : slope_sources) {
    const ImpressedCurrent impressed(structure, source);
    add(impressed.amplitude, impressed.basis);
  }
  for (int p = 0; p < structure.patch_count(); ++p) {
    const Patch& patch = structure.patches[p];
    // The amplitudes of the segments come first, then two for each patch: with 10 segments, patch
    // 3 takes 16 and 17.
    const int first = structure.segment_count() + 2 * p;
    currents.patches.push_back(Complex(amplitudes[first]) * patch.tangent1 +
                               Complex(amplitudes[first + 1]) * patch.tangent2);
  }
  return currents;
}

Complex centre_amperes(const GEOARR& structure, const Currents& currents, int segment) {
  return currents.segments[segment].at_centre() * static_cast<double>(structure.wavelength_m);
}

double structure_loss_watts(const GEOARR& structure, const Currents& currents) {
  double watts = 0;
  for (int i = 0; i < structure.segment_count(); ++i) {
    // ZLD is in ohms per wavelength and the length in wavelengths. The factor 0.5 below takes the
    // currents as peak values.
    const double ohms = structure.ZLD[i].real() * structure.segments[i].length;
    watts += 0.5 * ohms * std::norm(centre_amperes(structure, currents, i));
  }
  return watts;
}

}  // namespace solver

/*
 * Derives the polarisation ellipse of a far field from the squares of its two parts and their
 * relative phase.
 */
#include "solver/fields/polarisation.h"

namespace solver {

Polarisation::Polarisation(Complex e_theta, Complex e_phi) {
  const double vertical = std::norm(e_theta), horizontal = std::norm(e_phi);
  if (vertical <= negligible && horizontal <= negligible) return;
  const Complex product = e_phi * std::conj(e_theta);
  const double difference = vertical - horizontal, in_phase = 2 * product.real();
  major = (vertical + horizontal + std::sqrt(square(difference) + square(in_phase))) / 2;
  // The squared half axes multiply to product.imag() squared, so dividing by major gives the ratio
  // of the axes. Parts 1 and i give major 1 and ratio 1, a circle.
  axial_ratio = std::abs(product.imag()) / major;
  minor = major * square(axial_ratio);
  tilt_deg = ARCTAN2(in_phase, difference) / 2 * degrees_per_radian;
  sense = axial_ratio <= 1e-5 ? "LINEAR" : product.imag() > 0 ? "LEFT  " : "RIGHT ";
}

}  // namespace solver

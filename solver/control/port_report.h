// The report sections on what drives a structure.
#pragma once

#include "solver/control/requests.h"

namespace solver {

/// The direction that a plane wave comes from.
struct Incidence {
  /// Counts the directions of one execution from 0, with theta running fastest.
  int index;
  double theta_deg, phi_deg;
};

/// Describes a wave or a current element. A receiving pattern has its own heading for a wave.
void print_excitation(const Excitation& excitation, const Incidence& incidence, bool is_receiving,
                      Report& report);

void print_networks(const std::vector<Network>& networks, const GEOARR& structure, Report& report);
void print_asymmetry(const Asymmetry& asymmetry, Report& report);
void print_connection_points(const Solution& solution, const GEOARR& structure, Report& report);
void print_input_parameters(const Solution& solution, const GEOARR& structure, Report& report);
void print_power_budget(const Solution& solution, double structure_loss_watts, Report& report);

}  // namespace solver

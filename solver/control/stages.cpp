/*
 * Drives an execution as two nested loops, frequencies outside and wave directions inside. For
 * each frequency the matrix is prepared, then each direction solves the currents and reports
 * fields and patterns from them. After each stage RECOMP is moved on to the stage that follows,
 * which lets store() skip work already done. The right-hand side comes from excite(), and solve()
 * passes it through ports_ into solution_, which the printing and field steps read. The loop
 * indices and ports_ outlive a call, so a later execution can start in the middle.
 */
#include "solver/control/stages.h"

#include <utility>

#include "solver/sources/currents.h"

namespace solver {

Stages::Stages(Geometry geometry, Comments comments, RunState& run)
    : run_(run),
      requests_(run.requests),
      report_(run.out.report),
      model_(std::move(geometry), std::move(comments), run) {}

// Only the first pass starts at the given stage. Every further frequency invalidates the matrix,
// so the later passes start from Stage::frequency.
void Stages::execute(Stage from) {
  const bool sweeps = requests_.sweep.count > 1;
  do {
    prepare_matrix(from, 0);
    const bool completed = run_directions(from);
    // A pattern request must survive until the last frequency has used it, and beyond that if the
    // run ended early.
    if (completed && frequency_index_ == requests_.sweep.count - 1) requests_.pattern_waits = false;
    from = Stage::frequency;
  } while (next_frequency());

  if (!sweeps) {
    report_.print_gap();
  } else if (requests_.summary.flag != SummaryRequest::none) {
    // The tables read sweep.count for their rows, so they are printed before the count drops to 1.
    summary_.print(requests_, run_.out);
  }
  requests_.sweep.count = 1;  // later executions stay at the last frequency
}

void Stages::store() {
  // If the matrix is already factored, RECOMP lies beyond Stage::matrix and neither step of
  // prepare_matrix runs; the reserve then has no effect.
  prepare_matrix(requests_.RECOMP, extension_reserve);
  model_.store();
}

void Stages::prepare_matrix(Stage from, int reserve) {
  if (from == Stage::frequency) {
    // next_frequency() overwrites the frequency in the request, so the start of the sweep is saved
    // here for additive steps.
    if (frequency_index_ == 0) first_frequency_mhz_ = requests_.sweep.frequency_mhz;
    model_.plan_storage(reserve);
    model_.set_frequency();
  }
  if (from <= Stage::matrix) {
    model_.build_matrix();
    requests_.RECOMP = Stage::currents;
    // A new matrix means new port admittances, so solve() may check their asymmetry once more.
    requests_.excitation.ports_solved = false;
  }
}

bool Stages::next_frequency() {
  Sweep& sweep = requests_.sweep;
  // With a count of 3 the index goes 0, 1, 2 and then back to 0, while the request keeps the last
  // frequency.
  if (++frequency_index_ == sweep.count) {
    frequency_index_ = 0;
    return false;
  }
  // A multiplying step builds on the previous frequency: 10 MHz with step 1.1 gives 11, then 12.1.
  // An adding step counts from the first, so rounding does not pile up: 10 MHz with step 0.5 gives
  // 10.5, then 11.
  sweep.frequency_mhz = sweep.multiplies ? sweep.frequency_mhz * sweep.step
                                         : first_frequency_mhz_ + frequency_index_ * sweep.step;
  return true;
}

/// False if the execution ends early, and leaves any pattern request waiting.
bool Stages::run_directions(Stage from) {
  // A start at a later stage keeps all three, together with the last solution. A wave run that
  // near fields cut short can so go on with its remaining directions.
  if (from <= Stage::currents) {
    direction_index_ = 0;
    receiving_ = {};
    ports_.reset();
  }
  do {
    const bool solves = from <= Stage::currents;
    if (solves) solve();
    // Right after a card that executes the currents, the fields are left out. A single frequency
    // without a wave stops here, so its pattern request stays for a later execution; waves and
    // sweeps go on to the next direction or frequency.
    if (solves && requests_.previous == PreviousCard::execute_currents) {
      if (!requests_.excitation.is_wave() && requests_.sweep.count == 1) return false;
    } else if (!run_fields(from)) {
      return false;
    }
    // Only the first direction may reuse an earlier solution; each one after it has its own
    // right-hand side.
    from = Stage::currents;
  } while (next_direction());
  return true;
}

/// False after near fields at a single frequency, which end the execution.
bool Stages::run_fields(Stage from) {
  const GEOARR& structure = model_.structure();
  requests_.RECOMP = Stage::patterns;
  if (from <= Stage::near_fields && requests_.near_field) {
    NFREPT(*requests_.near_field, structure, solution_.currents, model_.fields(), requests_.plot, run_.out);
    // The request is needed again at each frequency, so it is dropped only at the last.
    if (frequency_index_ == requests_.sweep.count - 1) requests_.near_field.reset();
    if (requests_.sweep.count == 1) return false;
  }
  if (requests_.pattern_waits) {
    const PatternSubject subject = {structure,        solution_.currents,      model_.fields().ground,
                                    requests_.ground, requests_.second_medium, gain_factors()};
    PATRPT(requests_.pattern, subject, requests_.plot, run_.out,
           run_.pattern_progress.start(requests_.pattern));
  }
  return true;
}

// Without a wave the loop body runs just once. With one, the receiving pattern can be normalised
// only after the last direction, when all its values are known.
bool Stages::next_direction() {
  const Excitation& excitation = requests_.excitation;
  if (!excitation.is_wave()) return false;
  if (++direction_index_ < excitation.incidence_theta().count * excitation.incidence_phi().count) return true;
  direction_index_ = 0;
  receiving_.print_normalised(requests_, report_);
  return false;
}

// Theta runs fastest. With 3 values of theta, index 4 gives theta[1] and phi[1].
Incidence Stages::incidence() const {
  const Steps theta = requests_.excitation.incidence_theta(), phi = requests_.excitation.incidence_phi();
  return {direction_index_, theta[direction_index_ % theta.count], phi[direction_index_ / theta.count]};
}

SOLVEC Stages::excite() {
  const Excitation& excitation = requests_.excitation;
  const GEOARR& structure = model_.structure();
  if (!excitation.is_wave() && excitation.type != Excitation::current_element) {
    return EXCSET(structure, model_.fields(), excitation.sources);
  }
  const Incidence from = incidence();
  print_excitation(excitation, from, requests_.currents.is_receiving(), report_);
  if (excitation.is_wave()) {
    // The wave types must be consecutive from linear_wave on, as the type is the index here. The
    // factor 0 makes the axial ratio of a linear wave zero, and the sign of the others tells their
    // hand.
    const double hand = std::array{0, 1, -1}[excitation.type - Excitation::linear_wave];
    const PlaneWave wave = {from.theta_deg * radians_per_degree, from.phi_deg * radians_per_degree,
                            excitation.polarisation_deg() * radians_per_degree,
                            hand * excitation.axial_ratio()};
    return EXCSET(structure, model_.fields().ground, wave);
  }
  // The card is in metres and degrees. At a wavelength of 2 m a coordinate of 3 becomes 1.5, and a
  // moment of 8 becomes 2, being divided by the wavelength squared.
  const CARDIMG& card = excitation.field_card;
  const Vector direction = pointing(card.f4 * radians_per_degree, card.f5 * radians_per_degree);
  return EXCSET(structure, CurrentElement{Vector{card.f1, card.f2, card.f3} / structure.wavelength_m,
                                          card.f6 / square(structure.wavelength_m) * direction});
}

void Stages::solve() {
  Excitation& excitation = requests_.excitation;
  const GEOARR& structure = model_.structure();
  SOLVEC right_hand_side = excite();
  if (direction_index_ == 0) print_networks(requests_.networks, structure, report_);
  // The exchange marks the ports as solved even when no check is wanted, so at most the first
  // solution after a matrix is checked.
  if (!std::exchange(excitation.ports_solved, true) && excitation.check_asymmetry) {
    const auto asymmetry =
        admittance_asymmetry(structure, model_.system(), requests_.networks, excitation.sources);
    if (asymmetry) print_asymmetry(*asymmetry, report_);
  }
  // The port solution depends on the matrix, not on the direction, so it is built once and serves
  // all directions until run_directions() empties it.
  if (!ports_)
    ports_.emplace(structure, model_.system(), requests_.networks, excitation.sources, model_.fields().warn);
  solution_ = ports_->PORTSOL(std::move(right_hand_side));
  requests_.RECOMP = Stage::near_fields;

  // The row belongs to the frequency, so each direction of a wave overwrites the one before.
  if (requests_.summary.flag != SummaryRequest::none) summary_.store(frequency_index_, solution_, requests_);
  print_solution();
  ISOLATE(requests_.coupling, structure, excitation.sources, solution_.currents, report_);
}

void Stages::print_solution() {
  const GEOARR& structure = model_.structure();
  const Currents& currents = solution_.currents;
  const bool is_receiving = requests_.currents.is_receiving();
  if (direction_index_ == 0 || !is_receiving) print_connection_points(solution_, structure, report_);
  print_input_parameters(solution_, structure, report_);
  if (!structure.segments.empty()) {
    // A receiving pattern collects one entry per direction in place of the full table of currents.
    if (is_receiving) {
      receiving_.add(incidence(), structure, currents, requests_, run_.out);
    } else {
      print_currents(structure, currents, requests_, run_.out);
    }
    print_charges(structure, currents, requests_, report_);
  }
  print_patch_currents(structure, currents, requests_.plot, run_.out);
  if (Excitation::is_voltage(requests_.excitation.type)) {
    print_power_budget(solution_, structure_loss_watts(structure, currents), report_);
  }
}

GainFactors Stages::gain_factors() const {
  const Excitation& excitation = requests_.excitation;
  if (excitation.is_wave()) return GainFactors::of_scatterer(excitation.axial_ratio());
  const GEOARR& structure = model_.structure();
  constexpr double element_watts = 394.51;  // radiated by one ampere over one wavelength, as a point
  // A current element has no port to take the power from, so it follows from its moment: 1 ampere
  // metre at a wavelength of 2 m gives 394.51 / 4, about 98.6 W.
  const double input_watts =
      excitation.type == Excitation::current_element
          ? element_watts * square(double{excitation.field_card.f6} / structure.wavelength_m)
          : solution_.input_watts;
  const double lost_watts =
      solution_.network_loss_watts + structure_loss_watts(structure, solution_.currents);
  return GainFactors::of_antenna(input_watts, lost_watts, structure.wavelength_m);
}

}  // namespace solver

// What the program cards have asked for so far.
#pragma once

#include <algorithm>

#include "solver/common/deck.h"
#include "solver/fields/near_field_report.h"
#include "solver/fields/pattern_request.h"
#include "solver/sources/coupling.h"
#include "solver/sources/loads.h"
#include "solver/sources/networks.h"

namespace solver {

/// The stages of a solution, in their order.
enum class Stage { frequency, matrix, currents, near_fields, patterns };

/// The kind of the last card that counts. A list card of another kind starts a new list.
enum class PreviousCard {
  none,
  frequency_or_kernel,
  coupling,
  load,
  ground,
  excitation,
  network,
  /// An XQ with no field card just before it: it stops after the currents.
  execute_currents,
  near_field,
  second_medium,
  pattern,
  execute_fields,
  store,
};

struct Sweep {
  /// The frequency of the last execution, or the first of the next.
  float frequency_mhz = light_speed;
  int count = 1;
  /// Whether the step is a factor, and not a number of MHz.
  bool multiplies = false;
  float step = 0;
};

/// The EX cards.
struct Excitation {
  enum Type { applied_field, linear_wave, right_hand_wave, left_hand_wave, current_element, slope_source };

  /// Of the last card. Below 0 it means the voltage sources, with no power budget.
  int type = applied_field;
  EXCDAT sources;
  /// The last card for a wave or a current element.
  CARDIMG field_card = {};
  bool check_asymmetry = false;
  /// Whether the present ports have been solved with the present matrix, and so have had that check.
  bool ports_solved = false;

  static bool is_voltage(int type) { return type == applied_field || type == slope_source; }
  bool is_wave() const { return type >= linear_wave && type <= left_hand_wave; }
  Steps incidence_theta() const { return {std::max(field_card.i2, 1), field_card.f1, field_card.f4}; }
  Steps incidence_phi() const { return {std::max(field_card.i3, 1), field_card.f2, field_card.f5}; }
  float polarisation_deg() const { return field_card.f3; }
  float axial_ratio() const { return field_card.f6; }
  /// "LINEAR", "RIGHT " or "LEFT  " for a wave.
  std::string_view wave_name() const {
    return is_wave() ? std::array{"LINEAR", "RIGHT ", "LEFT  "}[type - linear_wave] : "      ";
  }
};

/// The tables of impedance and admittance after a sweep.
struct SummaryRequest {
  enum Flag { none, to_largest, to_given };

  int flag = none;
  /// Unless it is given, it grows to the largest magnitude met.
  double normalising_ohm = 0;
};

/// A PT or PQ card.
struct PrintRequest {
  static constexpr int all = -2, nothing = -1, listed = 0;

  /// From 1 to 9, the currents are shown as a receiving pattern.
  int mode = nothing;
  /// Positions among the segments with the tag, or among all for tag 0.
  int tag = 0, first = 0, last = 0;

  bool is_receiving() const { return mode > listed; }
};

/// What each structure starts afresh.
struct StructureRequests {
  /// The first stage that must be done again.
  Stage RECOMP = Stage::frequency;
  Sweep sweep;
  KernelOptions kernel;
  LOADTAB loads;
  std::vector<Network> networks;
  COUPLST coupling;
  PrintRequest currents = {PrintRequest::all}, charges;
  SummaryRequest summary;
  /// A field request waits until it has been met at the last frequency of a sweep.
  std::optional<NearFieldRequest> near_field;
  bool pattern_waits = false;
  PLTCTL plot;
};

/// The members added here carry over from one structure to the next.
struct Requests : StructureRequests {
  PreviousCard previous = PreviousCard::none;
  GNDCRD ground;
  SecondMedium second_medium;
  Excitation excitation;
  PATREQ pattern;

  void start_structure() {
    static_cast<StructureRequests&>(*this) = {};
    excitation.type = Excitation::applied_field;
    ground.type = GroundType::none;
    ground.radials = 0;
  }

  void redo_from(Stage stage) { RECOMP = std::min(RECOMP, stage); }
};

}  // namespace solver

/*
 * Turns one program card into changes of the shared Requests and tells the caller what to do next.
 * A CardRecorder lives for a single card and chooses a handler by its label; what must outlast the
 * card is kept in Requests. There, the kind of the previous card decides whether a list goes on or
 * starts afresh, and RECOMP holds the earliest stage to be redone. Cards must therefore be
 * recorded in the order of the deck. A card that fails a check throws instead of returning an
 * action.
 */
#include "solver/control/program_cards.h"

#include <utility>

#include "solver/common/segments.h"

namespace solver {
namespace {

// Passes the count through for use inside an expression. Zero is allowed. Callers with several
// counts pass the smallest, since one negative count is enough to refuse the card.
int checked_count(int count, std::string_view of_what) {
  if (count < 0) throw Failure("the number of " + std::string(of_what) + " is negative");
  return count;
}

/// One card on its way into the requests.
class CardRecorder {
 public:
  CardRecorder(const CARDIMG& card, const GEOARR& structure, Requests& requests, Output& out)
      : card_(card), structure_(structure), requests_(requests), out_(out) {}

  // Labels handled here can end the reading of cards for a while or for good. The rest change
  // settings, which take effect at a later execution.
  Action record() {
    const std::string& label = card_.label;
    if (label == "NE" || label == "NH") return near_field();
    if (label == "RP") return pattern();
    if (label == "XQ") return execute();
    if (label == "WG") return store();
    if (label == "NX") return Action::next_structure;
    if (label == "EN") return Action::end_run;
    record_setting(label);
    return Action::read_on;
  }

 private:
  void record_setting(const std::string& label) {
    if (label == "FR") return frequencies();
    if (label == "LD") return load();
    if (label == "GN") return ground();
    if (label == "EX") return excitation();
    if (label == "NT" || label == "TL") return network();
    if (label == "PT") return print_request(requests_.currents);
    if (label == "PQ") return print_request(requests_.charges);
    if (label == "GD") return second_medium();
    if (label == "KH" || label == "EK") return kernel();
    if (label == "CP") return coupling();
    if (label == "PL") return plot();
    throw report_stop("(/,/,/,10X,'FAULTY DATA CARD LABEL AFTER GEOMETRY SECTION')");
  }

  /// Notes the kind of this card, and tells whether the card before was of another.
  bool starts_list(PreviousCard kind) { return std::exchange(requests_.previous, kind) != kind; }

  // A stored part brings its own frequency and ground, so the FR and GN cards, which would change
  // them, are refused.
  void refuse_with_stored_part() const {
    if (structure_.counts.has_stored_part()) {
      throw report_stop("(/,' ERROR - ',A2,' CARD IS NOT ALLOWED WITH N.G.F.')", card_.label);
    }
  }

  // A count of 0 means one frequency. All stages are marked for redoing, because the scaling to
  // wavelengths depends on the frequency.
  void frequencies() {
    refuse_with_stored_part();
    if (card_.f1 <= 0) throw Failure("the frequency must be above 0");
    requests_.sweep = {card_.f1, std::max(checked_count(card_.i2, "frequencies"), 1), card_.i1 == 1,
                       card_.f2};
    // This maximum grows during a sweep, so a new sweep must not inherit it. A value given by the
    // user is kept.
    if (requests_.summary.flag == SummaryRequest::to_largest) requests_.summary.normalising_ohm = 0;
    requests_.redo_from(Stage::frequency);
    requests_.previous = PreviousCard::frequency_or_kernel;
  }

  // The kernel affects the matrix but not the scaling, so the frequency stage stands. On an EK
  // card, -1 turns the extended kernel off and any other number turns it on.
  void kernel() {
    if (card_.label == "KH") {
      requests_.kernel.far_distance = card_.f1;
    } else {
      requests_.kernel.extended = card_.i1 != -1;
    }
    requests_.redo_from(Stage::matrix);
    requests_.previous = PreviousCard::frequency_or_kernel;
  }

  void load() {
    LOADTAB& loads = requests_.loads;
    // Marked before the early return below, because emptying the list changes the matrix too.
    requests_.redo_from(Stage::matrix);
    if (starts_list(PreviousCard::load)) {
      loads.clear();
      if (card_.i1 == -1) return;
    }
    if (loads.size() == max_list_entries) {
      throw report_stop("(/,/,/,10X,'NUMBER OF LOADING CARDS EXCEEDS STORAGE ALLOTTED')");
    }
    // A last position of 0 means the first one again: 5 and 0 load position 5 alone, while 5 and 8
    // load 5 to 8.
    loads.push_back(
        {card_.i1, card_.i2, card_.i3, card_.i4 != 0 ? card_.i4 : card_.i3, card_.f1, card_.f2, card_.f3});
    // Checked after the load is added, so that the size of the list is the number of the faulty
    // card.
    if (loads.back().last < loads.back().first) {
      throw report_stop(
          "(/,/,/,10X,'DATA FAULT ON LOADING CARD NO.=',I5,5X,'ITAG STEP1=',I5,'  IS GREATER THAN ITAG STEP2=',I5)",
          loads.size(), card_.i3, card_.i4);
    }
  }

  void ground() {
    refuse_with_stored_part();
    requests_.previous = PreviousCard::ground;
    requests_.redo_from(Stage::matrix);
    GNDCRD& ground = requests_.ground;
    // Removes the ground but leaves its constants as they were. The radials must go too, or they
    // would outlive the ground they belong to.
    if (card_.i1 == -1) {
      ground.type = GroundType::none;
      ground.radials = 0;
      return;
    }
    if (card_.i1 > 2) throw Failure("there is no ground type " + std::to_string(card_.i1));
    ground.type = card_.i1 == 2   ? GroundType::grids
                  : card_.i1 == 1 ? GroundType::perfect
                                  : GroundType::reflection;
    ground.radials = checked_count(card_.i2, "radials");
    ground.permittivity = card_.f1;
    ground.conductivity = card_.f2;
    // The number of radials decides what the fields from f3 on mean: the second medium without
    // radials, the dimensions of the screen with them. With radials, an earlier second medium
    // stays in force.
    if (ground.radials == 0) {
      requests_.second_medium = {card_.f3, card_.f4, card_.f5, card_.f6};
      return;
    }
    if (ground.type == GroundType::grids) {
      throw report_stop("(' RADIAL WIRE G. S. APPROXIMATION MAY NOT BE USED WITH SOMMERFELD GROUND OPTION')");
    }
    ground.screen_radius_m = card_.f3;
    ground.radial_wire_radius_m = card_.f4;
  }

  // No stage is marked for redoing. The card does count as a field card for a following XQ,
  // because second_medium stands after execute_currents in PreviousCard.
  void second_medium() {
    requests_.second_medium = {card_.f1, card_.f2, card_.f3, card_.f4};
    requests_.previous = PreviousCard::second_medium;
  }

  void excitation() {
    Excitation& excitation = requests_.excitation;
    requests_.redo_from(Stage::currents);
    if (starts_list(PreviousCard::excitation)) {
      excitation.sources = {};
      requests_.summary.flag = SummaryRequest::none;
    }
    // No source of an unknown type, rather than a run whose currents are all 0.
    if (card_.i1 < 0 || card_.i1 > Excitation::slope_source) {
      throw console_stop("(' ERROR: ILLEGAL EXCITATION TYPE')");
    }

    // Must come before the new type is stored, since a change from or to voltage sources makes the
    // solved ports out of date. Going from one wave to another keeps them.
    if (Excitation::is_voltage(card_.i1) || Excitation::is_voltage(excitation.type)) {
      excitation.ports_solved = false;
    }
    excitation.type = card_.i1;
    // The tens digit and above ask for this check; the units digit is the summary flag of a
    // voltage source. So 11 asks for both.
    excitation.check_asymmetry = card_.i4 / 10 != 0;
    if (Excitation::is_voltage(card_.i1)) return voltage_source();
    // For a wave i2 and i3 count angles. They are not checked for a current element.
    if (excitation.is_wave()) checked_count(std::min(card_.i2, card_.i3), "incidence angles");
    excitation.field_card = card_;
    // A wave or current element replaces voltage sources given earlier in the same group of cards.
    excitation.sources = {};
  }

  void voltage_source() {
    EXCDAT& sources = requests_.excitation.sources;
    if (sources.count() == max_list_entries) {
      throw report_stop("(/,/,/,10X,'NUMBER OF EXCITATION CARDS EXCEEDS STORAGE ALLOTTED')");
    }
    // A voltage of practically 0, as from blank fields, is taken as 1 V.
    const Complex volts(card_.f1, card_.f2);
    (card_.i1 == Excitation::slope_source ? sources.slope : sources.applied)
        .push_back(
            {SEGOFTAG(structure_.segments, card_.i2, card_.i3), std::abs(volts) < negligible ? 1 : volts});
    // The last voltage source sets the summary for all. Flag 1 with f3 = 50 becomes to_given with
    // 50 ohms; with f3 = 0 it stays to_largest and starts from 0.
    SummaryRequest& summary = requests_.summary = {card_.i4 % 10, card_.f3};
    if (summary.flag == SummaryRequest::to_largest && card_.f3 > 0) summary.flag = SummaryRequest::to_given;
  }

  void network() {
    std::vector<Network>& networks = requests_.networks;
    // Both marks are set before the early return, because removing the networks also changes the
    // currents and the ports. The matrix itself does not depend on networks.
    requests_.redo_from(Stage::currents);
    requests_.excitation.ports_solved = false;
    if (starts_list(PreviousCard::network)) {
      networks.clear();
      if (card_.i2 == -1) return;
    }
    if (networks.size() == max_list_entries) {
      throw report_stop("(/,/,/,10X,'NUMBER OF NETWORK CARDS EXCEEDS STORAGE ALLOTTED')");
    }
    const std::array ends = {SEGOFTAG(structure_.segments, card_.i1, card_.i2),
                             SEGOFTAG(structure_.segments, card_.i3, card_.i4)};
    // On a TL card the six values are impedance, length and the shunt admittances of the two ends,
    // which make_line then adjusts in place.
    networks.push_back(
        {Network::Kind::two_port, ends, {card_.f1, card_.f2, card_.f3, card_.f4, card_.f5, card_.f6}});
    if (card_.label == "TL") make_line(networks.back());
  }

  // The sign of the impedance carries the kind, so it is read before it is dropped: -50 becomes a
  // crossed line of 50 ohms. A length of 0 or less is replaced by the straight distance between
  // the segment centres, in metres. That is still 0 if both ends are on one segment, which is
  // refused.
  void make_line(Network& line) const {
    float &impedance_ohm = line.values[0], &length_m = line.values[1];
    line.kind = impedance_ohm > 0 ? Network::Kind::line : Network::Kind::crossed_line;
    impedance_ohm = std::abs(impedance_ohm);
    if (length_m <= 0) {
      length_m =
          length(structure_.segments[line.segments[1]].centre - structure_.segments[line.segments[0]].centre);
    }
    if (impedance_ohm == 0) throw Failure("the line has no impedance");
    if (length_m == 0) throw Failure("the line has no length");
  }

  // Without a first position, or with a mode below -2, the request covers all segments; -1 still
  // prints nothing. Mode 0 with first 4 and last 0 lists position 4 alone. The previous card is
  // left unchanged, so a PT or PQ between two LD cards does not break their list.
  void print_request(PrintRequest& request) const {
    const bool means_all =
        card_.i1 != PrintRequest::nothing && (card_.i3 == 0 || card_.i1 < PrintRequest::all);
    request = {means_all ? PrintRequest::all : card_.i1, card_.i2, card_.i3,
               card_.i4 != 0 ? card_.i4 : card_.i3};
  }

  void coupling() {
    COUPLST& group = requests_.coupling;
    if (starts_list(PreviousCard::coupling)) group.entries.clear();
    // Admittances gathered for the old group do not fit the new one.
    group.admittances.clear();
    for (const COUPLST::Entry entry : {COUPLST::Entry{card_.i1, card_.i2}, {card_.i3, card_.i4}}) {
      // A card holds up to two entries, and position 0 ends it early. With i2 = 0 the second entry
      // is not looked at either.
      if (entry.position == 0) return;
      if (group.entries.size() == COUPLST::max_entries) {
        throw report_stop("(/,' NUMBER OF SEGMENTS IN COUPLING CALCULATION (CP) EXCEEDS LIMIT')");
      }
      group.entries.push_back(entry);
    }
  }

  void plot() { requests_.plot = {card_.i1, card_.i2, card_.i3, card_.i4}; }

  Action near_field() {
    const bool sweeps = requests_.sweep.count != 1;
    // starts_list comes first in the condition, so that the card is noted even when there is no
    // sweep.
    if (!starts_list(PreviousCard::near_field) && sweeps) {
      out_.report.print(
          "(/,/,/,10X,'WHEN MULTIPLE FREQUENCIES ARE REQUESTED, ONLY ONE NEAR FIELD CARD CAN BE USED -',/,"
          "10X,'LAST CARD READ IS USED')");
    }
    checked_count(std::min({card_.i2, card_.i3, card_.i4}), "field points");
    requests_.near_field = {card_.label == "NH",
                            card_.i1 != 0,
                            {Steps{card_.i2, card_.f1, card_.f4},
                             {card_.i3, card_.f2, card_.f5},
                             {card_.i4, card_.f3, card_.f6}}};
    // In a sweep the request waits for a later card to start the execution, so a second one
    // replaces it. At a single frequency it is computed at once.
    return sweeps ? Action::read_on : Action::execute_near_fields;
  }

  Action pattern() {
    const auto mode = static_cast<PatternMode>(std::max(card_.i1, 0));
    if (mode > PatternMode::screen_and_circular_cliff) {
      throw Failure("there is no pattern mode " + std::to_string(card_.i1));
    }
    checked_count(std::min(card_.i2, card_.i3), "angles");
    // The decimal digits of i4 are separate options. 1011 gives vertical and horizontal
    // components, normalisation 0, directive gain and averaging 1.
    const int normalisation = std::max(card_.i4 / 100 % 10, 0), averaging = card_.i4 % 10;
    // Averaging needs at least two angles in both theta and phi; otherwise it is dropped without a
    // message.
    const bool can_average = averaging > 0 && card_.i2 > 1 && card_.i3 > 1;
    requests_.pattern = {
        .mode = mode,
        .theta = {std::max(card_.i2, 1), card_.f1, card_.f3},
        .phi = {std::max(card_.i3, 1), card_.f2, card_.f4},
        .vertical_and_horizontal = card_.i4 / 1000 != 0,
        .normalisation =
            normalisation > PATREQ::total ? PATREQ::major_axis : PATREQ::Normalisation(normalisation),
        .directive = card_.i4 / 10 % 10 != 0,
        .averaging = !can_average     ? PATREQ::Averaging::none
                     : averaging == 2 ? PATREQ::Averaging::alone
                                      : PATREQ::Averaging::with_table,
        .range_m = card_.f5,
        .reference_db = card_.f6,
    };
    // Mode -1 is recorded as mode 0 and still executes, but leaves no pattern waiting.
    requests_.pattern_waits = card_.i1 != -1;
    requests_.previous = PreviousCard::pattern;
    return Action::execute;
  }

  // A plain XQ does nothing after a pattern card, or after another field card at a single
  // frequency, as those have already been executed. In a sweep, an XQ after a near field card
  // starts the waiting work. With no field card before it, it is noted as execute_currents. The
  // comparison relies on the order of PreviousCard, so a new kind must be put on the right side of
  // execute_currents.
  Action execute() {
    PreviousCard& previous = requests_.previous;
    if (card_.i1 == 0) {
      const bool after_field_card = previous > PreviousCard::execute_currents;
      if (previous == PreviousCard::pattern || (after_field_card && requests_.sweep.count == 1))
        return Action::read_on;
      previous = after_field_card ? PreviousCard::execute_fields : PreviousCard::execute_currents;
    } else if (card_.i1 >= 1 && card_.i1 <= 3) {
      // Cuts from the zenith to the horizon: in the XZ plane, in the YZ plane, or in both.
      requests_.pattern = {.theta = {91, 0, 1},
                           .phi = {card_.i1 == 3 ? 2 : 1, card_.i1 == 2 ? 90.0f : 0.0f, 90}};
      requests_.pattern_waits = true;
    }
    return Action::execute;
  }

  // A structure that already contains a stored part cannot be stored again.
  Action store() {
    requests_.previous = PreviousCard::store;
    if (structure_.counts.has_stored_part())
      throw report_stop("(' ERROR - N.G.F. IN USE.  CANNOT WRITE NEW N.G.F.')");
    return Action::store;
  }

  const CARDIMG& card_;
  const GEOARR& structure_;
  Requests& requests_;
  Output& out_;
};

}  // namespace

Action record_card(const CARDIMG& card, const GEOARR& structure, Requests& requests, Output& out) {
  return CardRecorder(card, structure, requests, out).record();
}

}  // namespace solver

/*
 * Formats the report sections on sources, networks, port quantities and power from results
 * computed elsewhere. Edit lists in the Fortran manner set the columns, so items must be given in
 * the order that a list expects. The two tables of port quantities share a heading and go through
 * print_terminals. No state is kept between calls, so the sections appear in the order in which
 * the caller asks for them. Segment indices count from 0 but are printed from 1.
 */
#include "solver/control/port_report.h"

namespace solver {
namespace {

constexpr std::string_view terminals_heading =
    "(/,3X,'TAG',3X,'SEG.',4X,'VOLTAGE (VOLTS)',9X,'CURRENT (AMPS)',9X,'IMPEDANCE (OHMS)',8X,"
    "'ADMITTANCE (MHOS)',6X,'POWER',/,"
    "3X,'NO.',3X,'NO.',4X,'REAL',8X,'IMAG.',3(7X,'REAL',8X,'IMAG.'),5X,'(WATTS)')";
// Nine reals follow the two integers: volts, amperes, impedance and admittance as real and
// imaginary pairs, then watts.
constexpr std::string_view terminals_line = "(2(1X,I5),1P,9E12.5)";

constexpr std::string_view line_heading =
    "(/,6X,'- FROM -    - TO -',11X,'TRANSMISSION LINE',15X,'-  -  SHUNT ADMITTANCES (MHOS)  -  -',14X,'LINE',/,"
    "6X,'TAG  SEG.   TAG  SEG.',6X,'IMPEDANCE',6X,'LENGTH',12X,'- END ONE -',17X,'- END TWO -',12X,'TYPE',/,"
    "6X,'NO.   NO.   NO.   NO.',9X,'OHMS',8X,'METERS',9X,'REAL',10X,'IMAG.',9X,'REAL',10X,'IMAG.')";
constexpr std::string_view two_port_heading =
    "(/,6X,'- FROM -',4X,'- TO -',26X,'-  -  ADMITTANCE MATRIX ELEMENTS (MHOS)  -  -',/,"
    "6X,'TAG  SEG.   TAG  SEG.',13X,'(ONE,ONE)',19X,'(ONE,TWO)',19X,'(TWO,TWO)',/,"
    "6X,'NO.   NO.   NO.   NO.',8X,'REAL',10X,'IMAG.',9X,'REAL',10X,'IMAG.',9X,'REAL',10X,'IMAG.')";

platform::ItemList tag_and_number(const GEOARR& structure, int segment) {
  return platform::ItemList(structure.segments[segment].tag, segment + 1);
}

// The edit list is a parameter so that slope sources can share the table and still be marked. The
// admittance has no finite value at zero volts, hence if_defined.
void print_terminals(std::string_view edit_list, const std::vector<Terminals>& list, const GEOARR& structure,
                     Report& report) {
  for (const Terminals& at : list) {
    report.print(edit_list, tag_and_number(structure, at.segment), at.volts, at.amperes,
                 if_defined(at.impedance()), if_defined(at.amperes / at.volts), at.watts());
  }
}

}  // namespace

// Whatever is not a wave is printed as a current element, so this must not be called for voltage
// sources. The angles of a wave come from the incidence, because one card can ask for many
// directions.
void print_excitation(const Excitation& excitation, const Incidence& incidence, bool is_receiving,
                      Report& report) {
  if (excitation.is_wave() && is_receiving) return;
  report.print("(/,/,/,40X,'- - - EXCITATION - - -')");
  if (excitation.is_wave()) {
    report.print(
        "(/,4X,'PLANE WAVE',4X,'THETA=',F7.2,' DEG,  PHI=',F7.2,' DEG,  ETA=',F7.2,' DEG,  TYPE -',A6,"
        "'=  AXIAL RATIO=',F6.3)",
        incidence.theta_deg, incidence.phi_deg, excitation.polarisation_deg(), excitation.wave_name(),
        excitation.axial_ratio());
  } else {
    const CARDIMG& card = excitation.field_card;
    report.print(
        "(/,31X,'POSITION (METERS)',14X,'ORIENTATION (DEG)=',/,"
        "28X,'X',12X,'Y',12X,'Z',10X,'ALPHA',5X,'BETA',4X,'DIPOLE MOMENT',/,/,"
        "4X,'CURRENT SOURCE',1X,3(3X,F10.5),1X,2(3X,F7.2),4X,F8.3)",
        card.f1, card.f2, card.f3, card.f4, card.f5, card.f6);
  }
}

void print_networks(const std::vector<Network>& networks, const GEOARR& structure, Report& report) {
  if (networks.empty()) return;
  // Indexed by the value of Network::Kind, so the order must match that enumeration. Eight
  // characters fill the A8 column.
  constexpr std::array kind_names = {"        ", "STRAIGHT", "CROSSED "};
  report.print("(/,/,/,44X,'- - - NETWORK DATA - - -')");
  // Two passes group the rows by layout, beginning with that of the first network. For a two-port,
  // a line and a two-port, both two-ports come first and the line follows under its own heading.
  for (const bool lines : {networks.front().is_line(), !networks.front().is_line()}) {
    if (std::ranges::count(networks, lines, &Network::is_line) == 0) continue;
    report.print(lines ? line_heading : two_port_heading);
    for (const Network& network : networks) {
      if (network.is_line() != lines) continue;
      platform::ItemList items;
      for (int segment : network.segments) items.add(tag_and_number(structure, segment));
      for (float value : network.values) items.add(value);
      report.print("(4X,4(I5,1X),1P,6(3X,E11.4),3X,A8)", items, kind_names[static_cast<int>(network.kind)]);
    }
  }
}

void print_asymmetry(const Asymmetry& asymmetry, Report& report) {
  report.print(
      "(/,/,/,3X,'MAXIMUM RELATIVE ASYMMETRY OF THE DRIVING POINT',' ADMITTANCE MATRIX IS',1P,E10.3,"
      "' FOR SEGMENTS',I5,' AND',I5,/,3X,'RMS RELATIVE ASYMMETRY IS',E10.3)",
      if_defined(asymmetry.largest), asymmetry.worst_segments[0] + 1, asymmetry.worst_segments[1] + 1,
      if_defined(asymmetry.rms));
}

void print_connection_points(const Solution& solution, const GEOARR& structure, Report& report) {
  if (solution.ports.empty()) return;
  report.print("(/,/,/,27X,'- - - STRUCTURE EXCITATION DATA AT NETWORK CONNECTION POINTS - - -')");
  report.print(terminals_heading);
  print_terminals(terminals_line, solution.ports, structure, report);
}

void print_input_parameters(const Solution& solution, const GEOARR& structure, Report& report) {
  if (solution.applied.empty() && solution.slope.empty()) return;
  report.print("(/,/,/,42X,'- - - ANTENNA INPUT PARAMETERS - - -')");
  report.print(terminals_heading);
  print_terminals(terminals_line, solution.applied, structure, report);
  // The asterisk marks slope sources. The 1 + 5 + 2 + 4 = 12 columns before the numbers equal the
  // 2 x 6 of terminals_line, which keeps the table aligned.
  print_terminals("(1X,I5,' *',I4,1P,9E12.5)", solution.slope, structure, report);
}

// Radiated power is found by difference, not from a pattern: 10 W of input less 1 W in networks
// and 2 W in the structure leaves 7 W, or 70 %. The 0P cancels the earlier 1P, which would print
// that 70 as 700.
void print_power_budget(const Solution& solution, double structure_loss_watts, Report& report) {
  const double radiated_watts = solution.input_watts - solution.network_loss_watts - structure_loss_watts;
  report.print(
      "(/,/,/,40X,'- - - POWER BUDGET - - -',/,/,43X,'INPUT POWER   =',1P,E11.4,' WATTS',/,"
      "43X,'RADIATED POWER=',E11.4,' WATTS',/,43X,'STRUCTURE LOSS=',E11.4,' WATTS',/,"
      "43X,'NETWORK LOSS  =',E11.4,' WATTS',/,43X,'EFFICIENCY    =',0P,F7.2,' PERCENT')",
      solution.input_watts, radiated_watts, structure_loss_watts, solution.network_loss_watts,
      if_defined(100 * radiated_watts / solution.input_watts));
}

}  // namespace solver

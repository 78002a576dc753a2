/*
 * Prints the tables of segment currents, segment charges and patch currents, and gathers a
 * receiving pattern over the directions of a plane wave. The segment tables and the pattern pick
 * their rows through chosen_segments, and the two segment tables share one line layout.
 * ReceivingPattern keeps state between calls: add has to run for the directions first, with
 * indices from 0, and print_normalised then reads the magnitudes it kept. Plot records are written
 * in the same loops as the report lines, and so follow their order.
 */
#include "solver/control/current_report.h"

#include "solver/sources/currents.h"

namespace solver {
namespace {

/// The receiving-pattern modes of the PT card.
constexpr int first_normalised_mode = 2, last_normalised_mode = 7;
// Mode 3 lies within the normalised range 2 to 7: add keeps its magnitudes but lists nothing.
// Modes 8 and 9 lie outside that range, so they get no normalised table, but they are the two
// whose directions can go to the plot file.
constexpr int normalised_only_mode = 3, polar_plot_mode = 8, complex_plot_mode = 9;

constexpr std::string_view segment_columns =
    "(2X,'NO.',3X,'NO.',5X,'X',8X,'Y',8X,'Z',6X,'LENGTH',5X,'REAL',8X,'IMAG.',7X,'MAG.',8X,'PHASE')";

std::vector<int> chosen_segments(const PrintRequest& request, const GEOARR& structure) {
  std::vector<int> chosen;
  int position = 0;
  for (int i = 0; i < structure.segment_count(); ++i) {
    const bool has_tag = request.tag == 0 || structure.segments[i].tag == request.tag;
    // The position counts only segments that have the tag, so has_tag must stay in front of the
    // increment. With tag 3, first 2 and last 3, the second and third segments of tag 3 are
    // listed, wherever they stand in the structure.
    const bool is_listed = has_tag && ++position >= request.first && position <= request.last;
    if (is_listed || request.mode == PrintRequest::all) chosen.push_back(i);
  }
  return chosen;
}

void print_segment_line(const GEOARR& structure, int index, Complex value, Report& report) {
  const Segment& segment = structure.segments[index];
  // The complex value fills two items, so 3E12.4 takes the real part, the imaginary part and the
  // magnitude. 0P then cancels the scale factor 1P, which would show the phase under F9.3 ten
  // times too large.
  report.print("(1X,2I5,3F9.4,F9.5,1X,1P,3E12.4,0P,F9.3)", index + 1, segment.tag, xyz(segment.centre),
               segment.length, value, polar_items(value));
}

void print_receiving_heading(const Excitation& excitation, int mode, Report& report) {
  report.print(
      "(/,/,/,33X,'- - - RECEIVING PATTERN PARAMETERS - - -',/,43X,'ETA=',F7.2,' DEGREES',/,43X,'TYPE -',A6,/,"
      "43X,'AXIAL RATIO=',F6.3,/,/,11X,'THETA',6X,'PHI',10X,'-  CURRENT  -',9X,'SEG',/,"
      "11X,'(DEG)',5X,'(DEG)',7X,A9,4X,A5,6X,'NO.',/)",
      excitation.polarisation_deg(), excitation.wave_name(), excitation.axial_ratio(),
      mode == complex_plot_mode ? "  REAL   " : "MAGNITUDE", mode == complex_plot_mode ? "IMAG." : "PHASE");
}

}  // namespace

void print_currents(const GEOARR& structure, const Currents& currents, const Requests& requests,
                    Output& out) {
  if (requests.currents.mode == PrintRequest::nothing) return;
  out.report.print("(/,/,/,29X,'- - - CURRENTS AND LOCATION - - -',/,/,33X,'DISTANCES IN WAVELENGTHS')");
  out.report.print(
      "(/,/,2X,'SEG.',2X,'TAG',4X,'COORD. OF SEG. CENTER',5X,'SEG.',12X,'- - - CURRENT (AMPS) - - -')");
  out.report.print(segment_columns);
  for (int i : chosen_segments(requests.currents, structure)) {
    const Complex amperes = centre_amperes(structure, currents, i);
    print_segment_line(structure, i, amperes, out.report);
    if (requests.plot.kind != PLTCTL::currents) continue;
    // With i2 other than 1 or 2 the segments add nothing to the plot file.
    if (requests.plot.i2 == 1) out.plot.record(amperes);
    if (requests.plot.i2 == 2) out.plot.record(std::abs(amperes), PHASEDEG(amperes));
  }
}

void print_charges(const GEOARR& structure, const Currents& currents, const Requests& requests,
                   Report& report) {
  if (requests.charges.mode == PrintRequest::nothing) return;
  report.print(
      "(/,/,/,34X,'- - - CHARGE DENSITIES - - -',/,/,36X,'DISTANCES IN WAVELENGTHS',/,/,/,"
      "2X,'SEG.',2X,'TAG',4X,'COORD. OF SEG. CENTER',5X,'SEG.',10X,'CHARGE DENSITY (COULOMBS/METER)')");
  report.print(segment_columns);
  const double frequency_hz = 1e6 * requests.sweep.frequency_mhz;
  for (int i : chosen_segments(requests.charges, structure)) {
    // By continuity the charge per metre is j / (2 pi f) times the slope of the current. At the
    // centre only the sine term has a slope: its coefficient times the wavelength gives amperes,
    // and times 2 pi / wavelength gives the slope. Wavelength and 2 pi cancel, which leaves j *
    // sine / f.
    print_segment_line(structure, i, j * currents.segments[i].sine / frequency_hz, report);
  }
}

void print_patch_currents(const GEOARR& structure, const Currents& currents, const PLTCTL& plot,
                          Output& out) {
  if (structure.patches.empty()) return;
  out.report.print(
      "(/,/,/,/,41X,'- - - - SURFACE PATCH CURRENTS - - - -',/,/,50X,'DISTANCE IN WAVELENGTHS',/,"
      "50X,'CURRENT IN AMPS/METER',/,/,28X,'- - SURFACE COMPONENTS - -',19X,'- - - RECTANGULAR COMPONENTS - - -',/,"
      "6X,'PATCH CENTER',6X,'TANGENT VECTOR 1',3X,'TANGENT VECTOR 2',11X,'X',19X,'Y',19X,'Z',/,"
      "5X,'X',6X,'Y',6X,'Z',5X,'MAG.',7X,'PHASE',3X,'MAG.',7X,'PHASE',3(4X,'REAL',6X,'IMAG. '))");
  for (int p = 0; p < structure.patch_count(); ++p) {
    const Patch& patch = structure.patches[p];
    const FieldVector& density = currents.patches[p];
    const auto [x, y, z] = density;
    out.report.print("(1X,I4,/,1X,3F7.3,2(1P,E11.4,0P,F8.2),1P,6E10.2)", p + 1, xyz(patch.centre),
                     polar_items(dot(density, patch.tangent1)), polar_items(dot(density, patch.tangent2)), x,
                     y, z);
    if (plot.kind != PLTCTL::currents) continue;
    // i3 counts the components from 1, so 3 takes element 2, which is z; 4 writes all three on one
    // line, and other values write nothing.
    if (plot.i3 >= 1 && plot.i3 <= 3) out.plot.record(std::array{x, y, z}[plot.i3 - 1]);
    if (plot.i3 == 4) out.plot.record(x, y, z);
  }
}

void ReceivingPattern::add(const Incidence& incidence, const GEOARR& structure, const Currents& currents,
                           const Requests& requests, Output& out) {
  const int mode = requests.currents.mode;
  const float theta_deg = incidence.theta_deg, phi_deg = incidence.phi_deg;
  // A plot file that already has a name gets the records even if the plot request is not for
  // currents.
  const bool is_plotted = requests.plot.kind == PLTCTL::currents || out.plot.has_name();
  if (incidence.index == 0 && mode != normalised_only_mode)
    print_receiving_heading(requests.excitation, mode, out.report);
  for (int i : chosen_segments(requests.currents, structure)) {
    const Complex amperes = centre_amperes(structure, currents, i);
    // Directions past the 200th are still listed below but not kept. When several segments are
    // chosen, each overwrites the one before, so the magnitude and the number that remain are
    // those of the last.
    if (incidence.index < max_directions) {
      amperes_[incidence.index] = std::abs(amperes);
      segment_number_ = i + 1;
    }
    if (mode == complex_plot_mode) {
      out.report.print("(10X,2(F7.2,3X),1X,1P,E11.4,1X,E11.4,2X,I5)", theta_deg, phi_deg, amperes, i + 1);
      if (is_plotted) out.plot.record(theta_deg, phi_deg, amperes, i + 1);
    } else if (mode != normalised_only_mode) {
      out.report.print("(10X,2(F7.2,3X),1X,1P,E11.4,3X,0P,F7.2,4X,I5)", theta_deg, phi_deg,
                       polar_items(amperes), i + 1);
      if (is_plotted && mode == polar_plot_mode) {
        out.plot.record(theta_deg, phi_deg, std::abs(amperes), PHASEDEG(amperes), i + 1);
      }
    }
  }
}

void ReceivingPattern::print_normalised(const Requests& requests, Report& report) const {
  if (requests.currents.mode < first_normalised_mode || requests.currents.mode > last_normalised_mode) return;
  const Excitation& excitation = requests.excitation;
  const Steps theta = excitation.incidence_theta(), phi = excitation.incidence_phi();
  if (theta.count * phi.count > max_directions) {
    report.print("(/,/,/,4X,'RECEIVING PATTERN STORAGE TOO SMALL,ARRAY TRUNCATED')");
  }
  const int count = std::min(theta.count * phi.count, max_directions);
  const double greatest = *std::max_element(amperes_.begin(), amperes_.begin() + count);
  report.print(
      "(/,/,/,32X,'- - - NORMALIZED RECEIVING PATTERN - - -',/,41X,'NORMALIZATION FACTOR=',1P,E11.4,/,"
      "41X,'ETA=',0P,F7.2,' DEGREES',/,41X,'TYPE -',A6,/,41X,'AXIAL RATIO=',F6.3,/,41X,'SEGMENT NO.=',I5,/,/,"
      "21X,'THETA',6X,'PHI',9X,'-  PATTERN  -',/,21X,'(DEG)',5X,'(DEG)',8X,'DB',8X,'MAGNITUDE',/)",
      greatest, excitation.polarisation_deg(), excitation.wave_name(), excitation.axial_ratio(),
      segment_number_);
  // Theta runs fastest, and the directions must have been added in that order: with 3 values of
  // theta and 2 of phi, n = 4 is theta[1] with phi[1].
  for (int n = 0; n < count; ++n) {
    // If the kept currents are all 0, this divides 0 by 0. An empty result counts as 0 for the
    // decibel column, while the magnitude column is handed the empty value itself.
    const auto relative = if_defined(amperes_[n] / greatest);
    report.print("(20X,2(F7.2,3X),1X,F7.2,4X,1P,E11.4)", theta[n % theta.count], phi[n / theta.count],
                 DBFIELD(relative.value_or(0)), relative);
  }
}

}  // namespace solver

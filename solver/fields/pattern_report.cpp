/*
 * Prints a radiation pattern over a grid of directions, or the fields at a fixed distance rho near
 * the ground. PATRPT picks one of the two paths, and both walk their grid with for_each_direction.
 * The far path prints the ground and range headings, then computes the field once for a direction
 * and derives from it the ellipse, the gains, the table line and the plot records. The average and
 * the normalised gains gather in the same pass and are printed after it.
 */
#include "solver/fields/pattern_report.h"

#include "solver/common/error_stop.h"
#include "solver/fields/far_field.h"
#include "solver/fields/gain_summary.h"
#include "solver/fields/polarisation.h"

namespace solver {
namespace {

/// Over a ground, directions below this theta are left out. Theta is compared in the single precision of
/// the card's angles, so that a typed 90.01 is kept.
constexpr float horizon_deg = 90.01f;

/// Visits the directions with theta running fastest.
template <class Visit>
void for_each_direction(const PATREQ& request, const Advance& advance, const Visit& visit) {
  // Progress counts a direction even when the visitor returns early, so it ends at 1: 3 thetas and
  // 2 phis give 1/6, 2/6 and so on to 6/6. Taking the product in double keeps large counts from
  // overflowing an int.
  const double directions = static_cast<double>(request.theta.count) * request.phi.count;
  int done = 0;
  for (int p = 0; p < request.phi.count; ++p) {
    for (int t = 0; t < request.theta.count; ++t) {
      visit(t, p);
      advance(++done / directions);
    }
  }
}

/// Prints what the rays may land on, and returns it in wavelengths.
Landscape set_landscape(PatternMode mode, const PatternSubject& subject, Report& report) {
  using enum PatternMode;
  if (mode == ordinary) return {};
  report.print("(/,/,/,31X,'- - - FAR FIELD GROUND PARAMETERS - - -',/,/)");
  // Comparing with `screen` relies on the modes that include a screen standing last in
  // PatternMode.
  if (mode >= screen) print_screen(subject.ground_card, report);
  if (mode == screen) return {std::nullopt, true};

  const bool circular = mode == circular_cliff || mode == screen_and_circular_cliff;
  const auto [permittivity, conductivity, edge_m, height_m] = subject.second_medium;
  report.print(
      "(40X,A6,' CLIFF',/,40X,'EDGE DISTANCE=',F9.2,' METERS',/,40X,'HEIGHT=',F8.2,' METERS',/,"
      "40X,'SECOND MEDIUM -',/,40X,'RELATIVE DIELECTRIC CONST.=',F7.3,/,40X,'CONDUCTIVITY=',1P,E10.3,' MHOS')",
      circular ? "CIRCLE" : "LINEAR", edge_m, height_m, permittivity, conductivity);
  const double wavelength_m = subject.structure.wavelength_m;
  return {Cliff{circular, edge_m / wavelength_m, height_m / wavelength_m,
                soil_impedance(permittivity, conductivity, wavelength_m)},
          mode >= screen};
}

/// What the range does to the printed fields.
struct RangeFactor {
  double size = 1, phase_deg = 0;
};

RangeFactor print_far_heading(const PATREQ& request, double wavelength_m, Report& report) {
  report.print("(/,/,/,48X,'- - - RADIATION PATTERNS - - -')");
  RangeFactor range;
  if (request.range_m >= negligible) {
    // Whole wavelengths drop out of the phase, which lies between -360 and 0: 1025 m at a
    // wavelength of 10 m is 102.5 wavelengths, hence -180 degrees. Without a range, the defaults 1
    // and 0 leave the field times the distance.
    range = {1.0 / request.range_m, -360 * std::fmod(request.range_m / wavelength_m, 1)};
    report.print(
        "(54X,'RANGE=',1P,E13.6,' METERS',/,54X,'EXP(-JKR)/R=',E12.5,' AT PHASE',0P,F7.2,' DEGREES',/)",
        request.range_m, range.size, range.phase_deg);
  }
  const bool upright = request.vertical_and_horizontal;
  report.print(
      "(/,2X,'- - ANGLES - -',7X,A12,'GAINS -',7X,'- - - POLARIZATION - - -',4X,'- - - E(THETA) - - -',4X,"
      "'- - - E(PHI) - -',' -',/,"
      "2X,'THETA',5X,'PHI',7X,A6,2X,A6,3X,'TOTAL',6X,'AXIAL',5X,'TILT',3X,'SENSE',2(5X,'MAGNITUDE',4X,'PHASE '),/,"
      "2(1X,'DEGREES',1X),3(6X,'DB'),8X,'RATIO',5X,'DEG.',8X,2(6X,'VOLTS/M',4X,'DEGREES'))",
      request.directive ? "- DIRECTIVE " : "    - POWER ", upright ? " VERT." : " MAJOR",
      upright ? " HOR. " : " MINOR");
  return range;
}

/// One line of the pattern, as it is printed.
struct PatternLine {
  double theta_deg, phi_deg;
  /// The two parts and the total.
  std::array<double, 3> gains_db;
  /// Of E theta and E phi.
  std::array<double, 2> sizes, phases_deg;
};

void plot_direction(const PatternLine& line, const PLTCTL& plot, PlotFile& file) {
  if (plot.kind != PLTCTL::patterns || (plot.i2 != 1 && plot.i2 != 2)) return;
  const float abscissa = plot.i2 == 1 ? line.theta_deg : line.phi_deg;
  const float other_angle = plot.i2 == 1 ? line.phi_deg : line.theta_deg;
  // The field choice i3 and the gain choice i4 are tested apart, so one direction can write two
  // records. The tests also keep the array indices in range.
  if (plot.i3 == 1 || plot.i3 == 2)
    file.record(abscissa, line.sizes[plot.i3 - 1], line.phases_deg[plot.i3 - 1]);
  if (plot.i4 >= 1 && plot.i4 <= 3) file.record(abscissa, line.gains_db[plot.i4 - 1]);
  if (plot.i4 == 4) file.record(abscissa, other_angle, line.gains_db[0], line.gains_db[1], line.gains_db[2]);
}

void print_far_pattern(const PATREQ& request, const PatternSubject& subject, const PLTCTL& plot, Output& out,
                       const Advance& advance) {
  const Radiation radiation(subject.structure, subject.currents);
  const Landscape landscape = set_landscape(request.mode, subject, out.report);
  const RangeFactor range = print_far_heading(request, subject.structure.wavelength_m, out.report);
  // Only the printed and plotted field values take this factor. The gains come from the bare
  // squares of e, so the range does not change them.
  const double to_volts = range.size * subject.structure.wavelength_m;
  const double gain_factor =
      if_defined(request.directive ? subject.gain.directive : subject.gain.power).value_or(0);
  AverageGain average(request);
  NormalisedGains normalised(request);

  for_each_direction(request, advance, [&](int t, int p) {
    const double theta_deg = request.theta[t], phi_deg = request.phi[p];
    if (subject.ground.has_image() && static_cast<float>(theta_deg) > horizon_deg) return;
    const SphericalFrame direction(theta_deg * radians_per_degree, phi_deg * radians_per_degree);
    const SphericalField e = FARFLD(radiation, subject.ground, landscape, direction);
    // One test of the sum covers both parts, since an infinite or undefined part cannot give a
    // finite sum.
    if (!is_finite(e.theta + e.phi))
      throw Failure("the far field is undefined; look at the ground and cliff values");
    const Polarisation ellipse(e.theta, e.phi);
    const double vertical = std::norm(e.theta), horizontal = std::norm(e.phi);
    // The order must match PATREQ::Normalisation, whose values index this array: 1 is major_axis
    // and 5 is total. The leading 0 fills the place of not_normalised.
    const std::array parts = {0.0, ellipse.major, ellipse.minor, vertical, horizontal, vertical + horizontal};
    const auto gain_db = [&](int part) { return DBPOWER(gain_factor * parts[part]); };

    // The average takes the gain over the input power even when the table shows directive gain. It
    // and the normalised table must be fed before the return for `alone`, which skips just the
    // table line and the plot.
    average.add(t, p, subject.gain.power * parts[PATREQ::total]);
    if (request.normalisation) normalised.add(theta_deg, phi_deg, gain_db(request.normalisation));
    if (request.averaging == PATREQ::Averaging::alone) return;

    // The second column is first + 1, which works because minor_axis (2) follows major_axis (1)
    // and horizontal (4) follows vertical (3).
    const int first = request.vertical_and_horizontal ? PATREQ::vertical : PATREQ::major_axis;
    const PatternLine line = {theta_deg,
                              phi_deg,
                              {gain_db(first), gain_db(first + 1), gain_db(PATREQ::total)},
                              {std::sqrt(vertical) * to_volts, std::sqrt(horizontal) * to_volts},
                              {PHASEDEG(e.theta) + range.phase_deg, PHASEDEG(e.phi) + range.phase_deg}};
    out.report.print("(1X,F7.2,F9.2,3X,3F8.2,F11.5,F9.2,2X,A6,2(1P,E15.5,0P,F9.2))", theta_deg, phi_deg,
                     line.gains_db[0], line.gains_db[1], line.gains_db[2], ellipse.axial_ratio,
                     ellipse.tilt_deg, ellipse.sense, line.sizes[0], line.phases_deg[0], line.sizes[1],
                     line.phases_deg[1]);
    plot_direction(line, plot, out.plot);
  });

  if (request.averaging != PATREQ::Averaging::none) average.print(out.report);
  if (request.normalisation) normalised.print(out.report);
}

void print_fields_near_ground(const PATREQ& request, const PatternSubject& subject, const PLTCTL& plot,
                              Output& out, const Advance& advance) {
  out.report.print(
      "(/,/,/,28X,' - - - RADIATED FIELDS NEAR GROUND - - -',/,/,"
      "8X,'- - - LOCATION - - -',10X,'- - E(THETA) - -',8X,'- - E(PHI) - -',8X,'- - E(RADIAL) - -',/,"
      "7X,'RHO',6X,'PHI',9X,'Z',12X,'MAG',6X,'PHASE',9X,'MAG',6X,'PHASE',9X,'MAG',6X,'PHASE',/,"
      "5X,'METERS',3X,'DEGREES',4X,'METERS',8X,'VOLTS/M',3X,'DEGREES',6X,'VOLTS/M',3X,'DEGREES',6X,'VOLTS/M',3X,"
      "'DEGREES',/)");
  const Radiation radiation(subject.structure, subject.currents);
  const double wavelength_m = subject.structure.wavelength_m, rho_m = request.range_m;
  // These bounds keep the lookups below in range: i2 = 1, 2 or 3 picks height, phi or rho, and i3
  // the theta, phi or radial part.
  const bool is_plotted =
      plot.kind == PLTCTL::patterns && plot.i2 >= 1 && plot.i2 <= 3 && plot.i3 >= 1 && plot.i3 <= 3;
  for_each_direction(request, advance, [&](int t, int p) {
    const double z_m = request.theta[t], phi_deg = request.phi[p];
    const SphericalField e = NEARGND(radiation, subject.ground, rho_m / wavelength_m,
                                     phi_deg * radians_per_degree, z_m / wavelength_m);
    out.report.print("(3X,F9.2,2X,F7.2,2X,F9.2,1X,3(3X,1P,E11.4,2X,0P,F7.2))", rho_m, phi_deg, z_m,
                     polar_items(e.theta), polar_items(e.phi), polar_items(e.radial));
    if (!is_plotted) return;
    const float abscissa = std::array{z_m, phi_deg, rho_m}[plot.i2 - 1];
    const Complex component = std::array{e.theta, e.phi, e.radial}[plot.i3 - 1];
    out.plot.record(abscissa, std::abs(component), PHASEDEG(component));
  });
}

}  // namespace

// Gain is 4 pi r^2 times the power density |E|^2 / (2 eta), divided by the power. E r is the
// wavelength times the computed field, which leaves 2 pi wavelength^2 / eta for each watt. With 10
// W in and 2 W lost, the directive factor is 10 / 8 = 1.25 times the power factor.
GainFactors GainFactors::of_antenna(double input_watts, double lost_watts, double wavelength_m) {
  const double per_watt = two_pi * square(wavelength_m) / eta;
  return {per_watt / input_watts, per_watt / (input_watts - lost_watts)};
}

// The incident wave has half axes 1 and axial_ratio, so its squared size is 1 + axial_ratio^2: a
// linear wave gives 4 pi, a circular one 2 pi. Both factors are equal, so asking for directive
// gain changes nothing.
GainFactors GainFactors::of_scatterer(double axial_ratio) {
  const double factor = 4 * pi / (1 + square(axial_ratio));
  return {factor, factor};
}

void print_screen(const GNDCRD& ground, Report& report) {
  report.print(
      "(40X,'RADIAL WIRE GROUND SCREEN',/,40X,I5,' WIRES',/,40X,'WIRE LENGTH=',F8.2,' METERS',/,"
      "40X,'WIRE RADIUS=',1P,E10.3,' METERS')",
      ground.radials, ground.screen_radius_m, ground.radial_wire_radius_m);
}

void PATRPT(const PATREQ& request, const PatternSubject& subject, const PLTCTL& plot, Output& out,
            const Advance& advance) {
  // Near-ground requests must branch off here, because set_landscape would take that mode for a
  // linear cliff.
  if (request.mode == PatternMode::near_ground) {
    print_fields_near_ground(request, subject, plot, out, advance);
  } else {
    print_far_pattern(request, subject, plot, out, advance);
  }
}

}  // namespace solver

/*
 * Prints the electric or magnetic field over a grid of points and, when near-field plotting is
 * chosen, writes it to the plot file too. NFREPT prints the heading, then turns each triple of
 * grid coordinates into a Cartesian point in metres, gets the field there once, and hands it to
 * both the report and plot_point. Nothing is kept from one point to the next.
 */
#include "solver/fields/near_field_report.h"

#include "solver/fields/near_field.h"

namespace solver {
namespace {

void print_heading(bool magnetic, Report& report) {
  const std::string_view letter = magnetic ? "H" : "E";
  report.print(
      "(/,/,/,35X,'- - - NEAR ',A,' FIELDS - - -',/,/,"
      "12X,'-  LOCATION  -',21X,'-  ',A,'X  -',15X,'-  ',A,'Y  -',15X,'-  ',A,'Z  -',10X,'- PEAK FIELDS -',/,"
      "8X,'X',10X,'Y',10X,'Z',10X,'MAGNITUDE',3X,'PHASE',6X,'MAGNITUDE',3X,'PHASE',6X,'MAGNITUDE',3X,'PHASE',"
      "9X,'MAGNITUDE')",
      magnetic ? "MAGNETIC" : "ELECTRIC", letter, letter, letter);
  if (magnetic) {
    report.print(
        "(6X,'METERS',5X,'METERS',5X,'METERS',9X,'AMPS/M',3X,'DEGREES',7X,'AMPS/M',3X,'DEGREES',7X,'AMPS/M',3X,"
        "'DEGREES',9X,'AMPS/M')");
  } else {
    report.print(
        "(6X,'METERS',5X,'METERS',5X,'METERS',8X,'VOLTS/M',3X,'DEGREES',6X,'VOLTS/M',3X,'DEGREES',6X,'VOLTS/M',3X,"
        "'DEGREES',9X,'VOLTS/M')");
  }
}

// The abscissa is a Cartesian coordinate of the point even when the grid is spherical. A choice
// that no branch matches, such as the peak with i2 = 1, writes nothing.
void plot_point(const Vector& point_m, const FieldVector& field, const PLTCTL& plot, PlotFile& file) {
  constexpr int as_complex = 1, as_polar = 2, all_components = 4, peak = 5;
  const auto abscissa = static_cast<float>(plot.i4 == 2 ? point_m.y : plot.i4 == 3 ? point_m.z : point_m.x);
  const auto [x, y, z] = field;
  if (plot.i2 == as_complex) {
    if (plot.i3 >= 1 && plot.i3 <= 3) file.record(abscissa, std::array{x, y, z}[plot.i3 - 1]);
    if (plot.i3 == all_components) file.record(abscissa, x, y, z);
  } else if (plot.i2 == as_polar) {
    const double size_x = std::abs(x), phase_x = PHASEDEG(x), size_y = std::abs(y);
    const float phase_y = PHASEDEG(y), size_z = std::abs(z), phase_z = PHASEDEG(z);
    if (plot.i3 == 1) file.record(abscissa, size_x, phase_x);
    if (plot.i3 == 2) file.record(abscissa, size_y, phase_y);
    if (plot.i3 == 3) file.record(abscissa, size_z, phase_z);
    if (plot.i3 == all_components) file.record(abscissa, size_x, phase_x, size_y, phase_y, size_z, phase_z);
    if (plot.i3 == peak) file.record(abscissa, static_cast<float>(peak_of(field)));
  }
}

Vector point_of(const NearFieldRequest& request, double first, double second, double third) {
  if (!request.spherical) return {first, second, third};
  // The grid gives phi before theta but SphericalFrame takes theta first, so the two change places
  // here.
  return first * SphericalFrame(third * radians_per_degree, second * radians_per_degree).outward;
}

}  // namespace

void NFREPT(const NearFieldRequest& request, const GEOARR& structure, const Currents& currents,
            const FieldModel& model, const PLTCTL& plot, Output& out) {
  print_heading(request.magnetic, out.report);
  const auto& [first, second, third] = request.coordinates;
  if (first.count == 0) return;
  for (int c = 0; c < third.count; ++c) {
    for (int b = 0; b < second.count; ++b) {
      for (int a = 0; a < first.count; ++a) {
        // The point stays in metres for the report and the plot. The field routines take
        // wavelengths: at a wavelength of 10 m, x = 5 m goes in as 0.5.
        const Vector point_m = point_of(request, first[a], second[b], third[c]);
        const FieldVector field = (request.magnetic ? NFMAGN : NFELEC)(structure, currents, model,
                                                                       point_m / structure.wavelength_m);
        // 0P must follow each 1P, which would otherwise print the phases ten times too large. The
        // peak comes after a 0P, so 12.34 prints there as 0.1234E+02 but in a component as
        // 1.2340E+01.
        out.report.print("(2X,3(2X,F9.4),1X,3(3X,1P,E11.4,2X,0P,F7.2),6X,E11.4)", xyz(point_m),
                         polar_items(field.x), polar_items(field.y), polar_items(field.z), peak_of(field));
        if (plot.kind == PLTCTL::near_fields) plot_point(point_m, field, plot, out.plot);
      }
    }
  }
}

}  // namespace solver

/*
 * Keeps one impedance per frequency while a sweep runs and prints them afterwards as impedances
 * and as admittances. store() also raises the normalising impedance held in the requests, so the
 * normalised columns are right only once the whole sweep has been stored. Both tables come from
 * the same rows through print_rows(), which inverts the values for the second. Values that are not
 * finite pass through if_defined on their way to the report.
 */
#include "solver/control/sweep_summary.h"

#include <limits>

namespace solver {
namespace {

/// Not finite if nothing has an impedance.
Complex last_impedance(const Solution& solution) {
  // Slope sources come before applied ones, as in last_source_number(), so the segment in the
  // heading matches the impedance in the rows.
  for (const auto* list : {&solution.slope, &solution.applied, &solution.ports}) {
    if (!list->empty()) return list->back().impedance();
  }
  return std::numeric_limits<double>::quiet_NaN();
}

int last_source_number(const EXCDAT& sources) {
  const auto& list = sources.slope.empty() ? sources.applied : sources.slope;
  // Segments are numbered from 0 inside the program and from 1 in the report; 0 stands for no
  // source.
  return list.empty() ? 0 : list.back().segment + 1;
}

platform::ItemList four_columns(Complex value) {
  return platform::ItemList(if_defined(value), if_defined(std::abs(value)),
                            is_finite(value) ? std::optional(PHASEDEG(value)) : std::nullopt);
}

}  // namespace

void ZINTAB::store(int frequency_index, const Solution& solution, Requests& requests) {
  // Frequencies from the 51st on are dropped entirely, so they do not affect the normalising
  // impedance either.
  if (frequency_index >= max_frequencies) return;
  const Complex impedance = last_impedance(solution);
  rows_[frequency_index] = {requests.sweep.frequency_mhz, impedance};
  SummaryRequest& summary = requests.summary;
  // A given normalising impedance stays as it is. An infinite impedance is kept out, since it
  // would become the greatest for good.
  if (summary.flag != SummaryRequest::to_given && is_finite(impedance)) {
    summary.normalising_ohm = std::max(summary.normalising_ohm, std::abs(impedance));
  }
}

void ZINTAB::print_rows(const Requests& requests, PLTCTL::Kind kind, Output& out) const {
  if (requests.sweep.count > max_frequencies) {
    out.report.print("(/,/,/,4X,'STORAGE FOR IMPEDANCE NORMALIZATION TOO SMALL, ARRAY TRUNCATED')");
  }
  const auto as_shown = [&](Complex impedance) {
    return kind == PLTCTL::admittance ? 1.0 / impedance : impedance;
  };
  for (int i = 0; i < std::min(requests.sweep.count, max_frequencies); ++i) {
    const auto [frequency_mhz, impedance] = rows_[i];
    // The impedance is normalised before it is inverted, so the normalised admittance is relative
    // to the reciprocal of the normalising impedance, the factor in the second heading.
    const Complex value = as_shown(impedance),
                  normalised = as_shown(impedance / requests.summary.normalising_ohm);
    // These are proportional to the forward and reflected waves. A normalised 2 gives 3 and 1, so
    // the ratio is 4 / 2 = 2; its inverse 0.5 gives 1.5 and 0.5, again 2, so both tables agree.
    // For a pure reactance the two are equal and the divisor is zero.
    const double forward = std::abs(normalised + 1.0), reflected = std::abs(normalised - 1.0);
    const auto vswr = if_defined((forward + reflected) / (forward - reflected));
    out.report.print(
        "(3X,F9.3,2X,1P,2(2X,E12.5),3X,E12.5,2X,0P,F7.2,2X,1P,2(2X,E12.5),3X,E12.5,2X,0P,F7.2,3X,F5.2)",
        frequency_mhz, four_columns(value), four_columns(normalised), vswr);
    // The plot file receives only the table whose kind was asked for, with six numbers to a line.
    if (requests.plot.kind == kind) {
      out.plot.write(
          platform::format("(1X,6E11.3)", frequency_mhz, if_defined(value), if_defined(normalised), vswr));
    }
  }
}

void ZINTAB::print(const Requests& requests, Output& out) const {
  const int source = last_source_number(requests.excitation.sources);
  const double normalising_ohm = requests.summary.normalising_ohm;
  out.report.print(
      "(/,/,/,36X,'- - - INPUT IMPEDANCE DATA - - -',/,45X,'SOURCE SEGMENT NO.',I4,/,"
      "45X,'NORMALIZATION FACTOR=',1P,E12.5,/,/,"
      "7X,'FREQ.',13X,'-  -  UNNORMALIZED IMPEDANCE  -  -',21X,'-  -  NORMALIZED IMPEDANCE  -  -',12X,'VSWR',/,"
      "19X,'RESISTANCE',4X,'REACTANCE',6X,'MAGNITUDE',4X,'PHASE',7X,'RESISTANCE',4X,'REACTANCE',6X,'MAGNITUDE',4X,"
      "'PHASE',/,8X,'MHZ',11X,'OHMS',10X,'OHMS',11X,'OHMS',5X,'DEGREES',47X,'DEGREES',/)",
      source, normalising_ohm);
  print_rows(requests, PLTCTL::impedance, out);
  out.report.print(
      "(/,/,/,35X,'- - - INPUT ADMITTANCE DATA - - -',/,45X,'SOURCE SEGMENT NO.',I4,/,"
      "45X,'NORMALIZATION FACTOR=',1P,E12.5,/,/,"
      "7X,'FREQ.',12X,'-  -  UNNORMALIZED ADMITTANCE  -  -',20X,'-    -  NORMALIZED ADMITTANCE  -  -',10X,'VSWR',/,"
      "19X,'CONDUCTANCE',3X,'SUSCEPTANCE',5X,'MAGNITUDE',4X,'PHASE',6X,'CONDUCTANCE',3X,'SUSCEPTANCE',3X,"
      "'MAGNITUDE',4X,'PHASE',/,8X,'MHZ',11X,'MHOS',10X,'MHOS',11X,'MHOS',5X,'DEGREES',47X,'DEGREES',/)",
      source, if_defined(1 / normalising_ohm));
  print_rows(requests, PLTCTL::admittance, out);
  out.report.print_gap();
}

}  // namespace solver

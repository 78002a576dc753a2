/*
 * Gathers a row of admittances from a solution in which one listed segment is driven and, once the
 * rows are complete, prints the maximum coupling of each pair with the load and input impedances
 * that go with it. The number of rows in the group tells which entry is due. A solution that does
 * not drive the due entry alone changes nothing, so the entries must be driven in the order
 * listed.
 */
#include "solver/sources/coupling.h"

#include "solver/common/segments.h"
#include "solver/sources/currents.h"

namespace solver {
namespace {

void print_pair(const platform::ItemList& places, Complex y11, Complex y12, Complex y22, Report& report) {
  const Complex product = y12 * y12;
  const double figure = std::abs(product) / (2 * y11.real() * y22.real() - product.real());
  // Written as a negation so that a figure that is not a number takes this branch too.
  if (!(figure >= 0 && figure <= 1)) {
    return report.print(
        "(2(1X,I4,1X,I4,1X,I5,2X),'**ERROR** COUPLING IS NOT ','BETWEEN 0 AND 1. (=',1P,E12.5,')')", places,
        if_defined(figure));
  }
  // The smaller root of gain + 1 / gain = 2 / figure, in a form that keeps its digits for a small
  // figure: 0.8 gives 0.8 / (1 + 0.6) = 0.5.
  const double gain = figure / (1 + std::sqrt(1 - square(figure)));
  const Complex reflection = gain * std::conj(product) / std::abs(product);
  const Complex load = 2 * y22.real() / (1.0 + reflection) - y22;
  const Complex input = y11 - product / (y22 + load);
  report.print("(2(1X,I4,1X,I4,1X,I5,2X),F9.3,2X,1P,2(2X,E12.5,1X,E12.5))", places, DBPOWER(gain),
               if_defined(1.0 / load), if_defined(1.0 / input));
}

void print_table(const COUPLST& group, const GEOARR& structure, Report& report) {
  report.print(
      "(/,/,/,36X,'- - - ISOLATION DATA - - -',/,/,"
      "6X,'- - COUPLING BETWEEN - -',8X,'MAXIMUM',15X,'- - - FOR MAXIMUM',' COUPLING - - -',/,"
      "12X,'SEG.',14X,'SEG.',3X,'COUPLING',4X,'LOAD IMPEDANCE (2ND SEG.)',7X,'INPUT IMPEDANCE',/,"
      "2X,'TAG/SEG.',3X,'NO.',4X,'TAG/SEG.',3X,'NO.',6X,'(DB)',8X,'REAL',9X,'IMAG.',9X,'REAL',9X,'IMAG.')");
  const auto place = [&](int entry) {
    const auto [tag, position] = group.entries[entry];
    return platform::ItemList(tag, position, SEGOFTAG(structure.segments, tag, position) + 1);
  };
  const auto& y = group.admittances;
  for (int a = 0; a < std::ssize(y); ++a) {
    for (int b = a + 1; b < std::ssize(y); ++b) {
      // The two transfer admittances come from separate solutions and may differ slightly, so
      // their mean stands for both.
      print_pair(platform::ItemList(place(a), place(b)), y[a][a], 0.5 * (y[a][b] + y[b][a]), y[b][b], report);
    }
  }
}

}  // namespace

void ISOLATE(COUPLST& group, const GEOARR& structure, const EXCDAT& sources, const Currents& currents,
             Report& report) {
  const std::size_t done = group.admittances.size();
  // The first test also covers an empty group, and keeps entries[done] below within range.
  if (done == group.entries.size() || sources.applied.size() != 1 || !sources.slope.empty()) return;
  const auto segment_of = [&](COUPLST::Entry entry) {
    return SEGOFTAG(structure.segments, entry.tag, entry.position);
  };
  const VoltageSource& source = sources.applied.front();
  if (source.segment != segment_of(group.entries[done])) return;

  std::vector<Complex>& admittances = group.admittances.emplace_back();
  for (const COUPLST::Entry entry : group.entries) {
    admittances.push_back(centre_amperes(structure, currents, segment_of(entry)) / source.volts);
  }
  if (done + 1 == group.entries.size()) print_table(group, structure, report);
}

}  // namespace solver

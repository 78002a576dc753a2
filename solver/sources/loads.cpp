/*
 * Turns load cards into series impedances per wavelength, summed by segment in structure.ZLD, and
 * prints a line per card. ZLOADS checks the kind, finds the segments through segments_of and adds
 * what impedance_ohm gives; on a symmetric structure it then repeats the first cell over the
 * others. ignored_by_symmetry works from the same choose and impedance_ohm without changing the
 * structure, and tells which cards that repetition would overrule.
 */
#include "solver/sources/loads.h"

#include <algorithm>
#include <array>

#include "solver/common/error_stop.h"

namespace solver {
namespace {

constexpr std::array<std::string_view, 6> kind_names = {
    " SERIES ", "PARALLEL", "SERIES (PER METER)  ", "PARALLEL (PER METER)", "FIXED IMPEDANCE ", "  WIRE  "};

bool is_present(double value) { return std::abs(value) > negligible; }

/// (ber + j bei) / (ber' + j bei') of the Kelvin functions.
Complex kelvin_ratio(double x) {
  const Complex root_j = phasor(pi / 4);
  // Negated so that a value that is not a number also returns here and is not cast to an integer
  // below. The limit is 1 / root_j, as I1 / I0 tends to 1.
  if (!(x <= 110)) return std::conj(root_j);  // the skin is thin
  const Complex z = x * root_j;
  Complex ratio = 0;  // I1(z) / I0(z), by its continued fraction
  // Evaluated from the deepest term outwards, as each pass needs the one below it. The depth grows
  // with x, because a larger z needs more terms: x = 100 starts at 130.
  for (int n = static_cast<int>(x) + 30; n > 0; --n) ratio = 1.0 / (2.0 * n / z + ratio);
  return 1.0 / (root_j * ratio);
}

/// The impedance that a load puts in one segment.
Complex impedance_ohm(const Load& load, const Segment& segment, double wavelength_m) {
  const double omega = 1883698955.0 / wavelength_m;
  const bool per_metre = load.kind == Load::series_per_metre || load.kind == Load::parallel_per_metre;
  // A per-metre load is scaled by the length of the segment in metres: 50 ohms per metre on 0.1
  // wavelength at 2 m is 50 * 0.2 = 10 ohms.
  const double amount = per_metre ? segment.length * wavelength_m : 1;
  const Complex resistor = load.f1 * amount, coil = j * omega * (load.f2 * amount);
  const Complex capacitor_mho = j * omega * (load.f3 * amount);
  switch (load.kind) {
    case Load::parallel:
    case Load::parallel_per_metre:
      // A zero coil or resistor counts as an absent branch, not as a short circuit. With no branch
      // present this divides by zero, and ZLOADS stops on the result.
      return 1.0 / (capacitor_mho + (is_present(load.f2) ? 1.0 / coil : 0) +
                    (is_present(load.f1) ? 1.0 / resistor : 0));
    case Load::fixed_impedance:
      return {load.f1, load.f2};
    case Load::wire_conductivity:
      return SKINZ(load.f1 * wavelength_m, load.f2 == 0 ? 1 : load.f2, segment.radius) *
             double{segment.length};
    // Negative kinds pass the test in ZLOADS and are treated as series here; LOADLINE names them
    // so too. A zero capacitor is left out, since in series it would be an open circuit.
    default:
      return resistor + coil + (is_present(load.f3) ? 1.0 / capacitor_mho : 0);
  }
}

bool is_by_number(const Load& load) { return load.tag == 0 && (load.first != 0 || load.last != 0); }

struct Chosen {
  /// The new segments that a load names, in order.
  std::vector<int> segments;
  /// How many new segments carry its tag.
  int with_tag = 0;
};

Chosen choose(const Load& load, const GEOARR& structure) {
  Chosen chosen;
  for (int i = structure.counts.stored_segments; i < structure.segment_count(); ++i) {
    if (load.tag != 0 && structure.segments[i].tag != load.tag) continue;
    ++chosen.with_tag;
    // With tag 3 on indices 4, 5 and 6, a range from 2 to 3 picks 5 and 6; by number, the same
    // range means indices 1 and 2.
    const int position = is_by_number(load) ? i + 1 : chosen.with_tag;
    if (load.first == 0 || (position >= load.first && position <= load.last)) chosen.segments.push_back(i);
  }
  return chosen;
}

std::vector<int> segments_of(const Load& load, const GEOARR& structure) {
  const bool by_number = is_by_number(load);
  if (by_number && load.first <= structure.counts.stored_segments) {
    throw report_stop("(' ERROR - LOADING MAY NOT BE ADDED TO SEGMENTS IN N.G.F.',' SECTION')");
  }
  if (by_number && load.last > structure.segment_count()) {
    throw Failure("a load reaches to segment " + std::to_string(load.last) + ", beyond the last");
  }
  Chosen chosen = choose(load, structure);
  // A range beyond the last segment with the tag is no error: it picks nothing.
  if (chosen.with_tag == 0)
    throw report_stop("(/,10X,'LOADING DATA CARD ERROR, NO SEGMENT HAS AN ITAG ',I5)", load.tag);
  return std::move(chosen.segments);
}

/// One line of the table. The columns of absent values stay blank.
void LOADLINE(const Load& load, Report& report) {
  std::string edit_list = "(/3X,";
  platform::ItemList items;
  // The blanks must be as wide as the field they replace, and a value is added only with its
  // field, so that the columns line up and the items match the edit list.
  const auto column = [&](auto value, std::string_view field, std::string_view blanks) {
    const bool is_shown = std::abs(value) >= negligible;
    edit_list += is_shown ? field : blanks;
    if (is_shown) items.add(value);
  };
  if (load.tag == 0 && load.first == 0 && load.last == 0) {
    edit_list += "'  ALL',10X,";
  } else {
    for (int value : {load.tag, load.first, load.last}) column(value, "I5,", "5X,");
  }
  edit_list += "3X,";
  std::array<float, 6> values = {load.f1, load.f2, load.f3, 0, 0, 0};
  if (load.kind == Load::fixed_impedance) values = {0, 0, 0, load.f1, load.f2, 0};
  if (load.kind == Load::wire_conductivity) values = {0, 0, 0, 0, 0, load.f1};
  for (float value : values) column(value, "E13.4,", "13X,");
  report.print(edit_list + "3X,A)", items, kind_names[std::max(load.kind, 0)]);
}

}  // namespace

std::vector<int> ignored_by_symmetry(const LOADTAB& loads, const GEOARR& structure) {
  const int per_cell = structure.counts.cell_segments;
  if (structure.counts.has_stored_part() || per_cell >= structure.segment_count()) return {};
  std::vector<Complex> ohms(structure.segments.size());  // as the cards give them, cell by cell
  std::vector<std::vector<int>> naming(loads.size());
  // The sums must be complete before a segment is judged, as several cards may together give it
  // the impedance of its twin.
  for (int k = 0; k < std::ssize(loads); ++k) {
    naming[k] = choose(loads[k], structure).segments;
    for (int i : naming[k]) ohms[i] += impedance_ohm(loads[k], structure.segments[i], structure.wavelength_m);
  }
  // Twins in the cells are alike only to single precision, and so are the impedances that they get.
  const auto is_kept = [&](int i) {
    const Complex given = ohms[i], applied = ohms[i % per_cell];
    // Two zeros pass because the test is <=. With 10 segments in a cell, index 23 is held against
    // index 3.
    return std::abs(given - applied) <= 1e-5 * std::max(std::abs(given), std::abs(applied));
  };
  std::vector<int> ignored;
  for (int k = 0; k < std::ssize(loads); ++k) {
    if (!std::ranges::all_of(naming[k], is_kept)) ignored.push_back(k);
  }
  return ignored;
}

Complex SKINZ(double conductivity, double permeability, double radius) {
  const double x = radius * std::sqrt(2368.705078125 * permeability * conductivity);
  return j * kelvin_ratio(x) * std::sqrt(60 * permeability / conductivity) / radius;
}

void ZLOADS(const LOADTAB& loads, GEOARR& structure, Report& report) {
  report.print(
      "(/,/,7X,'LOCATION',10X,'RESISTANCE',3X,'INDUCTANCE',2X,'CAPACITANCE',7X,'IMPEDANCE (OHMS)',5X,"
      "'CONDUCTIVITY',4X,'TYPE',/,"
      "4X,'ITAG',' FROM THRU',10X,'OHMS',8X,'HENRYS',7X,'FARADS',8X,'REAL',6X,'IMAGINARY',4X,'MHOS/METER')");
  bool loaded_twice = false;
  for (const Load& load : loads) {
    if (load.kind > Load::wire_conductivity) {
      throw report_stop("(/,10X,'IMPROPER LOAD TYPE CHOOSEN, REQUESTED TYPE IS ',I3)", load.kind);
    }
    for (int i : segments_of(load, structure)) {
      const Segment& segment = structure.segments[i];
      Complex& sum = structure.ZLD[i];
      // Read before the addition, so an impedance that ZLD held before this call counts as well.
      loaded_twice |= is_present(std::abs(sum));
      sum += impedance_ohm(load, segment, structure.wavelength_m) / double{segment.length};
      if (!is_finite(sum))
        throw Failure("the load on segment " + std::to_string(i + 1) + " has no finite value");
    }
    LOADLINE(load, report);
  }
  if (loaded_twice) {
    report.print("(/,10X,'NOTE, SOME OF THE ABOVE SEGMENTS HAVE BEEN LOADED',' TWICE - IMPEDANCES ADDED')");
  }
  if (structure.counts.has_stored_part()) return;
  const int per_cell = structure.counts.cell_segments;
  // Runs upwards, so that the third cell copies from a second that already holds the loads of the
  // first: with 10 to a cell, 20 takes from 10, which took from 0. What the cards gave to later
  // cells is overwritten.
  for (int i = per_cell; i < structure.segment_count(); ++i) structure.ZLD[i] = structure.ZLD[i - per_cell];
}

}  // namespace solver

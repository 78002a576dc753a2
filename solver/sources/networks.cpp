/*
 * Solves a structure together with the two-port networks and lines attached to its segments. The
 * constructor lists the ports, sums the admittances between them and factors one small set of
 * equations. PORTSOL then solves the structure with the undriven ports at zero volts, finds their
 * voltages, and solves again with those in the excitation. Ports without a source come first in
 * ports_, so one index below undriven_ serves the equations, the fields and the voltages alike.
 * admittance_asymmetry stands apart and tests the structure without its networks.
 */
#include "solver/sources/networks.h"

#include <algorithm>

#include "solver/sources/currents.h"

namespace solver {
namespace {

struct TwoPort {
  Complex y11, y12, y22;
};

TwoPort admittances_of(const Network& network, double wavelength_m) {
  const auto& [f1, f2, f3, f4, f5, f6] = network.values;
  if (!network.is_line()) return {{f1, f2}, {f3, f4}, {f5, f6}};
  const double delay_rad = two_pi * f2 / wavelength_m;
  // A quarter-wave line of 50 ohms has sine 1 and cosine 0, hence a mutual admittance of 0.02j and
  // a self admittance of 0.
  const Complex mutual = j / (f1 * std::sin(delay_rad)), self = -mutual * std::cos(delay_rad);
  return {self + Complex(f3, f4), network.kind == Network::Kind::line ? mutual : -mutual,
          self + Complex(f5, f6)};
}

/// The ends of the networks and then the segments of some sources, each once.
std::vector<int> distinct_segments(const std::vector<Network>& networks,
                                   const std::vector<VoltageSource>& sources) {
  std::vector<int> segments;
  const auto add = [&](int segment) {
    if (std::ranges::count(segments, segment) == 0) segments.push_back(segment);
  };
  for (const Network& network : networks) std::ranges::for_each(network.segments, add);
  for (const VoltageSource& source : sources) add(source.segment);
  if (segments.size() > max_list_entries)
    throw report_stop("(1X,'ERROR - - NETWORK ARRAY DIMENSIONS TOO SMALL')");
  return segments;
}

/// The currents for a right-hand side of 1 at one segment.
CURTERMS unit_response(const GEOARR& structure, const LinearSystem& system, int segment) {
  SOLVEC excitation(structure.unknown_count());
  excitation[segment] = 1;
  return CURCOEF(structure, SOLDRV(system, excitation), {}).segments;
}

}  // namespace

NETWRK::NETWRK(const GEOARR& structure, const LinearSystem& system, const std::vector<Network>& networks,
               const EXCDAT& sources, const Warn& warn)
    : structure_(structure), system_(system), sources_(sources) {
  // The order matters: the ports fix the size of the matrix, and the port equations need the
  // finished sums.
  list_ports(networks);
  admittances_ = Matrix<Complex>(ports_.size(), ports_.size());
  for (const Network& network : networks) {
    const auto [y11, y12, y22] = admittances_of(network, structure.wavelength_m);
    // list_ports has entered both ends of each network, so these lookups succeed. If both ends are
    // on one segment, the four terms add up in one diagonal entry.
    const int one = *port_at(network.segments[0]), two = *port_at(network.segments[1]);
    admittances_(one, one) += y11;
    admittances_(one, two) += y12;
    admittances_(two, one) += y12;
    admittances_(two, two) += y22;
  }
  factor_port_equations(warn);
}

void NETWRK::list_ports(const std::vector<Network>& networks) {
  for (int segment : distinct_segments(networks, {})) {
    const auto source = std::ranges::find(sources_.applied, segment, &VoltageSource::segment);
    if (source != sources_.applied.end()) {
      ports_.push_back(*source);
    } else {
      // Goes in before the driven ports: ends A, B and C with a source on A alone are stored as B,
      // C, A.
      ports_.insert(ports_.begin() + undriven_++, {segment, 0});
    }
  }
}

std::optional<int> NETWRK::port_at(int segment) const {
  const auto port = std::ranges::find(ports_, segment, &VoltageSource::segment);
  return port == ports_.end() ? std::nullopt : std::optional<int>(port - ports_.begin());
}

double NETWRK::length_m(int port) const {
  return double{structure_.segments[ports_[port].segment].length} * structure_.wavelength_m;
}

// At a port without a source, the currents into the structure and into the networks cancel. The unknowns are
// the fields that the port voltages apply to their segments.
void NETWRK::factor_port_equations(const Warn& warn) {
  Matrix<Complex> matrix(undriven_, undriven_);
  for (int m = 0; m < undriven_; ++m) {
    const CURTERMS response = unit_response(structure_, system_, ports_[m].segment);
    for (int l = 0; l < undriven_; ++l) {
      // Column m is for a unit field at port m, which stands for length_m(m) volts. Both terms are
      // currents per wavelength; they have opposite signs because PORTSOL subtracts the port
      // fields from the excitation.
      matrix(l, m) = response[ports_[l].segment].at_centre() -
                     admittances_(l, m) * (length_m(m) / structure_.wavelength_m);
    }
  }
  equations_ = LUCORE(std::move(matrix), warn, unwatched);
}

Complex NETWRK::network_amperes(int port, const std::vector<Complex>& volts) const {
  Complex amperes;
  for (int m = 0; m < std::ssize(ports_); ++m) amperes += admittances_(port, m) * volts[m];
  return amperes;
}

Currents NETWRK::currents_of(const SOLVEC& excitation) const {
  return CURCOEF(structure_, SOLDRV(system_, excitation), sources_.slope);
}

std::vector<Complex> NETWRK::port_voltages(const SOLVEC& excitation) const {
  std::vector<Complex> volts, fields;
  for (const VoltageSource& port : ports_) volts.push_back(port.volts);
  // With no undriven port the voltages are known already, which saves a solution.
  if (undriven_ == 0) return volts;

  const Currents shorted = currents_of(excitation);
  for (int l = 0; l < undriven_; ++l) {
    // The undriven entries of volts are still 0 here, so network_amperes counts the driven ports
    // alone. They must not be filled in before the fields are complete.
    fields.push_back(shorted.segments[ports_[l].segment].at_centre() +
                     network_amperes(l, volts) / double{structure_.wavelength_m});
  }
  FBSUB(equations_, fields);
  for (int m = 0; m < undriven_; ++m) volts[m] = fields[m] * length_m(m);
  return volts;
}

// The excitation must be built from the same sources as this object: the voltages of the driven
// ports are expected in it, so the undriven ones alone are added, and currents_of puts in the
// currents of the slope sources.
Solution NETWRK::PORTSOL(SOLVEC excitation) const {
  const std::vector<Complex> volts = port_voltages(excitation);
  for (int m = 0; m < undriven_; ++m) excitation[ports_[m].segment] -= volts[m] / length_m(m);
  Solution solution;
  solution.currents = currents_of(excitation);
  const auto amperes_at = [&](int segment) { return centre_amperes(structure_, solution.currents, segment); };

  for (int m = 0; m < std::ssize(ports_); ++m) {
    solution.ports.push_back({ports_[m].segment, volts[m], amperes_at(ports_[m].segment)});
    // The loss is what the sources deliver at ports less what the structure takes there. If a
    // source delivers 10 W, and the structure takes 4 W at that port and 5 W at another, 1 W is
    // lost.
    solution.network_loss_watts -= solution.ports.back().watts();
  }
  for (const auto& [segment, source_volts] : sources_.applied) {
    const auto port = port_at(segment);
    solution.applied.push_back(
        {segment, source_volts, amperes_at(segment) + (port ? network_amperes(*port, volts) : 0)});
    solution.input_watts += solution.applied.back().watts();
    if (port) solution.network_loss_watts += solution.applied.back().watts();
  }
  for (const auto& [segment, source_volts] : sources_.slope) {
    // The terminals of a slope source are at end 1, where the phase from the centre is -pi times
    // the length in wavelengths.
    const Complex at_end1 = solution.currents.segments[segment].at(-pi * structure_.segments[segment].length);
    solution.slope.push_back({segment, source_volts, at_end1 * double{structure_.wavelength_m}});
    solution.input_watts += solution.slope.back().watts();
  }
  return solution;
}

std::optional<Asymmetry> admittance_asymmetry(const GEOARR& structure, const LinearSystem& system,
                                              const std::vector<Network>& networks, const EXCDAT& sources) {
  const std::vector<int> segments = distinct_segments(networks, sources.applied);
  const int count = static_cast<int>(segments.size());
  if (count < 2) return std::nullopt;

  Matrix<Complex> y(count, count);
  for (int driven = 0; driven < count; ++driven) {
    const CURTERMS response = unit_response(structure, system, segments[driven]);
    const double length = structure.segments[segments[driven]].length;
    // A unit field over the segment amounts to its length in volts. The sign and the wavelength
    // are left out, as they cancel in the ratio below.
    for (int at = 0; at < count; ++at) y(at, driven) = response[segments[at]].at_centre() / length;
  }
  Asymmetry asymmetry;
  double sum_of_squares = 0;
  for (int a = 1; a < count; ++a) {
    for (int b = 0; b < a; ++b) {
      // The equality test keeps two zeros from giving 0 / 0.
      const double relative = y(a, b) == y(b, a) ? 0 : std::abs(y(a, b) - y(b, a)) / std::abs(y(a, b));
      sum_of_squares += square(relative);
      // With >= a pair is named even if the differences are all 0. The assignment clears rms,
      // which is therefore set after the loops.
      if (relative >= asymmetry.largest) asymmetry = {relative, 0, {segments[a], segments[b]}};
    }
  }
  // There are count * (count - 1) / 2 pairs: 3 segments give 3, so the sum is divided by 3.
  asymmetry.rms = std::sqrt(2 * sum_of_squares / (count * (count - 1)));
  return asymmetry;
}

}  // namespace solver

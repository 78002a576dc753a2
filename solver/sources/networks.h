// Two-port networks and transmission lines between segments, and the solution of a structure with them.
#pragma once

#include "solver/solve/linear_system.h"
#include "solver/sources/excitation.h"

namespace solver {

/// One NT or TL card.
struct Network {
  enum class Kind { two_port, line, crossed_line };

  Kind kind;
  std::array<int, 2> segments;
  /// Of a two-port: Y11, Y12 and Y22 in mhos, each as its real and imaginary part. Of a line: its impedance
  /// in ohms, its length in metres, and the shunt admittances at its two ends.
  std::array<float, 6> values;

  bool is_line() const { return kind != Kind::two_port; }
};

/// A pair of terminals in a segment.
struct Terminals {
  int segment;
  Complex volts, amperes;

  /// Not finite where no current flows.
  Complex impedance() const { return volts / amperes; }
  double watts() const { return 0.5 * (volts * std::conj(amperes)).real(); }
};

struct Solution {
  Currents currents;
  /// The ends of the networks, with the currents into the structure; those without a source come first.
  std::vector<Terminals> ports;
  /// The voltage sources, with the currents into the structure and the networks together.
  std::vector<Terminals> applied, slope;
  double input_watts = 0;
  double network_loss_watts = 0;
};

/// The networks and sources of a structure with their port equations, factored once for all excitations.
///
/// Those equations are in double precision throughout: the admittances of a line near a whole number of half
/// waves are enormous, and the answer is in their differences.
class NETWRK {
 public:
  /// The structure, its system and the sources must outlive this.
  NETWRK(const GEOARR& structure, const LinearSystem& system, const std::vector<Network>& networks,
         const EXCDAT& sources, const Warn& warn);

  /// The currents of an excitation, with the voltages that satisfy both the structure and the networks.
  Solution PORTSOL(SOLVEC excitation) const;

 private:
  std::optional<int> port_at(int segment) const;
  void list_ports(const std::vector<Network>& networks);
  void factor_port_equations(const Warn& warn);
  std::vector<Complex> port_voltages(const SOLVEC& excitation) const;
  Complex network_amperes(int port, const std::vector<Complex>& volts) const;
  double length_m(int port) const;
  Currents currents_of(const SOLVEC& excitation) const;

  const GEOARR& structure_;
  const LinearSystem& system_;
  const EXCDAT& sources_;
  /// The segment of each port and the voltage of its source. The first `undriven_` have no source, and 0.
  std::vector<VoltageSource> ports_;
  int undriven_ = 0;
  /// Of all the networks together, between the ports.
  Matrix<Complex> admittances_;
  Factors<Complex> equations_;
};

/// How far the admittances between the ports and sources are from reciprocal: a measure of the model's error.
struct Asymmetry {
  double largest = 0, rms = 0;
  std::array<int, 2> worst_segments = {};
};

/// Nothing if there are fewer than two such segments.
std::optional<Asymmetry> admittance_asymmetry(const GEOARR& structure, const LinearSystem& system,
                                              const std::vector<Network>& networks, const EXCDAT& sources);

}  // namespace solver

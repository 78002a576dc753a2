/*
 * Checks loads, networks, excitations and coupling by solving small antennas and comparing the
 * results with circuit theory, reciprocity or a second deck that must be equivalent. The expected
 * values are computed from a simpler run, such as the bare antenna, and not stored as numbers.
 * Segments count from 1 on the cards but from 0 in currents(), so segment 6 is currents()[5].
 */
#include "solver/sources/loads.h"
#include "tests/solver/decks.h"

namespace solver::test {
namespace {

TEST(Loads, AtTheFeedAddToTheImpedance) {
  // The antenna is 1 m long in 11 segments, so metres is the length of the one loaded segment. It
  // scales the kinds whose values are given per metre.
  constexpr double omega = two_pi * 150e6, metres = 1.0 / 11;
  const std::string antenna = wire(1, 11, {}, {0, 0, 1}), frequency = card("FR", {}, {150});
  const Complex bare = solve(antenna, frequency + feed() + execute).impedance();
  const struct {
    int kind;
    std::vector<double> values;
    Complex ohms;
  } cases[] = {
      {0, {10, 1e-7, 1e-11}, 10.0 + j * (omega * 1e-7 - 1 / (omega * 1e-11))},
      {1, {500, 1e-7, 1e-12}, 1.0 / (1.0 / 500 + j * (omega * 1e-12 - 1 / (omega * 1e-7)))},
      {2, {100, 1e-6}, metres * (100.0 + j * omega * 1e-6)},
      {3, {900, 0, 1e-10}, 1.0 / (1 / (900 * metres) + j * omega * 1e-10 * metres)},
      {4, {25, -40}, {25, -40}},
      {5, {100}, metres * Complex(1 / (100 * pi * 1e-6), omega * 0.5e-7)},  // the current fills the wire
  };
  for (const auto& [kind, values, ohms] : cases) {
    const Result run = solve(antenna, frequency + card("LD", {kind, 1, 6}, values) + feed() + execute);
    // The load sits in the fed segment and carries the same current, so its impedance simply adds.
    // It is also the only loss, which gives the efficiency as the bare resistance over the total.
    EXPECT_LT(difference(run.impedance(), bare + ohms), 1e-3) << kind;
    EXPECT_NEAR(run.value("EFFICIENCY"), 100 * bare.real() / (bare + ohms).real(), 0.05) << kind;
  }
}

TEST(Loads, SkinEffectMatchesTheAsymptoticSeries) {
  constexpr double copper = 5.8e7;
  for (double x : {20.0, 100.0, 2000.0}) {  // the radius in skin depths, times sqrt(2)
    const double radius = x / std::sqrt(k * 120 * pi * copper),
                 direct_current = 1 / (copper * pi * square(radius));
    // The ratio of the resistance at high frequency to that at direct current, for large x. At x =
    // 20 it is 7.071 + 0.25 + 0.007 = 7.328.
    const double ratio = x / std::sqrt(8) + 0.25 + 3 / (std::sqrt(512) * x);
    EXPECT_NEAR(SKINZ(copper, 1, radius).real() / direct_current / ratio, 1, 1e-3) << x;
  }
}

TEST(Networks, LinesTransformTheImpedanceAtAnyLength) {
  const Complex antenna = solve(dipole(), feed() + execute).impedance();
  // Two tiny wires far from the dipole give the lines somewhere to end. Their own small
  // admittance, stray, is measured alone and added at both ends.
  const std::string terminal = wire(2, 1, {50, 0, 0}, {50, 0, .002}, 1e-5),
                    joint = wire(3, 1, {0, 50, 0}, {0, 50, .002}, 1e-5);
  const Complex stray = 1.0 / solve(terminal, feed(2, 1) + execute).impedance();
  // At a wavelength of one metre these include a quarter wave, where the tangent is huge, and
  // whole half waves, where it nearly vanishes.
  for (double metres : {0.1, 0.25, 0.5, 3.0}) {
    const Complex tan = j * std::tan(k * metres);
    // The input impedance of a 300 ohm line, with stray in parallel. Applied twice, it goes from
    // the antenna to the joint and from there to the terminal. The second line is crossed by its
    // negative impedance, which does not alter the result.
    const auto through_line = [&](Complex load) {
      return 1.0 / (stray + (300.0 + load * tan) / (300.0 * (load + 300.0 * tan)));
    };
    const std::string lines =
        card("TL", {2, 1, 3, 1}, {300, metres}) + card("TL", {3, 1, 1, 6}, {-300, metres});
    const Result run = solve(dipole() + terminal + joint, lines + feed(2, 1) + execute);
    EXPECT_LT(difference(run.impedance(), through_line(through_line(antenna))), 1e-3) << metres;
    EXPECT_NEAR(run.value("EFFICIENCY"), 100, 0.02) << metres;
  }
}

TEST(Networks, ACrossedLineReversesTheCurrent) {
  const std::string pair = dipole() + dipole(2, {.3, 0, 0});
  for (double sign : {1, -1}) {
    // A line one wavelength long repeats the voltage at its far end, reversed if crossed, so it
    // must act like a second source of 1 or -1 volt.
    const Result by_line = solve(pair, card("TL", {1, 6, 2, 6}, {sign * 50, 1}) + feed() + execute);
    const Result by_sources = solve(pair, feed() + card("EX", {0, 2, 6}, {sign}) + execute);
    EXPECT_LT(difference(by_line.currents(), by_sources.currents()), 1e-4) << sign;
  }
}

TEST(Networks, AShuntActsAsALoadWithEveryKindOfExcitation) {
  const std::string pair = dipole() + dipole(2, {.3, 0, 0});
  // The middle admittances are zero, so the network is two separate shunts: 1 / 0.02 is 50 ohms
  // and 1 / 0.01j is -100j, the values of the two loads.
  const std::string shunts = card("NT", {1, 6, 2, 6}, {0.02, 0, 0, 0, 0, 0.01});
  const std::string loads = card("LD", {4, 1, 6}, {50}) + card("LD", {4, 2, 6}, {0, -100});
  for (const std::string& source :
       {feed(1, 3), card("EX", {5, 1, 6}), card("EX", {1, 2, 1}, {50, 10, 20, 30})}) {
    const Result networked = solve(pair, shunts + source + execute),
                 loaded = solve(pair, loads + source + execute);
    EXPECT_LT(difference(networked.currents(), loaded.currents()), 1e-4) << source;
  }
}

TEST(Excitation, ReceivingIsTheReciprocalOfSending) {
  const std::string bent =
      wire(1, 9, {0, 0, 1}, {0, .1, 1.25}) + wire(2, 9, {0, 0, 1}, {.2, 0, .85}) + box({0, .5, 1}, .2, 3);
  for (const std::string& ground : {std::string(), soil(0)}) {
    const Row sent = solve(bent, ground + feed(1, 3) + toward(60, 30)).pattern()[0];
    const Complex e_theta = std::polar(sent[7], sent[8] * radians_per_degree);
    const Complex e_phi = std::polar(sent[9], sent[10] * radians_per_degree);
    // Seen along its way in, a right-hand wave turns from theta towards minus phi.
    for (const auto& [type, turn] : {std::pair(1, 0.0), {2, 0.5}, {3, -0.5}}) {
      // The wave comes from the direction in which the pattern was taken, and the current is read
      // in segment 3, which was fed when sending. Type 1 is linear, so its turn is 0 although the
      // card also carries 0.5.
      const Complex received =
          solve(bent, ground + card("EX", {type}, {60, 30, 0, 0, 0, 0.5}) + execute).currents()[2];
      EXPECT_LT(difference(received, 2.0 * j / eta * (e_theta + j * turn * e_phi)), 0.03) << type << ground;
    }
  }
}

TEST(Excitation, ACurrentElementIsTheReciprocalOfTheNearField) {
  const std::string antenna = wire(1, 11, {}, {0, 0, 1}) + box({0, .8, .5}, .4, 3),
                    frequency = card("FR", {}, {150});
  const FieldVector e =
      solve(antenna, frequency + feed() + card("NE", {0, 1, 1, 1}, {.5, .3, .9})).fields("NEAR ELECTRIC")[0];
  const Complex received =
      solve(antenna, frequency + card("EX", {4}, {.5, .3, .9, 30, 60, 2}) + execute).currents()[5];
  // The factor 2 is the moment on the EX card, and pi / 6 and pi / 3 are its 30 and 60 degrees.
  EXPECT_LT(difference(received, 2.0 * dot(e, pointing(pi / 6, pi / 3))), 0.02);
}

TEST(Coupling, OfDistantDipolesFollowsTheLinkFormula) {
  const Result run =
      solve(dipole() + dipole(2, {20, 0, 0}), card("CP", {1, 6, 2, 6}) + feed(2) + execute + feed() +
                                                  execute + feed(2) + execute + feed() + execute);
  // Both dipoles are fed in turn, twice over, yet the coupling is to be reported once.
  EXPECT_EQ(run.count("ISOLATION DATA"), 1);
  const Row row = run.rows("ISOLATION DATA", 11)[0];
  // Two gains of 2.16 dB less the loss over 20 wavelengths: 4.32 - 48.0 is about -43.7 dB.
  EXPECT_NEAR(row[6], 2 * 2.16 - DBFIELD(2 * k * 20), 0.1);
  EXPECT_LT(difference({row[7], row[8]}, std::conj(run.impedance())), 1e-3)
      << "the best load is the conjugate match";
}

}  // namespace
}  // namespace solver::test

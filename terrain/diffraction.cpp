#include "terrain/diffraction.h"

#include <algorithm>

namespace terrain {
namespace {

using namespace std::complex_literals;

struct TransitionPoint {
  double x;
  Complex value;
  Complex slope;  ///< of the line that leads here from the point before
};

constexpr std::array<TransitionPoint, 8> transition_table = {{
    {0.3, {0.5729, 0.2677}, {0, 0}},
    {0.5, {0.6768, 0.2682}, {0.5195, 0.0025}},
    {0.7, {0.7439, 0.2549}, {0.3355, -0.0655}},
    {1.0, {0.8095, 0.2322}, {0.2187, -0.0757}},
    {1.5, {0.8730, 0.1982}, {0.1270, -0.0680}},
    {2.3, {0.9240, 0.1577}, {0.0638, -0.0506}},
    {4.0, {0.9658, 0.1073}, {0.0246, -0.0296}},
    {5.5, {0.9797, 0.0828}, {0.0093, -0.0163}},
}};

// (-1 + j) / (4 pi sqrt 2), for lengths in wavelengths.
constexpr Complex utd_factor = {-0.05626977, 0.05626977};
constexpr double root_of_pi = 1.7725;
// A hollow of a right angle or less diffracts nothing.
constexpr double least_wedge_number = 0.501;
// The field of one shadow boundary is at most half the incident one.
constexpr double largest_single_boundary_field = 0.5;

Complex transition(double x) {
  if (x <= transition_table.front().x) {
    return (1.253 * std::sqrt(x) * (1.0 + 1i) - 2i * x - 0.6667 * x * x) * std::polar(1.0, x);
  }
  if (x > transition_table.back().x) return {1 - 0.75 / (x * x), 0.5 / x};
  const auto above = std::find_if(transition_table.begin(), transition_table.end() - 1,
                                  [x](const TransitionPoint& point) { return point.x > x; });
  return above->value + (x - above->x) * above->slope;
}

Complex cotangent_term(double kL, double beta, double sign, double n) {
  const double turns = std::round((beta / (2 * pi) + sign / 2) / n);
  const double a = 2 * pi * n * turns - beta;
  const double X = 2 * kL * std::pow(std::cos(a / 2), 2);
  const double q = (pi + sign * beta) / (2 * n);
  if (X >= 1e-10) return FTRANS(X) / std::tan(q);

  // On a shadow boundary the cotangent is infinite and the transition function is 0: take their limit.
  if (std::abs(std::cos(q)) < 0.001) return 0;
  const double epsilon = pi - sign * a;
  return n * (std::copysign(std::sqrt(kL), q) * root_of_pi * (1.0 + 1i) - 2i * kL * epsilon);
}

}  // namespace

Complex FTRANS(double X) { return X < 0 ? std::conj(transition(-X)) : transition(X); }

std::array<Complex, 4> UTDTERM(double DIST, double PHI, double PHIP, double WNUM) {
  if (WNUM < least_wedge_number) return {};
  const auto term = [&](double beta, double sign) {
    return cotangent_term(2 * pi * DIST, beta, sign, WNUM) * utd_factor / WNUM;
  };
  return {term(PHI - PHIP, +1), term(PHI - PHIP, -1), term(PHI + PHIP, +1), term(PHI + PHIP, -1)};
}

// A cylindrical wave from the edge: far beyond it, the ratio to a wave from the source falls as 1 /
// sqrt(DIST). Each term is held at its shadow boundary's value, but their sum is not: between the reflections
// of two faces of a gentle bend, two boundary terms rightly add up to nearly the whole reflected field.
Complex WEDGE(double PHIP, double WA, double PHI, double DIST) {
  if (DIST <= 0) return 0;  // a source on the edge itself
  auto T = UTDTERM(DIST, PHI, PHIP, 2 - WA / pi);
  for (Complex& term : T) {
    term /= std::sqrt(DIST);
    const double amplitude = std::abs(term);
    if (amplitude > largest_single_boundary_field) term *= largest_single_boundary_field / amplitude;
  }
  return (T[0] + T[1]) - (T[2] + T[3]);
}

}  // namespace terrain

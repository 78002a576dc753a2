#include "terrain/reflection.h"

namespace terrain {
namespace {

// 1 / (2 pi epsilon_0), for S/m and MHz.
constexpr double ground_loss_factor = 18000;

}  // namespace

Complex GROUNDRC(const Earth& earth, double frequency_mhz, double grazing_rad) {
  const double sine = std::sin(std::abs(grazing_rad));
  const double loss = ground_loss_factor * earth.SIGMA / frequency_mhz;
  const Complex root = std::sqrt(Complex(earth.EPSR - 1 + sine * sine, -loss));
  if (sine + root == 0.0) return 0;  // earth that is just like air reflects nothing, even at grazing
  return (sine - root) / (sine + root);
}

}  // namespace terrain

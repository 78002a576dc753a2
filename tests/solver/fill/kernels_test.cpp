// The kernels against sums of many current elements.
#include "solver/fill/kernels/patch_fields.h"
#include "solver/fill/kernels/segment_fields.h"
#include "solver/fill/kernels/surface_wave.h"
#include "tests/solver/decks.h"

namespace solver::test {
namespace {

/// The textbook fields of a current element.
std::pair<FieldVector, FieldVector> element_fields(const Vector& moment, const Vector& offset) {
  const double r = length(offset);
  const Vector out = offset / r, along = dot(moment, out) * out;
  // The factor q sorts the terms by range: those without it radiate, while q and its square take
  // over close to the element. The offset must not be zero, as r is a divisor.
  const Complex wave = std::polar(1 / (4 * pi * r), -k * r), q = 1.0 / (j * k * r);
  return {j * k * eta * wave * ((1.0 + q + q * q) * (along - moment) + 2.0 * (q + q * q) * along),
          j * k * wave * (1.0 + q) * cross(moment, out)};
}

/// The electric and magnetic fields of a segment's three terms, by Simpson's rule along `strands` filaments
/// at `radius` from its axis.
std::pair<TermFields, TermFields> summed(const SRCSEG& source, const Vector& point, double radius = 0,
                                         int strands = 1) {
  constexpr int steps = 2000;
  // The two axes across the segment come from a cross product with x, so a segment along x would
  // have none.
  const Vector side = unit(cross(source.direction, {1, 0, 0})), up = cross(source.direction, side);
  TermFields electric, magnetic;
  for (int strand = 0; strand < strands; ++strand) {
    // With the default radius of 0 the single strand lies on the axis itself.
    const Complex around = std::polar(radius, two_pi * strand / strands);
    for (int n = 0; n <= steps; ++n) {
      const double t = source.length * (double(n) / steps - 0.5);
      // Simpson's weights run 1, 4, 2, 4, ..., 4, 1, which needs an even number of steps. Dividing
      // by the number of strands keeps the total current at one.
      const double weight = (n % steps == 0 ? 1 : 2 + 2 * (n % 2)) * source.length / (3 * steps * strands);
      const Vector at = source.centre + t * source.direction + around.real() * side + around.imag() * up;
      const auto [e, h] = element_fields(weight * source.direction, point - at);
      // The sine and cosine are taken from the centre of the segment, where t = 0.
      electric += {e, std::sin(k * t) * e, std::cos(k * t) * e};
      magnetic += {h, std::sin(k * t) * h, std::cos(k * t) * h};
    }
  }
  return {electric, magnetic};
}

void expect_near(const TermFields& found, const TermFields& expected, double tolerance) {
  EXPECT_LT(difference(found.constant, expected.constant), tolerance);
  EXPECT_LT(difference(found.sine, expected.sine), tolerance);
  EXPECT_LT(difference(found.cosine, expected.cosine), tolerance);
}

// The shared source is 0.1 wavelength long with a radius of 0.005, and a warning from the model
// fails the test. Tests may alter the model, since the framework builds a new fixture for each
// one.
class Kernels : public testing::Test {
 protected:
  /// The point at these distances along and across the axis of the source.
  Vector at(double along, double across) const {
    // The x axis serves as the direction across because the source lies in the y-z plane.
    return source.centre + along * source.direction + Vector{across, 0, 0};
  }

  const SRCSEG source = SRCSEG({{{0.1f, 0.2f, 0.3f}, {0, 0.6f, 0.8f}, 0.1f, 0.005f, 1, {}}}, 0);
  FieldModel model = {{}, {}, [](std::string_view warning) { ADD_FAILURE() << warning; }};
};

TEST_F(Kernels, ThinWireMatchesDirectIntegration) {
  // The segment ends at 0.05 either way, so these points lie inside the wire's radius, just past
  // an end, almost on the axis beyond each end, and well away.
  for (const Vector& point :
       {at(0.01, 0.004), at(-0.06, 0.01), at(0.2, 1e-4), at(-0.1, 1e-5), at(0.3, 0.8)}) {
    SCOPED_TRACE(length(point - source.centre));
    const auto [electric, magnetic] = summed(source, point);
    expect_near(EFSEG(source, model, {point}), electric, 2e-4);
    expect_near(HSEGPT(source, model, {point}), magnetic, 2e-4);
  }
}

TEST_F(Kernels, SelfTermIsTheAxialFieldOnTheSurface) {
  // The sine term is left out below: halfway along the wire its axial field is zero and only a
  // radial field remains in the sum, whereas the other two terms have no radial field there.
  const TermFields found = EFSEG(source, model, {source.centre, source.radius, true});
  const TermFields expected = summed(source, at(0, source.radius)).first;
  EXPECT_LT(difference(found.constant, expected.constant), 1e-4);
  EXPECT_LT(difference(found.cosine, expected.cosine), 1e-4);
}

TEST_F(Kernels, ExtendedKernelMatchesATubeOfCurrent) {
  model.kernel.extended = true;
  for (const Vector& point : {at(0.075, 0.008), at(0.04, 0.02), at(-0.08, 0.002)}) {
    SCOPED_TRACE(length(point - source.centre));
    // Twelve filaments around the circumference stand in for a current spread over the tube.
    const TermFields tube = summed(source, point, source.radius, 12).first;
    const auto axial = [&](const FieldVector& field) {
      return dot(field, source.direction) * source.direction;
    };
    // The points have to be close enough for a single filament to be wrong by more than the
    // tolerances below; otherwise the plain kernel would pass as well.
    ASSERT_GT(difference(summed(source, point).first.constant, tube.constant), 5e-3) << "a filament would do";
    expect_near(EFSEG(source, model, {point}).map(axial), tube.map(axial), 3e-3);
    EXPECT_LT(difference(EFSEG(source, model, {point}).constant, tube.constant), 4e-3);
  }
}

TEST_F(Kernels, ExtendedKernelIsFiniteOnTheAxisOfABentWire) {
  model.kernel.extended = true;
  SRCSEG bent = source;
  bent.ends = {EndClass::other, EndClass::other};
  // At no distance across the axis the radial direction is undefined, so a division by that
  // distance would spoil the result.
  expect_near(EFSEG(bent, model, {at(0.3, 0)}), summed(source, at(0.3, 0)).first, 1e-3);
}

// The point is 1.53 wavelengths away. The sine current is odd about the centre and has no net
// moment, so it vanishes when the segment is treated as one element.
TEST_F(Kernels, FarApproximationKeepsTheMomentAndDropsTheSineTerm) {
  const TermFields found = EFSEG(source, model, {at(0.3, 1.5)}),
                   expected = summed(source, at(0.3, 1.5)).first;
  EXPECT_LT(difference(found.constant, expected.constant), 3e-3);
  EXPECT_LT(difference(found.cosine, expected.cosine), 3e-3);
  EXPECT_EQ(magnitude(found.sine), 0);
}

TEST_F(Kernels, FieldsMeetTheBoundaryConditionsOnAConductingGround) {
  const Patch patch = {{0.1f, 0.2f, 0.3f}, {0.6f, 0, 0.8f}, {0, 1, 0}, 0.01f};
  const Vector point = {0.4, -0.1, 0};
  // The second ground is a soil of enormous conductivity, which has to behave like the perfect
  // one.
  for (const GNDCRD& card : {GNDCRD{GroundType::perfect}, GNDCRD{GroundType::reflection, 1, 1e9}}) {
    // The ground is stored in the model for the segment calls and passed by reference to the patch
    // calls, so both see the same one.
    const GNDFF& ground = model.ground = GNDFF(card, 1, nullptr);
    // EPATCH gives the direct and the image part separately, so they are added here, while the
    // segment's field comes complete from one call.
    for (const FieldVector& e :
         {EFSEG(source, model, {point}).sine,
          EPATCH(patch, ground, point, Pass::direct)[0] + EPATCH(patch, ground, point, Pass::image)[0]}) {
      EXPECT_LT(std::abs(e.x) + std::abs(e.y), 1e-4 * std::abs(e.z));
    }
    for (const FieldVector& h : {HSEGPT(source, model, {point}).sine, HPATCH(patch, ground, point)[0]}) {
      EXPECT_LT(std::abs(h.z), 1e-4 * magnitude(h));
    }
  }
}

TEST(SurfaceWave, AttenuationMatchesItsIntegral) {
  for (const Complex w : {Complex(0.1, -0.1), Complex(2, -5), Complex(-4, -1), Complex(0, -8.9),
                          Complex(3, -9), Complex(12, 3)}) {
    // F = 1 - j sqrt(pi w) exp(-w) - 2 w times the integral of exp(w (t^2 - 1)) from 0 to 1
    constexpr int steps = 20000;
    Complex integral;
    // The midpoint rule. Even at the largest w the exponent changes by only about 1e-3 from step
    // to step, so the error of the sum is far below the tolerance.
    for (int n = 0; n < steps; ++n) integral += std::exp(w * (square((n + 0.5) / steps) - 1)) / double{steps};
    EXPECT_LT(difference(SWATTEN(w), 1.0 - j * std::sqrt(pi * w) * std::exp(-w) - 2.0 * w * integral), 1e-2)
        << w;
  }
}

}  // namespace
}  // namespace solver::test

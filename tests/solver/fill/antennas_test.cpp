// Whole antennas against theory, and against the same problem posed in another way.
#include "tests/solver/decks.h"

namespace solver::test {
namespace {

TEST(Antennas, ThinDipoleHasItsTextbookImpedanceAndGain) {
  // The wire is made extremely thin because the theoretical figures belong to a dipole of no
  // thickness.
  const Result run = solve(dipole(1, {}, {0, 0, 1}, 1e-7), feed() + toward(90, 0));
  // The distance in the complex plane bounds resistance and reactance together. The limit of no
  // radius lies 2.9 ohms from 76 + j43, so it would itself fail: a finite radius has to show.
  EXPECT_LT(std::abs(run.impedance() - Complex(76, 43)), 1.5);  // 73.1 + j42.5 in the limit of no radius
  EXPECT_NEAR(run.gain_db(), 2.15, 0.03);
}

// With no losses, the gain averaged over all directions is 1 only if the radiated power equals the
// power that the source delivers. This ties the far field to the input impedance, so an error in
// either one shows.
TEST(Antennas, RadiateWhatTheyAreFed) {
  // The ring turns one radial into four with tags 1 to 4, which is why the upright wire is tag 5
  // and is fed by that tag.
  const std::string radials = wire(1, 6, {}, {.25, 0, -.1}) + shape("GR", 1, 4);
  const struct {
    const char* name;
    std::string geometry, program;
    double tolerance;
  } cases[] = {
      {"ground-plane antenna", radials + wire(5, 7, {}, {0, 0, .25}), feed(5, 1), 0.02},
      {"fat dipole", dipole(1, {}, {0, 0, 1}, 0.012), "EK\n" + feed(), 0.02},
      {"slope source", wire(1, 10, {}, {0, 0, .5}, 1e-7), card("EX", {5, 1, 6}), 0.03},
      {"helix at 14 MHz", shape("GH", 1, 40, {2, 8, 1, 0, 1, 0, 1e-3}), card("FR", {}, {14}) + feed(1, 20),
       0.02},
      {"whip on a box", box({}, .2, 5) + wire(1, 3, {0, 0, .1}, {0, 0, .35}), feed(1, 1), 0.05},
      {"whip into a box", box({}, .2, 5) + wire(1, 3, {.35, 0, 0}, {.1, 0, 0}), feed(1, 3), 0.05},
  };
  for (const auto& [name, geometry, program, tolerance] : cases) {
    EXPECT_NEAR(solve(geometry, program + whole_sky).value("AVERAGE POWER GAIN"), 1, tolerance) << name;
  }
}

TEST(Antennas, APerfectGroundIsAMirror) {
  // The wire starts at z = 0, where it joins the ground in one run and its own image in the other.
  // Both runs carry the same KH card.
  const std::string half = wire(1, 5, {}, {.1, 0, .2}) + box({.4, .1, .3}, .2, 1), far = card("KH", {}, {9});
  const Result grounded = solve(half, far + card("GN", {1}) + feed(1, 3) + toward(60, 30), 1);
  // The reflected wire has tag 2 and runs downwards. Current in an image flows against the
  // reflected direction, so its source must be -1 volt; with +1 the pair would not act as a
  // ground.
  const Result mirrored =
      solve(half + shape("GX", 1, 1), far + feed(1, 3) + card("EX", {0, 2, 3}, {-1}) + toward(60, 30));
  EXPECT_LT(difference(grounded.impedance(), mirrored.impedance()), 1e-4);
  // Above the ground the fields are equal, but the mirrored structure has two sources and takes
  // twice the power, so its gain is lower by 10 log 2 = 3.01 dB.
  EXPECT_NEAR(grounded.gain_db(), mirrored.gain_db() + 3.01, 0.015);
}

TEST(Antennas, ASmallSphereScattersAsTheoryHasIt) {
  constexpr int bands = 8;
  constexpr double radius = 1 / k;
  std::string octant;
  // The four bands from pole to equator hold 1, 2, 3 and 4 patches. These 10 become 80 when
  // mirrored in three planes.
  for (int band = 0; band < bands / 2; ++band) {
    const double top = pi * band / bands, bottom = pi * (band + 1) / bands, theta = (top + bottom) / 2;
    for (int n = 0; n <= band; ++n) {
      const double phi = pi / 2 * (n + 0.5) / (band + 1);
      const Vector at = radius * SphericalFrame(theta, phi).outward;
      // The exact area of a spherical zone, shared equally by the band's patches, so that the
      // areas add up to that of the whole sphere.
      const double area = square(radius) * (std::cos(top) - std::cos(bottom)) * pi / 2 / (band + 1);
      octant += shape("SP", 0, 0,
                      {at.x, at.y, at.z, 90 - theta * degrees_per_radian, phi * degrees_per_radian, area});
    }
  }
  // The wave arrives from the direction in which the field is asked for, so the result is the
  // backscatter.
  const Result run = solve(octant + shape("GX", 0, 111), card("EX", {1}, {70, 20, 30}) + toward(70, 20));
  EXPECT_NEAR(run.gain_db(), DBPOWER(3.6376 * pi * square(radius)), 0.3);  // the exact series at ka = 1
}

TEST(Ground, ARadialScreenIsInductive) {
  // A small surface impedance shifts the input impedance in proportion, so a known soil measures the screen.
  const auto over = [](const std::string& ground) {
    return solve(wire(1, 5, {5, -.1, .1}, {5, .1, .1}), ground + feed(1, 3) + execute).impedance();
  };
  // Perfect metal gives the zero of the scale and a soil of very high conductivity gives a second
  // point on it.
  const Complex metal = over(card("GN", {1})), known = over(card("GN", {0}, {1, 50}));
  const Complex screened = over(card("GN", {0, 5000}, {13, 0.05, 20, 1e-5}));
  // The known soil has a surface impedance of 377 / sqrt(1 - j2998), about 4.9 + j4.9 ohms, which
  // turns the ratio of the two shifts into ohms.
  const Complex measured = (screened - metal) / (known - metal) * eta / std::sqrt(Complex(1, -59.96 * 50));
  // At 5 wavelengths from the centre, 5000 radials of radius 1e-5 have a reactance of 2 pi 377
  // (5/5000) ln(100) = 10.9 ohms. In parallel with the soil's 102 + j12 ohms this makes 1.1 +
  // j10.7.
  EXPECT_LT(std::abs(measured - Complex(1.1, 10.7)), 0.5);
}

TEST(Ground, GridsGiveTheResistanceOfAShortDipoleOverSoil) {
  // The ratios to free space come from direct integration of the half-space problem.
  const struct {
    Vector axis;
    double height, ratio;
  } cases[] = {{{1, 0, 0}, .03, 3.251}, {{.6, .8, 0}, .2, 1.0114}, {{0, 0, 1}, .1, 2.190}};
  for (const auto& [axis, height, ratio] : cases) {
    const Vector centre = {0, 0, height};
    const std::string element = wire(1, 3, centre - 0.01 * axis, centre + 0.01 * axis, 1e-5);
    const auto resistance = [&](const std::string& ground) {
      return solve(element, ground + feed(1, 2) + execute).impedance().real();
    };
    // Dividing by the same element in free space cancels its length and thickness, and dividing by
    // the expected ratio makes the tolerance a relative one.
    EXPECT_NEAR(resistance(soil(2)) / resistance("") / ratio, 1, 0.03) << height;
  }
}

TEST(Ground, GridsAndReflectionCoefficientsAgreeHighAboveSoil) {
  // The slant gives the dipole both a vertical and a horizontal part, so both polarisations are
  // compared.
  const std::string slanted = dipole(1, {0, 0, 1.5}, {.6, 0, .8});
  const std::string program = feed() + card("NE", {0, 1, 1, 1}, {2, 3, 2});
  EXPECT_LT(difference(solve(slanted, soil(2) + program).fields("NEAR ELECTRIC")[0],
                       solve(slanted, soil(0) + program).fields("NEAR ELECTRIC")[0]),
            0.02);
}

TEST(Ground, DamagedGridFilesAreRefused) {
  const std::string good = example("zemgnd.tmp");
  const auto with = [&](int offset, std::string_view bytes) {
    // Offsets count from behind the four bytes that open the file. As many bytes are replaced as
    // are given, so the length stays right and a check of size alone cannot refuse these files.
    return std::string(good).replace(4 + offset, bytes.size(), bytes);
  };
  const std::pair<const char*, std::string> cases[] = {
      {"short", good.substr(0, 5000)},
      {"wrongly framed", with(8612, "\1")},
      {"a value that is no number", with(400, "\xff\xff\xff\x7f")},
      {"a negative step", with(8555, "\xbf")},
      {"three points", with(8600, "\3")},
      {"more points than room", with(8608, "\6")},
  };
  const Sandbox sandbox;
  for (const auto& [name, bytes] : cases) {
    write_file("zemgnd.tmp", bytes);
    EXPECT_THAT(run_deck(structure(dipole(1, {0, 0, .3}), soil(2) + feed() + execute)).error,
                HasSubstr("zemgnd.tmp: "))
        << name;
  }
}

}  // namespace
}  // namespace solver::test

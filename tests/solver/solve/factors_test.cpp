/*
 * Checks the two ways of solving a dense complex system, LUCORE with FBSUB in core and OCLU with
 * OCSUBST in blocks, on the same random matrices. Further tests cover the choice of pivots, the
 * failure on a singular matrix, the progress display and the sizes at which MATPLAN changes its
 * plan. The last one solves whole structures with and without their symmetry and compares the
 * currents.
 */
#include "solver/solve/factors.h"

#include <random>

#include "solver/solve/storage_plan.h"
#include "tests/solver/decks.h"

namespace solver::test {
namespace {

void no_warning(std::string_view text) { ADD_FAILURE() << text; }

/// The size of A x - b, relative to those of A and x.
double residual(const SingleMatrix& a, const std::vector<Complex>& x, std::vector<Complex> b) {
  // The right side is taken by value because it is used up here: it ends as b - A x.
  double largest_x = 0, largest_error = 0;
  for (int column = 0; column < a.columns(); ++column) {
    for (int row = 0; row < a.rows(); ++row) b[row] -= Complex(a(row, column)) * x[column];
    largest_x = std::max(largest_x, std::abs(x[column]));
  }
  for (Complex error : b) largest_error = std::max(largest_error, std::abs(error));
  return largest_error / (largest_x * a.rows());
}

/// A matrix of random elements with a zero diagonal, so that pivoting is a must.
SingleMatrix random_matrix(int order, std::mt19937& random) {
  std::uniform_real_distribution<float> any(-1, 1);
  SingleMatrix a(order, order);
  for (int row = 0; row < order; ++row) {
    for (int column = 0; column < order; ++column) {
      // A matrix of order 1 keeps its only element, as a zero there would leave it singular.
      if (row != column || order == 1) a(row, column) = {any(random), any(random)};
    }
  }
  return a;
}

TEST(Factorisation, LeavesAResidualOfRoundingSize) {
  // The generator keeps its default seed, so each run sees the same matrices.
  std::mt19937 random;
  std::uniform_real_distribution<float> any(-1, 1);
  for (int order : {1, 2, 15, 16, 17, 33, 130}) {
    const SingleMatrix a = random_matrix(order, random);
    std::vector<Complex> b;
    for (int row = 0; row < order; ++row) b.emplace_back(any(random), any(random));
    // The solvers overwrite the right side with the solution, so b itself is kept for the
    // residual.
    std::vector<Complex> in_core = b, in_blocks = b;
    FBSUB(LUCORE(a, no_warning, unwatched), in_core);
    OCSUBST(OCLU(a, no_warning, unwatched), in_blocks);
    EXPECT_LT(residual(a, in_core, b), 1e-7) << order;
    EXPECT_LT(residual(a, in_blocks, b), 1e-7) << order;
  }
}

TEST(Factorisation, TakesTheLaterOfEqualPivotsAndStopsAtAZeroOne) {
  SingleMatrix a(2, 2);
  a(0, 0) = a(1, 0) = a(0, 1) = 1;
  // Both elements of the first column are 1 and the later row is taken, so the first pivot is row
  // 1, counted from 0. The second step has only row 1 left.
  EXPECT_EQ(LUCORE(a, no_warning, unwatched).pivots, (std::vector{1, 1}));

  // With all elements equal, eliminating the first column leaves 1 - 1 = 0 as the second pivot.
  // Both routes must warn before they throw, which is why the text appears twice.
  a(1, 1) = 1;
  std::string warnings;
  const Warn note = [&](std::string_view text) { warnings += text; };
  EXPECT_THROW(LUCORE(a, note, unwatched), Failure);
  EXPECT_THROW(OCLU(a, note, unwatched), Failure);
  EXPECT_EQ(warnings, " PIVOT(  2)=  0.00000000D+00\n PIVOT(  2)=  0.00000000D+00\n");
}

TEST(Factorisation, ShowsEveryWholePercentAndEndsItsLineAtOnce) {
  std::mt19937 random;
  // With more than 100 columns the progress can stop at each whole percent.
  const SingleMatrix a = random_matrix(202, random);
  for (const bool in_blocks : {false, true}) {
    ::test::ScriptedConsole script;
    ProgressLine line(script.console, ProgressLine::factor);
    line.start();
    if (in_blocks) {
      OCLU(a, no_warning, line.advance());
    } else {
      LUCORE(a, no_warning, line.advance());
    }
    line.finish();
    const std::string shown = script.output.contents();
    for (int percent = 1; percent <= 100; ++percent) {
      const std::string step = platform::format("('Matrix Factor',I3,'% complete')", percent);
      EXPECT_THAT(shown, HasSubstr(step.substr(0, step.size() - 1)))
          << percent << (in_blocks ? " in blocks" : " in core");
    }
    EXPECT_THAT(shown, testing::EndsWith(" seconds  \n"));
  }
}

TEST(StoragePlan, ChangesAtTheCapacityOfTheWorkingStore) {
  // The store holds the 90 x 90 = 8100 elements but not 91 x 91 = 8281. The 91 columns then go
  // into three blocks, 44 + 44 + 3. With the reserve set aside, the change comes between 63 and
  // 64, and 64 splits into 63 + 1.
  EXPECT_EQ(MATPLAN(90, 90, 0).mode, StorageMode::in_core);
  EXPECT_EQ(MATPLAN(91, 91, 0).factor, (Blocks{3, 44, 3}));
  EXPECT_EQ(MATPLAN(63, 63, extension_reserve).mode, StorageMode::in_core);
  EXPECT_EQ(MATPLAN(64, 64, extension_reserve).factor, (Blocks{2, 63, 1}));
}

TEST(Symmetry, GivesTheCurrentsOfThePlainStructure) {
  const auto rod = [](int segments) {
    return wire(1, segments, {.3, .2, .1}, {.5, .3, .1 + segments / 25.0});
  };
  const std::string whip_on_box = wire(1, 4, {.4, .4, .1}, {.4, .4, .4}) + box({.4, .4, 0}, .2, 1);
  // The road is a phrase from the report that shows which method was used; without it a case could
  // pass by another route. Eight cells of 35 need 35 x 280 = 9800 elements, too many for the
  // store, though one submatrix of 35 x 35 fits. A cell of 95 does not fit even alone.
  const struct {
    const char* name;
    std::string geometry;
    const char* road;
  } cases[] = {
      {"two planes, joined across one", wire(1, 6, {0, .2, .1}, {.3, .3, .2}) + shape("GX", 1, 110),
       "2 PLANES"},
      {"three planes", rod(35) + shape("GX", 1, 111), "SUBMATRICIES FIT IN CORE"},
      {"large cells", rod(95) + shape("GR", 1, 3), "SUBMATRIX PARTITIONING"},
      {"many cells", rod(4) + shape("GR", 1, 19), "19 FOLD"},
      {"mirrored patches", whip_on_box + shape("GX", 1, 110), "2 PLANES"},
      {"turned patches", whip_on_box + shape("GR", 1, 3), "3 FOLD"},
  };
  for (const auto& [name, geometry, road] : cases) {
    // The load is the same on all segments and keeps the symmetry, while the single source on tag
    // 2 breaks it, so the solution has to combine the symmetric modes.
    const std::string program = card("LD", {4}, {3, 4}) + feed(2, 3) + execute;
    const Result symmetric = solve(geometry, program), plain = solve(geometry + no_symmetry(), program);
    EXPECT_THAT(symmetric.report, HasSubstr(road)) << name;
    EXPECT_LT(difference(symmetric.currents(), plain.currents()), 2e-4) << name;
  }
}

}  // namespace
}  // namespace solver::test

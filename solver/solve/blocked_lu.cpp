// The transpose is factored, so the matrix's columns (the unknowns) are the lines that are eliminated and
// exchanged. A block of equations is copied out in double precision, takes all earlier pivots in one pass,
// chooses its own pivots and goes back.
#include <algorithm>
#include <array>
#include <numeric>

#include "solver/common/wide_instructions.h"
#include "solver/solve/factors.h"

namespace solver {
namespace {

/// So many sums fill half the vector registers of a processor with AVX2.
constexpr int block_width = 16;

/// One unknown's elements in the equations of a block, with the real and imaginary parts apart so that the
/// compiler can work on several at once.
struct alignas(64) Line {
  std::array<double, block_width> re = {}, im = {};

  Complex operator[](int e) const { return {re[e], im[e]}; }
  void set(int e, Complex value) {
    re[e] = value.real();
    im[e] = value.imag();
  }
};

/// Subtracts from a line the multiples of the pivot lines. Nearly all the time goes here.
WIDE_INSTRUCTIONS void BLKELIM(Line& line, std::span<const SingleComplex> multipliers,
                               const Line* pivot_lines) {
  Line sum = line;
  for (std::size_t p = 0; p < multipliers.size(); ++p) {
    const double re = multipliers[p].real(), im = multipliers[p].imag();
    const Line& pivot = pivot_lines[p];
    for (int e = 0; e < block_width; ++e) {
      sum.re[e] = sum.re[e] - re * pivot.re[e] + im * pivot.im[e];
      sum.im[e] = sum.im[e] - re * pivot.im[e] - im * pivot.re[e];
    }
  }
  line = sum;
}

/// Exchanges two unknowns: in the factors, in the block at hand and in the permutation.
void OCPERM(Factors<SingleComplex>& factors, std::vector<Line>& block, int a, int b) {
  if (a == b) return;
  std::ranges::swap_ranges(factors.lu.column(a), factors.lu.column(b));
  std::swap(block[a], block[b]);
  std::swap(factors.pivots[a], factors.pivots[b]);
}

void factor_block(Factors<SingleComplex>& factors, std::vector<Line>& block, int first, const Warn& warn,
                  const Advance& advance) {
  SingleMatrix& lu = factors.lu;
  const int order = lu.rows(), width = std::min(block_width, order - first);
  for (int u = 0; u < order; ++u) {
    for (int e = 0; e < width; ++e) block[u].set(e, lu(first + e, u));
    BLKELIM(block[u], lu.column(u).first(std::min(u, first)), block.data());
    // Bringing the block up to date takes nearly all of its time, so its share of the work grows with u.
    advance((first + width * (u + 1.0) / order) / order);
    if (u >= first) continue;
    for (int e = 0; e < width; ++e) lu(first + e, u) = SingleComplex(block[u][e]);
  }
  for (int e = 0; e < width; ++e) {
    const int p = first + e;
    OCPERM(factors, block, p,
           choose_pivot(
               p, order, [&](int u) { return block[u][e]; }, warn));
    for (int rest = e; rest < width; ++rest) lu(first + rest, p) = SingleComplex(block[p][rest]);
    const Complex reciprocal = 1.0 / Complex(lu(p, p));
    for (int u = p + 1; u < order; ++u) {
      lu(p, u) = SingleComplex(block[u][e] * reciprocal);
      BLKELIM(block[u], lu.column(u).subspan(p, 1), &block[p]);
    }
  }
}

}  // namespace

Factors<SingleComplex> OCLU(SingleMatrix matrix, const Warn& warn, const Advance& advance) {
  const int order = matrix.rows();
  Factors<SingleComplex> factors = {std::move(matrix), std::vector<int>(order)};
  std::iota(factors.pivots.begin(), factors.pivots.end(), 0);
  std::vector<Line> block(order);
  for (int first = 0; first < order; first += block_width) factor_block(factors, block, first, warn, advance);
  return factors;
}

void OCSUBST(const Factors<SingleComplex>& factors, std::span<Complex> x) {
  const int order = factors.lu.rows();
  std::vector<Complex> work(x.begin(), x.end());
  for (int p = 0; p < order; ++p) {
    work[p] /= Complex(factors.lu(p, p));
    add_multiple(std::span(work).subspan(p + 1), -work[p], factors.lu.column(p).subspan(p + 1));
  }
  for (int p = order - 1; p >= 0; --p) {
    add_multiple(work, -work[p], factors.lu.column(p).first(p));
    x[factors.pivots[p]] = work[p];
  }
}

}  // namespace solver

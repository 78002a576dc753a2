/*
 * Factors a matrix one column at a time and solves with the result. Both tasks share eliminate:
 * LUCORE runs the steps before column c on that column, and FBSUB runs all of them on the
 * right-hand side before it substitutes backwards.
 */
#include <algorithm>

#include "solver/solve/factors.h"

namespace solver {
namespace {

/// Repeats the first steps of the elimination on a column or a right-hand side.
template <class T>
void eliminate(const Factors<T>& factors, int steps, std::span<Complex> x) {
  for (int step = 0; step < steps; ++step) {
    // Exchange and elimination must alternate, since the multipliers of a step keep the row order
    // they had at that step.
    std::swap(x[step], x[factors.pivots[step]]);
    add_multiple(x.subspan(step + 1), -x[step], factors.lu.column(step).subspan(step + 1));
  }
}

}  // namespace

template <class T>
Factors<T> LUCORE(Matrix<T> matrix, const Warn& warn, const Advance& advance) {
  const int order = matrix.rows();
  Factors<T> factors = {std::move(matrix), {}};
  std::vector<Complex> work(order);
  for (int c = 0; c < order; ++c) {
    const std::span<T> column = factors.lu.column(c);
    std::ranges::copy(column, work.begin());
    eliminate(factors, c, work);
    const int pivot = choose_pivot(
        c, order, [&](int row) { return work[row]; }, warn);
    factors.pivots.push_back(pivot);
    std::swap(work[c], work[pivot]);
    // Taken from the pivot as rounded for storage, which is also what FBSUB divides by, so that
    // the multipliers match it.
    const Complex reciprocal = 1.0 / Complex(T(work[c]));
    for (int row = 0; row < order; ++row) column[row] = T(row > c ? work[row] * reciprocal : work[row]);
    advance((c + 1.0) / order);
  }
  return factors;
}

template <class T>
void FBSUB(const Factors<T>& factors, std::span<Complex> x) {
  const int order = factors.lu.rows();
  eliminate(factors, order, x);
  for (int c = order - 1; c >= 0; --c) {
    x[c] /= Complex(factors.lu(c, c));
    add_multiple(x, -x[c], factors.lu.column(c).first(c));
  }
}

// The header only declares the templates, so callers can link to these element types alone.
template Factors<SingleComplex> LUCORE(Matrix<SingleComplex>, const Warn&, const Advance&);
template Factors<Complex> LUCORE(Matrix<Complex>, const Warn&, const Advance&);
template void FBSUB(const Factors<SingleComplex>&, std::span<Complex>);
template void FBSUB(const Factors<Complex>&, std::span<Complex>);

}  // namespace solver

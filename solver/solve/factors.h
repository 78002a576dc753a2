// LU factorisation with partial pivoting, in two forms, and the substitutions that go with them.
// Whatever the precision of the matrix, each element is reduced in double precision and rounded once.
#pragma once

#include "solver/common/error_stop.h"
#include "solver/common/matrix.h"
#include "solver/common/progress.h"

namespace solver {

template <class T>
struct Factors {
  Matrix<T> lu;
  std::vector<int> pivots;
};

/// Factors a small matrix column by column. Pivot c is the row that was exchanged with row c at step c; the
/// exchanges are not applied to earlier columns of L.
template <class T>
Factors<T> LUCORE(Matrix<T> matrix, const Warn& warn, const Advance& advance);

/// Turns a right-hand side into the solution, with the factors of LUCORE.
template <class T>
void FBSUB(const Factors<T>& factors, std::span<Complex> x);

/// Factors the transpose of a large matrix, a block of equations at a time. Pivot p is the unknown that ends
/// up in column p.
Factors<SingleComplex> OCLU(SingleMatrix matrix, const Warn& warn, const Advance& advance);

/// Turns a right-hand side into the solution, with the factors of OCLU.
void OCSUBST(const Factors<SingleComplex>& factors, std::span<Complex> x);

/// Of the candidates `first` up to `end`, the one of the largest magnitude; the last among equals.
/// A tiny pivot gets a warning, and one that cannot be divided by is a Failure.
template <class Candidate>
int choose_pivot(int first, int end, const Candidate& candidate, const Warn& warn) {
  int best = first;
  double largest = std::norm(candidate(first));
  for (int i = first + 1; i < end; ++i) {
    const double size = std::norm(candidate(i));
    if (size >= largest) {
      largest = size;
      best = i;
    }
  }
  if (largest < 1e-10) warn(platform::format("(' PIVOT(',I3,')=',1P,D16.8)", first + 1, largest));
  const SingleComplex stored(candidate(best));
  if (stored == 0.0f || !is_finite(stored)) {
    throw Failure("the equations have no solution; look for wires or patches that lie in each other");
  }
  return best;
}

}  // namespace solver

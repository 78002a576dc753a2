#pragma once

#include <span>
#include <vector>

#include "solver/common/numbers.h"

namespace solver {

/// A dense matrix of zeros at first. A row is an equation and a column an unknown; columns are contiguous.
template <class T>
class Matrix {
 public:
  Matrix() = default;
  Matrix(int rows, int columns) : rows_(rows), columns_(columns), elements_(start_of(columns)) {}

  int rows() const { return rows_; }
  int columns() const { return columns_; }

  T& operator()(int row, int column) { return elements_[start_of(column) + row]; }
  const T& operator()(int row, int column) const { return elements_[start_of(column) + row]; }

  std::span<T> column(int index) { return std::span(elements_).subspan(start_of(index), rows_); }
  std::span<const T> column(int index) const { return std::span(elements_).subspan(start_of(index), rows_); }
  std::span<const T> elements() const { return elements_; }

 private:
  std::size_t start_of(int column) const { return static_cast<std::size_t>(column) * rows_; }

  int rows_ = 0;
  int columns_ = 0;
  std::vector<T> elements_;
};

using SingleMatrix = Matrix<SingleComplex>;

bool all_finite(std::span<const SingleComplex> values);

/// Adds factor * x to the first elements of the sum.
void add_multiple(std::span<Complex> sum, Complex factor, std::span<const SingleComplex> x);
void add_multiple(std::span<Complex> sum, Complex factor, std::span<const Complex> x);

}  // namespace solver

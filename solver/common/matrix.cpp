/*
 * Checks values for infinities and NaN, and adds scaled vectors in double precision.
 */
#include "solver/common/matrix.h"

#include <algorithm>

#include "solver/common/wide_instructions.h"

namespace solver {

bool all_finite(std::span<const SingleComplex> values) {
  return std::ranges::all_of(values, [](SingleComplex z) { return is_finite(z); });
}

// x sets the count, so sum must be at least as long. Each element is widened first, since
// std::complex has no mixed-precision product.
WIDE_INSTRUCTIONS void add_multiple(std::span<Complex> sum, Complex factor,
                                    std::span<const SingleComplex> x) {
  for (std::size_t i = 0; i < x.size(); ++i) sum[i] += factor * Complex(x[i].real(), x[i].imag());
}

void add_multiple(std::span<Complex> sum, Complex factor, std::span<const Complex> x) {
  for (std::size_t i = 0; i < x.size(); ++i) sum[i] += factor * x[i];
}

}  // namespace solver

#include "solver/common/matrix.h"

#include "solver/common/wide_instructions.h"

namespace solver {

WIDE_INSTRUCTIONS void add_multiple(std::span<Complex> sum, Complex factor,
                                    std::span<const SingleComplex> x) {
  for (std::size_t i = 0; i < x.size(); ++i) sum[i] += factor * Complex(x[i].real(), x[i].imag());
}

void add_multiple(std::span<Complex> sum, Complex factor, std::span<const Complex> x) {
  for (std::size_t i = 0; i < x.size(); ++i) sum[i] += factor * x[i];
}

}  // namespace solver

// The current on a segment is a sum of three terms: 1, sin(kt) and cos(kt), with t measured from the centre
// of the segment towards its end 2.
#pragma once

#include "solver/common/vectors.h"

namespace solver {

/// One value for each current term: its coefficient, or its field.
template <class T>
struct Terms {
  T constant{}, sine{}, cosine{};

  template <class Function>
  auto map(const Function& f) const {
    return Terms<decltype(f(constant))>{f(constant), f(sine), f(cosine)};
  }

  /// For coefficients: the current at the centre of the segment, and at kt from it.
  T at_centre() const { return constant + cosine; }
  T at(double kt) const { return constant + sine * std::sin(kt) + cosine * std::cos(kt); }

  friend Terms operator+(const Terms& a, const Terms& b) {
    return {a.constant + b.constant, a.sine + b.sine, a.cosine + b.cosine};
  }
  friend Terms operator-(const Terms& a, const Terms& b) {
    return {a.constant - b.constant, a.sine - b.sine, a.cosine - b.cosine};
  }
  Terms& operator+=(const Terms& b) { return *this = *this + b; }
  Terms& operator-=(const Terms& b) { return *this = *this - b; }
};

template <class Factor, class T>
auto operator*(const Factor& factor, const Terms<T>& terms) {
  return terms.map([&](const T& term) { return factor * term; });
}

/// The field of a current with these coefficients.
template <class Coefficient, class Field>
Field superposed(const Terms<Coefficient>& current, const Terms<Field>& fields) {
  return current.constant * fields.constant + current.sine * fields.sine + current.cosine * fields.cosine;
}

/// Fields of a segment's three current terms, each of unit strength.
using TermFields = Terms<FieldVector>;

}  // namespace solver

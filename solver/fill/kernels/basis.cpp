#include "solver/fill/kernels/basis.h"

#include <algorithm>

#include "solver/common/error_stop.h"
#include "solver/common/segments.h"

namespace solver {
namespace {

constexpr std::string_view tbf_error = "(' TBF - SEGMENT CONNECTION ERROR FOR SEGMENT',I5)";
constexpr std::string_view sbf_error = "(' SBF - SEGMENT CONNECTION ERROR FOR SEGMENT',I5)";
constexpr std::string_view trio_error = "(' TRIO - SEGMENT CONNENTION ERROR FOR SEGMENT',I5)";

/// What a segment of length 2d / k contributes to the junction conditions.
struct Factors {
  explicit Factors(const Segment& segment) {
    constexpr double euler_gamma = 0.577215664;
    const double d = pi * segment.length;
    sin_d = std::sin(d);
    cos_d = std::cos(d);
    sin_2d = 2 * sin_d * cos_d;
    versine_2d = 2 * sin_d * sin_d;  // 1 - cos 2d, without its cancellation on a short segment
    cos_2d = 1 - versine_2d;
    charge = 1 / (std::log(1 / (pi * segment.radius)) - euler_gamma);
  }

  double sin_d, cos_d, sin_2d, cos_2d, versine_2d;
  /// The share of a junction's charge density that a wire of this radius takes.
  double charge;
};

/// The part of a basis function beyond one end of its owner, before it is scaled to fit.
struct Tails {
  BASIS entries;
  /// The sum of the currents with which the tails arrive at the junction.
  double current = 0;

  bool empty() const { return entries.empty(); }

  /// `sense` is 1 if the segment runs the way of the owner through the junction, else -1.
  void add(const std::vector<Segment>& segments, int segment, double sense) {
    const Factors f(segments[segment]);
    entries.push_back(
        {segment,
         {sense * f.charge / f.sin_2d, f.charge / (2 * f.cos_d), -sense * f.charge / (2 * f.sin_d)}});
    current += f.charge * f.versine_2d / f.sin_2d;
  }
};

Tails tails_at(const std::vector<Segment>& segments, SegmentEnd at, std::string_view error) {
  Tails tails;
  const Joint::Kind kind = segments[at.segment].joints[at.end].kind;
  if (kind == Joint::Kind::ground || kind == Joint::Kind::patch) {
    tails.add(segments, at.segment, 1);
    tails.entries.back().current.sine *= -1;  // the tail on the image, folded back
    return tails;
  }
  const Junction junction = junction_at(segments, at);
  if (!junction.closed) throw console_stop(error, at.segment + 1);
  for (const SegmentEnd other : junction.others)
    tails.add(segments, other.segment, other.end == at.end ? -1 : 1);
  return tails;
}

/// The current on the owner, and the factors that fit the tails at its two ends to it.
struct Fit {
  Terms<double> own;
  double scale1 = 0, scale2 = 0;
};

Fit fit_between_junctions(const Factors& f, double p1, double p2) {
  const double a = f.charge;
  const double determinant = (a * a - p1 * p2) * f.sin_2d + a * (p1 + p2) * f.cos_2d;
  const double q1 = (a * f.versine_2d + p2 * f.sin_2d) / determinant;
  const double q2 = (a * f.versine_2d + p1 * f.sin_2d) / determinant;
  return {{-1, a * (q1 - q2) * f.sin_d / f.sin_2d, a * (q1 + q2) * f.cos_d / f.sin_2d}, q1, q2};
}

/// End 1 at a junction and end 2 free.
Fit fit_with_free_end(const Factors& f, double p, double cap) {
  const double a = f.charge;
  const double q = (f.versine_2d + cap * f.sin_2d) / ((a - cap * p) * f.sin_2d + (cap * a + p) * f.cos_2d);
  const double divisor = f.cos_2d - cap * f.sin_2d;
  return {{-1, ((f.cos_d - cap * f.sin_d) * a * q - f.sin_d) / divisor,
           (f.cos_d - (cap * f.cos_d + f.sin_d) * a * q) / divisor},
          q};
}

/// The same current seen from the other end of its segment.
Terms<double> reversed(const Terms<double>& current) {
  return {current.constant, -current.sine, current.cosine};
}

Fit fit(const Segment& owner, const Tails& tails1, const Tails& tails2, BasisKind kind) {
  const Factors f(owner);
  const double x = pi * owner.radius;
  const double cap = kind == BasisKind::ordinary ? (1 - x * x / 2) * x / (1 - x * x) : 0;
  if (tails1.empty() && tails2.empty()) return {{-1, 0, 1 / (f.cos_d - cap * f.sin_d)}};
  if (tails2.empty()) return fit_with_free_end(f, tails1.current, cap);
  if (!tails1.empty()) return fit_between_junctions(f, tails1.current, tails2.current);
  const Fit turned = fit_with_free_end(f, tails2.current, cap);
  return {reversed(turned.own), 0, turned.scale1};
}

BASIS basis_function(const std::vector<Segment>& segments, int owner, BasisKind kind,
                     std::string_view error) {
  const Tails tails1 = kind == BasisKind::slope_source ? Tails() : tails_at(segments, {owner, 0}, error);
  const Tails tails2 = tails_at(segments, {owner, 1}, error);
  if (tails1.entries.size() + tails2.entries.size() >= max_junction_ends)
    throw console_stop(error, owner + 1);

  const auto [own, scale1, scale2] = fit(segments[owner], tails1, tails2, kind);
  BASIS basis;
  for (const auto& [segment, current] : tails1.entries) basis.push_back({segment, scale1 * current});
  for (const auto& [segment, current] : tails2.entries)
    basis.push_back({segment, scale2 * reversed(current)});
  basis.push_back({owner, own});
  return basis;
}

}  // namespace

BASIS TBF(const std::vector<Segment>& segments, int owner, BasisKind kind) {
  return basis_function(segments, owner, kind, tbf_error);
}

Terms<double> SBF(const std::vector<Segment>& segments, int owner, int on) {
  Terms<double> sum;
  for (const auto& [segment, current] : basis_function(segments, owner, BasisKind::ordinary, sbf_error)) {
    if (segment == on) sum += current;
  }
  return sum;
}

BASIS TRIO(const std::vector<Segment>& segments, int on) {
  BASIS list;
  for (int end : {0, 1}) {
    const Junction junction = junction_at(segments, {on, end});
    if (!junction.closed || list.size() + junction.others.size() >= max_junction_ends) {
      throw console_stop(trio_error, on + 1);
    }
    for (const SegmentEnd other : junction.others) {
      if (std::ranges::count(list, other.segment, &BasisEntry::segment) > 0) continue;
      list.push_back({other.segment, SBF(segments, other.segment, on)});
    }
  }
  list.push_back({on, SBF(segments, on, on)});
  return list;
}

}  // namespace solver

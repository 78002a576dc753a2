// Rays that meet the same ground in the same order, and the one among them that leaves at a given angle.
//
// A ray that reflects off n plane spans leaves at c + (-1)^n times the angle at which it started, whatever
// that angle, as long as it meets the same spans. So a run of neighbouring rays with one history is known
// once its ends are, and the ray of the run that leaves exactly at a bin's angle can be solved for, rather
// than taking whichever ray happens to leave nearest it.
#pragma once

#include <functional>
#include <vector>

#include "terrain/ray.h"

namespace terrain {

/// What the ground does to a ray: the spans that it reflects off, in order, and how it ends.
struct History {
  std::vector<std::size_t> spans;
  bool is_thrown_back = false;  ///< its last reflection turned it back towards the tower

  bool operator==(const History&) const = default;
};

/// A ray that was followed, by the angle at which it started.
struct Sample {
  double start_rad;
  History history;
};

/// Neighbouring rays with one history, from the lowest start angle to the highest.
struct Family {
  History history;
  double lowest_rad;
  double highest_rad;

  /// The angle at which the family's ray that started at `start_rad` leaves.
  double exit_rad(const std::vector<Span>& spans, double start_rad) const;
  /// The angle at which the ray that leaves at `exit_rad` started.
  double start_rad(const std::vector<Span>& spans, double exit_rad) const;
};

/// What a walk finds of a ray: its history and, by span, how far it passed above the end of each span that
/// it walked, with the walk's allowance (0 or less where it reflected). A walk may leave the clearances out.
struct Walk {
  History history;
  std::vector<double> clearance_ft;
};

using WalkOf = std::function<Walk(double start_rad)>;

/// The families among rays that start at the samples, in ascending order, and between them: where two
/// neighbours differ, the boundary is narrowed until it is known to within `boundary_width_rad`, and a ray
/// with a third history is narrowed on both sides. Rays that meet the same ground up to the span where they
/// part clear its end by amounts that change smoothly with the start angle, so the boundary is sought where
/// that clearance passes 0; a walk without clearances is halved.
std::vector<Family> families_of(const std::vector<Sample>& samples, const WalkOf& walk_of);

/// Start angles closer than this are told apart.
inline constexpr double boundary_width_rad = 1e-9;
/// A start angle this close to a sample is the sample.
inline constexpr double same_start_rad = 1e-12;

/// The ray of a family that leaves at the angle of a bin.
struct Solved {
  int bin;
  double start_rad;
};

/// The rays of a family that leave at the angles of the bins from `lowest_bin` to `highest_bin`, as far as
/// its start angles reach, to within `boundary_width_rad`. A start angle within `same_start_rad` of a sample
/// is the sample's own, so that a ray that a sample already leaves on a bin angle stays that very ray.
std::vector<Solved> solved_starts(const Family& family, const std::vector<Span>& spans,
                                  const std::vector<Sample>& samples, int lowest_bin, int highest_bin);

}  // namespace terrain

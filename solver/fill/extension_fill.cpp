/*
 * Fills the parts of the enlarged system that border a stored matrix. EnlargedOrder first gives
 * the elements their rows and columns. NGFFIL then runs add_all_sources twice, for the old
 * equations against the new unknowns and for the new equations against all unknowns. It cuts the
 * second result into CPART and DPART, and tie_rejoined writes the ones that bind the rejoined
 * elements.
 */
#include "solver/fill/extension_fill.h"

#include <algorithm>

namespace solver {
namespace {

/// The new unknowns alone, counted from 0. The old ones turn negative and so drop out of a fill.
Numbering new_unknowns(const EnlargedOrder& order) {
  // With NEQ = 10, place 3 becomes -7 and is left out, while 12 becomes column 2. A rejoined
  // segment already holds its new place here and so stays in.
  Numbering numbering = order.unknowns;
  for (int& column : numbering.segments) column -= order.NEQ;
  for (int& column : numbering.patches) column -= order.NEQ;
  return numbering;
}

SingleMatrix columns_of(const SingleMatrix& matrix, int first, int count) {
  SingleMatrix part(matrix.rows(), count);
  for (int c = 0; c < count; ++c) std::ranges::copy(matrix.column(first + c), part.column(c).begin());
  return part;
}

void tie_rejoined(const Rejoined& rejoined, const EnlargedOrder& order, Partitions& partitions) {
  for (int segment : rejoined.segments)
    partitions.CPART(order.unknowns.segments[segment] - order.NEQ, segment) = 1;
  int extra = order.NEQ2 - 2 * static_cast<int>(rejoined.patches.size());
  for (int patch : rejoined.patches) {
    for (int old : {order.equations.patches[patch], order.equations.patches[patch] + 1}) {
      partitions.BPART(old, extra) = 1;
      partitions.CPART(extra, old) = 1;
      ++extra;
    }
  }
}

}  // namespace

EnlargedOrder::EnlargedOrder(const GEOARR& structure) : NEQ(structure.counts.stored_unknowns()) {
  int next = 0;
  const auto extend = [&](std::vector<int>& places, int size, int places_each) {
    // Each call goes on from the places already given and all share `next`, so the order of the
    // four calls below sets the order of the system.
    for (; std::ssize(places) < size; next += places_each) places.push_back(next);
  };
  extend(equations.segments, structure.counts.stored_segments, 1);
  extend(equations.patches, structure.counts.stored_patches, 2);
  extend(equations.segments, structure.segment_count(), 1);
  extend(equations.patches, structure.patch_count(), 2);
  unknowns = equations;
  // Only the unknown moves; `equations` keeps the segment's old row. With 3 stored segments, 1
  // stored patch (NEQ = 5), 2 new segments and 1 rejoined segment, `next` reaches 8, and a
  // rejoined patch then makes NEQ2 = 8 + 2 - 5 = 5.
  for (int segment : structure.rejoined.segments) unknowns.segments[segment] = next++;
  NEQ2 = next + 2 * static_cast<int>(structure.rejoined.patches.size()) - NEQ;
}

Partitions NGFFIL(const GEOARR& structure, const FieldModel& model) {
  const EnlargedOrder order(structure);
  const GEOCOUNTS& counts = structure.counts;
  const Equations old_equations = {0, counts.stored_segments, 0, counts.stored_patches};
  const Equations new_equations = {counts.stored_segments, structure.segment_count(), counts.stored_patches,
                                   structure.patch_count()};

  SingleMatrix upper(order.NEQ, order.NEQ2), lower(order.NEQ2, order.NEQ + order.NEQ2);
  add_all_sources({structure, model, old_equations, upper}, new_unknowns(order), unwatched);
  // The fill does not reach the last rows of `lower`, which belong to the rejoined elements;
  // tie_rejoined sets their entries after the cut.
  add_all_sources({structure, model, new_equations, lower}, order.unknowns, unwatched);
  Partitions partitions = {std::move(upper), columns_of(lower, 0, order.NEQ),
                           columns_of(lower, order.NEQ, order.NEQ2)};
  tie_rejoined(structure.rejoined, order, partitions);
  return partitions;
}

}  // namespace solver

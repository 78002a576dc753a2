#include "solver/fill/blocks.h"

#include "solver/fill/kernels/patch_fields.h"
#include "solver/fill/kernels/segment_fields.h"

namespace solver {
namespace {

/// One evaluation of a source's field serves all the basis functions that reach the source.
void spread(const Fill& fill, int row, const Terms<Complex>& fields,
            const std::vector<ColumnCurrent>& currents) {
  for (const auto& [column, current] : currents) fill.add(row, column, superposed(current, fields));
}

/// A wire source in the equations of the wires.
void IMWW(const Fill& fill, int index, const SRCSEG& source, const std::vector<ColumnCurrent>& currents) {
  for (int i = fill.equations.first_segment; i < fill.equations.end_segment; ++i) {
    const Segment& observer = fill.structure.segments[i];
    const Vector direction = observer.direction;
    const TermFields fields = EFSEG(source, fill.model, {observer.centre, observer.radius, i == index});
    const auto along = fields.map([&](const FieldVector& field) { return dot(field, direction); });
    spread(fill, fill.equations.segment_row(i), along, currents);
  }
}

/// A wire source in the equations of the patches.
void IMWP(const Fill& fill, const SRCSEG& source, const std::vector<ColumnCurrent>& currents) {
  for (int p = fill.equations.first_patch; p < fill.equations.end_patch; ++p) {
    const Patch& observer = fill.structure.patches[p];
    const auto values = HSEGPT(source, fill.model, {observer.centre}).map([&](const FieldVector& field) {
      return patch_equations(observer, field);
    });
    for (int e : {0, 1}) {
      spread(fill, fill.equations.patch_row(p) + e, values.map([&](const auto& both) { return both[e]; }),
             currents);
    }
  }
}

/// The end at which a segment stands on a patch; end 2 if both do.
std::optional<int> end_on_patch(const Segment& segment) {
  for (int end : {1, 0}) {
    if (segment.joints[end].kind == Joint::Kind::patch) return end;
  }
  return std::nullopt;
}

bool stands_on(const Segment& segment, int patch) {
  const auto end = end_on_patch(segment);
  return end && patch >= segment.joints[*end].patch && patch < segment.joints[*end].patch + 4;
}

/// A patch source in the equations of the wires, but for its direct field on a wire that stands on it.
void IMPW(const Fill& fill, int index, int column) {
  const Patch& source = fill.structure.patches[index];
  for (int i = fill.equations.first_segment; i < fill.equations.end_segment; ++i) {
    const Segment& observer = fill.structure.segments[i];
    const auto add_pass = [&](Pass pass) {
      const PatchFields fields = EPATCH(source, fill.model.ground, observer.centre, pass);
      for (int t : {0, 1})
        fill.add(fill.equations.segment_row(i), column + t, dot(fields[t], observer.direction));
    };
    if (!stands_on(observer, index)) add_pass(Pass::direct);
    if (fill.model.ground.has_image()) add_pass(Pass::image);
  }
}

/// A patch source in the equations of the patches.
void IMPP(const Fill& fill, int index, int column) {
  const Patch& source = fill.structure.patches[index];
  for (int p = fill.equations.first_patch; p < fill.equations.end_patch; ++p) {
    const Patch& observer = fill.structure.patches[p];
    const int row = fill.equations.patch_row(p);
    const PatchFields fields = HPATCH(source, fill.model.ground, observer.centre);
    for (int t : {0, 1}) {
      const auto values = patch_equations(observer, fields[t]);
      for (int e : {0, 1}) fill.add(row + e, column + t, values[e]);
    }
    if (p == index) {  // half of a patch's current is its own field just outside it
      fill.add(row, column, -0.5);
      fill.add(row + 1, column + 1, 0.5);
    }
  }
}

/// What IMPW leaves out: the currents around the foot of a wire, in the equation of that wire.
void add_wire_foot(const Fill& fill, int index, int end, const Numbering& columns) {
  const Segment& wire = fill.structure.segments[index];
  const int row = fill.equations.segment_row(index), first_quarter = wire.joints[end].patch;
  const JunctionFields fields = WPJUNC(fill.structure.patches[first_quarter], wire);
  for (int quarter = 0; quarter < 4; ++quarter) {
    const int column = columns.patches[first_quarter + quarter];
    if (column < 0) continue;
    for (int t : {0, 1}) fill.add(row, column + t, fields.quarters[quarter][t]);
  }
  if (columns.segments[index] < 0) return;
  const double towards_patch = end == 0 ? -1 : 1;
  const double at_foot = SBF(fill.structure.segments, index, index).at(towards_patch * pi * wire.length);
  fill.add(row, columns.segments[index], towards_patch * at_foot * fields.spreading);
}

}  // namespace

void add_wire_source(const Fill& fill, int source, const std::vector<ColumnCurrent>& currents) {
  const SRCSEG segment(fill.structure.segments, source);
  IMWW(fill, source, segment, currents);
  IMWP(fill, segment, currents);
  if (!fill.equations.has_segment(source)) return;
  for (const auto& [column, current] : currents) {
    fill.add(fill.equations.segment_row(source), column, -current.at_centre() * fill.structure.ZLD[source]);
  }
}

void add_all_sources(const Fill& fill, const Numbering& columns, const Advance& advance) {
  const GEOARR& structure = fill.structure;
  for (int source = 0; source < structure.segment_count(); ++source) {
    std::vector<ColumnCurrent> currents;
    for (const auto& [owner, current] : TRIO(structure.segments, source)) {
      if (columns.segments[owner] >= 0) currents.push_back({columns.segments[owner], current});
    }
    if (!currents.empty()) add_wire_source(fill, source, currents);
    advance((source + 1.0) / structure.segment_count());
  }
  for (int source = 0; source < structure.patch_count(); ++source) {
    if (columns.patches[source] < 0) continue;
    IMPW(fill, source, columns.patches[source]);
    IMPP(fill, source, columns.patches[source]);
  }
  for (int i = fill.equations.first_segment; i < fill.equations.end_segment; ++i) {
    if (const auto end = end_on_patch(structure.segments[i])) add_wire_foot(fill, i, *end, columns);
  }
  if (!all_finite(fill.matrix.elements())) {
    throw Failure("the interaction matrix holds a value that is too large or undefined");
  }
}

}  // namespace solver

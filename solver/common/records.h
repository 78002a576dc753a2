// The records that several stages of the solver share. Indices are 0-based; end 1 of a segment is end 0.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "solver/common/terms.h"

namespace solver {

struct SegmentEnd {
  int segment = 0;
  int end = 0;
};

/// What one end of a segment meets.
struct Joint {
  enum class Kind { free, ground, wire, patch };

  Kind kind = Kind::free;
  /// On a wire: the next end around the junction. Following these leads back to the start.
  SegmentEnd next = {};
  /// On a patch: the first of the four quarters around the foot of the wire.
  int patch = 0;
};

struct Segment {
  SingleVector centre;
  SingleVector direction;  ///< unit vector from end 1 to end 2
  float length = 0;
  float radius = 0;
  int tag = 0;
  std::array<Joint, 2> joints;
};

/// A piece of a closed metal surface. It has two unknowns: the current densities along its tangents.
struct Patch {
  SingleVector centre;
  SingleVector tangent1, tangent2;
  float area = 0;
  /// 1, or -1 in a mirror image: the outward normal is this times tangent 1 x tangent 2.
  float normal_factor = 1;
};

/// The values of the symmetry flag. Tilting a symmetric structure triples its flag.
namespace symmetry_flag {
inline constexpr int none = 0;
inline constexpr int planes = 1;
inline constexpr int planes_with_xy = 2;
inline constexpr int rotation = -1;
}  // namespace symmetry_flag

/// How a structure divides: into a stored part and a new one, and into symmetric cells.
/// When there is a stored part, the cells are its cells.
struct GEOCOUNTS {
  int stored_segments = 0;
  int stored_patches = 0;
  int cell_segments = 0;
  int cell_patches = 0;
  int symmetry = symmetry_flag::none;

  int stored_unknowns() const { return stored_segments + 2 * stored_patches; }
  bool has_stored_part() const { return stored_unknowns() > 0; }
  /// Unknowns of one symmetric cell.
  int NCELLEQ() const { return cell_segments + 2 * cell_patches; }
};

/// The elements of a stored part whose unknowns no longer serve, because the new part joins them.
struct Rejoined {
  std::vector<int> segments;
  std::vector<int> patches;
};

/// A structure. Its lengths are in metres as it is read, and in wavelengths in the copy for one frequency.
/// Unknowns and equations are in the global order: all segments, then two for each patch.
struct GEOARR {
  std::vector<Segment> segments;
  std::vector<Patch> patches;
  /// Each segment's load in ohms, divided by its length in wavelengths.
  std::vector<Complex> ZLD;
  GEOCOUNTS counts;
  Rejoined rejoined;
  float wavelength_m = 1;

  int segment_count() const { return static_cast<int>(segments.size()); }
  int patch_count() const { return static_cast<int>(patches.size()); }
  int unknown_count() const { return segment_count() + 2 * patch_count(); }
};

/// One value for each equation or unknown: the excitation, which is solved into the amplitudes.
using SOLVEC = std::vector<SingleComplex>;

/// The coefficients of the current on each segment. Times the wavelength in metres they are amperes.
using CURTERMS = std::vector<Terms<Complex>>;

struct Currents {
  CURTERMS segments;
  /// Current density on each patch, in amperes per metre.
  std::vector<FieldVector> patches;
};

enum class GroundType {
  none,
  perfect,
  reflection,  ///< finite, by the reflection coefficients of plane waves
  grids,       ///< finite, by the interpolation grids
};

/// The ground as the cards give it.
struct GNDCRD {
  GroundType type = GroundType::none;
  float permittivity = 0;
  /// In mhos per metre. A negative value is the loss part of the permittivity, until the next ground set-up.
  float conductivity = 0;
  int radials = 0;
  float screen_radius_m = 0;
  float radial_wire_radius_m = 0;
};

/// The comments that a stored structure keeps: the first four and the last.
using Comments = std::vector<std::string>;
inline constexpr int max_kept_comments = 5;
inline constexpr int comment_width = 76;

/// Evenly spaced values of an angle or a coordinate.
struct Steps {
  int count = 1;
  float first = 0, step = 0;

  double operator[](double index) const { return first + index * step; }
};

/// What goes to the plot file: the four integers of the PL card.
struct PLTCTL {
  enum Kind { none, currents, near_fields, patterns, impedance, admittance };

  int kind = none;
  int i2 = 0, i3 = 0, i4 = 0;
};

}  // namespace solver

/*
 * Builds the right-hand side of the matrix equation for voltage sources, a plane wave or a current
 * element. Entries for the segments come first and those for the patches after them. The plane
 * wave and the current element share from_incident_field, which samples their fields at the
 * centres. An applied voltage sets the entry of its own segment, while a slope source subtracts
 * the effect of its impressed current from the whole vector.
 */
#include "solver/sources/excitation.h"

#include "solver/fill/blocks.h"
#include "solver/fill/kernels/patch_fields.h"

namespace solver {
namespace {

template <class Electric, class Magnetic>
SOLVEC from_incident_field(const GEOARR& structure, const Electric& electric, const Magnetic& magnetic) {
  SOLVEC excitation;
  for (const Segment& segment : structure.segments) {
    excitation.emplace_back(-dot(electric(segment.centre), segment.direction));
  }
  for (const Patch& patch : structure.patches) {
    for (Complex value : patch_equations(patch, magnetic(patch.centre))) excitation.emplace_back(-value);
  }
  return excitation;
}

/// The impressed current is known, so its column of the matrix moves to the right-hand side.
void SLPSRC(const GEOARR& structure, const FieldModel& model, const VoltageSource& source,
            SOLVEC& excitation) {
  const ImpressedCurrent impressed(structure, source);
  SingleMatrix column(structure.unknown_count(), 1);
  const Fill fill = {structure, model, {0, structure.segment_count(), 0, structure.patch_count()}, column};
  for (const auto& [segment, current] : impressed.basis) add_wire_source(fill, segment, {{0, current}});
  for (int i = 0; i < column.rows(); ++i) excitation[i] -= impressed.amplitude * Complex(column(i, 0));
}

// Sources hold segment indices from 0, and the message counts from 1. This must run before the
// index is used on the segments.
void require_segment(const GEOARR& structure, const VoltageSource& source) {
  if (source.segment < structure.segment_count()) return;
  throw Failure("a source left from an earlier structure is on segment " +
                std::to_string(source.segment + 1) + ", beyond the last");
}

}  // namespace

ImpressedCurrent::ImpressedCurrent(const GEOARR& structure, const VoltageSource& source)
    : basis(TBF(structure.segments, source.segment, BasisKind::slope_source)) {
  const Segment& segment = structure.segments[source.segment];
  const Terms<double>& own = basis.back().current;
  const double half_rad = pi * segment.length;
  // The derivative of the sine and cosine terms at phase -half_rad; a constant term has none. A
  // length of 0.1 wavelength gives a half_rad of 0.314.
  const double slope_at_end1 = own.sine * std::cos(half_rad) + own.cosine * std::sin(half_rad);
  // The feed gap is taken for a biconical line of this impedance, for each of its halves.
  const double line_ohm = 60 * (std::log(static_cast<double>(segment.length) / segment.radius) - 1);
  amplitude = -j * source.volts / (structure.wavelength_m * line_ohm * slope_at_end1);
}

SOLVEC EXCSET(const GEOARR& structure, const FieldModel& model, const EXCDAT& sources) {
  SOLVEC excitation(structure.unknown_count());
  for (const VoltageSource& source : sources.applied) {
    require_segment(structure, source);
    const double length_m =
        static_cast<double>(structure.segments[source.segment].length) * structure.wavelength_m;
    // This assigns, so a second applied source on a segment replaces the first, and the slope
    // sources, which subtract, must come after. 1 V on 0.05 wavelength at 2 m gives -1 / 0.1 = -10
    // V/m.
    excitation[source.segment] = -source.volts / length_m;
  }
  for (const VoltageSource& source : sources.slope) {
    require_segment(structure, source);
    SLPSRC(structure, model, source, excitation);
  }
  return excitation;
}

SOLVEC EXCSET(const GEOARR& structure, const GNDFF& ground, const PlaneWave& wave) {
  const SphericalFrame from(wave.theta_rad, wave.phi_rad);
  const Vector major =
      std::cos(wave.polarisation_rad) * from.theta + std::sin(wave.polarisation_rad) * from.phi;
  const Vector minor = cross(major, from.outward);
  const Complex lag = -j * wave.axial_ratio;
  const FieldVector e = Complex(1) * major + lag * minor;
  // The wave travels against from.outward, so the magnetic field is that direction crossed with e:
  // major gives minor, and minor gives -major.
  const FieldVector h = (1 / eta) * (Complex(1) * minor - lag * major);

  FieldVector reflected_e, reflected_h;
  if (ground.has_image()) {
    const Reflection reflection = plane_wave_reflection(ground, from);
    // The image of the electric field changes sign and that of the magnetic field does not: at a
    // perfect reflector the tangential electric parts cancel and the magnetic ones add.
    reflected_e = -1.0 * reflection.electric(mirrored(e));
    reflected_h = reflection.magnetic(mirrored(h));
  }
  const auto total = [&](const FieldVector& direct, const FieldVector& reflected) {
    // Captures by value, as the returned function outlives the call that makes it.
    return [=](const Vector& point) {
      return phasor(k * dot(from.outward, point)) * direct +
             phasor(k * dot(mirrored(from.outward), point)) * reflected;
    };
  };
  return from_incident_field(structure, total(e, reflected_e), total(h, reflected_h));
}

SOLVEC EXCSET(const GEOARR& structure, const CurrentElement& element) {
  return from_incident_field(
      structure,
      [&](const Vector& point) { return ElementWave(point - element.position).electric(element.moment); },
      [&](const Vector& point) { return ElementWave(point - element.position).magnetic(element.moment); });
}

}  // namespace solver

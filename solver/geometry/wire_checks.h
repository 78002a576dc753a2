// Warnings about wires that the method cannot model well, though it can compute them.
#pragma once

#include "solver/common/error_stop.h"
#include "solver/common/records.h"

namespace solver {

/// Warns once for each pair of wires whose bodies overlap or cross: where the axis of a segment comes inside
/// another segment's radius away from a shared end, or where two joined segments run along each other. Ends
/// that only face each other across a gap narrower than the radius do not overlap.
void warn_of_overlaps(const std::vector<Segment>& segments, const Warn& warn);

/// Warns once for each wire that comes closer to the ground than its radius, or below it, where the wire and
/// its image overlap. The end of a segment on the ground is passed by, unless the whole segment lies that
/// low.
void warn_of_wires_near_ground(const std::vector<Segment>& segments, const Warn& warn);

/// The shortest segment of a closed loop, in wavelengths, at which the loop keeps its reactance to 1 %.
/// Around a loop the charges of the segments cancel, and with them the digits of a single-precision matrix: X
/// scatters about omega L as the square of the wavelengths per segment, by 1 % rms from 3E-4 to 5E-4 over
/// loops of 0.1 to 8 m across in 8 to 96 segments, by 20 % at 1E-4.
inline constexpr float shortest_loop_segment = 5e-4f;

/// Warns of each closed loop of wires, a loop through the ground included, that has a segment shorter than
/// `shortest_loop_segment`, and names the wire of its shortest segment. The structure is in wavelengths.
void warn_of_short_loop_segments(const std::vector<Segment>& segments, const Warn& warn);

/// The shortest segment that the thin-wire kernel models well, in radii, and that the extended kernel does.
inline constexpr double fewest_radii_thin = 8;
inline constexpr double fewest_radii_extended = 2;

/// Warns once for each wire with a segment shorter than the kernel's fewest radii, in hundredths of a radius.
/// Segments of a stored part, which were filled before, are passed by.
void warn_of_short_segments(const GEOARR& structure, bool extended_kernel, const Warn& warn);

}  // namespace solver

// The solver works in wavelengths and radians. Time goes as exp(+jwt), so a delay is a negative phase.
#pragma once

namespace solver {

// Ten digits, and not the nearest double: a line of exactly half a wavelength then has a sine of 4e-10
// instead of 1e-16, and its admittances stay within what the port equations can resolve.
inline constexpr double pi = 3.141592654;
inline constexpr double two_pi = 6.283185308;
inline constexpr double radians_per_degree = 0.01745329252;
inline constexpr double degrees_per_radian = 57.29577951;

/// The wave number, in radians per wavelength.
inline constexpr double k = two_pi;
/// The impedance of free space, in ohms.
inline constexpr double eta = 376.73;
/// eta / (8 pi^2), the scale of every electric field.
inline constexpr double field_scale = 4.771341189;
/// Metres per microsecond: the wavelength in metres is this over the frequency in MHz.
inline constexpr float light_speed = 299.8f;

/// A card value or a result below this magnitude counts as absent.
inline constexpr double negligible = 1e-20;

/// Segments and patches of one structure, together.
inline constexpr int max_elements = 1000;
/// Wire ends at one junction, and segments under one basis function.
inline constexpr int max_junction_ends = 30;
/// Entries in each list of loads, sources, networks and ports.
inline constexpr int max_list_entries = 30;

}  // namespace solver

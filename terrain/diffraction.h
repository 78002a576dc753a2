// Diffraction at a perfectly conducting wedge, by the uniform theory of diffraction (UTD).
//
// PHIP, the angle of incidence, and PHI, the angle of diffraction, are measured through the air from the face
// on the side of the source. A delay makes a phase fall.
#pragma once

#include <array>

#include "terrain/site.h"

namespace terrain {

/// The transition function, which keeps the field finite at a shadow boundary. Good to about 0.02.
Complex FTRANS(double X);

/// The four cotangent terms of the diffraction coefficient: two for the incident wave, then two for the
/// reflected ones. DIST is the distance parameter in wavelengths, and the air fills WNUM half turns.
std::array<Complex, 4> UTDTERM(double DIST, double PHI, double PHIP, double WNUM);

/// The diffracted field far beyond the edge, as a fraction of the field that arrives there, for a field
/// parallel to the edge. WA is the angle between the faces, inside the ground; DIST is the path from the
/// source to the edge in wavelengths. No single term, and so no single shadow boundary, gives more than half
/// the field that arrives.
Complex WEDGE(double PHIP, double WA, double PHI, double DIST);

}  // namespace terrain

// SPDX-License-Identifier: MIT
#pragma once

#include "Point.h"

// The angle of a segment against the horizontal. Pure arithmetic on two points: no state,
// no text, no failure for any pair of 32-bit coordinates.
namespace measure {

// The 64-bit-significand value nearest to 180/pi.
inline constexpr long double DegreeFactor = 57.295779513082320876798154814105170332L;

// Euclidean distance of A and B, with the sum of squares rounded to double before the root.
long double PointDistance(TPoint A, TPoint B);

// The acute angle between the segment First-Second and the horizontal, from the right
// triangle whose corner is level with First and plumb with Second. Radians unless
// DegreeSelected. A vertical segment reads a right angle; coincident points read 0.
// The arc tangent is the correctly rounded one, so the printed reading depends on the two
// points alone, never on the C library.
long double LineAngle(TPoint First, TPoint Second, bool DegreeSelected);

// The arc tangent of Quotient correctly rounded to a 64-bit significand, by GNU MPFR: some
// microseconds, where the C library's atanl, up to a unit in the last place off, takes
// tens of nanoseconds.
long double CorrectlyRoundedArcTangent(double Quotient);

} // namespace measure

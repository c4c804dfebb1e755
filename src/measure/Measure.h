// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The measurement: the angle of a segment against the horizontal, and the three-line text
// that shows it. Pure: no state, no failure for any pair of 32-bit coordinates, no Qt. The
// arc tangent is the correctly rounded one and the digits never depend on the C library's
// locale, so a reading depends on the two points, the unit and the decimal separator alone.
namespace measure {

// A pixel position in the drawing area's client coordinates: origin at the top-left
// pixel, Y growing downwards. Mouse positions arrive as signed 16-bit values, so real
// coordinates lie within -32768..32767 and may fall outside the drawing area.
struct TPoint
{
    std::int32_t X = 0;
    std::int32_t Y = 0;

    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// The 64-bit-significand value nearest to 180/pi.
inline constexpr long double DegreeFactor = 57.295779513082320876798154814105170332L;

// Euclidean distance of A and B, with the sum of squares rounded to double before the root.
long double PointDistance(TPoint A, TPoint B);

// The acute angle between the segment First-Second and the horizontal, from the right
// triangle whose corner is level with First and plumb with Second. Radians unless
// DegreeSelected. A vertical segment reads a right angle; coincident points read 0.
long double LineAngle(TPoint First, TPoint Second, bool DegreeSelected);

// The arc tangent of Quotient correctly rounded to a 64-bit significand, by GNU MPFR: some
// microseconds, where the C library's atanl, up to a unit in the last place off, takes
// tens of nanoseconds.
long double CorrectlyRoundedArcTangent(double Quotient);

// "( X1, Y1 )\n( X2, Y2 )\nDegree = <reading>°" in degrees, or
// "... \nRadian = <reading>" in radians, the reading as FormatGeneral15 writes it. UTF-8.
std::string ReadoutText(TPoint First, TPoint Second, long double Reading, bool DegreeSelected,
                        std::string_view DecimalSeparator);

// A value as a user reads it: rounded to 18 significant digits, then those digits to 15,
// trailing zeros dropped, laid out as plain decimal for magnitudes from 0.0001 up to 1E15,
// else in "dE-n" form. "0" for zeros of either sign; "INF", "-INF" or "NAN" where the value
// is not finite.
std::string FormatGeneral15(long double Value, std::string_view DecimalSeparator);

// The longest line of every form the readout can take for any mouse position, where '#'
// stands for any digit: a point line with two five-digit negative coordinates, and the
// reading in each unit laid out in each way the 15-digit format has (with up to three
// zeros after the point, with two digits before it, and with an exponent), each with "."
// and with "," as decimal separator. A display that shows these whole shows every reading.
std::vector<std::string> LongestReadoutLines();

} // namespace measure

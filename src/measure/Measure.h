// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The angle of a segment against the horizontal, and the text that shows it. Pure: no state,
// no Qt, no failure for any 32-bit coordinates, no dependence on the C locale.
namespace measure {

// A pixel of the drawing area, Y downwards.
struct TPoint {
    std::int32_t X = 0, Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// The 64-bit-significand value nearest to 180/pi.
inline constexpr long double DegreeFactor = 57.295779513082320876798154814105170332L;

// Euclidean distance of A and B, the sum of squares rounded to double before the root.
long double PointDistance(TPoint A, TPoint B);

// The acute angle of First-Second against the horizontal, from the right triangle with its
// corner level with First; radians unless DegreeSelected. Coincident points read 0.
long double LineAngle(TPoint First, TPoint Second, bool DegreeSelected);

// The arc tangent of Quotient correctly rounded to a 64-bit significand, by GNU MPFR.
long double CorrectlyRoundedArcTangent(double Quotient);

// "( X1, Y1 )\n( X2, Y2 )\nDegree = <reading>°", or "...\nRadian = <reading>" without a
// sign, the reading as FormatGeneral15 writes it. UTF-8.
std::string ReadoutText(TPoint First, TPoint Second, long double Reading, bool DegreeSelected,
                        std::string_view DecimalSeparator);

// Value rounded to 18 significant digits, those to 15, trailing zeros dropped: plain decimal
// from 0.0001 up to 1E15, else "d.dE-n". "0" for either zero; "INF", "-INF", "NAN".
std::string FormatGeneral15(long double Value, std::string_view DecimalSeparator);

// Lines that every readout line's characters are some of, '#' for any digit, with "." and ",".
std::vector<std::string> LongestReadoutLines();

} // namespace measure

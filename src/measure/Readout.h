// SPDX-License-Identifier: MIT
#pragma once

#include "Point.h"

#include <string>
#include <string_view>
#include <vector>

// The three-line text that shows a measurement: both points, then the reading with its
// unit. Only formats; it computes no angle and reads no state. The digits never depend on
// the C library's locale; only the given decimal separator does.
namespace measure {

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

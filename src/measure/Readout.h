// SPDX-License-Identifier: MIT
#pragma once

#include "Point.h"

#include <string>
#include <string_view>
#include <vector>

// The three-line text that shows a measurement: both points, then the reading with its
// unit. Only formats; it computes no angle and reads no state.
namespace measure {

// "( X1, Y1 )\n( X2, Y2 )\nDegree = <reading>°" in degrees, or
// "... \nRadian = <reading>" in radians. UTF-8.
std::string ReadoutText(TPoint First, TPoint Second, long double Reading, bool DegreeSelected,
                        std::string_view DecimalSeparator);

// The longest line of every form the readout can take for any mouse position, where '#'
// stands for any digit: a point line with two five-digit negative coordinates, and the
// reading in each unit laid out in each way the 15-digit format has (with up to three
// zeros after the point, with two digits before it, and with an exponent), each with "."
// and with "," as decimal separator. A display that shows these whole shows every reading.
std::vector<std::string> LongestReadoutLines();

} // namespace measure

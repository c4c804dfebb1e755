#pragma once

#include "Point.h"

#include <string>
#include <string_view>

// The three-line text that shows a measurement: both points, then the reading with its
// unit. Only formats; it computes no angle and reads no state.
namespace measure {

// "( X1, Y1 )\n( X2, Y2 )\nDegree = <reading>°" in degrees, or
// "... \nRadian = <reading>" in radians. UTF-8.
std::string ReadoutText(TPoint First, TPoint Second, long double Reading, bool DegreeSelected,
                        std::string_view DecimalSeparator);

} // namespace measure

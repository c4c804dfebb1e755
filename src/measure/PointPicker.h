// SPDX-License-Identifier: MIT
#pragma once

#include "DrawingSurface.h"
#include "Point.h"

#include <string>
#include <string_view>

// Picks two points with the mouse and shows what they measure. Each point is armed by its
// button and takes the position of the next release; every release redraws both marks and
// the line and yields the readout text. It holds no window and never resets its points.
namespace measure {

class PointPicker
{
public:
    TPoint Point1;
    TPoint Point2;
    // 1 while the next release is to set the point, else 0.
    int Point1Pending = 0;
    int Point2Pending = 0;

    void ArmPoint1() { Point1Pending = 1; }
    void ArmPoint2() { Point2Pending = 1; }

    // A mouse release at At: clears Surface, moves the armed points there, marks Point1
    // red and Point2 blue with 3 x 3 squares, joins them, and returns the readout text.
    std::string Release(DrawingSurface& Surface, TPoint At, bool DegreeSelected,
                        std::string_view DecimalSeparator);
};

} // namespace measure

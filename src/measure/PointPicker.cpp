// SPDX-License-Identifier: MIT
#include "PointPicker.h"

#include "Angle.h"
#include "Readout.h"

namespace measure {

std::string PointPicker::Release(DrawingSurface& Surface, TPoint At, bool DegreeSelected,
                                 std::string_view DecimalSeparator)
{
    Surface.RepaintNow();

    if (Point1Pending != 0) {
        Point1 = At;
        Point1Pending = 0;
    }
    if (Point2Pending != 0) {
        Point2 = At;
        Point2Pending = 0;
    }

    // Red before blue at each offset, so where the squares overlap the later write shows.
    for (int i = -1; i <= 1; ++i) {
        for (int j = -1; j <= 1; ++j) {
            Surface.SetMarkPixel(Point1, {i, j}, MarkColour::Red);
            Surface.SetMarkPixel(Point2, {i, j}, MarkColour::Blue);
        }
    }

    Surface.MoveTo(Point1);
    Surface.LineTo(Point2);

    return ReadoutText(Point1, Point2, LineAngle(Point1, Point2, DegreeSelected), DegreeSelected,
                       DecimalSeparator);
}

} // namespace measure

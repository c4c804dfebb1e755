// SPDX-License-Identifier: MIT
#pragma once

#include "Point.h"

namespace measure {

// The two colours a measurement marks its points with; the line uses the surface's pen.
enum class MarkColour { Red, Blue };

// What the measurement needs of a place to draw on. Positions are the surface's pixels
// and may lie anywhere in 32-bit range: pixels outside the surface are dropped.
class DrawingSurface
{
public:
    // Clears everything drawn before; returns once the surface is blank.
    virtual void RepaintNow() = 0;
    // Sets the pixel Mark + Offset, Offset's coordinates each -1, 0 or 1: one of the nine
    // pixels of the square that marks the point Mark. A surface finer than its pixels shows
    // each mark as one solid square all the same.
    virtual void SetMarkPixel(TPoint Mark, TPoint Offset, MarkColour Colour) = 0;
    // Sets the pen's position without drawing.
    virtual void MoveTo(TPoint At) = 0;
    // A one-pixel line with the pen from its position to At: the start pixel drawn, At not.
    virtual void LineTo(TPoint At) = 0;

    virtual ~DrawingSurface() = default;
};

} // namespace measure

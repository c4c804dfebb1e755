// SPDX-License-Identifier: MIT
#pragma once

#include "forms/TPaintBox.h"
#include "measure/DrawingSurface.h"

// Lets the measurement draw on a paint box: its repaint, pixels, and pen.
class PaintBoxSurface final : public measure::DrawingSurface
{
public:
    // Keeps a reference and owns nothing, so the box must outlive this surface.
    explicit PaintBoxSurface(forms::TPaintBox& Box) : box_(Box) {}

    void RepaintNow() override { box_.Repaint(); }
    void SetMarkPixel(measure::TPoint Mark, measure::TPoint Offset,
                      measure::MarkColour Colour) override
    {
        // The mark's centre and the offset go to the canvas as separate pairs, not summed here.
        // Any colour other than Red is drawn blue.
        box_.Canvas()->SetMarkPixel(Mark.X, Mark.Y, Offset.X, Offset.Y,
                                    Colour == measure::MarkColour::Red ? forms::clRed
                                                                       : forms::clBlue);
    }
    // Sets where the next LineTo starts, so it must come first.
    void MoveTo(measure::TPoint At) override { box_.Canvas()->MoveTo(At.X, At.Y); }
    void LineTo(measure::TPoint At) override { box_.Canvas()->LineTo(At.X, At.Y); }

private:
    forms::TPaintBox& box_;
};

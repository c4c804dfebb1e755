// SPDX-License-Identifier: MIT
#pragma once

#include "DeviceGrid.h"
#include "Types.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>
#include <vector>

namespace forms {

// Draws in logical pixels into an image of device pixels, and reports which logical pixels
// each change touched, so whoever shows the image marks just those for repainting. At a whole
// device pixel ratio the picture is the one-to-one picture, each pixel a block; at other
// ratios marks are solid squares of one size and a line one even stroke of device pixels,
// in one piece (DeviceGrid). It keeps what it was asked to draw, so the same drawing can be
// made again at another size or ratio, and where it drew, as a few rectangles, so erasing
// clears just those. Positions may lie anywhere in 32-bit range; what falls outside the
// logical area is dropped.
class TCanvas
{
public:
    using ChangeListener = std::function<void(const QRect& Changed)>;

    TCanvas(QImage& Image, ChangeListener OnChange) : image_(Image), onChange_(std::move(OnChange))
    {}

    // The image's logical size and ratio: call when the image is made anew, then Redraw.
    void SetGrid(QSize Logical, double Ratio);

    // One of the nine pixels of a 3 x 3 square mark centred on (X, Y): the one at
    // (X + I, Y + J), I and J each -1, 0 or 1.
    void SetMarkPixel(int X, int Y, int I, int J, TColor Colour);
    // Sets the pen's position without drawing.
    void MoveTo(int X, int Y);
    // A black line one pixel wide from the pen's position to (X, Y): the start pixel is
    // drawn, the end pixel is not, so a line whose ends coincide draws nothing. The pen
    // moves to (X, Y).
    void LineTo(int X, int Y);

    // Erases everything drawn so far, leaving the image transparent.
    void Clear();
    // Draws everything since the last Clear again into the image, which is transparent.
    void Redraw();

private:
    struct Stroke
    {
        enum Kind { Mark, Line } kind;
        QPoint from, to; // a mark's centre and offset, or a line's ends
        QRgb colour;
    };

    void Draw(const Stroke& Item);
    void DrawLine(const Stroke& Item);
    // Fills device pixels, clipped to the image; returns what it filled.
    QRect Fill(DeviceSpan Columns, DeviceSpan Rows, QRgb Colour);
    // Those device pixels were drawn on: kept for erasing, and reported.
    void Changed(const QRect& Device);
    // Those device pixels changed: the logical pixels that cover them are reported.
    void Report(const QRect& Device) const;

    QImage& image_;
    ChangeListener onChange_;
    QSize logical_;
    DeviceGrid grid_{1.0};
    QPoint penPos_;
    std::vector<Stroke> strokes_; // what has been drawn since the last Clear
    std::vector<QRect> drawn_;    // where, in device pixels
};

} // namespace forms

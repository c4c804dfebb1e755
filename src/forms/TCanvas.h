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

// Draws in logical pixels into an image of device pixels (DeviceGrid says which), and
// after each drawing or erasing reports the logical rectangle that holds what changed, so
// whoever shows the image repaints just that. It keeps what it was asked to draw, so the same
// drawing can be made again at another ratio. Positions may lie anywhere in 32-bit range; what
// falls outside the image is dropped.
class TCanvas
{
public:
    using ChangeListener = std::function<void(const QRect& Changed)>;

    TCanvas(QImage& Image, ChangeListener OnChange) : image_(Image), onChange_(std::move(OnChange))
    {}

    // The image's ratio: call when the image is made anew, then Redraw.
    void SetRatio(double Ratio) { grid_ = DeviceGrid(Ratio); }

    // One of the nine parts of a 3 x 3 square mark on (X, Y): the one on (X + I, Y + J),
    // I and J each -1, 0 or 1.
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
        bool isLine;
        QPoint from, to; // a mark's point and part, or a line's ends
        QRgb colour;
    };

    void Draw(const Stroke& Item);
    void DrawMark(const Stroke& Item);
    void DrawLine(const Stroke& Item);
    // Fills device pixels, clipped to the image.
    void Fill(DeviceSpan Columns, DeviceSpan Rows, QRgb Colour);
    void Report(const QRect& Device) const;

    QImage& image_;
    ChangeListener onChange_;
    DeviceGrid grid_{1.0};
    QPoint penPos_;
    std::vector<Stroke> strokes_; // what has been drawn since the last Clear
    QRect drawn_;                 // the device pixels that holds
};

} // namespace forms

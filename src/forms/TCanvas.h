#pragma once

#include "Types.h"

#include <QImage>
#include <QPoint>
#include <QRegion>

class QWidget;

namespace forms {

// The pen a canvas draws lines with: one pixel wide and solid.
struct TPen
{
    TColor Color = clBlack;
};

// Draws into an image that a widget shows, and has just the changed part of the widget
// shown again after each change. Positions may lie anywhere in 32-bit range; pixels outside
// the image are dropped.
class TCanvas
{
public:
    TCanvas(QImage& Image, QWidget& Shown) : image_(Image), shown_(Shown) {}

    TPen Pen;

    void SetPixel(int X, int Y, TColor Colour);
    // Sets the pen's position without drawing.
    void MoveTo(int X, int Y);
    // A one-pixel line from the pen's position to (X, Y): the start pixel is drawn, the end
    // pixel is not, so a line whose ends coincide draws nothing. The pen moves to (X, Y).
    void LineTo(int X, int Y);
    QPoint PenPos() const { return penPos_; }

    // Erases everything drawn so far, leaving the image transparent.
    void Clear();

private:
    void Plot(long long X, long long Y, QRgb Colour);
    void Changed(const QRegion& Region);

    QImage& image_;
    QWidget& shown_;
    QPoint penPos_;
    QRegion drawn_; // what has been drawn since the last Clear, in image pixels
};

} // namespace forms

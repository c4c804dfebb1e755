#pragma once

#include "Types.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <functional>
#include <vector>

namespace forms {

// The pen a canvas draws lines with: one pixel wide and solid.
struct TPen
{
    TColor Color = clBlack;
};

// Draws into an image and reports which of its pixels each change touched, so whoever
// shows the image can show just those again. Positions may lie anywhere in 32-bit range;
// pixels outside the image are dropped.
class TCanvas
{
public:
    using ChangeListener = std::function<void(const QRect& Changed)>;

    TCanvas(QImage& Image, ChangeListener OnChange) : image_(Image), onChange_(std::move(OnChange))
    {}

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
    // Sets the pixel if it lies on the image; says whether it did.
    bool Plot(long long X, long long Y, QRgb Colour);
    void Changed(const QRect& Rect);

    QImage& image_;
    ChangeListener onChange_;
    QPoint penPos_;
    std::vector<QRect> drawn_; // what has been drawn since the last Clear, in image pixels
};

} // namespace forms

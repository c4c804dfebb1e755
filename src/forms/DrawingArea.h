// SPDX-License-Identifier: MIT
#pragma once

#include "Forms.h"

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <vector>

class QPainter;

namespace forms {

class TPanel;
class TPaintBox;

// A run of device pixels along one axis: [Begin, End).
struct DeviceSpan
{
    long long Begin = 0;
    long long End = 0;
};

// Where logical pixels fall on device pixels, at a device pixel ratio that need not be whole.
// One mapping serves the pointer and the picture: device pixel d belongs to logical pixel
// floor(d / ratio), so logical pixel p owns the tile of every d with floor(d / ratio) = p.
// A 3 x 3 mark is a square of round(3 x ratio) device pixels centred on its point's tile (an
// odd spare pixel goes right or below); a line's stroke is round(ratio) device pixels across.
// Ratios below 1, or not numbers, count as 1, and above 64 as 64.
class DeviceGrid
{
public:
    explicit DeviceGrid(double Ratio);

    double Ratio() const { return ratio_; }
    bool Whole() const { return whole_ != 0; }
    // The logical pixel that holds the device pixel: floor(Device / ratio).
    long long Owner(long long Device) const;
    // The first device pixel of the logical pixel.
    long long Edge(long long Pixel) const;
    DeviceSpan Tile(long long Pixel) const { return {Edge(Pixel), Edge(Pixel + 1)}; }
    // The middle device pixel of the tile, the first of two middle ones.
    long long Centre(long long Pixel) const;
    // Across the stroke through that device pixel.
    DeviceSpan Stroke(long long Device) const;
    // Row or column Offset (-1, 0 or 1) of the mark on Pixel.
    DeviceSpan MarkPart(long long Pixel, int Offset) const;

private:
    double ratio_;
    int whole_; // the ratio where it is whole, else 0
    int thickness_;
    int markSide_;
};

// What a paint box shows: marks and lines in logical pixels, kept until it is repainted, and
// drawn at every paint in the device pixels of the ratio then. Positions are taken as the
// mouse gives them, signed 16-bit values; others are brought to the nearest of those.
class TCanvas
{
public:
    // One of the nine parts of a 3 x 3 square mark on (X, Y): the one on (X + I, Y + J),
    // I and J each -1, 0 or 1.
    void SetMarkPixel(int X, int Y, int I, int J, TColor Colour);
    // Sets the pen's position without drawing.
    void MoveTo(int X, int Y);
    // A black line one pixel wide from the pen's position to (X, Y): the start pixel is
    // drawn, the end pixel is not. The pen moves to (X, Y).
    void LineTo(int X, int Y);

    // Draws everything into Image, whose first pixel is the canvas's device pixel Corner,
    // at Grid's ratio. What falls outside Image is dropped.
    void Draw(QImage& Image, const DeviceGrid& Grid, QPoint Corner) const;

private:
    friend class TPaintBox;
    struct Stroke
    {
        bool isLine;
        QPoint from, to; // a mark's point and part, or a line's ends
        QRgb colour;
    };
    void Add(const Stroke& Item, QRect Touched);

    TPaintBox* box_ = nullptr; // shows the canvas, where there is one
    QPoint pen_;
    std::vector<Stroke> strokes_; // since the last repaint
    QRect drawn_;                 // the logical pixels they may touch
};

// A drawing area with no face and no window of its own: its panel paints the panel's face
// with the canvas over it, so what was drawn survives the window being covered, minimised or
// scrolled until Repaint clears it.
//
// Which mouse releases are its own, at which position:
// - a left press over the area holds the mouse, so its release counts wherever it happens,
//   at coordinates that may be negative or beyond the area;
// - a left press anywhere else in the window holds the mouse there: no release counts until
//   the left button is up again;
// - otherwise a right or middle release counts when it happens over the area.
// A position names the logical pixel whose tile holds the device pixel under the pointer's
// hot spot, as signed 16-bit values. Qt hands a release to whichever widget took the press,
// so the area watches its window's mouse events before Qt hands them on.
class TPaintBox : public QObject
{
public:
    explicit TPaintBox(TPanel* Parent);

    // The area's place in its panel, in logical pixels.
    void SetBounds(int Left, int Top, int Width, int Height);
    QRect BoundsRect() const { return bounds_; }

    TCanvas* Canvas() { return &canvas_; }
    // Clears everything drawn.
    void Repaint();
    // Draws the canvas for the panel's paint of Dirty, at the panel's ratio.
    void Paint(QPainter& Painter, const QRect& Dirty);

    TMouseEvent OnMouseUp;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    friend class TCanvas;
    enum class LeftHold { None, OnArea, Elsewhere };

    void Changed(QRect Logical);
    bool IsUnder(QPoint WindowPixel) const;

    QWidget& panel_;
    QRect bounds_;
    QRect asked_; // the panel's part asked to be painted since its last paint
    TCanvas canvas_;
    LeftHold hold_ = LeftHold::None;
};

} // namespace forms

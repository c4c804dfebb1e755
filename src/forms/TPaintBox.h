// SPDX-License-Identifier: MIT
#pragma once

#include "Types.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <functional>
#include <vector>

namespace forms {

// A run of device pixels along one axis: [Begin, End).
struct DeviceSpan
{
    long long Begin = 0;
    long long End = 0;
};

// Where logical pixels fall on device pixels, at a device pixel ratio that need not be whole.
// One mapping serves the pointer and the picture: device pixel d belongs to logical pixel
// floor(d / ratio), so logical pixel p owns the tile of every d with floor(d / ratio) = p, and
// everything is drawn from those tiles:
// - A 3 x 3 mark is a square of round(3 x ratio) device pixels with its point's tile in the
//   middle; where the leftover is odd, the extra device pixel goes right of or below it.
// - A line runs from the centre device pixel of its start's tile (the first of two middle
//   ones) to that of its end's: the start pixel is drawn, the end pixel is not. It steps one
//   device pixel at a time along its longer axis, rounding the other coordinate, and covers
//   round(ratio) device pixels across at every step, so its stroke is even.
// - At a whole ratio the picture is the one-to-one picture instead, each pixel a tile.
// Ratios below 1, or not numbers, count as 1. Coordinates may lie anywhere in 32-bit range.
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
    DeviceSpan Tile(long long Pixel) const;
    long long Centre(long long Pixel) const;
    // Across the stroke through that device pixel.
    DeviceSpan Stroke(long long Device) const;
    // Row or column Offset (-1, 0 or 1) of the mark on Pixel: its tile, or what is left of
    // the square on that side of it.
    DeviceSpan MarkPart(long long Pixel, int Offset) const;

private:
    double ratio_;
    int whole_; // the ratio where it is whole, else 0
    int thickness_;
    int markSide_;
};

// The pixel value a colour is drawn with.
QRgb ToRgb(TColor Colour);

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

// A drawing area with no face of its own: it shows its parent's face with whatever was drawn
// on its canvas over it. It keeps those pixels, in the screen's device pixels, so they survive
// the window being covered, minimised or scrolled, until Repaint clears them; on a screen
// with another device pixel ratio they are drawn again, crisp at that ratio.
//
// Which mouse releases are its own, at which position:
// - a left press over the area holds the mouse, so its release counts wherever it happens,
//   at coordinates that may be negative or beyond the area;
// - a left press anywhere else in the window holds the mouse there: no release counts until
//   the left button is up again;
// - otherwise a right or middle release counts when it happens over the area.
// A position names the logical pixel whose tile (DeviceGrid) holds the device pixel under the
// pointer's hot spot, and "over the area" is judged by that pixel; it arrives as signed
// 16-bit values, as the mouse reports them. Qt grabs the mouse for every button, so
// the area watches its window's own mouse events, before Qt hands them to a widget.
class TPaintBox : public QWidget
{
public:
    explicit TPaintBox(QWidget* Parent);

    // The area's place in its parent, in logical pixels; it reaches one further, as a
    // panel does (TPanel::SetBounds), to show its last device column and row.
    void SetBounds(int Left, int Top, int Width, int Height);
    QRect BoundsRect() const { return {pos(), area_}; }

    TCanvas* Canvas();
    // Clears everything drawn; returns with the area blank.
    void Repaint();

    TMouseEvent OnMouseUp;

protected:
    bool event(QEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    enum class LeftHold { None, OnArea, Elsewhere };

    // Makes the image for the area's size and ratio, and draws on it again.
    void MakeImage();
    bool IsUnder(QPoint WindowPixel) const;

    QSize area_;
    QRect dirty_;
    QImage image_;
    TCanvas canvas_;
    LeftHold hold_ = LeftHold::None;
};

} // namespace forms

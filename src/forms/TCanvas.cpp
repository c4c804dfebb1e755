#include "TCanvas.h"

#include <QWidget>
#include <algorithm>
#include <cstdlib>

namespace forms {
namespace {

// Products of two 33-bit coordinate spans need more than 64 bits.
__extension__ typedef __int128 Wide;

QRgb ToRgb(TColor colour)
{
    return qRgb(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

// round(step * span / steps), halves away from zero.
long long Share(long long step, long long span, long long steps)
{
    const Wide magnitude = (Wide{2} * step * std::llabs(span) + steps) / (Wide{2} * steps);
    return static_cast<long long>(span < 0 ? -magnitude : magnitude);
}

} // namespace

void TCanvas::Plot(long long X, long long Y, QRgb Colour)
{
    if (X < 0 || Y < 0 || X >= image_.width() || Y >= image_.height())
        return;
    reinterpret_cast<QRgb*>(image_.scanLine(static_cast<int>(Y)))[X] = Colour;
}

void TCanvas::SetPixel(int X, int Y, TColor Colour)
{
    Plot(X, Y, ToRgb(Colour));
    shown_.update();
}

void TCanvas::MoveTo(int X, int Y)
{
    penPos_ = QPoint(X, Y);
}

void TCanvas::LineTo(int X, int Y)
{
    const long long x0 = penPos_.x();
    const long long y0 = penPos_.y();
    const long long dx = static_cast<long long>(X) - x0;
    const long long dy = static_cast<long long>(Y) - y0;
    penPos_ = QPoint(X, Y);

    // Step along the longer axis one pixel at a time, rounding the other coordinate; only
    // the steps whose long-axis coordinate lies on the image are visited.
    const bool alongX = std::llabs(dx) >= std::llabs(dy);
    const long long steps = std::max(std::llabs(dx), std::llabs(dy));
    if (steps == 0)
        return;
    const long long start = alongX ? x0 : y0;
    const long long direction = (alongX ? dx : dy) < 0 ? -1 : 1;
    const long long extent = alongX ? image_.width() : image_.height();
    long long first = 0;
    long long last = steps - 1;
    if (direction > 0) {
        first = std::max(first, -start);
        last = std::min(last, extent - 1 - start);
    } else {
        first = std::max(first, start - (extent - 1));
        last = std::min(last, start);
    }

    const QRgb colour = ToRgb(Pen.Color);
    for (long long step = first; step <= last; ++step)
        Plot(x0 + Share(step, dx, steps), y0 + Share(step, dy, steps), colour);
    shown_.update();
}

} // namespace forms

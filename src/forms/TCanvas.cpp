#include "TCanvas.h"

#include "Colour.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace forms {
namespace {

// Products of two 33-bit coordinate spans need more than 64 bits.
__extension__ typedef __int128 Wide;

// round(step * span / steps), halves away from zero.
long long Share(long long step, long long span, long long steps)
{
    const Wide magnitude = (Wide{2} * step * std::llabs(span) + steps) / (Wide{2} * steps);
    return static_cast<long long>(span < 0 ? -magnitude : magnitude);
}

// A line's changed pixels are reported in pieces of this many steps, each piece by its own
// bounding box, so that a long diagonal asks for a thin band to be shown again rather than
// the whole rectangle it spans.
constexpr long long StepsPerPiece = 16;

} // namespace

void TCanvas::Changed(const QRect& Rect)
{
    const QRect onImage = Rect & image_.rect();
    if (onImage.isEmpty())
        return;
    // The squares of the two marks are written a pixel at a time, in turns: a pixel that
    // touches one of the last two pieces joins it, which keeps the list to a few boxes.
    const QRect reach = onImage.adjusted(-1, -1, 1, 1);
    const std::size_t count = drawn_.size();
    for (std::size_t back = 1; back <= 2 && back <= count; ++back) {
        QRect& piece = drawn_[count - back];
        if (piece.intersects(reach)) {
            piece |= onImage;
            onChange_(onImage);
            return;
        }
    }
    drawn_.push_back(onImage);
    onChange_(onImage);
}

void TCanvas::Clear()
{
    for (const QRect& drawn : drawn_) {
        const QRect rect = drawn & image_.rect(); // the image may have shrunk since
        if (rect.isEmpty())
            continue;
        const auto bytes = static_cast<std::size_t>(rect.width()) * sizeof(QRgb);
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            std::memset(reinterpret_cast<QRgb*>(image_.scanLine(y)) + rect.left(), 0, bytes);
        onChange_(rect);
    }
    drawn_.clear();
}

bool TCanvas::Plot(long long X, long long Y, QRgb Colour)
{
    if (X < 0 || Y < 0 || X >= image_.width() || Y >= image_.height())
        return false;
    reinterpret_cast<QRgb*>(image_.scanLine(static_cast<int>(Y)))[X] = Colour;
    return true;
}

void TCanvas::SetPixel(int X, int Y, TColor Colour)
{
    Plot(X, Y, ToRgb(Colour));
    Changed(QRect(X, Y, 1, 1));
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
    for (long long pieceStart = first; pieceStart <= last; pieceStart += StepsPerPiece) {
        const long long pieceEnd = std::min(last, pieceStart + StepsPerPiece - 1);
        QRect piece;
        for (long long step = pieceStart; step <= pieceEnd; ++step) {
            const long long x = x0 + Share(step, dx, steps);
            const long long y = y0 + Share(step, dy, steps);
            if (Plot(x, y, colour))
                piece |= QRect(static_cast<int>(x), static_cast<int>(y), 1, 1);
        }
        if (!piece.isEmpty())
            Changed(piece);
    }
}

} // namespace forms

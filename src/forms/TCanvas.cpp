// SPDX-License-Identifier: MIT
#include "TCanvas.h"

#include "Colour.h"

#include <algorithm>
#include <cstdlib>

namespace forms {
namespace {

// Products of two 33-bit coordinate spans need more than 64 bits.
__extension__ typedef __int128 Wide;

// round(Step * Span / Steps), halves away from zero.
long long Share(long long Step, long long Span, long long Steps)
{
    const Wide magnitude = (Wide{2} * Step * std::llabs(Span) + Steps) / (Wide{2} * Steps);
    return static_cast<long long>(Span < 0 ? -magnitude : magnitude);
}

// A line's changed pixels are reported in pieces of this many steps, each piece by its own
// bounding box, so that a long diagonal asks for a thin band to be shown again rather than
// the whole rectangle it spans.
constexpr long long StepsPerPiece = 16;

} // namespace

void TCanvas::SetGrid(QSize Logical, double Ratio)
{
    logical_ = Logical;
    grid_ = DeviceGrid(Ratio);
    drawn_.Forget(); // the image is new
}

QRect TCanvas::Logical(const QRect& Device) const
{
    const double ratio = grid_.Ratio();
    if (ratio == 1.0)
        return Device;
    return QRectF(Device.x() / ratio, Device.y() / ratio, Device.width() / ratio,
                  Device.height() / ratio)
        .toAlignedRect();
}

void TCanvas::Changed(const QRect& Device)
{
    if (Device.isEmpty())
        return;
    drawn_.Add(Device);
    onChange_(Logical(Device));
}

void TCanvas::Clear()
{
    for (const QRect& cleared : drawn_.Erase(image_))
        onChange_(Logical(cleared));
    strokes_.clear();
}

void TCanvas::Redraw()
{
    drawn_.Forget();
    for (const Stroke& stroke : strokes_)
        Draw(stroke);
}

bool TCanvas::OnArea(long long X, long long Y) const
{
    return X >= 0 && Y >= 0 && X < logical_.width() && Y < logical_.height();
}

QRect TCanvas::Fill(DeviceSpan Columns, DeviceSpan Rows, QRgb Colour)
{
    if (Columns.End - Columns.Begin == 1 && Rows.End - Rows.Begin == 1) {
        // One pixel, as every pixel is at one device pixel a logical pixel.
        if (Columns.Begin < 0 || Rows.Begin < 0 || Columns.Begin >= image_.width() ||
            Rows.Begin >= image_.height())
            return {};
        const int x = static_cast<int>(Columns.Begin);
        const int y = static_cast<int>(Rows.Begin);
        reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = Colour;
        return {x, y, 1, 1};
    }
    const long long left = std::max<long long>(Columns.Begin, 0);
    const long long right = std::min<long long>(Columns.End, image_.width());
    const long long top = std::max<long long>(Rows.Begin, 0);
    const long long bottom = std::min<long long>(Rows.End, image_.height());
    if (left >= right || top >= bottom)
        return {};
    uchar* const bits = image_.bits(); // one check that the pixels are not shared
    const auto stride = static_cast<std::size_t>(image_.bytesPerLine());
    for (long long y = top; y < bottom; ++y) {
        auto* line = reinterpret_cast<QRgb*>(bits + static_cast<std::size_t>(y) * stride);
        std::fill(line + left, line + right, Colour);
    }
    return {QPoint(static_cast<int>(left), static_cast<int>(top)),
            QPoint(static_cast<int>(right - 1), static_cast<int>(bottom - 1))};
}

void TCanvas::SetMarkPixel(int X, int Y, int I, int J, TColor Colour)
{
    strokes_.push_back({Stroke::Mark, QPoint(X, Y), QPoint(I, J), ToRgb(Colour)});
    Draw(strokes_.back());
}

void TCanvas::MoveTo(int X, int Y)
{
    penPos_ = QPoint(X, Y);
}

void TCanvas::LineTo(int X, int Y)
{
    strokes_.push_back({Stroke::Line, penPos_, QPoint(X, Y), ToRgb(clBlack)});
    penPos_ = QPoint(X, Y);
    Draw(strokes_.back());
}

void TCanvas::Draw(const Stroke& Item)
{
    if (Item.kind == Stroke::Mark)
        DrawMarkPixel(Item);
    else
        DrawLine(Item);
}

void TCanvas::DrawMarkPixel(const Stroke& Item)
{
    const long long x = static_cast<long long>(Item.from.x()) + Item.to.x();
    const long long y = static_cast<long long>(Item.from.y()) + Item.to.y();
    if (!OnArea(x, y))
        return;
    Changed(Fill(grid_.MarkPart(Item.from.x(), Item.to.x()),
                 grid_.MarkPart(Item.from.y(), Item.to.y()), Item.colour));
}

void TCanvas::DrawLine(const Stroke& Item)
{
    const long long x0 = Item.from.x();
    const long long y0 = Item.from.y();
    const long long dx = static_cast<long long>(Item.to.x()) - x0;
    const long long dy = static_cast<long long>(Item.to.y()) - y0;

    // Step along the longer axis one logical pixel at a time, rounding the other coordinate;
    // only the steps whose long-axis coordinate lies on the area are visited. Each step
    // fills its own device columns (or rows) along the line, and a constant span across it.
    const bool alongX = std::llabs(dx) >= std::llabs(dy);
    const long long steps = std::max(std::llabs(dx), std::llabs(dy));
    if (steps == 0)
        return;
    const long long start = alongX ? x0 : y0;
    const long long direction = (alongX ? dx : dy) < 0 ? -1 : 1;
    const long long extent = alongX ? logical_.width() : logical_.height();
    long long first = 0;
    long long last = steps - 1;
    if (direction > 0) {
        first = std::max(first, -start);
        last = std::min(last, extent - 1 - start);
    } else {
        first = std::max(first, start - (extent - 1));
        last = std::min(last, start);
    }

    for (long long pieceStart = first; pieceStart <= last; pieceStart += StepsPerPiece) {
        const long long pieceEnd = std::min(last, pieceStart + StepsPerPiece - 1);
        QRect piece;
        for (long long step = pieceStart; step <= pieceEnd; ++step) {
            const long long x = x0 + Share(step, dx, steps);
            const long long y = y0 + Share(step, dy, steps);
            if (!OnArea(x, y))
                continue;
            piece |= alongX ? Fill(grid_.Tile(x), grid_.Across(y), Item.colour)
                            : Fill(grid_.Across(x), grid_.Tile(y), Item.colour);
        }
        Changed(piece);
    }
}

} // namespace forms

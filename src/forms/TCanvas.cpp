// SPDX-License-Identifier: MIT
#include "TCanvas.h"

#include "Colour.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace forms {
namespace {

// Products of two coordinate spans of device pixels need more than 64 bits.
__extension__ typedef __int128 Wide;

// round(Step * Span / Steps), halves away from zero, for one step after another from First:
// one division to start, then none, as a line's pixels are many.
class Share
{
public:
    Share(long long First, long long Span, long long Steps)
        : twice_(2 * std::llabs(Span)), whole_(2 * Steps), sign_(Span < 0 ? -1 : 1)
    {
        const Wide numerator = Wide{First} * twice_ + Steps;
        magnitude_ = static_cast<long long>(numerator / whole_);
        remainder_ = static_cast<long long>(numerator % whole_);
    }
    long long Value() const { return sign_ * magnitude_; }
    // The next step's: twice the span is never more than twice the steps.
    void Next()
    {
        remainder_ += twice_;
        if (remainder_ >= whole_) {
            remainder_ -= whole_;
            ++magnitude_;
        }
    }

private:
    long long twice_, whole_, sign_, magnitude_, remainder_;
};

// A line's changed pixels are reported in pieces of this many logical pixels, each piece by
// its own bounding box, so that a long diagonal asks for a thin band to be shown again rather
// than the whole rectangle it spans.
constexpr double PixelsPerPiece = 16;

// Walks from From to To, To excluded, one cell at a time along the longer axis, rounding the
// other coordinate, and calls Fill(x, y, alongX) for each cell whose coordinate along that
// axis lies in [0, Extent of that axis); Fill returns what it drew, which is reported to
// Changed in pieces of PieceSteps cells.
template <class FillCell, class Report>
void Walk(long long x0, long long y0, long long x1, long long y1, QSize Extent,
          long long PieceSteps, FillCell Fill, Report Changed)
{
    const long long dx = x1 - x0;
    const long long dy = y1 - y0;
    const bool alongX = std::llabs(dx) >= std::llabs(dy);
    const long long steps = std::max(std::llabs(dx), std::llabs(dy));
    if (steps == 0)
        return;
    const long long start = alongX ? x0 : y0;
    const long long direction = (alongX ? dx : dy) < 0 ? -1 : 1;
    const long long extent = alongX ? Extent.width() : Extent.height();
    long long first = 0;
    long long last = steps - 1;
    if (direction > 0) {
        first = std::max(first, -start);
        last = std::min(last, extent - 1 - start);
    } else {
        first = std::max(first, start - (extent - 1));
        last = std::min(last, start);
    }
    Share x(first, dx, steps), y(first, dy, steps);
    for (long long pieceStart = first; pieceStart <= last; pieceStart += PieceSteps) {
        const long long pieceEnd = std::min(last, pieceStart + PieceSteps - 1);
        QRect piece;
        for (long long step = pieceStart; step <= pieceEnd; ++step, x.Next(), y.Next())
            piece |= Fill(x0 + x.Value(), y0 + y.Value(), alongX);
        Changed(piece);
    }
}

} // namespace

void TCanvas::SetGrid(QSize Logical, double Ratio)
{
    logical_ = Logical;
    grid_ = DeviceGrid(Ratio);
}

void TCanvas::Changed(const QRect& Device)
{
    if (Device.isEmpty())
        return;
    // A rectangle that touches one of the last two joins it: the marks, written a part at a
    // time in turns, stay a box each, and a line's pieces one band.
    const QRect reach = Device.adjusted(-1, -1, 1, 1);
    const std::size_t count = drawn_.size();
    std::size_t back = 1;
    while (back <= 2 && back <= count && !drawn_[count - back].intersects(reach))
        ++back;
    if (back <= 2 && back <= count)
        drawn_[count - back] |= Device;
    else
        drawn_.push_back(Device);
    Report(Device);
}

void TCanvas::Report(const QRect& Device) const
{
    const double ratio = grid_.Ratio();
    onChange_(ratio == 1.0 ? Device
                           : QRectF(Device.x() / ratio, Device.y() / ratio, Device.width() / ratio,
                                    Device.height() / ratio)
                                 .toAlignedRect());
}

void TCanvas::Clear()
{
    for (const QRect& drawn : drawn_) {
        const QRect erased = Fill({drawn.left(), drawn.right() + 1},
                                  {drawn.top(), drawn.bottom() + 1}, qRgba(0, 0, 0, 0));
        if (!erased.isEmpty())
            Report(erased);
    }
    drawn_.clear();
    strokes_.clear();
}

void TCanvas::Redraw()
{
    for (const Stroke& stroke : strokes_)
        Draw(stroke);
}

QRect TCanvas::Fill(DeviceSpan Columns, DeviceSpan Rows, QRgb Colour)
{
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
    if (Item.kind == Stroke::Line) {
        DrawLine(Item);
        return;
    }
    const long long x = static_cast<long long>(Item.from.x()) + Item.to.x();
    const long long y = static_cast<long long>(Item.from.y()) + Item.to.y();
    if (x < 0 || y < 0 || x >= logical_.width() || y >= logical_.height())
        return;
    Changed(Fill(grid_.MarkPart(Item.from.x(), Item.to.x()),
                 grid_.MarkPart(Item.from.y(), Item.to.y()), Item.colour));
}

void TCanvas::DrawLine(const Stroke& Item)
{
    const QRgb colour = Item.colour;
    const auto changed = [this](const QRect& piece) { Changed(piece); };
    if (grid_.Whole()) {
        // The one-to-one line, each logical pixel a block of device pixels.
        Walk(
            Item.from.x(), Item.from.y(), Item.to.x(), Item.to.y(), logical_,
            static_cast<long long>(PixelsPerPiece),
            [&](long long x, long long y, bool) {
                return Fill(grid_.Tile(x), grid_.Tile(y), colour);
            },
            changed);
        return;
    }
    // Between whole ratios, logical steps would cross tiles of unequal width and break the
    // stroke apart: the line is walked in device pixels from centre to centre instead, a
    // constant stroke across it, so it is one piece whose every column (or row) is equal.
    Walk(
        grid_.Centre(Item.from.x()), grid_.Centre(Item.from.y()), grid_.Centre(Item.to.x()),
        grid_.Centre(Item.to.y()), image_.size(), std::llround(PixelsPerPiece * grid_.Ratio()),
        [&](long long x, long long y, bool alongX) {
            return alongX ? Fill({x, x + 1}, grid_.Stroke(y), colour)
                          : Fill(grid_.Stroke(x), {y, y + 1}, colour);
        },
        changed);
}

} // namespace forms

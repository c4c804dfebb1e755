// SPDX-License-Identifier: MIT
#include "TPaintBox.h"

#include "TApplication.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace forms {

DeviceGrid::DeviceGrid(double Ratio)
    : ratio_(std::isfinite(Ratio) && Ratio > 1.0 ? Ratio : 1.0),
      whole_(ratio_ == std::floor(ratio_) && ratio_ <= 64 ? static_cast<int>(ratio_) : 0),
      thickness_(static_cast<int>(std::lround(ratio_))),
      markSide_(static_cast<int>(std::lround(3 * ratio_)))
{}

long long DeviceGrid::Owner(long long Device) const
{
    return static_cast<long long>(std::floor(static_cast<double>(Device) / ratio_));
}

long long DeviceGrid::Edge(long long Pixel) const
{
    if (whole_ != 0)
        return Pixel * whole_;
    // The least d with Owner(d) >= Pixel, found with the very division the pointer's pixel is
    // named by, so a rounded product cannot move a tile's edge.
    auto edge = static_cast<long long>(std::ceil(static_cast<double>(Pixel) * ratio_));
    while (Owner(edge - 1) >= Pixel)
        --edge;
    while (Owner(edge) < Pixel)
        ++edge;
    return edge;
}

DeviceSpan DeviceGrid::Tile(long long Pixel) const
{
    return {Edge(Pixel), Edge(Pixel + 1)};
}

long long DeviceGrid::Centre(long long Pixel) const
{
    const DeviceSpan tile = Tile(Pixel);
    return tile.Begin + (tile.End - tile.Begin - 1) / 2;
}

DeviceSpan DeviceGrid::Stroke(long long Device) const
{
    const long long begin = Device - (thickness_ - 1) / 2;
    return {begin, begin + thickness_};
}

DeviceSpan DeviceGrid::MarkPart(long long Pixel, int Offset) const
{
    const DeviceSpan tile = Tile(Pixel);
    const long long begin = tile.Begin - (markSide_ - (tile.End - tile.Begin)) / 2;
    if (Offset < 0)
        return {begin, tile.Begin};
    if (Offset > 0)
        return {tile.End, begin + markSide_};
    return tile;
}

namespace {

__extension__ using Wide = __int128;

// Calls Cell(along, across) for each step from (x0, y0) to (x1, y1), the end excluded, one
// cell at a time along the longer axis, the other coordinate rounded halves away from zero,
// and only for cells whose coordinate along lies in [0, Extent).
template <class CellFn>
void Walk(long long x0, long long y0, long long x1, long long y1, QSize Extent, CellFn Cell)
{
    const long long dx = x1 - x0;
    const long long dy = y1 - y0;
    const bool alongX = std::llabs(dx) >= std::llabs(dy);
    const long long steps = std::max(std::llabs(dx), std::llabs(dy));
    if (steps == 0)
        return;
    const long long start = alongX ? x0 : y0;
    const long long other = alongX ? y0 : x0;
    const long long span = alongX ? dy : dx;
    const long long direction = (alongX ? dx : dy) < 0 ? -1 : 1;
    const long long extent = alongX ? Extent.width() : Extent.height();
    // Only the steps that land on the image: the rest could be billions.
    const long long first = std::max(0LL, direction > 0 ? -start : start - (extent - 1));
    const long long last = std::min(steps - 1, direction > 0 ? extent - 1 - start : start);
    // round(step * span / steps), halves away from zero, kept as a quotient and a remainder
    // that each step moves on by at most one; the first product can exceed 64 bits.
    const long long twiceSpan = 2 * std::llabs(span);
    const long long whole = 2 * steps;
    const Wide first2 = Wide{first} * twiceSpan + steps;
    auto share = static_cast<long long>(first2 / whole);
    auto rest = static_cast<long long>(first2 % whole);
    for (long long step = first; step <= last; ++step) {
        Cell(start + direction * step, other + (span < 0 ? -share : share), alongX);
        rest += twiceSpan;
        if (rest >= whole) {
            rest -= whole;
            ++share;
        }
    }
}

// Posted to the area to show what its canvas changed.
const auto ShowChanges = static_cast<QEvent::Type>(QEvent::registerEventType());

// The device pixel that holds a position the toolkit gives in logical pixels, Scale being the
// ratio it divided by. Positions come in two kinds:
// - a device pixel d that the display server named (X11, or a scale the toolkit applies
//   itself), handed on as d x (1 / Scale), rounded twice: its product with Scale lies within a
//   few units in the last place of d, above or below it;
// - a hot spot between device pixels (Wayland: in 1/256 of a logical pixel, at a scale of
//   n / 120): its product with Scale lies in device pixel floor(product), at least 1/30720 of a
//   device pixel from either edge unless it lies on the first.
// So a product within 2^-40 of its size of a whole number is that device pixel, and any other
// lies in the device pixel below it; both hold for products up to 2^24 device pixels, further
// than a pointer reaches.
long long DeviceUnder(double Position, double Scale)
{
    const double position = std::clamp(Position, -1e9, 1e9);
    const double product = position * Scale;
    const double nearest = std::nearbyint(product);
    // The exact product's distance from that whole number, rounded once.
    const double rest = std::fma(position, Scale, -nearest);
    if (std::abs(rest) <= std::ldexp(std::max(1.0, std::abs(nearest)), -40))
        return static_cast<long long>(nearest);
    return static_cast<long long>(std::floor(product));
}

// The window's logical pixel that holds the pointer: the one whose tile holds the device
// pixel under the hot spot, negative ones too. Grid is the picture's; Scale is the ratio the
// toolkit divided the position by, which the window keeps in full (before Qt 6.8 a widget
// rounds it to 1/65536). Where the picture is one to one, so is the pointer.
QPoint PixelAt(const QMouseEvent& Event, const DeviceGrid& Grid, double Scale)
{
    const double scale = Grid.Ratio() > 1 ? Scale : 1.0;
    const auto pixel = [&](double v) {
        return static_cast<int>(std::clamp<long long>(Grid.Owner(DeviceUnder(v, scale)),
                                                      -1'000'000'000, 1'000'000'000));
    };
    return {pixel(Event.position().x()), pixel(Event.position().y())};
}

} // namespace

QRgb ToRgb(TColor Colour)
{
    return qRgb(static_cast<int>(Colour & 0xFF), static_cast<int>((Colour >> 8) & 0xFF),
                static_cast<int>((Colour >> 16) & 0xFF));
}

void TCanvas::Report(const QRect& Device) const
{
    if (Device.isEmpty())
        return;
    const double ratio = grid_.Ratio();
    onChange_(QRectF(Device.x() / ratio, Device.y() / ratio, Device.width() / ratio,
                     Device.height() / ratio)
                  .toAlignedRect());
}

void TCanvas::Clear()
{
    Report(drawn_);
    Fill({drawn_.left(), drawn_.right() + 1LL}, {drawn_.top(), drawn_.bottom() + 1LL},
         qRgba(0, 0, 0, 0));
    drawn_ = {};
    strokes_.clear();
}

void TCanvas::Redraw()
{
    for (const Stroke& stroke : strokes_)
        Draw(stroke);
}

void TCanvas::Fill(DeviceSpan Columns, DeviceSpan Rows, QRgb Colour)
{
    const long long left = std::max<long long>(Columns.Begin, 0);
    const long long right = std::min<long long>(Columns.End, image_.width());
    const long long top = std::max<long long>(Rows.Begin, 0);
    const long long bottom = std::min<long long>(Rows.End, image_.height());
    if (left >= right || top >= bottom)
        return;
    const QRect filled(QPoint(static_cast<int>(left), static_cast<int>(top)),
                       QPoint(static_cast<int>(right - 1), static_cast<int>(bottom - 1)));
    for (int y = filled.top(); y <= filled.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
        std::fill(line + left, line + right, Colour);
    }
    drawn_ |= filled;
}

void TCanvas::SetMarkPixel(int X, int Y, int I, int J, TColor Colour)
{
    strokes_.push_back({false, QPoint(X, Y), QPoint(I, J), ToRgb(Colour)});
    Draw(strokes_.back());
}

void TCanvas::MoveTo(int X, int Y)
{
    penPos_ = QPoint(X, Y);
}

void TCanvas::LineTo(int X, int Y)
{
    strokes_.push_back({true, penPos_, QPoint(X, Y), ToRgb(clBlack)});
    penPos_ = QPoint(X, Y);
    Draw(strokes_.back());
}

void TCanvas::Draw(const Stroke& Item)
{
    // Once a stroke: the rectangle that holds everything drawn since the last Clear.
    Item.isLine ? DrawLine(Item) : DrawMark(Item);
    Report(drawn_);
}

void TCanvas::DrawMark(const Stroke& Item)
{
    Fill(grid_.MarkPart(Item.from.x(), Item.to.x()), grid_.MarkPart(Item.from.y(), Item.to.y()),
         Item.colour);
}

void TCanvas::DrawLine(const Stroke& Item)
{
    const QRgb colour = Item.colour;
    if (grid_.Whole()) {
        // The one-to-one line, each logical pixel its tile.
        const QSize logical(static_cast<int>(image_.width() / grid_.Ratio()),
                            static_cast<int>(image_.height() / grid_.Ratio()));
        Walk(Item.from.x(), Item.from.y(), Item.to.x(), Item.to.y(), logical,
             [&](long long along, long long across, bool alongX) {
                 const DeviceSpan a = grid_.Tile(along), b = grid_.Tile(across);
                 alongX ? Fill(a, b, colour) : Fill(b, a, colour);
             });
        return;
    }
    // Between whole ratios the tiles are of unequal widths: the line is walked in device
    // pixels from centre to centre, so every step has the same stroke.
    Walk(grid_.Centre(Item.from.x()), grid_.Centre(Item.from.y()), grid_.Centre(Item.to.x()),
         grid_.Centre(Item.to.y()), image_.size(),
         [&](long long along, long long across, bool alongX) {
             const DeviceSpan a{along, along + 1}, b = grid_.Stroke(across);
             alongX ? Fill(a, b, colour) : Fill(b, a, colour);
         });
}

TPaintBox::TPaintBox(QWidget* Parent)
    : QWidget(Parent), canvas_(image_, [this](const QRect& changed) {
          // Gathered into one rectangle and shown once the handler that drew returns: a
          // release draws twenty strokes, and asking for a repaint of each costs more than
          // drawing it.
          if (dirty_.isEmpty())
              QCoreApplication::postEvent(this, new QEvent(ShowChanges));
          dirty_ |= changed;
      })
{
    QCoreApplication::instance()->installEventFilter(this);
}

void TPaintBox::SetBounds(int Left, int Top, int Width, int Height)
{
    area_ = QSize(Width, Height);
    setGeometry(Left, Top, Width + 1, Height + 1);
    if (!image_.isNull())
        MakeImage();
}

TCanvas* TPaintBox::Canvas()
{
    // The pixels are allocated when something is first drawn, not at start: until then the
    // area shows its parent's face alone.
    if (image_.isNull())
        MakeImage();
    return &canvas_;
}

void TPaintBox::MakeImage()
{
    const DeviceGrid grid(devicePixelRatioF());
    image_ =
        QImage(static_cast<int>(grid.Edge(area_.width())),
               static_cast<int>(grid.Edge(area_.height())), QImage::Format_ARGB32_Premultiplied);
    image_.setDevicePixelRatio(grid.Ratio());
    image_.fill(Qt::transparent);
    canvas_.SetRatio(grid.Ratio());
    canvas_.Redraw();
}

void TPaintBox::Repaint()
{
    canvas_.Clear();
}

void TPaintBox::paintEvent(QPaintEvent* /*Event*/)
{
    // One image pixel per device pixel, unscaled; the painter keeps to the part to be
    // painted. A window moved to a screen of another ratio has its drawing made again for
    // that ratio.
    if (image_.isNull())
        return;
    if (DeviceGrid(devicePixelRatioF()).Ratio() != image_.devicePixelRatio())
        MakeImage();
    QPainter(this).drawImage(QPoint(0, 0), image_);
}

bool TPaintBox::event(QEvent* Event)
{
    if (Event->type() != ShowChanges)
        return QWidget::event(Event);
    update(dirty_);
    dirty_ = {};
    return true;
}

bool TPaintBox::IsUnder(QPoint WindowPixel) const
{
    return window()->childAt(WindowPixel) == this &&
           QRect(QPoint(), area_).contains(mapFrom(window(), WindowPixel));
}

bool TPaintBox::eventFilter(QObject* Watched, QEvent* Event)
{
    // Each mouse event reaches the window once, before Qt hands it on to a widget.
    const QEvent::Type type = Event->type();
    if ((type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
         type != QEvent::MouseButtonRelease) ||
        Watched != window()->windowHandle())
        return false;
    const auto& mouse = static_cast<const QMouseEvent&>(*Event);
    const Qt::MouseButton button = mouse.button();
    if (button != Qt::LeftButton && button != Qt::RightButton && button != Qt::MiddleButton)
        return false;
    const QPoint at = PixelAt(mouse, DeviceGrid(devicePixelRatioF()),
                              window()->windowHandle()->devicePixelRatio());
    if (type != QEvent::MouseButtonRelease) {
        // A double click's second press holds the mouse as the first one did.
        if (button == Qt::LeftButton)
            hold_ = IsUnder(at) ? LeftHold::OnArea : LeftHold::Elsewhere;
        return false;
    }
    const LeftHold hold = hold_;
    if (button == Qt::LeftButton)
        hold_ = LeftHold::None;
    if (hold == LeftHold::OnArea ||
        (hold == LeftHold::None && button != Qt::LeftButton && IsUnder(at))) {
        const QPoint local = mapFrom(window(), at);
        const TMouseButton which = button == Qt::LeftButton    ? TMouseButton::mbLeft
                                   : button == Qt::RightButton ? TMouseButton::mbRight
                                                               : TMouseButton::mbMiddle;
        Fire(OnMouseUp, this, which, TShiftState{}, static_cast<std::int16_t>(local.x()),
             static_cast<std::int16_t>(local.y()));
    }
    return false;
}

} // namespace forms

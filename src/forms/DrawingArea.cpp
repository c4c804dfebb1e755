// SPDX-License-Identifier: MIT
#include "Forms.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace forms {

namespace {

// A run of device pixels along one axis: [Begin, End).
struct DeviceSpan
{
    long long Begin = 0;
    long long End = 0;
};

// Logical pixels on device pixels, for pointer and picture alike: device pixel d belongs to
// logical pixel floor(d / ratio), its tile. A mark is round(3 x ratio) device pixels square,
// centred on its tile (a spare pixel right or below); a line round(ratio) across. Ratios are
// held to 1..64.
class DeviceGrid
{
public:
    explicit DeviceGrid(double Ratio)
        : ratio_(std::isfinite(Ratio) ? std::clamp(Ratio, 1.0, 64.0) : 1.0),
          whole_(ratio_ == std::floor(ratio_) ? static_cast<int>(ratio_) : 0),
          thickness_(static_cast<int>(std::lround(ratio_))),
          markSide_(static_cast<int>(std::lround(3 * ratio_)))
    {}

    double Ratio() const { return ratio_; }
    bool Whole() const { return whole_ != 0; }
    // The logical pixel that holds the device pixel.
    long long Owner(long long Device) const
    {
        return static_cast<long long>(std::floor(static_cast<double>(Device) / ratio_));
    }
    // The first device pixel of the logical pixel.
    long long Edge(long long Pixel) const
    {
        if (whole_ != 0)
            return Pixel * whole_;
        // The least d with Owner(d) >= Pixel, by the very division that names the pointer's
        // pixel.
        auto edge = static_cast<long long>(std::ceil(static_cast<double>(Pixel) * ratio_));
        while (Owner(edge - 1) >= Pixel)
            --edge;
        while (Owner(edge) < Pixel)
            ++edge;
        return edge;
    }
    DeviceSpan Tile(long long Pixel) const { return {Edge(Pixel), Edge(Pixel + 1)}; }
    // The middle device pixel of the tile, the first of two middle ones.
    long long Centre(long long Pixel) const
    {
        const DeviceSpan tile = Tile(Pixel);
        return tile.Begin + (tile.End - tile.Begin - 1) / 2;
    }
    // Across the stroke through that device pixel.
    DeviceSpan Stroke(long long Device) const
    {
        const long long begin = Device - (thickness_ - 1) / 2;
        return {begin, begin + thickness_};
    }
    // Row or column Offset (-1, 0 or 1) of the mark on Pixel.
    DeviceSpan MarkPart(long long Pixel, int Offset) const
    {
        const DeviceSpan tile = Tile(Pixel);
        const long long begin = tile.Begin - (markSide_ - (tile.End - tile.Begin)) / 2;
        return Offset < 0   ? DeviceSpan{begin, tile.Begin}
               : Offset > 0 ? DeviceSpan{tile.End, begin + markSide_}
                            : tile;
    }

private:
    double ratio_;
    int whole_; // the ratio where it is whole, else 0
    int thickness_;
    int markSide_;
};

// Calls Cell(along, across, alongX) for each step from (x0, y0) to (x1, y1), end excluded,
// along the longer axis with the other rounded (halves away from the start), for the steps
// within Columns or Rows.
template <class CellFn>
void Walk(long long x0, long long y0, long long x1, long long y1, DeviceSpan Columns,
          DeviceSpan Rows, CellFn Cell)
{
    const long long dx = x1 - x0, dy = y1 - y0;
    const bool alongX = std::llabs(dx) >= std::llabs(dy);
    const long long steps = std::max(std::llabs(dx), std::llabs(dy));
    const long long start = alongX ? x0 : y0, other = alongX ? y0 : x0;
    const long long span = std::llabs(alongX ? dy : dx);
    const long long direction = (alongX ? dx : dy) < 0 ? -1 : 1;
    const long long across = (alongX ? dy : dx) < 0 ? -1 : 1;
    const DeviceSpan range = alongX ? Columns : Rows;
    const long long first =
        std::max(0LL, direction > 0 ? range.Begin - start : start - range.End + 1);
    const long long last =
        std::min(steps - 1, direction > 0 ? range.End - 1 - start : start - range.Begin);
    for (long long step = first; step <= last; ++step)
        Cell(start + direction * step, other + across * ((2 * step * span + steps) / (2 * steps)),
             alongX);
}

// The device pixel under a logical position, Scale being the ratio the toolkit divided by.
// X11 names device pixel d as d x (1 / Scale), rounded twice, so the product lies within a
// few units in the last place of d; a Wayland position (1/256 logical pixel at scale n/120)
// lies at least 1/30720 inside its device pixel. So a product within 2^-40 of a whole number
// is that pixel, any other the one below it.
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

int Short(int Value)
{
    return std::clamp(Value, -32768, 32767);
}

} // namespace

void TCanvas::SetMarkPixel(int X, int Y, int I, int J, TColor Colour)
{
    const QPoint at(Short(X), Short(Y));
    Add({false, at, QPoint(I, J), ToRgb(Colour)});
}

void TCanvas::MoveTo(int X, int Y)
{
    pen_ = QPoint(Short(X), Short(Y));
}

void TCanvas::LineTo(int X, int Y)
{
    const QPoint from = pen_;
    MoveTo(X, Y);
    Add({true, from, pen_, ToRgb(clBlack)});
}

QRect TCanvas::Touched(const Stroke& Item)
{
    return Item.isLine ? QRect(Item.from, Item.to).normalized().adjusted(-1, -1, 1, 1)
                       : QRect(Item.from - QPoint(2, 2), QSize(5, 5));
}

void TCanvas::Add(const Stroke& Item)
{
    strokes_.push_back(Item);
    if (box_ != nullptr)
        box_->Changed(Touched(Item));
}

void TCanvas::Draw(QImage& Image, double Ratio, QPoint Corner) const
{
    const DeviceGrid Grid(Ratio);
    const DeviceSpan columns{Corner.x(), Corner.x() + Image.width()};
    const DeviceSpan rows{Corner.y(), Corner.y() + Image.height()};
    for (const Stroke& item : strokes_) {
        const auto fill = [&](DeviceSpan Across, DeviceSpan Down) {
            const long long left = std::max(Across.Begin, columns.Begin) - Corner.x();
            const long long right = std::min(Across.End, columns.End) - Corner.x();
            if (left >= right)
                return;
            for (long long y = std::max(Down.Begin, rows.Begin); y < std::min(Down.End, rows.End);
                 ++y) {
                auto* line =
                    reinterpret_cast<QRgb*>(Image.scanLine(static_cast<int>(y - Corner.y())));
                std::fill(line + left, line + right, item.colour);
            }
        };
        const auto cell = [&](DeviceSpan Along, DeviceSpan Across, bool AlongX) {
            AlongX ? fill(Along, Across) : fill(Across, Along);
        };
        const QPoint a = item.from, b = item.to;
        if (!item.isLine)
            fill(Grid.MarkPart(a.x(), b.x()), Grid.MarkPart(a.y(), b.y()));
        else if (Grid.Whole())
            // The one-to-one line, each logical pixel its tile.
            Walk(a.x(), a.y(), b.x(), b.y(),
                 {Grid.Owner(columns.Begin), Grid.Owner(columns.End - 1) + 1},
                 {Grid.Owner(rows.Begin), Grid.Owner(rows.End - 1) + 1},
                 [&](long long along, long long across, bool alongX) {
                     cell(Grid.Tile(along), Grid.Tile(across), alongX);
                 });
        else
            // Between whole ratios tiles differ in width: the line is walked in device pixels
            // from centre to centre, so every step has the same stroke.
            Walk(Grid.Centre(a.x()), Grid.Centre(a.y()), Grid.Centre(b.x()), Grid.Centre(b.y()),
                 columns, rows, [&](long long along, long long across, bool alongX) {
                     cell({along, along + 1}, Grid.Stroke(across), alongX);
                 });
    }
}

void TPanel::paintEvent(QPaintEvent* Event)
{
    // In device pixels: the reach beyond the panel, the face, the bevel, then the boxes.
    QPainter painter(this);
    const DeviceGrid grid(devicePixelRatioF());
    const auto edge = [&grid](int pixel) { return static_cast<double>(grid.Edge(pixel)); };
    const auto fill = [&](double left, double top, double right, double bottom,
                          const QBrush& brush) {
        const double r = grid.Ratio();
        const QRectF part(left / r, top / r, (right - left) / r, (bottom - top) / r);
        if (part.intersects(Event->rect())) // a release repaints a few small parts
            painter.fillRect(part, brush);
    };
    const int w = width() - 1, h = height() - 1;
    const double right = edge(w), bottom = edge(h);
    const QBrush beyond = parentWidget()->palette().brush(parentWidget()->backgroundRole());
    fill(right, 0, edge(w + 1), edge(h + 1), beyond);
    fill(0, bottom, right, edge(h + 1), beyond);
    const QPalette& colours = palette();
    fill(0, 0, right, bottom, colours.window());
    fill(0, 0, right, edge(1), colours.light());
    fill(0, 0, edge(1), bottom, colours.light());
    fill(0, edge(h - 1), right, bottom, colours.dark());
    fill(edge(w - 1), 0, right, bottom, colours.dark());
    for (QObject* child : children())
        if (auto* box = dynamic_cast<TPaintBox*>(child))
            box->Paint(painter, Event->rect());
}

TPaintBox::TPaintBox(TPanel* Parent) : QObject(Parent), panel_(*Parent)
{
    canvas_.box_ = this;
    // The panel's first showing is when its window has a native window to watch.
    panel_.installEventFilter(this);
}

void TPaintBox::SetBounds(int Left, int Top, int Width, int Height)
{
    bounds_ = QRect(Left, Top, Width, Height);
    panel_.update();
}

void TPaintBox::Repaint()
{
    QRect drawn;
    for (const TCanvas::Stroke& item : canvas_.strokes_)
        drawn |= TCanvas::Touched(item);
    Changed(drawn);
    canvas_.strokes_.clear();
}

void TPaintBox::Changed(QRect Logical)
{
    // A release adds twenty strokes: the panel is asked only when one reaches further.
    const QRect changed = Logical.translated(bounds_.topLeft()) & bounds_.adjusted(0, 0, 1, 1);
    if (!asked_.contains(changed)) {
        asked_ |= changed;
        panel_.update(asked_);
    }
}

void TPaintBox::Paint(QPainter& Painter, const QRect& Dirty)
{
    asked_ = {}; // a paint covers everything asked for until then
    // One logical pixel more than Dirty, as its device pixels may reach into the next tile.
    const QRect dirty = Dirty.adjusted(-1, -1, 1, 1).translated(-bounds_.topLeft()) &
                        QRect(QPoint(), bounds_.size());
    if (canvas_.strokes_.empty() || dirty.isEmpty())
        return;
    const DeviceGrid grid(panel_.devicePixelRatioF());
    const auto edge = [&grid](int Pixel) { return static_cast<int>(grid.Edge(Pixel)); };
    const QRect device(QPoint(edge(dirty.left()), edge(dirty.top())),
                       QPoint(edge(dirty.right() + 1) - 1, edge(dirty.bottom() + 1) - 1));
    QImage image(device.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    canvas_.Draw(image, grid.Ratio(), device.topLeft());
    image.setDevicePixelRatio(grid.Ratio());
    const QPoint corner(edge(bounds_.left()), edge(bounds_.top()));
    Painter.drawImage(QPointF(corner + device.topLeft()) / grid.Ratio(), image);
}

bool TPaintBox::IsUnder(QPoint WindowPixel) const
{
    return panel_.window()->childAt(WindowPixel) == &panel_ &&
           bounds_.contains(panel_.mapFrom(panel_.window(), WindowPixel));
}

bool TPaintBox::eventFilter(QObject* Watched, QEvent* Event)
{
    const QEvent::Type type = Event->type();
    QWindow* window = panel_.window()->windowHandle();
    if (Watched == &panel_ && type == QEvent::Show && window != nullptr)
        window->installEventFilter(this); // once: a filter installed again only moves
    if ((type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
         type != QEvent::MouseButtonRelease) ||
        Watched != window)
        return false;
    const auto& mouse = static_cast<const QMouseEvent&>(*Event);
    const Qt::MouseButton button = mouse.button();
    if (button != Qt::LeftButton && button != Qt::RightButton && button != Qt::MiddleButton)
        return false;
    // The window keeps its ratio in full; before Qt 6.8 a widget rounds it to 1/65536.
    const DeviceGrid grid(panel_.devicePixelRatioF());
    const double scale = grid.Ratio() > 1 ? window->devicePixelRatio() : 1.0;
    const auto pixel = [&](double v) {
        return static_cast<int>(std::clamp<long long>(grid.Owner(DeviceUnder(v, scale)),
                                                      -1'000'000'000, 1'000'000'000));
    };
    const QPoint at(pixel(mouse.position().x()), pixel(mouse.position().y()));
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
        const QPoint local = panel_.mapFrom(panel_.window(), at) - bounds_.topLeft();
        const TMouseButton which = button == Qt::LeftButton    ? TMouseButton::mbLeft
                                   : button == Qt::RightButton ? TMouseButton::mbRight
                                                               : TMouseButton::mbMiddle;
        Fire(OnMouseUp, this, which, TShiftState{}, static_cast<std::int16_t>(local.x()),
             static_cast<std::int16_t>(local.y()));
    }
    return false;
}

} // namespace forms

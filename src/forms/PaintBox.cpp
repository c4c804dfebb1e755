// SPDX-License-Identifier: MIT
#include "Forms.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace forms {
namespace {

struct DeviceSpan { // [Begin, End) along one axis
    long long Begin = 0, End = 0;
};

// Logical pixels on device pixels, for pointer and picture alike, at a ratio held to 1..64.
struct DeviceGrid {
    double ratio;
    explicit DeviceGrid(double Ratio)
        : ratio(std::isfinite(Ratio) ? std::clamp(Ratio, 1.0, 64.0) : 1.0) {}

    long long Owner(long long Device) const {
        return static_cast<long long>(std::floor(static_cast<double>(Device) / ratio));
    }
    // The least device pixel whose Owner is Pixel or more, by the very division of Owner.
    long long Edge(long long Pixel) const {
        if (ratio == std::floor(ratio))
            return Pixel * static_cast<long long>(ratio);
        auto edge = static_cast<long long>(std::ceil(static_cast<double>(Pixel) * ratio)) + 1;
        while (Owner(edge - 1) >= Pixel)
            --edge;
        return edge;
    }
    DeviceSpan Tile(long long Pixel) const { return {Edge(Pixel), Edge(Pixel + 1)}; }
    // The middle device pixel of the tile, the first of two middle ones.
    long long Centre(long long Pixel) const {
        return Edge(Pixel) + (Edge(Pixel + 1) - Edge(Pixel) - 1) / 2;
    }
    DeviceSpan Stroke(long long Device) const { // across a line through Device
        const long long thickness = std::lround(ratio);
        return {Device - (thickness - 1) / 2, Device - (thickness - 1) / 2 + thickness};
    }
    // Row or column Offset (-1, 0 or 1) of the mark on Pixel, a spare pixel right or below.
    DeviceSpan MarkPart(long long Pixel, int Offset) const {
        const DeviceSpan tile = Tile(Pixel);
        const long long side = std::lround(3 * ratio);
        const long long begin = tile.Begin - (side - (tile.End - tile.Begin)) / 2;
        return Offset < 0   ? DeviceSpan{begin, tile.Begin}
               : Offset > 0 ? DeviceSpan{tile.End, begin + side}
                            : tile;
    }
};

// Calls Cell(along, across, alongX) for each step from (x0, y0) to (x1, y1), end excluded,
// along the longer axis with the other rounded (halves away from the start), for the steps
// within Columns or Rows.
template <class CellFn>
void Walk(long long x0, long long y0, long long x1, long long y1, DeviceSpan Columns,
          DeviceSpan Rows, CellFn Cell) {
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

// The device pixel under a logical position that the toolkit divided by Scale. X11 names
// device pixel d as d x (1 / Scale), rounded twice, so the product lies within a few units in
// the last place of d; a Wayland position (1/256 logical pixel at scale n/120) lies at least
// 1/30720 inside its device pixel. So a product within 2^-40 of a whole number is that pixel.
long long DeviceUnder(double Position, double Scale) {
    const double position = std::clamp(Position, -1e9, 1e9);
    const double nearest = std::nearbyint(position * Scale);
    const double rest = std::fma(position, Scale, -nearest); // the exact product's distance
    return std::abs(rest) <= std::ldexp(std::max(1.0, std::abs(nearest)), -40)
               ? static_cast<long long>(nearest)
               : static_cast<long long>(std::floor(position * Scale));
}

QPoint Short(int X, int Y) { return {std::clamp(X, -32768, 32767), std::clamp(Y, -32768, 32767)}; }

// Black, blue and red stand out at 3:1 from a face whose relative luminance is at least that
// of red, the lightest of them, x 3 + 0.1; elsewhere the area takes a light face of its own.
QPalette FaceFor(const QPalette& Theme) {
    const auto luminance = [](const QColor& c) {
        const auto linear = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    return luminance(Theme.window().color()) >= 3 * luminance(Qt::red) + 0.1
               ? Theme
               : QPalette(QColor(0xEF, 0xEF, 0xEF));
}

} // namespace

void TCanvas::SetMarkPixel(int X, int Y, int I, int J, QRgb Colour) {
    Add({false, Short(X, Y), QPoint(I, J), Colour});
}

void TCanvas::MoveTo(int X, int Y) { pen_ = Short(X, Y); }

void TCanvas::LineTo(int X, int Y) {
    const QPoint from = std::exchange(pen_, Short(X, Y));
    Add({true, from, pen_, qRgb(0, 0, 0)});
}

QRect TCanvas::Reach(const Stroke& Item) {
    return Item.line ? QRect(Item.from, Item.to).normalized().adjusted(-1, -1, 1, 1)
                     : QRect(Item.from - QPoint(2, 2), QSize(5, 5));
}

void TCanvas::Add(const Stroke& Item) {
    strokes_.push_back(Item);
    // A release adds twenty strokes: the widget is asked only where one reaches further.
    if (shown_ != nullptr && !asked_.contains(Reach(Item)))
        shown_->update(asked_ |= Reach(Item));
}

void TCanvas::Draw(QImage& Image, double Ratio, QPoint Corner) const {
    const DeviceGrid grid(Ratio);
    const DeviceSpan columns{Corner.x(), Corner.x() + Image.width()};
    const DeviceSpan rows{Corner.y(), Corner.y() + Image.height()};
    for (const Stroke& item : strokes_) {
        const auto fill = [&](DeviceSpan Across, DeviceSpan Down) {
            const long long left = std::max(Across.Begin, columns.Begin) - Corner.x();
            const long long right = std::min(Across.End, columns.End) - Corner.x();
            for (long long y = std::max(Down.Begin, rows.Begin);
                 left < right && y < std::min(Down.End, rows.End); ++y) {
                auto* line = reinterpret_cast<QRgb*>(Image.scanLine(int(y - Corner.y())));
                std::fill(line + left, line + right, item.colour);
            }
        };
        const auto cell = [&](DeviceSpan Along, DeviceSpan Across, bool AlongX) {
            AlongX ? fill(Along, Across) : fill(Across, Along);
        };
        // A whole ratio draws the one-to-one line, each logical pixel its tile; between whole
        // ratios tiles differ in width, so the line is walked in device pixels from centre to
        // centre, every step equally thick.
        const QPoint a = item.from, b = item.to;
        if (!item.line)
            fill(grid.MarkPart(a.x(), b.x()), grid.MarkPart(a.y(), b.y()));
        else if (grid.ratio == std::floor(grid.ratio))
            Walk(a.x(), a.y(), b.x(), b.y(),
                 {grid.Owner(columns.Begin), grid.Owner(columns.End - 1) + 1},
                 {grid.Owner(rows.Begin), grid.Owner(rows.End - 1) + 1},
                 [&](long long along, long long across, bool alongX) {
                     cell(grid.Tile(along), grid.Tile(across), alongX);
                 });
        else
            Walk(grid.Centre(a.x()), grid.Centre(a.y()), grid.Centre(b.x()), grid.Centre(b.y()),
                 columns, rows, [&](long long along, long long across, bool alongX) {
                     cell({along, along + 1}, grid.Stroke(across), alongX);
                 });
    }
}

TPaintBox::TPaintBox(QWidget* Parent, QSize Size) : QWidget(Parent), size_(Size) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(Size + QSize(2, 2));
}

void TPaintBox::Repaint() {
    QRect drawn;
    for (const TCanvas::Stroke& item : canvas_.strokes_)
        drawn |= TCanvas::Reach(item);
    update(drawn);
    canvas_.strokes_.clear();
}

void TPaintBox::paintEvent(QPaintEvent* Event) {
    canvas_.asked_ = {}; // all asked for until now is painted now
    // In device pixels, a logical pixel around what is asked, as a tile's device pixels may
    // reach into the next: the parent's ground, the face and bevel, then the canvas.
    const DeviceGrid grid(devicePixelRatioF());
    const auto edge = [&grid](int pixel) { return int(grid.Edge(pixel)); };
    const QRect dirty = Event->rect().adjusted(-1, -1, 1, 1) & rect();
    const QRect device(QPoint(edge(dirty.left()), edge(dirty.top())),
                       QPoint(edge(dirty.right() + 1) - 1, edge(dirty.bottom() + 1) - 1));
    QImage image(device.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.translate(-device.topLeft());
    const auto fill = [&](int left, int top, int right, int bottom, const QBrush& brush) {
        painter.fillRect(
            QRect(edge(left), edge(top), edge(right) - edge(left), edge(bottom) - edge(top)),
            brush);
    };
    const int w = size_.width(), h = size_.height();
    const QPalette face = FaceFor(palette()); // chosen as painted, so it follows the theme
    fill(0, 0, w + 2, h + 2, parentWidget()->palette().brush(parentWidget()->backgroundRole()));
    fill(0, 0, w, h, face.window());
    fill(0, 0, w, 1, face.light());
    fill(0, 0, 1, h, face.light());
    fill(0, h - 1, w, h, face.dark());
    fill(w - 1, 0, w, h, face.dark());
    painter.end();
    canvas_.Draw(image, grid.ratio, device.topLeft());
    image.setDevicePixelRatio(grid.ratio);
    QPainter(this).drawImage(QPointF(device.topLeft()) / grid.ratio, image);
}

QPoint TPaintBox::PixelOf(const QMouseEvent& Event) const {
    // The window keeps its ratio in full; before Qt 6.8 a widget rounds it to 1/65536.
    const DeviceGrid grid(devicePixelRatioF());
    const double scale = grid.ratio > 1 ? window()->windowHandle()->devicePixelRatio() : 1.0;
    const auto pixel = [&](double v) {
        return int(
            std::clamp(grid.Owner(DeviceUnder(v, scale)), -1'000'000'000LL, 1'000'000'000LL));
    };
    return mapFrom(window(),
                   QPoint(pixel(Event.scenePosition().x()), pixel(Event.scenePosition().y())));
}

bool TPaintBox::Shows(QPoint Pixel) const {
    return QRect(QPoint(), size_).contains(Pixel) &&
           window()->childAt(mapTo(window(), Pixel)) == this;
}

void TPaintBox::mousePressEvent(QMouseEvent* Event) {
    // Qt hands the release to the widget it gave the press by its own rounding.
    if (Event->button() == Qt::LeftButton)
        held_ = Shows(PixelOf(*Event));
}

void TPaintBox::mouseReleaseEvent(QMouseEvent* Event) {
    if (Event->button() != Qt::LeftButton)
        return ReleaseOver(*Event);
    if (!std::exchange(held_, false))
        return;
    const QPoint at = PixelOf(*Event);
    emit mouseReleased(Qt::LeftButton, Event->modifiers(), std::int16_t(at.x()),
                       std::int16_t(at.y()));
}

void TPaintBox::ReleaseOver(const QMouseEvent& Event) {
    const QPoint at = PixelOf(Event);
    if (Event.button() != Qt::LeftButton && Shows(at))
        emit mouseReleased(Event.button(), Event.modifiers(), std::int16_t(at.x()),
                           std::int16_t(at.y()));
}

} // namespace forms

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

namespace forms {
namespace {

// Posted to the area to show what its canvas changed.
const auto ShowChanges = static_cast<QEvent::Type>(QEvent::registerEventType());

// The logical pixel that holds the position: where a logical pixel is several device pixels
// the toolkit hands positions in fractions of one, and device pixel d lies in logical pixel
// floor(d / ratio), negative ones too.
QPoint PixelAt(const QMouseEvent& Event)
{
    const auto floored = [](double v) {
        return static_cast<int>(std::clamp(std::floor(v), -1e9, 1e9));
    };
    return {floored(Event.position().x()), floored(Event.position().y())};
}

} // namespace

TPaintBox::TPaintBox(QWidget* Parent)
    : QWidget(Parent), canvas_(image_, [this](const QRect& changed) {
          // Gathered into one rectangle and shown once the handler that drew returns: a
          // release draws twenty strokes, and asking for a repaint of each costs more than
          // drawing it.
          if (remaking_)
              return;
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
    // The whole area is painted next anyway: a resize or a new screen repaints it all.
    remaking_ = true;
    canvas_.Redraw();
    remaking_ = false;
}

void TPaintBox::Repaint()
{
    canvas_.Clear();
}

void TPaintBox::paintEvent(QPaintEvent* Event)
{
    // One image pixel per device pixel, unscaled, over the rectangle that holds what is to
    // be painted. A window moved to a screen of another ratio has its drawing made again for
    // that ratio.
    if (image_.isNull())
        return;
    if (DeviceGrid(devicePixelRatioF()).Ratio() != image_.devicePixelRatio())
        MakeImage();
    QPainter painter(this);
    const double ratio = image_.devicePixelRatio();
    const QRect part = Event->rect();
    const QRect device =
        QRectF(part.x() * ratio, part.y() * ratio, part.width() * ratio, part.height() * ratio)
            .toAlignedRect() &
        image_.rect();
    painter.drawImage(QPointF(device.x() / ratio, device.y() / ratio), image_, device);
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
    const QPoint at = PixelAt(mouse);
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

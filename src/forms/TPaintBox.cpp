// SPDX-License-Identifier: MIT
#include "TPaintBox.h"

#include "Fire.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

namespace forms {

TPaintBox::TPaintBox(QWidget* Parent)
    : QWidget(Parent), canvas_(image_,
                               [this](const QRect& changed) {
                                   if (!remaking_)
                                       update(changed);
                               }),
      router_(*this, [this](TMouseButton button, int x, int y) {
          Fire(OnMouseUp, this, button, TShiftState{}, x, y);
      })
{}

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
    const double ratio = devicePixelRatioF();
    const DeviceGrid grid(ratio);
    image_ = QImage(static_cast<int>(grid.Edge(width())), static_cast<int>(grid.Edge(height())),
                    QImage::Format_ARGB32_Premultiplied);
    image_.setDevicePixelRatio(grid.Ratio());
    image_.fill(Qt::transparent);
    canvas_.SetGrid(size(), grid.Ratio());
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
    // One image pixel per device pixel: only the parts asked for, unscaled. A window moved
    // to a screen of another ratio has its drawing made again for that ratio.
    if (image_.isNull())
        return;
    if (DeviceGrid(devicePixelRatioF()).Ratio() != image_.devicePixelRatio())
        MakeImage();
    QPainter painter(this);
    const double ratio = image_.devicePixelRatio();
    for (const QRect& part : Event->region()) {
        // The part's device pixels, whole, and drawn at their own place: a plain copy.
        const QRect device =
            QRectF(part.x() * ratio, part.y() * ratio, part.width() * ratio, part.height() * ratio)
                .toAlignedRect() &
            image_.rect();
        painter.drawImage(QPointF(device.x() / ratio, device.y() / ratio), image_, device);
    }
}

void TPaintBox::resizeEvent(QResizeEvent* Event)
{
    if (!image_.isNull())
        MakeImage();
    QWidget::resizeEvent(Event);
}

} // namespace forms

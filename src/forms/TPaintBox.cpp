#include "TPaintBox.h"

#include "Fire.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

namespace forms {

TPaintBox::TPaintBox(QWidget* Parent)
    : QWidget(Parent), canvas_(image_, [this](const QRect& changed) { update(changed); }),
      router_(*this, [this](TMouseButton button, TShiftState shift, int x, int y) {
          Fire(OnMouseUp, this, button, shift, x, y);
      })
{}

TCanvas* TPaintBox::Canvas()
{
    // The pixels are allocated when something is first drawn, not at start: until then the
    // area shows its parent's face alone.
    if (image_.isNull()) {
        image_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
        image_.fill(Qt::transparent);
    }
    return &canvas_;
}

void TPaintBox::Repaint()
{
    canvas_.Clear();
}

void TPaintBox::paintEvent(QPaintEvent* Event)
{
    // One image pixel per logical pixel, scaled to the screen without smoothing so the
    // marks stay crisp; only the parts asked for.
    if (image_.isNull())
        return;
    QPainter painter(this);
    for (const QRect& part : Event->region())
        painter.drawImage(part, image_, part);
}

void TPaintBox::resizeEvent(QResizeEvent* Event)
{
    if (image_.isNull()) {
        QWidget::resizeEvent(Event);
        return;
    }
    QImage resized(Event->size(), QImage::Format_ARGB32_Premultiplied);
    resized.fill(Qt::transparent);
    QPainter(&resized).drawImage(0, 0, image_);
    image_.swap(resized);
    QWidget::resizeEvent(Event);
}

} // namespace forms

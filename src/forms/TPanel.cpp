#include "TPanel.h"

#include <QPainter>

namespace forms {

TPanel::TPanel(QWidget* Parent) : QWidget(Parent)
{
    setAutoFillBackground(true);
}

void TPanel::paintEvent(QPaintEvent* /*Event*/)
{
    // Four one-pixel strips; the style's own frame drawing costs more than everything else
    // a release paints.
    QPainter painter(this);
    const QRect r = rect();
    const QPalette& colours = palette();
    painter.fillRect(r.left(), r.top(), r.width(), 1, colours.light());
    painter.fillRect(r.left(), r.top(), 1, r.height(), colours.light());
    painter.fillRect(r.left(), r.bottom(), r.width(), 1, colours.dark());
    painter.fillRect(r.right(), r.top(), 1, r.height(), colours.dark());
}

} // namespace forms

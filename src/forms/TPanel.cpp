// SPDX-License-Identifier: MIT
#include "TPanel.h"

#include "Colour.h"
#include "TPaintBox.h"

#include <QApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace forms {
namespace {

// The least contrast at which a mark stands out from what lies around it.
constexpr double LeastContrast = 3.0;
// The button face of the light standard palette, from which Qt derives its bevel shades.
const QColor LightFace(0xEF, 0xEF, 0xEF);

} // namespace

TPanel::TPanel(QWidget* Parent) : QWidget(Parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPanel::SetBounds(int Left, int Top, int Width, int Height)
{
    area_ = QSize(Width, Height);
    setGeometry(Left, Top, Width + 1, Height + 1);
}

void TPanel::SetInkColours(std::vector<TColor> Colours)
{
    inks_ = std::move(Colours);
    ChooseFace();
}

void TPanel::ChooseFace()
{
    // The face the theme gives, whatever the panel's own palette is now. Setting a palette
    // comes back here through changeEvent, and then changes nothing.
    const QRgb face = QApplication::palette(this).color(QPalette::Window).rgb();
    if (std::all_of(inks_.begin(), inks_.end(), [face](TColor ink) {
            return ContrastRatio(face, ToRgb(ink)) >= LeastContrast;
        }))
        setPalette(QPalette()); // back to the theme's
    else
        setPalette(QPalette(LightFace)); // the light standard face, with its own bevel shades
}

void TPanel::changeEvent(QEvent* Event)
{
    // A new theme, or a move to another parent, may change the face.
    if (Event->type() == QEvent::PaletteChange || Event->type() == QEvent::ParentChange)
        ChooseFace();
    QWidget::changeEvent(Event);
}

void TPanel::paintEvent(QPaintEvent* Event)
{
    // In device pixels: the face over the panel's own, the tiles along its edges as the
    // bevel, and the rest of its reach as the parent's background.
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
    const double width = edge(area_.width()), height = edge(area_.height());
    const QBrush beyond = parentWidget()->palette().brush(parentWidget()->backgroundRole());
    fill(width, 0, edge(area_.width() + 1), edge(area_.height() + 1), beyond);
    fill(0, height, width, edge(area_.height() + 1), beyond);
    const QPalette& colours = palette();
    fill(0, 0, width, height, colours.window());
    fill(0, 0, width, edge(1), colours.light());
    fill(0, 0, edge(1), height, colours.light());
    fill(0, edge(area_.height() - 1), width, height, colours.dark());
    fill(edge(area_.width() - 1), 0, width, height, colours.dark());
}

} // namespace forms

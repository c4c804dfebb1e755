// SPDX-License-Identifier: MIT
#include "TPanel.h"

#include "Colour.h"

#include <QApplication>
#include <QEvent>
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
    setAutoFillBackground(true);
}

void TPanel::SetInkColours(std::vector<TColor> Colours)
{
    inks_ = std::move(Colours);
    ChooseFace();
}

void TPanel::ChooseFace()
{
    if (choosingFace_)
        return;
    choosingFace_ = true;
    // The face the theme gives, whatever the panel's own palette is now.
    const QPalette themed = QApplication::palette(this);
    const QRgb face = themed.color(QPalette::Window).rgb();
    const bool legible = std::all_of(inks_.begin(), inks_.end(), [face](TColor ink) {
        return ContrastRatio(face, ToRgb(ink)) >= LeastContrast;
    });
    if (legible) {
        if (testAttribute(Qt::WA_SetPalette))
            setPalette(QPalette()); // back to the theme's, role by role
    } else {
        // Only the face and its bevel are set; every other role still follows the theme.
        // The style's standard palette follows the theme too, so the light face is named.
        const QPalette standard(LightFace);
        QPalette light;
        light.setColor(QPalette::Window, standard.color(QPalette::Button));
        light.setColor(QPalette::Light, standard.color(QPalette::Light));
        light.setColor(QPalette::Dark, standard.color(QPalette::Dark));
        setPalette(light);
    }
    choosingFace_ = false;
}

void TPanel::changeEvent(QEvent* Event)
{
    // A new theme, or a move to another parent, may change the face.
    if (Event->type() == QEvent::PaletteChange || Event->type() == QEvent::ParentChange)
        ChooseFace();
    QWidget::changeEvent(Event);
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

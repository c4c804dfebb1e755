// SPDX-License-Identifier: MIT
#include "TRadioButton.h"

#include "Colour.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <algorithm>

namespace forms {
namespace {

// A face on which white stands out more than black.
bool IsDark(const QColor& Face)
{
    return ContrastRatio(Face.rgb(), qRgb(255, 255, 255)) >
           ContrastRatio(Face.rgb(), qRgb(0, 0, 0));
}

// Qt's radio buttons take clicks only on their indicator and caption, and tell assistive
// technology that smaller box; this style makes the whole control both. On a dark face it
// also draws the indicator in the text's colour: the style's own ring and dot there come out
// barely darker than the face.
class RadioButtonStyle : public QProxyStyle
{
public:
    QRect subElementRect(SubElement Element, const QStyleOption* Option,
                         const QWidget* Widget) const override
    {
        if (Element == SE_RadioButtonClickRect)
            return Option->rect;
        return QProxyStyle::subElementRect(Element, Option, Widget);
    }

    void drawPrimitive(PrimitiveElement Element, const QStyleOption* Option, QPainter* Painter,
                       const QWidget* Widget) const override
    {
        if (Element == PE_IndicatorRadioButton && IsDark(Option->palette.color(QPalette::Window))) {
            DrawOnDarkFace(*Option, *Painter);
            return;
        }
        QProxyStyle::drawPrimitive(Element, Option, Painter, Widget);
    }

private:
    static void DrawOnDarkFace(const QStyleOption& Option, QPainter& Painter)
    {
        const QPalette::ColorGroup group =
            Option.state & State_Enabled ? QPalette::Normal : QPalette::Disabled;
        const QColor ink = Option.palette.color(group, QPalette::WindowText);
        const int side = std::min(Option.rect.width(), Option.rect.height());
        QRectF ring(0, 0, side - 1, side - 1);
        ring.moveCenter(QRectF(Option.rect).center());
        Painter.save();
        Painter.setRenderHint(QPainter::Antialiasing);
        Painter.setPen(QPen(ink, 1.2));
        Painter.setBrush(Option.palette.color(group, QPalette::Base));
        Painter.drawEllipse(ring.adjusted(0.6, 0.6, -0.6, -0.6));
        if (Option.state & State_On) {
            Painter.setPen(Qt::NoPen);
            Painter.setBrush(ink);
            const qreal inset = side * 0.3;
            Painter.drawEllipse(ring.adjusted(inset, inset, -inset, -inset));
        }
        Painter.restore();
    }
};

} // namespace

TRadioButton::TRadioButton(QWidget* Parent) : QRadioButton(Parent)
{
    // The style is the button's own: a widget's style is not owned by it.
    auto* style = new RadioButtonStyle;
    style->setParent(this);
    setStyle(style);
    connect(this, &QAbstractButton::toggled, this, [this] { PutTheTabStopOnTheChecked(); });
    PutTheTabStopOnTheChecked();
}

void TRadioButton::focusInEvent(QFocusEvent* Event)
{
    // Qt makes the button that takes the focus its group's tab stop, even when a right
    // click or a press released elsewhere gave it the focus without checking it.
    QRadioButton::focusInEvent(Event);
    PutTheTabStopOnTheChecked();
}

void TRadioButton::PutTheTabStopOnTheChecked() const
{
    const auto group = parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    const bool anyChecked = std::any_of(group.begin(), group.end(),
                                        [](const QRadioButton* b) { return b->isChecked(); });
    // Where none is checked, each stays a tab stop, so the group can still be reached.
    for (QRadioButton* button : group) {
        const int policy = button->focusPolicy();
        button->setFocusPolicy(Qt::FocusPolicy(
            button->isChecked() || !anyChecked ? policy | Qt::TabFocus : policy & ~Qt::TabFocus));
    }
}

void TRadioButton::SetCaption(const std::string& Caption)
{
    setText(QString::fromStdString(Caption));
}

} // namespace forms

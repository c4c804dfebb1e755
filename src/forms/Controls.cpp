// SPDX-License-Identifier: MIT
#include "Forms.h"

#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <algorithm>

namespace forms {
namespace {

// The radio buttons' whole box takes clicks. On a dark face, where the style's indicator
// comes out barely darker than the face, it is drawn in the text's colour.
class RadioButtonStyle : public QProxyStyle
{
public:
    QRect subElementRect(SubElement Element, const QStyleOption* Option,
                         const QWidget* Widget) const override
    {
        return Element == SE_RadioButtonClickRect
                   ? Option->rect
                   : QProxyStyle::subElementRect(Element, Option, Widget);
    }

    void drawPrimitive(PrimitiveElement Element, const QStyleOption* Option, QPainter* Painter,
                       const QWidget* Widget) const override
    {
        const auto group = Option->state & State_Enabled ? QPalette::Normal : QPalette::Disabled;
        const QColor ink = Option->palette.color(group, QPalette::WindowText);
        // Light text means a dark face.
        if (Element != PE_IndicatorRadioButton || ink.lightnessF() < 0.5) {
            QProxyStyle::drawPrimitive(Element, Option, Painter, Widget);
            return;
        }
        const int side = std::min(Option->rect.width(), Option->rect.height());
        QRectF ring(0, 0, side - 1, side - 1);
        ring.moveCenter(QRectF(Option->rect).center());
        Painter->save();
        Painter->setRenderHint(QPainter::Antialiasing);
        Painter->setPen(QPen(ink, 1.2));
        Painter->setBrush(Option->palette.color(group, QPalette::Base));
        Painter->drawEllipse(ring.adjusted(0.6, 0.6, -0.6, -0.6));
        if (Option->state & State_On) {
            Painter->setPen(Qt::NoPen);
            Painter->setBrush(ink);
            const qreal inset = side * 0.3;
            Painter->drawEllipse(ring.adjusted(inset, inset, -inset, -inset));
        }
        Painter->restore();
    }
};

} // namespace

void TButton::keyPressEvent(QKeyEvent* Event)
{
    // Qt's push buttons take Return and Enter only in dialogs.
    if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter)
        click();
    else
        QPushButton::keyPressEvent(Event);
}

TRadioButton::TRadioButton(const QString& Text, QWidget* Parent) : QRadioButton(Text, Parent)
{
    auto* style = new RadioButtonStyle; // a widget does not own its style: its child does
    style->setParent(this);
    setStyle(style);
    connect(this, &QAbstractButton::toggled, this, [this] { PutTheTabStopOnTheChecked(); });
}

void TRadioButton::focusInEvent(QFocusEvent* Event)
{
    // Qt makes a radio button that takes the focus a tab stop, even where it is unchecked.
    QRadioButton::focusInEvent(Event);
    PutTheTabStopOnTheChecked();
}

void TRadioButton::PutTheTabStopOnTheChecked() const
{
    const auto group = parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    const bool anyChecked = std::ranges::any_of(group, &QRadioButton::isChecked);
    // Where none is checked, each stays a tab stop, so the group can still be reached.
    for (QRadioButton* button : group) {
        const int policy = button->focusPolicy();
        button->setFocusPolicy(Qt::FocusPolicy(
            button->isChecked() || !anyChecked ? policy | Qt::TabFocus : policy & ~Qt::TabFocus));
    }
}

void TLabel::setText(const QString& Text)
{
    setTextInteractionFlags(Qt::NoTextInteraction);
    QLabel::setText(Text);
}

void TLabel::AllowSelection()
{
    if (textInteractionFlags() == Qt::NoTextInteraction)
        setTextInteractionFlags(Qt::TextSelectableByMouse);
}

void TLabel::mousePressEvent(QMouseEvent* Event)
{
    if (Event->button() == Qt::LeftButton)
        AllowSelection();
    QLabel::mousePressEvent(Event);
}

void TLabel::mouseReleaseEvent(QMouseEvent* Event)
{
    // The menu opens on a right release over the label, so a right press here can still
    // place a point where it is let go over the drawing area.
    if (Event->button() != Qt::RightButton || !rect().contains(Event->position().toPoint())) {
        QLabel::mouseReleaseEvent(Event);
        return;
    }
    AllowSelection();
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(QCoreApplication::translate("QWidgetTextControl", "&Copy"), this, [this] {
        // With nothing selected, all of it; line ends as line feeds.
        QString copied = hasSelectedText() ? selectedText() : text();
        QApplication::clipboard()->setText(
            copied.replace(QChar::ParagraphSeparator, QLatin1Char('\n'))
                .replace(QChar::LineSeparator, QLatin1Char('\n')));
    });
    menu->addAction(QCoreApplication::translate("QWidgetTextControl", "Select All"), this,
                    [this] { setSelection(0, static_cast<int>(text().size())); });
    menu->popup(Event->globalPosition().toPoint());
}

} // namespace forms

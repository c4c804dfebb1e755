// SPDX-License-Identifier: MIT
#include "Forms.h"

#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QProxyStyle>
#include <QStyleOption>

namespace forms {
namespace {

// The radio buttons' whole box takes clicks. On a dark face, where the style's ring, a shade
// darker than the face, barely shows, they are drawn as on a face of the text's colour.
class RadioButtonStyle : public QProxyStyle {
public:
    QRect subElementRect(SubElement Element, const QStyleOption* Option,
                         const QWidget* Widget) const override {
        return Element == SE_RadioButtonClickRect
                   ? Option->rect
                   : QProxyStyle::subElementRect(Element, Option, Widget);
    }

    void drawPrimitive(PrimitiveElement Element, const QStyleOption* Option, QPainter* Painter,
                       const QWidget* Widget) const override {
        const QColor ink = Option->palette.color(QPalette::WindowText);
        if (Element != PE_IndicatorRadioButton || ink.lightnessF() < 0.5) // dark text: light face
            return QProxyStyle::drawPrimitive(Element, Option, Painter, Widget);
        QStyleOption light = *Option; // all that a radio indicator is drawn from
        light.palette.setColor(QPalette::Window, ink);
        light.palette.setColor(QPalette::Text, ink);
        QProxyStyle::drawPrimitive(Element, &light, Painter, Widget);
    }
};

} // namespace

void TButton::keyPressEvent(QKeyEvent* Event) {
    // Qt's push buttons take Return and Enter only in dialogs.
    if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter)
        click();
    else
        QPushButton::keyPressEvent(Event);
}

TRadioButton::TRadioButton(const QString& Text, QWidget* Parent) : QRadioButton(Text, Parent) {
    auto* style = new RadioButtonStyle; // a widget does not own its style: its child does
    style->setParent(this);
    setStyle(style);
    connect(this, &QAbstractButton::toggled, this, [this] { PutTheTabStopOnTheChecked(); });
    PutTheTabStopOnTheChecked();
}

void TRadioButton::focusInEvent(QFocusEvent* Event) {
    // Qt makes a radio button that takes the focus a tab stop, even where it is unchecked.
    QRadioButton::focusInEvent(Event);
    PutTheTabStopOnTheChecked();
}

void TRadioButton::PutTheTabStopOnTheChecked() const {
    for (QRadioButton* button :
         parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

TLabel::TLabel(const QString& Text, QWidget* Parent) : QLabel(Text, Parent) {
    // No menu on the right press, here or from a parent: a right press here may still place
    // a point where it is let go over the drawing area.
    setContextMenuPolicy(Qt::PreventContextMenu);
}

void TLabel::setText(const QString& Text) {
    setTextInteractionFlags(Qt::NoTextInteraction); // until the mouse asks again
    QLabel::setText(Text);
}

void TLabel::AllowSelection() {
    if (textInteractionFlags() == Qt::NoTextInteraction)
        setTextInteractionFlags(Qt::TextSelectableByMouse);
}

void TLabel::mousePressEvent(QMouseEvent* Event) {
    if (Event->button() == Qt::LeftButton)
        AllowSelection();
    QLabel::mousePressEvent(Event);
}

void TLabel::mouseReleaseEvent(QMouseEvent* Event) {
    if (Event->button() != Qt::RightButton || !rect().contains(Event->position().toPoint()))
        return QLabel::mouseReleaseEvent(Event);
    AllowSelection();
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(QCoreApplication::translate("QWidgetTextControl", "&Copy"), this, [this] {
        // With nothing selected, all of it; the selection's paragraph ends as line feeds.
        QString copied = hasSelectedText() ? selectedText() : text();
        QApplication::clipboard()->setText(copied.replace(QChar::ParagraphSeparator, u'\n'));
    });
    menu->addAction(QCoreApplication::translate("QWidgetTextControl", "Select All"), this,
                    [this] { setSelection(0, static_cast<int>(text().size())); });
    menu->popup(Event->globalPosition().toPoint());
}

} // namespace forms

// SPDX-License-Identifier: MIT
#include "TLabel.h"

#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>

namespace forms {

TLabel::TLabel(QWidget* Parent) : QLabel(Parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(false);
    setAutoFillBackground(true);
    // The menu opens on the right button's release over the label, as on desktops that open
    // menus on release: a right press here that is let go elsewhere is not the label's, and
    // the window's own mouse rules see that release.
    setContextMenuPolicy(Qt::PreventContextMenu);
}

void TLabel::SetBounds(int Left, int Top, int Width, int Height)
{
    setGeometry(Left, Top, Width, Height);
    // A fixed size also spares the parent a layout pass at every change of text.
    setFixedSize(Width, Height);
}

void TLabel::SetCaption(const std::string& Caption)
{
    setTextInteractionFlags(Qt::NoTextInteraction);
    // QLabel tells assistive technology that its name, which is its text, changed.
    setText(QString::fromStdString(Caption));
}

void TLabel::AllowSelection()
{
    if (textInteractionFlags() == Qt::NoTextInteraction)
        setTextInteractionFlags(Qt::TextSelectableByMouse);
}

void TLabel::mousePressEvent(QMouseEvent* Event)
{
    AllowSelection();
    QLabel::mousePressEvent(Event);
}

void TLabel::mouseReleaseEvent(QMouseEvent* Event)
{
    if (Event->button() != Qt::RightButton || !rect().contains(Event->position().toPoint())) {
        QLabel::mouseReleaseEvent(Event);
        return;
    }
    // QLabel's own menu does not open for plain text made selectable on demand, so this
    // builds the standard one.
    AllowSelection();
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(QCoreApplication::translate("QWidgetTextControl", "&Copy"), this, &TLabel::Copy)
        ->setShortcut(QKeySequence::Copy);
    menu->addAction(QCoreApplication::translate("QWidgetTextControl", "Select All"), this,
                    [this] {
                        AllowSelection();
                        setSelection(0, static_cast<int>(text().size()));
                    })
        ->setShortcut(QKeySequence::SelectAll);
    menu->popup(Event->globalPosition().toPoint());
    Event->accept();
}

void TLabel::Copy()
{
    // With nothing selected, all of it. The selection marks line ends as paragraph
    // separators; the clipboard gets line feeds.
    QString selected = hasSelectedText() ? selectedText() : text();
    selected.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    selected.replace(QChar::LineSeparator, QLatin1Char('\n'));
    QApplication::clipboard()->setText(selected);
}

} // namespace forms

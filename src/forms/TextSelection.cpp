// SPDX-License-Identifier: MIT
#include "TextSelection.h"

#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

namespace forms {

TextSelection::TextSelection(QLabel& Label) : QObject(&Label), label_(Label)
{
    // The menu opens on the right button's release over the label, as on desktops that
    // open menus on release: a right press here that is let go elsewhere is not the
    // label's, and the window's own mouse rules see that release.
    label_.setContextMenuPolicy(Qt::PreventContextMenu);
    label_.installEventFilter(this);
}

void TextSelection::End()
{
    label_.setTextInteractionFlags(Qt::NoTextInteraction);
}

void TextSelection::Allow()
{
    if (label_.textInteractionFlags() == Qt::NoTextInteraction)
        label_.setTextInteractionFlags(Qt::TextSelectableByMouse);
}

bool TextSelection::eventFilter(QObject* /*Watched*/, QEvent* Event)
{
    if (Event->type() == QEvent::MouseButtonPress) {
        Allow();
        return false;
    }
    if (Event->type() != QEvent::MouseButtonRelease)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(Event);
    if (mouse->button() != Qt::RightButton || !label_.rect().contains(mouse->position().toPoint()))
        return false;
    ShowMenu(mouse->globalPosition().toPoint());
    mouse->accept();
    return true;
}

void TextSelection::ShowMenu(const QPoint& GlobalPosition)
{
    // QLabel's own menu does not open for plain text made selectable on demand, so this
    // builds the standard one.
    Allow();
    auto* menu = new QMenu(&label_);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* copy = menu->addAction(QCoreApplication::translate("QWidgetTextControl", "&Copy"),
                                    this, &TextSelection::Copy);
    copy->setShortcut(QKeySequence::Copy);
    QAction* selectAll =
        menu->addAction(QCoreApplication::translate("QWidgetTextControl", "Select All"), this,
                        &TextSelection::SelectAll);
    selectAll->setShortcut(QKeySequence::SelectAll);
    menu->popup(GlobalPosition);
}

void TextSelection::Copy()
{
    // With nothing selected, all of it. The selection marks line ends as paragraph
    // separators; the clipboard gets line feeds.
    QString selected = label_.hasSelectedText() ? label_.selectedText() : label_.text();
    selected.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    selected.replace(QChar::LineSeparator, QLatin1Char('\n'));
    QApplication::clipboard()->setText(selected);
}

void TextSelection::SelectAll()
{
    Allow();
    label_.setSelection(0, static_cast<int>(label_.text().size()));
}

} // namespace forms

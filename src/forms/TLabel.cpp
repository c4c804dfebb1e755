// SPDX-License-Identifier: MIT
#include "TLabel.h"

#include "FontFit.h"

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
    // The menu opens on the right button's release over the label, as on desktops that
    // open menus on release: a right press here that is let go elsewhere is not the
    // label's, and the window's own mouse rules see that release.
    setContextMenuPolicy(Qt::PreventContextMenu);
}

void TLabel::SetBounds(int Left, int Top, int Width, int Height)
{
    setGeometry(Left, Top, Width, Height);
    // A fixed size also spares the parent a layout pass at every change of text.
    setFixedSize(Width, Height);
    if (!widestLines_.isEmpty() && parentWidget() != nullptr)
        FitFont(parentWidget()->font());
}

void TLabel::SetWidestLines(const std::vector<std::string>& Lines)
{
    widestLines_.clear();
    for (const std::string& line : Lines)
        widestLines_.append(QString::fromStdString(line));
    captionSet_ = false; // the caption shown now is not one of them
    if (parentWidget() != nullptr)
        FitFont(parentWidget()->font());
}

void TLabel::FitFont(const QFont& Base)
{
    // Measuring fonts costs milliseconds: not at start, where the label shows its first
    // text, but when the next caption is set, or at once where one is shown already.
    base_ = Base;
    fitPending_ = !widestLines_.isEmpty();
    if (captionSet_)
        FitNow();
}

void TLabel::FitNow()
{
    if (!fitPending_)
        return;
    fitPending_ = false;
    setFont(FontToShowWhole(base_, widestLines_, contentsRect().width()));
}

void TLabel::SetCaption(const std::string& Caption)
{
    // A selectable label lays its text out as a document, which costs several times a plain
    // label's drawing at every change. New text ends any selection anyway, so the label is
    // plain until the mouse asks for a selection again.
    setTextInteractionFlags(Qt::NoTextInteraction);
    captionSet_ = true;
    FitNow();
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
    if (Event->button() == Qt::RightButton && rect().contains(Event->position().toPoint())) {
        ShowMenu(Event->globalPosition().toPoint());
        Event->accept();
        return;
    }
    QLabel::mouseReleaseEvent(Event);
}

void TLabel::ShowMenu(const QPoint& GlobalPosition)
{
    // QLabel's own menu does not open for plain text made selectable on demand, so the
    // label builds the standard one itself.
    AllowSelection();
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* copy = menu->addAction(QCoreApplication::translate("QWidgetTextControl", "&Copy"),
                                    this, &TLabel::CopySelection);
    copy->setShortcut(QKeySequence::Copy);
    QAction* selectAll = menu->addAction(
        QCoreApplication::translate("QWidgetTextControl", "Select All"), this, &TLabel::SelectAll);
    selectAll->setShortcut(QKeySequence::SelectAll);
    menu->popup(GlobalPosition);
}

void TLabel::CopySelection()
{
    // With nothing selected, all of it. The selection marks line ends as paragraph
    // separators; the clipboard gets line feeds.
    QString selected = hasSelectedText() ? selectedText() : text();
    selected.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    selected.replace(QChar::LineSeparator, QLatin1Char('\n'));
    QApplication::clipboard()->setText(selected);
}

void TLabel::SelectAll()
{
    AllowSelection();
    setSelection(0, static_cast<int>(text().size()));
}

} // namespace forms

#include "TLabel.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeySequence>
#include <QMenu>

namespace forms {

TLabel::TLabel(QWidget* Parent) : QLabel(Parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(false);
    setAutoFillBackground(true);
}

void TLabel::SetBounds(int Left, int Top, int Width, int Height)
{
    setGeometry(Left, Top, Width, Height);
    // A fixed size also spares the parent a layout pass at every change of text.
    setFixedSize(Width, Height);
}

void TLabel::SetWidestLines(const std::vector<std::string>& Lines)
{
    widestLines_.clear();
    for (const std::string& line : Lines)
        widestLines_.append(QString::fromStdString(line));
}

void TLabel::SetCaption(const std::string& Caption)
{
    // A selectable label lays its text out as a document, which costs several times a plain
    // label's drawing at every change. New text ends any selection anyway, so the label is
    // plain until the mouse asks for a selection again.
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

void TLabel::contextMenuEvent(QContextMenuEvent* Event)
{
    // QLabel's own menu does not open for plain text made selectable on demand, so the
    // label builds the standard one itself.
    AllowSelection();
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* copy = menu->addAction(QCoreApplication::translate("QWidgetTextControl", "&Copy"),
                                    this, &TLabel::CopySelection);
    copy->setShortcut(QKeySequence::Copy);
    copy->setEnabled(hasSelectedText());
    QAction* selectAll = menu->addAction(
        QCoreApplication::translate("QWidgetTextControl", "Select All"), this, &TLabel::SelectAll);
    selectAll->setShortcut(QKeySequence::SelectAll);
    menu->popup(Event->globalPos());
    Event->accept();
}

void TLabel::CopySelection()
{
    // The selection marks line ends as paragraph separators; the clipboard gets line feeds.
    QString selected = selectedText();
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

#include "TLabel.h"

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
    AllowSelection(); // the menu offers Copy and Select All
    QLabel::contextMenuEvent(Event);
}

} // namespace forms

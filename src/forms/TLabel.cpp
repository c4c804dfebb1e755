// SPDX-License-Identifier: MIT
#include "TLabel.h"

namespace forms {

TLabel::TLabel(QWidget* Parent) : QLabel(Parent), selection_(*this)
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
    if (choice_ && parentWidget() != nullptr)
        TakeWindowFont(parentWidget()->font());
}

void TLabel::SetFontChoice(FontChoice Choice)
{
    choice_ = std::move(Choice);
    captionSet_ = false; // the caption shown now was not chosen for
    if (parentWidget() != nullptr)
        TakeWindowFont(parentWidget()->font());
}

void TLabel::TakeWindowFont(const QFont& Window)
{
    windowFont_ = Window;
    choicePending_ = static_cast<bool>(choice_);
    if (captionSet_)
        ChooseFontNow();
}

void TLabel::ChooseFontNow()
{
    if (!choicePending_)
        return;
    choicePending_ = false;
    setFont(choice_(windowFont_, contentsRect().width()));
}

void TLabel::SetCaption(const std::string& Caption)
{
    selection_.End();
    captionSet_ = true;
    ChooseFontNow();
    // QLabel tells assistive technology that its name, which is its text, changed.
    setText(QString::fromStdString(Caption));
}

} // namespace forms

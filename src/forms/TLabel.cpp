#include "TLabel.h"

namespace forms {

TLabel::TLabel(QWidget* Parent) : QLabel(Parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(false);
    setAutoFillBackground(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
}

void TLabel::SetCaption(const std::string& Caption)
{
    // QLabel tells assistive technology that its name, which is its text, changed.
    setText(QString::fromStdString(Caption));
}

} // namespace forms

#include "TRadioButton.h"

namespace forms {

TRadioButton::TRadioButton(QWidget* Parent) : QRadioButton(Parent) {}

void TRadioButton::SetCaption(const std::string& Caption)
{
    setText(QString::fromStdString(Caption));
}

} // namespace forms

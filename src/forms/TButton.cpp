// SPDX-License-Identifier: MIT
#include "TButton.h"

#include "TApplication.h"

#include <QKeyEvent>

namespace forms {

TButton::TButton(QWidget* Parent) : QPushButton(Parent)
{
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { Fire(OnClick, this); });
}

void TButton::SetCaption(const std::string& Caption)
{
    setText(QString::fromStdString(Caption));
}

void TButton::keyPressEvent(QKeyEvent* Event)
{
    // Qt's push buttons take Return only inside dialogs; here it clicks as Space does.
    if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QPushButton::keyPressEvent(Event);
}

} // namespace forms

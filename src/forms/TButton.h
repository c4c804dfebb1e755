// SPDX-License-Identifier: MIT
#pragma once

#include "Types.h"

#include <QPushButton>
#include <string>

namespace forms {

// A push button. A click with the mouse, or Space, Enter or Return while it has the focus,
// runs OnClick.
class TButton : public QPushButton
{
public:
    explicit TButton(QWidget* Parent);

    void SetCaption(const std::string& Caption);

    TNotifyEvent OnClick;

protected:
    void keyPressEvent(QKeyEvent* Event) override;
};

} // namespace forms

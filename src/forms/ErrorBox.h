// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <string>

class QWidget;

namespace forms {

// The error box: Message (with a full stop where it ends in a letter or digit), Title as
// its caption, the error icon and one OK button, modal to the whole application. Returns
// when it is closed.
void ShowErrorBox(const QString& Title, const std::string& Message, QWidget* Parent);

// Shows the exception being handled in the error box: call it from a catch block. EAbort
// passes silently; an error that is not an Exception shows its text, or a plain message
// where it has none.
void ShowCurrentException(const QString& Title, QWidget* Parent);

} // namespace forms

// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <string>

// The two text rules of the application object, kept apart from Qt's event machinery so
// they can be checked on their own.
namespace forms {

// The title from the executable's path: the file name up to its first ".", with every
// character after the first in lower case. "/opt/ANGLE.V2.EXE" gives "Angle".
QString TitleFromExecutable(const QString& Path);

// The error box's text: a "." is added when the last byte's code is above that of "."
// (letters, digits, and every byte of a multi-byte UTF-8 character). Empty stays empty.
std::string WithFullStop(std::string Message);

} // namespace forms

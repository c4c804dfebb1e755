// SPDX-License-Identifier: MIT
#include "DecimalSeparator.h"

#include <QList>

namespace forms {

// Counts code points, so a surrogate pair passes as one character; empty text gives ".".
std::string DecimalSeparatorFrom(const QString& LocalePoint)
{
    return LocalePoint.toUcs4().size() == 1 ? LocalePoint.toStdString() : std::string(".");
}

} // namespace forms

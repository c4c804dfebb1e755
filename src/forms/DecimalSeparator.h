// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <string>

namespace forms {

// The decimal symbol numbers are written with, from the one the locale gives: that one
// where it is a single character (in UTF-8, which may take several bytes), else ".", since
// a reading must stay one number whatever the locale says.
std::string DecimalSeparatorFrom(const QString& LocalePoint);

} // namespace forms

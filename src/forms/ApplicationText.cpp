// SPDX-License-Identifier: MIT
#include "ApplicationText.h"

namespace forms {

QString TitleFromExecutable(const QString& Path)
{
    const QString fileName = Path.section(QLatin1Char('/'), -1);
    const QString stem = fileName.section(QLatin1Char('.'), 0, 0);
    if (stem.isEmpty())
        return stem;
    // Keep the first character whole, also when it takes two UTF-16 units.
    const qsizetype firstLength = stem.at(0).isHighSurrogate() && stem.size() > 1 ? 2 : 1;
    return stem.left(firstLength) + stem.mid(firstLength).toLower();
}

std::string WithFullStop(std::string Message)
{
    if (!Message.empty() && static_cast<unsigned char>(Message.back()) > '.')
        Message += '.';
    return Message;
}

} // namespace forms

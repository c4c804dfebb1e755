// SPDX-License-Identifier: MIT
#include "ToolkitTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace forms {

// Loads Qt's own catalogue for the default locale and installs it. Installing doesn't transfer
// ownership, so Application is the translator's parent; one that loads nothing is deleted at once.
void LoadToolkitTranslations(QCoreApplication& Application)
{
    auto* translator = new QTranslator(&Application);
    if (translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace forms

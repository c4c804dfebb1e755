// SPDX-License-Identifier: MIT
#include "FontCheck.h"

#include <QFontDatabase>
#include <QString>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace platform {

void SayWhenThereAreNoFonts(const char* Program)
{
    // After the window is shown: its first paint reads the fonts anyway, so asking then
    // costs the start nothing.
    QTimer::singleShot(0, [Program] {
        // With no font, the toolkit still lists its own generic names, and nothing else.
        // Asking for the list loads no font, which resolving one would.
        const QStringList families = QFontDatabase::families();
        const bool none = std::all_of(families.begin(), families.end(), [](const QString& f) {
            return f == QLatin1String("Sans Serif") || f == QLatin1String("Serif") ||
                   f == QLatin1String("Monospace");
        });
        if (none)
            std::fprintf(stderr,
                         "%s: no fonts were found, so no text can be shown; install "
                         "fonts-dejavu-core, which gives the default face\n",
                         Program);
    });
}

} // namespace platform

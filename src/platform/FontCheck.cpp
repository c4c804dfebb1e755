// SPDX-License-Identifier: MIT
#include "FontCheck.h"

#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QTimer>
#include <cstdio>

namespace platform {

void SayWhenThereAreNoFonts(const char* Program)
{
    // After the window is shown: its first paint reads the fonts anyway, so asking then
    // costs the start nothing.
    QTimer::singleShot(0, [Program] {
        // With no font, the toolkit still lists its generic names, but the window's font
        // resolves to no family at all.
        if (QFontInfo(QGuiApplication::font()).family().isEmpty())
            std::fprintf(stderr,
                         "%s: no fonts were found, so no text can be shown; install "
                         "fonts-dejavu-core, which gives the default face\n",
                         Program);
    });
}

} // namespace platform

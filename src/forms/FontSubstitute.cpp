// SPDX-License-Identifier: MIT
#include "FontSubstitute.h"

#include <QFontDatabase>
#include <QStringList>

namespace forms {

QFont SubstituteFont(const std::string& DesignedName, int PixelHeight)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(PixelHeight);
    // The classic 8-point dialog face is narrow, narrower than the sans-serifs desktops
    // default to. The first of the real narrow sans-serif faces that is installed is taken:
    // Liberation Sans Narrow (fonts-liberation), the faces fontconfig gives its metrics, then
    // a condensed face of another design; else the desktop's own. Qt picks when the font is
    // first used.
    if (DesignedName == "MS Sans Serif")
        font.setFamilies({QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Arial Narrow"),
                          QStringLiteral("Nimbus Sans Narrow"),
                          QStringLiteral("Nimbus Sans L Condensed"),
                          QStringLiteral("DejaVu Sans Condensed"), font.family()});
    return font;
}

} // namespace forms

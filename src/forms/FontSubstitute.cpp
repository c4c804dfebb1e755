// SPDX-License-Identifier: MIT
#include "FontSubstitute.h"

#include <QFontDatabase>
#include <QFontInfo>

namespace forms {

const QStringList& NarrowFaces()
{
    // Liberation Sans Narrow (fonts-liberation), the faces fontconfig treats as having its
    // metrics, then a condensed face of another design.
    static const QStringList faces{
        QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Arial Narrow"),
        QStringLiteral("Nimbus Sans Narrow"),     QStringLiteral("Nimbus Sans L Condensed"),
        QStringLiteral("DejaVu Sans Condensed"),
    };
    return faces;
}

namespace {

// The family of the face that Font gives. Qt names a family that two foundries ship
// "Family [foundry]".
QString FamilyGiven(const QFont& Font)
{
    return QFontInfo(Font).family().section(QStringLiteral(" ["), 0, 0);
}

} // namespace

bool IsNarrow(const QFont& Font)
{
    return NarrowFaces().contains(FamilyGiven(Font));
}

std::optional<QFont> InNarrowFace(QFont Font, const QString& Family)
{
    // fontconfig answers any request; what it gives counts where it is one of the narrow
    // faces, which share their widths (or, for the last, their kind).
    Font.setFamily(Family);
    const QString given = FamilyGiven(Font);
    if (!NarrowFaces().contains(given))
        return std::nullopt;
    Font.setFamily(given);
    return Font;
}

QFont SubstituteFont(const std::string& DesignedName, int PixelHeight)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(PixelHeight);
    // The classic 8-point dialog face is narrow, narrower than the sans-serifs desktops
    // default to. The first of the narrow faces that is installed is taken, else the
    // desktop's own. Qt picks when the font is first used, so the window asks to be shown
    // while fontconfig still reads its configuration.
    if (DesignedName == "MS Sans Serif")
        font.setFamilies(NarrowFaces() + QStringList{font.family()});
    return font;
}

} // namespace forms

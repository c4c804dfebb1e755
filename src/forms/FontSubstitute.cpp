#include "FontSubstitute.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <array>
#include <utility>

namespace forms {
namespace {

// Designed face, and a stand-in of its kind and width that Debian ships.
constexpr std::array<std::pair<const char*, const char*>, 1> StandIns{{
    // The classic 8-point dialog face: narrow, so Liberation Sans Narrow (fonts-liberation)
    // rather than the wider sans-serifs that desktops default to.
    {"MS Sans Serif", "Liberation Sans Narrow"},
}};

} // namespace

QFont SubstituteFont(const std::string& DesignedName, int PixelHeight)
{
    for (const auto& [designed, standIn] : StandIns) {
        if (DesignedName != designed)
            continue;
        QFont font{QString::fromLatin1(standIn)};
        font.setPixelSize(PixelHeight);
        if (QFontInfo(font).family() == font.family())
            return font;
    }
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(PixelHeight);
    return font;
}

} // namespace forms

#include "FontFit.h"

#include "FontSubstitute.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace forms {
namespace {

constexpr qreal Spare = 2.0;       // pixels of background after the last ink
constexpr int NarrowestShare = 66; // below two thirds of its width a face blurs together
constexpr int SmallestPixelHeight = 9;

QChar WidestDigit(const QFontMetricsF& Metrics)
{
    QChar widest = QLatin1Char('0');
    for (char c = '1'; c <= '9'; ++c)
        if (Metrics.horizontalAdvance(QLatin1Char(c)) > Metrics.horizontalAdvance(widest))
            widest = QLatin1Char(c);
    return widest;
}

// The stretch at which a face is drawn as designed: 100 for a face of normal width, about
// 75 for a narrow one, found from its widths as it is and at stretch 100.
qreal NaturalStretch(QFont Font)
{
    const QString probe = QStringLiteral("0123456789 Degree Radian");
    Font.setStretch(QFont::AnyStretch);
    const qreal natural = QFontMetricsF(Font).horizontalAdvance(probe);
    Font.setStretch(QFont::Unstretched);
    const qreal normal = QFontMetricsF(Font).horizontalAdvance(probe);
    return normal > 0 ? 100.0 * natural / normal : 100.0;
}

} // namespace

bool ShowsWhole(const QFont& Font, const QStringList& Lines, int Width)
{
    const QFontMetricsF metrics(Font);
    const QChar digit = WidestDigit(metrics);
    for (QString line : Lines) {
        line.replace(QLatin1Char('#'), digit);
        // The advance, and the ink, which may reach past it (an italic, a wide sign).
        const qreal end =
            std::max(metrics.horizontalAdvance(line), metrics.boundingRect(line).right());
        if (end > Width - Spare)
            return false;
    }
    return true;
}

QFont FontToShowWhole(const QFont& Base, const QStringList& Lines, int Width)
{
    if (ShowsWhole(Base, Lines, Width))
        return Base;
    // Real narrow faces at their natural width, before anything is squeezed. The narrowest
    // installed is kept as the one to squeeze.
    QFont narrowest = Base;
    if (!NarrowFaces().contains(QFontInfo(Base).family().section(QStringLiteral(" ["), 0, 0))) {
        for (const QString& face : NarrowFaces()) {
            bool found = false;
            const QFont narrow = InFamily(Base, face, found);
            if (!found)
                continue;
            if (ShowsWhole(narrow, Lines, Width))
                return narrow;
            if (narrowest == Base)
                narrowest = narrow;
        }
    }
    // Squeezed, keeping the height; then smaller, at the narrowest squeeze. A stretch is
    // a share of a normal face's width, so a narrow face's own width comes first.
    QFont candidate = narrowest;
    const qreal own = NaturalStretch(narrowest);
    const auto squeeze = [own](int percent) {
        return std::max(1, static_cast<int>(std::lround(own * percent / 100.0)));
    };
    for (int percent = 97; percent >= NarrowestShare; percent -= 3) {
        candidate.setStretch(squeeze(percent));
        if (ShowsWhole(candidate, Lines, Width))
            return candidate;
    }
    candidate.setStretch(squeeze(NarrowestShare));
    for (int size = candidate.pixelSize() - 1; size >= SmallestPixelHeight; --size) {
        candidate.setPixelSize(size);
        if (ShowsWhole(candidate, Lines, Width))
            return candidate;
    }
    return candidate;
}

} // namespace forms

// SPDX-License-Identifier: MIT
#include "ReadoutFont.h"

#include "measure/Readout.h"

#include <QFontMetricsF>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr qreal Spare = 2.0;       // pixels of background after the last ink
constexpr int NarrowestShare = 66; // below two thirds of its width a face blurs together
constexpr int SmallestPixelHeight = 9;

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

// Where the longest of Lines ends in Font, '#' standing for its widest digit: its advance, or
// its ink where that reaches further (an italic, a wide sign). Ink is measured only near the
// longest advance, where it can matter.
qreal End(const QFont& Font, QStringList Lines)
{
    const QFontMetricsF metrics(Font);
    QChar digit = QLatin1Char('0');
    for (char c = '1'; c <= '9'; ++c)
        if (metrics.horizontalAdvance(QLatin1Char(c)) > metrics.horizontalAdvance(digit))
            digit = QLatin1Char(c);
    std::vector<qreal> advances;
    for (QString& line : Lines)
        advances.push_back(metrics.horizontalAdvance(line.replace(QLatin1Char('#'), digit)));
    const qreal longest = *std::max_element(advances.begin(), advances.end());
    constexpr qreal InkReach = 3.0; // how far ink may stand out past the advance
    qreal end = longest;
    for (std::size_t i = 0; i < advances.size(); ++i)
        if (advances[i] > longest - InkReach)
            end = std::max(end, metrics.boundingRect(Lines[static_cast<qsizetype>(i)]).right());
    return end;
}

} // namespace

QFont ReadoutFont(const QFont& Window, int Width)
{
    QStringList lines;
    for (const std::string& line : measure::LongestReadoutLines())
        lines.append(QString::fromStdString(line));
    const qreal room = Width - Spare;
    const auto showsWhole = [&lines, room](const QFont& font) { return End(font, lines) <= room; };
    const qreal end = End(Window, lines);
    if (end <= room)
        return Window;
    // Squeezed, keeping the height: widths shrink in step with the stretch, so the first try
    // goes straight to where the lines should fit. Then smaller, at the narrowest squeeze.
    // A stretch is a share of a normal face's width, so a narrow face's own width comes first.
    QFont candidate = Window;
    const qreal own = NaturalStretch(Window);
    const auto squeeze = [own](int percent) {
        return std::max(1, static_cast<int>(std::lround(own * percent / 100.0)));
    };
    const qreal needed = room / std::max(end, 1.0);
    for (int percent = std::min(99, static_cast<int>(needed * 100)); percent >= NarrowestShare;
         --percent) {
        candidate.setStretch(squeeze(percent));
        if (showsWhole(candidate))
            return candidate;
    }
    candidate.setStretch(squeeze(NarrowestShare));
    for (int size = candidate.pixelSize() - 1; size >= SmallestPixelHeight; --size) {
        candidate.setPixelSize(size);
        if (showsWhole(candidate))
            return candidate;
    }
    return candidate;
}

// SPDX-License-Identifier: MIT
#include "ReadoutFont.h"

#include "forms/FontSubstitute.h"
#include "measure/Readout.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <vector>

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

// Where the longest of Lines ends in Font: its advance, or its ink where that reaches
// further (an italic, a wide sign). Ink is measured only near the end, where it can matter.
qreal End(const QFont& Font, const QStringList& Lines)
{
    const QFontMetricsF metrics(Font);
    const QChar digit = WidestDigit(metrics);
    QStringList texts;
    std::vector<qreal> advances;
    qreal end = 0;
    for (QString line : Lines) {
        line.replace(QLatin1Char('#'), digit);
        advances.push_back(metrics.horizontalAdvance(line));
        end = std::max(end, advances.back());
        texts.append(line);
    }
    constexpr qreal InkReach = 3.0; // how far ink may stand out past the advance
    const qreal longest = end;
    for (qsizetype i = 0; i < texts.size(); ++i)
        if (advances[static_cast<std::size_t>(i)] > longest - InkReach)
            end = std::max(end, metrics.boundingRect(texts[i]).right());
    return end;
}

// Whether Line has, one for one, each character of Other: then it is no narrower.
bool Holds(const QString& Line, QString Other)
{
    for (const QChar c : Line) {
        const qsizetype at = Other.indexOf(c);
        if (at >= 0)
            Other.remove(at, 1);
    }
    return Other.isEmpty();
}

// Lines less those that another line holds: only the others can be the widest. Measuring
// text is what the fit costs.
QStringList Candidates(const QStringList& Lines)
{
    QStringList kept;
    for (qsizetype i = 0; i < Lines.size(); ++i) {
        bool held = false;
        for (qsizetype j = 0; j < Lines.size() && !held; ++j)
            held = j != i && Lines[j].size() > Lines[i].size() && Holds(Lines[j], Lines[i]);
        if (!held)
            kept.append(Lines[i]);
    }
    return kept;
}

// Whether every one of Lines shows whole in Font, with Spare pixels after the last ink.
bool ShowsWhole(const QFont& Font, const QStringList& Lines, int Width)
{
    return End(Font, Lines) <= Width - Spare;
}

} // namespace

QFont FontToShowWhole(const QFont& Base, const QStringList& Lines, int Width)
{
    const QStringList widest = Candidates(Lines);
    if (ShowsWhole(Base, widest, Width))
        return Base;
    // Real narrow faces at their natural width, before anything is squeezed. The narrowest
    // installed is kept as the one to squeeze.
    QFont narrowest = Base;
    if (!forms::IsNarrow(Base)) {
        for (const QString& face : forms::NarrowFaces()) {
            const std::optional<QFont> narrow = forms::InNarrowFace(Base, face);
            if (!narrow)
                continue;
            if (ShowsWhole(*narrow, widest, Width))
                return *narrow;
            if (narrowest == Base)
                narrowest = *narrow;
        }
    }
    // Squeezed, keeping the height: widths shrink in step with the stretch, so the first try
    // goes straight to where the lines should fit. Then smaller, at the narrowest squeeze.
    // A stretch is a share of a normal face's width, so a narrow face's own width comes first.
    QFont candidate = narrowest;
    const qreal own = NaturalStretch(narrowest);
    const auto squeeze = [own](int percent) {
        return std::max(1, static_cast<int>(std::lround(own * percent / 100.0)));
    };
    const qreal needed = (Width - Spare) / std::max(End(narrowest, widest), 1.0);
    for (int percent = std::min(99, static_cast<int>(needed * 100)); percent >= NarrowestShare;
         --percent) {
        candidate.setStretch(squeeze(percent));
        if (ShowsWhole(candidate, widest, Width))
            return candidate;
    }
    candidate.setStretch(squeeze(NarrowestShare));
    for (int size = candidate.pixelSize() - 1; size >= SmallestPixelHeight; --size) {
        candidate.setPixelSize(size);
        if (ShowsWhole(candidate, widest, Width))
            return candidate;
    }
    return candidate;
}

QFont ReadoutFont(const QFont& Window, int Width)
{
    QStringList lines;
    for (const std::string& line : measure::LongestReadoutLines())
        lines.append(QString::fromStdString(line));
    return FontToShowWhole(Window, lines, Width);
}

// SPDX-License-Identifier: MIT
// Every reading the label can show stays whole inside it, with background after its last
// ink, in the font the window really has: the longest line of every form with each digit in
// every place, drawn at four pixel ratios; every reading of the drawing area; and every
// reading of a drag far beyond the window. The same suite runs again with the Liberation
// faces hidden from fontconfig, and with every narrow face hidden (tests/app/CMakeLists.txt).
#include "Form1Fixture.h"
#include "measure/Measure.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

class ReadoutFitTest : public Form1Fixture {
protected:
    // The label's font is fitted once it shows a reading.
    void SetUp() override {
        Form1Fixture::SetUp();
        ReleaseOnArea(5, 5);
    }

    // The third line of the readout for points (0, 0) and (h, v).
    static std::string ReadingLine(int h, int v, bool degrees, const char* separator) {
        const std::string text = measure::ReadoutText(
            {0, 0}, {h, v}, measure::LineAngle({0, 0}, {h, v}, degrees), degrees, separator);
        return text.substr(text.rfind('\n') + 1);
    }

    // Whether each line's ink, as the label draws it, ends two pixels or more inside the
    // label. Drawing every line would take minutes: the widest by advance are drawn, as ink
    // reaches at most a few pixels past a line's advance.
    void ExpectWhole(const std::unordered_set<std::string>& lines) {
        const QFontMetricsF metrics(form->Label1->font());
        std::vector<std::pair<qreal, QString>> widths;
        for (const std::string& line : lines) {
            const QString text = QString::fromStdString(line);
            widths.emplace_back(metrics.horizontalAdvance(text), text);
        }
        const auto widest = widths.begin() + std::min<std::ptrdiff_t>(96, std::ssize(widths));
        std::partial_sort(widths.begin(), widest, widths.end(),
                          [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const qreal ratio : {1.0, 1.5}) {
            const int limit = static_cast<int>(form->Label1->width() * ratio) - 1 -
                              static_cast<int>(2 * ratio); // two pixels of background
            for (auto batch = widths.begin(); batch < widest; batch += 12) {
                QStringList some;
                for (auto line = batch; line < std::min(batch + 12, widest); ++line)
                    some.append(line->second);
                const std::vector<int> ends = InkEnds(some, ratio);
                for (qsizetype i = 0; i < some.size(); ++i)
                    EXPECT_LE(ends[static_cast<std::size_t>(i)], limit)
                        << '"' << some[i].toStdString() << "\" at ratio " << ratio;
            }
        }
    }

    // The rightmost column with ink of each line of text drawn in the label at Ratio.
    std::vector<int> InkEnds(const QStringList& lines, qreal ratio) {
        form->Label1->setText(lines.join(QLatin1Char('\n')));
        const QSize size = form->Label1->size() * ratio;
        QImage image(size, QImage::Format_ARGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::magenta);
        form->Label1->render(&image);
        const QRgb background = form->Label1->palette().color(QPalette::Window).rgb();
        const qreal lineHeight = QFontMetricsF(form->Label1->font()).lineSpacing() * ratio;
        std::vector<int> ends;
        for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
            int end = -1;
            for (int y = static_cast<int>(i * lineHeight);
                 y < std::min(image.height(), static_cast<int>((i + 1) * lineHeight)); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixel(x, y) != background)
                        end = std::max(end, x);
            ends.push_back(end);
        }
        return ends;
    }
};

// Every line the label can show, in its longest form, '#' standing for any digit. Points lie
// within -32768 to 32767. Readings lie from 0 to a right angle, the smallest non-zero one for
// legs of 65535 and 1; they have up to 15 significant digits, written plainly with up to three
// zeros after the separator from 0.0001 up, and as "d.ddddE-n" below. Every form comes with
// "." and with "," as the separator.
TEST_F(ReadoutFitTest, TheLongestLineOfEveryFormShowsWholeAtEveryPixelRatio) {
    // Each pattern with each digit in every place of a '#'.
    QStringList lines;
    const auto everyDigit = [&lines](const QString& pattern) {
        for (char digit = '0'; digit <= '9'; ++digit)
            lines.append(QString(pattern).replace(QLatin1Char('#'), QLatin1Char(digit)));
    };
    everyDigit(QStringLiteral("( -#####, -##### )")); // two five-digit negative coordinates
    const char* const readings[] = {
        "Degree = ##.#############°",     // 10 and above
        "Degree = #.##############°",     // 1 to 10
        "Degree = 0.###############°",    // 0.1 to 1
        "Degree = 0.0###############°",   // 0.01 to 0.1
        "Degree = 0.00###############°",  // 0.001 to 0.01
        "Degree = 0.000###############°", // 0.0001 to 0.001: the smallest, 0.000874...
        "Radian = #.##############",      // 1 to 10: the largest, 1.5707...
        "Radian = 0.###############",     // 0.1 to 1
        "Radian = 0.0###############",    // 0.01 to 0.1
        "Radian = 0.00###############",   // 0.001 to 0.01
        "Radian = 0.000###############",  // 0.0001 to 0.001
        "Radian = #.##############E-#",   // below 0.0001: the smallest, 1.5259...E-5
    };
    for (const char separator : {'.', ','})
        for (const char* reading : readings)
            everyDigit(
                QString::fromUtf8(reading).replace(QLatin1Char('.'), QLatin1Char(separator)));
    const QFont font = form->Label1->font();
    std::printf("label font %s, %d px, stretch %d (window font %s)\n",
                qPrintable(QFontInfo(font).family()), QFontInfo(font).pixelSize(), font.stretch(),
                qPrintable(QFontInfo(form->font()).family()));

    for (const qreal ratio : {1.0, 1.25, 1.5, 2.0}) {
        SCOPED_TRACE(testing::Message() << "device pixel ratio " << ratio);
        const int limit = static_cast<int>(form->Label1->width() * ratio) - 1 -
                          static_cast<int>(2 * ratio); // two pixels of background
        int widestEnd = -1;
        QString widestLine;
        // Twelve lines at a time fit the label's height.
        for (qsizetype first = 0; first < lines.size(); first += 12) {
            const QStringList some = lines.mid(first, 12);
            const std::vector<int> ends = InkEnds(some, ratio);
            for (qsizetype i = 0; i < some.size(); ++i) {
                EXPECT_GE(ends[static_cast<std::size_t>(i)], 0)
                    << "no ink: " << some[i].toStdString();
                EXPECT_LE(ends[static_cast<std::size_t>(i)], limit) << some[i].toStdString();
                if (ends[static_cast<std::size_t>(i)] > widestEnd) {
                    widestEnd = ends[static_cast<std::size_t>(i)];
                    widestLine = some[i];
                }
            }
        }
        std::printf("ratio %.2f: widest \"%s\", ink to column %d of %d\n", ratio,
                    qPrintable(widestLine), widestEnd,
                    static_cast<int>(form->Label1->width() * ratio));
    }
}

TEST_F(ReadoutFitTest, EveryReadingInTheDrawingAreaShowsWhole) {
    std::unordered_set<std::string> lines;
    for (int h = 0; h <= 504; ++h)
        for (int v = 0; v <= 440; ++v)
            for (const bool degrees : {false, true})
                for (const char* separator : {".", ","})
                    lines.insert(ReadingLine(h, v, degrees, separator));
    ExpectWhole(lines);
}

// A drag that ends far beyond the window reaches legs of up to 65535 pixels: the smallest
// readings, in their longest forms, unit sign included.
TEST_F(ReadoutFitTest, EveryReadingOfAFarDragShowsWhole) {
    std::unordered_set<std::string> lines;
    for (int h = 1; h <= 65535; ++h)
        for (const bool degrees : {false, true}) {
            lines.insert(ReadingLine(h, 1, degrees, "."));
            lines.insert(ReadingLine(h, 3, degrees, ","));
        }
    ExpectWhole(lines);
}

// Rescuing the readout narrows the label's font alone: buttons and radio captions keep the
// window's.
TEST_F(ReadoutFitTest, OnlyTheLabelIsNarrowed) {
    EXPECT_EQ(form->Button1->font(), form->font());
    EXPECT_EQ(form->RadioButton1->font(), form->font());
    EXPECT_GE(QFontInfo(form->Label1->font()).pixelSize(), 9) << "the floor";
}

} // namespace

// Every reading the label can show stays whole inside it, in the font the window really has:
// measured over every pair of legs in the drawing area, and for the widest texts any drag
// can make. Also with the designed face missing, and on screen at two pixel ratios.
#include "Form1Fixture.h"
#include "measure/Angle.h"
#include "measure/Readout.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <string>
#include <unordered_set>

namespace {

class ReadoutFitTest : public Form1Fixture
{
protected:
    // The third line of the readout for points (0, 0) and (h, v).
    static std::string ReadingLine(int h, int v, bool degrees, const char* separator)
    {
        const std::string text = measure::ReadoutText(
            {0, 0}, {h, v}, measure::LineAngle({0, 0}, {h, v}, degrees), degrees, separator);
        return text.substr(text.rfind('\n') + 1);
    }

    double Advance(const std::string& line) const
    {
        return QFontMetricsF(form->Label1->font()).horizontalAdvance(QString::fromStdString(line));
    }

    int Room() const { return form->Label1->contentsRect().width(); }

    // Checks every third line of the drawing area's readings in both units and with either
    // decimal separator; returns the widest with its advance.
    std::pair<std::string, double> CheckEveryReadingInTheArea()
    {
        std::unordered_set<std::string> lines;
        for (int h = 0; h <= 504; ++h)
            for (int v = 0; v <= 440; ++v)
                for (const bool degrees : {false, true})
                    for (const char* separator : {".", ","})
                        lines.insert(ReadingLine(h, v, degrees, separator));
        std::pair<std::string, double> widest{"", 0.0};
        long clipped = 0;
        for (const std::string& line : lines) {
            const double advance = Advance(line);
            if (advance > Room() && ++clipped <= 5)
                ADD_FAILURE() << '"' << line << "\" advances " << advance << " px in " << Room();
            if (advance > widest.second)
                widest = {line, advance};
        }
        EXPECT_EQ(clipped, 0) << "of " << lines.size() << " different lines";
        return widest;
    }
};

TEST_F(ReadoutFitTest, EveryReadingInTheDrawingAreaFitsTheLabel)
{
    const QFontInfo face(form->Label1->font());
    const auto [line, advance] = CheckEveryReadingInTheArea();
    std::printf("font %s, %d px, stretch %d: widest reading \"%s\" advances %.2f of %d px\n",
                qPrintable(face.family()), face.pixelSize(), form->Label1->font().stretch(),
                line.c_str(), advance, Room());
}

// Beyond the area a drag can reach legs of up to 65535 pixels. The readings in exponent form
// always fit whole; the longest plain forms of the smallest readings may lose their unit sign.
TEST_F(ReadoutFitTest, AnExponentIsNeverCutAndFarDragsLoseAtMostTheDegreeSign)
{
    std::pair<std::string, double> widest{"", 0.0};
    for (int h = 1; h <= 65535; ++h)
        for (const bool degrees : {false, true}) {
            const std::string line = ReadingLine(h, 1, degrees, ".");
            const double advance = Advance(line);
            if (advance > widest.second)
                widest = {line, advance};
            if (line.find('E') != std::string::npos) {
                ASSERT_LE(advance, Room()) << line;
            } else if (degrees) {
                const std::string digits = line.substr(0, line.size() - 2); // "°" is 2 bytes
                ASSERT_LE(Advance(digits), Room() + 1.0) << line; // ink ends inside the last pixel
            } else {
                ASSERT_LE(advance, Room()) << line;
            }
        }
    std::printf("widest reading of any drag \"%s\" advances %.2f of %d px\n", widest.first.c_str(),
                widest.second, Room());
}

// Where the designed face's stand-in is not installed the window's font is condensed, or
// made smaller, until the readings fit all the same.
TEST_F(ReadoutFitTest, WithoutTheStandInFaceTheFallbackStillFitsEveryReading)
{
    form->SetFont("No Such Face", 11);
    ASSERT_NE(QFontInfo(form->Label1->font()).family(), QStringLiteral("Liberation Sans Narrow"));
    EXPECT_EQ(form->Button1->font(), form->Label1->font()) << "one font for all controls";
    const auto [line, advance] = CheckEveryReadingInTheArea();
    std::printf("fallback %s, %d px, stretch %d: widest reading \"%s\" advances %.2f\n",
                qPrintable(QFontInfo(form->Label1->font()).family()),
                QFontInfo(form->Label1->font()).pixelSize(), form->Label1->font().stretch(),
                line.c_str(), advance);
}

// What the screen shows: the ink of the third line ends inside the label, with columns of
// the label's background to its right, at device pixel ratios 1 and 2.
TEST_F(ReadoutFitTest, TheInkOfTheReadingEndsInsideTheLabel)
{
    QTest::mouseClick(Window(), Qt::LeftButton, {}, CentreOf(form->Button1));
    ReleaseOnArea(120, 300);
    QTest::mouseClick(Window(), Qt::LeftButton, {}, CentreOf(form->Button2));
    ReleaseOnArea(200, 200);
    ASSERT_EQ(Label(), "( 120, 300 )\n( 200, 200 )\nDegree = 51.3401917459099°");

    for (const qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(testing::Message() << "device pixel ratio " << ratio);
        const QSize size = form->Label1->size() * ratio;
        QImage image(size, QImage::Format_ARGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::magenta);
        form->Label1->render(&image);
        const QRgb background = form->Label1->palette().color(QPalette::Window).rgb();
        // Rows of the third line: from two line heights down to three.
        const int lineHeight = QFontMetrics(form->Label1->font()).lineSpacing();
        const int top = static_cast<int>(2 * lineHeight * ratio);
        const int bottom = static_cast<int>(3 * lineHeight * ratio);
        int inkRight = -1;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != background)
                    inkRight = std::max(inkRight, x);
        ASSERT_GE(inkRight, 0) << "no ink on the third line";
        EXPECT_LT(inkRight, image.width() - static_cast<int>(4 * ratio))
            << "the ink reaches the label's right edge";
        std::printf("ratio %.0f: ink of the third line ends at column %d of %d\n", ratio, inkRight,
                    image.width());
    }
}

} // namespace

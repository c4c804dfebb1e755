// SPDX-License-Identifier: MIT
// The drawing area's picture in device pixels, at the device pixel ratio that the test is run
// at (TEST_SCALE_FACTOR): every mark one solid square of the same side, centred on its point,
// and the line one even stroke, after real releases through the window. At whole ratios the
// picture is the one-to-one picture, each pixel made ratio x ratio.
#include "CaseName.h"
#include "Form1Fixture.h"
#include "forms/TCanvas.h"

#include <QImage>
#include <cmath>
#include <optional>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

namespace {

const QRgb Red = qRgb(255, 0, 0);
const QRgb Blue = qRgb(0, 0, 255);
const QRgb Black = qRgb(0, 0, 0);

struct Case
{
    const char* what;
    QPoint point1, point2;
};

void PrintTo(const Case& Case, std::ostream* Out)
{
    *Out << Case.what;
}

// The one-to-one picture of the same release, drawn on a bare canvas as a release draws:
// red and blue squares offset by offset, then the line.
struct OneToOne
{
    QImage image{505, 441, QImage::Format_ARGB32_Premultiplied};
    forms::TCanvas canvas{image, [](const QRect&) {}};

    OneToOne(QPoint First, QPoint Second)
    {
        image.fill(Qt::transparent);
        canvas.SetGrid(image.size(), 1.0);
        for (int i = -1; i <= 1; ++i)
            for (int j = -1; j <= 1; ++j) {
                canvas.SetMarkPixel(First.x(), First.y(), i, j, forms::clRed);
                canvas.SetMarkPixel(Second.x(), Second.y(), i, j, forms::clBlue);
            }
        canvas.MoveTo(First.x(), First.y());
        canvas.LineTo(Second.x(), Second.y());
    }
};

class DevicePixels : public Form1Fixture, public testing::WithParamInterface<Case>
{
protected:
    double ratio = 1;
    int side = 3;      // a mark's side
    int thickness = 1; // the line's, across its main axis
    QImage device;

    void SetUp() override
    {
        Form1Fixture::SetUp();
        ratio = form->PaintBox1->devicePixelRatioF();
        side = static_cast<int>(std::lround(3 * ratio));
        thickness = std::max(1, static_cast<int>(std::lround(ratio)));
    }

    void Place(QPoint Point1, QPoint Point2)
    {
        Click(form->Button1);
        ReleaseOnArea(Point1.x(), Point1.y());
        Click(form->Button2);
        ReleaseOnArea(Point2.x(), Point2.y());
        device = DevicePainted();
    }

    // What the drawing area paints, in device pixels, on a transparent ground.
    QImage DevicePainted() const
    {
        const QSize size = form->PaintBox1->size();
        QImage painted(static_cast<int>(std::ceil(size.width() * ratio)),
                       static_cast<int>(std::ceil(size.height() * ratio)),
                       QImage::Format_ARGB32_Premultiplied);
        painted.setDevicePixelRatio(ratio);
        painted.fill(Qt::transparent);
        form->PaintBox1->render(&painted, QPoint(), QRegion(), QWidget::RenderFlags());
        return painted;
    }

    QRgb At(int x, int y) const { return device.valid(x, y) ? device.pixel(x, y) : 0; }

    // The device pixels that a pointer on them names the logical pixel P by, along one axis:
    // those d with floor(d / ratio) == P, as the toolkit divides.
    std::pair<int, int> TileOf(int P) const
    {
        int lo = static_cast<int>(std::floor(P * ratio)) - 2;
        while (std::floor(lo / ratio) < P)
            ++lo;
        int hi = lo;
        while (std::floor((hi + 1) / ratio) == P)
            ++hi;
        return {lo, hi};
    }
    // The middle of a logical pixel's device pixels, as a position, and the device pixel
    // there (the first of the two middle ones).
    QPointF Middle(QPoint p) const
    {
        const auto [left, right] = TileOf(p.x());
        const auto [top, bottom] = TileOf(p.y());
        return {(left + right + 1) / 2.0, (top + bottom + 1) / 2.0};
    }
    QPoint Centre(QPoint p) const
    {
        const auto [left, right] = TileOf(p.x());
        const auto [top, bottom] = TileOf(p.y());
        return {(left + right) / 2, (top + bottom) / 2};
    }

    // Whether the black pixels are one piece, corners touching, that holds From.
    bool OneBlackPiece(QPoint From) const
    {
        std::set<std::pair<int, int>> black;
        for (int y = 0; y < device.height(); ++y)
            for (int x = 0; x < device.width(); ++x)
                if (device.pixel(x, y) == Black)
                    black.insert({x, y});
        if (!black.count({From.x(), From.y()}))
            return false;
        std::vector<std::pair<int, int>> todo{{From.x(), From.y()}};
        black.erase({From.x(), From.y()});
        while (!todo.empty()) {
            const auto [x, y] = todo.back();
            todo.pop_back();
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (black.erase({x + dx, y + dy}) != 0)
                        todo.push_back({x + dx, y + dy});
        }
        return black.empty();
    }

    // The box of every pixel of that colour.
    QRect Box(QRgb colour) const
    {
        QRect box;
        for (int y = 0; y < device.height(); ++y)
            for (int x = 0; x < device.width(); ++x)
                if (device.pixel(x, y) == colour)
                    box |= QRect(x, y, 1, 1);
        return box;
    }

    // A mark wholly on the area, the other mark apart from it: one solid square of the
    // mark's side, its colour or the line's black throughout, centred on the point.
    void ExpectSquare(QRgb colour, QPoint point, const char* what) const
    {
        const QRect box = Box(colour);
        EXPECT_EQ(box.size(), QSize(side, side)) << what;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                ASSERT_TRUE(At(x, y) == colour || At(x, y) == Black)
                    << what << " has a hole at " << x << "," << y;
        const QPointF middle = Middle(point);
        EXPECT_LE(std::abs(box.left() + side / 2.0 - middle.x()), 1.0) << what;
        EXPECT_LE(std::abs(box.top() + side / 2.0 - middle.y()), 1.0) << what;
    }

    // Across the line, outside both marks: exactly one run of black, as thick as the line.
    void ExpectEvenStroke(QPoint p1, QPoint p2) const
    {
        const bool alongX = std::abs(p2.x() - p1.x()) >= std::abs(p2.y() - p1.y());
        const QPoint c1 = Centre(p1), c2 = Centre(p2);
        const int from = std::min(alongX ? c1.x() : c1.y(), alongX ? c2.x() : c2.y()) + side;
        const int to = std::max(alongX ? c1.x() : c1.y(), alongX ? c2.x() : c2.y()) - side;
        const int across = alongX ? device.height() : device.width();
        int checked = 0;
        for (int along = std::max(from, 0); along <= to; ++along) {
            const int limit = alongX ? device.width() : device.height();
            if (along >= limit)
                break;
            int runs = 0, black = 0;
            bool inRun = false;
            for (int a = 0; a < across; ++a) {
                const bool isBlack = (alongX ? At(along, a) : At(a, along)) == Black;
                black += isBlack;
                runs += isBlack && !inRun;
                inRun = isBlack;
            }
            ASSERT_EQ(black, thickness) << (alongX ? "column " : "row ") << along;
            ASSERT_EQ(runs, 1) << (alongX ? "column " : "row ") << along;
            ++checked;
        }
        EXPECT_GT(checked, 0);
    }
};

TEST_P(DevicePixels, MarksAreEqualSquaresAndTheLineOneEvenStroke)
{
    const Case& c = GetParam();
    Place(c.point1, c.point2);

    // Only the three inks, and nothing beyond the marks and the line's band.
    const double reach = side + thickness + 2 * ratio;
    const QPointF c1 = Middle(c.point1);
    const QPointF c2 = Middle(c.point2);
    const QPointF d = c2 - c1;
    const double length = std::hypot(d.x(), d.y());
    for (int y = 0; y < device.height(); ++y)
        for (int x = 0; x < device.width(); ++x) {
            const QRgb colour = device.pixel(x, y);
            if (qAlpha(colour) == 0)
                continue;
            ASSERT_TRUE(colour == Red || colour == Blue || colour == Black) << x << "," << y;
            const QPointF p(x + 0.5, y + 0.5);
            double distance = std::hypot(p.x() - c1.x(), p.y() - c1.y());
            if (length > 0) {
                const double t = std::clamp(((p.x() - c1.x()) * d.x() + (p.y() - c1.y()) * d.y()) /
                                                (length * length),
                                            0.0, 1.0);
                distance = std::hypot(p.x() - c1.x() - t * d.x(), p.y() - c1.y() - t * d.y());
            }
            ASSERT_LE(distance, reach) << "stray ink at " << x << "," << y;
        }

    const QPoint offset = c.point2 - c.point1;
    const bool apart = std::abs(offset.x()) > 3 || std::abs(offset.y()) > 3;
    // A mark whose whole square the area shows: at 1.25 its last device column and row
    // straddle its edge, and the toolkit leaves them to what lies beyond.
    const QSize shown(static_cast<int>(std::lround(505 * ratio)),
                      static_cast<int>(std::lround(441 * ratio)));
    const auto onArea = [this, shown](QPoint p) {
        const QPointF middle = Middle(p);
        return p.x() >= 1 && p.y() >= 1 && middle.x() + side / 2.0 + 1 <= shown.width() &&
               middle.y() + side / 2.0 + 1 <= shown.height();
    };
    if (c.point1 == c.point2) {
        // One blue mark, no red and no line.
        EXPECT_TRUE(Box(Red).isEmpty());
        EXPECT_TRUE(Box(Black).isEmpty());
        if (onArea(c.point2))
            ExpectSquare(Blue, c.point2, "the one mark");
    } else {
        // The line starts on point 1's centre and never covers point 2's; it is one piece,
        // also where tiles of unequal width alternate.
        EXPECT_EQ(At(Centre(c.point1).x(), Centre(c.point1).y()), Black);
        EXPECT_TRUE(OneBlackPiece(Centre(c.point1))) << "the line is in pieces";
        if (apart || offset.x() < 0 || (offset.x() == 0 && offset.y() < 0)) {
            EXPECT_EQ(At(Centre(c.point2).x(), Centre(c.point2).y()), Blue);
        }
    }
    if (apart) {
        if (onArea(c.point1))
            ExpectSquare(Red, c.point1, "the red mark");
        if (onArea(c.point2))
            ExpectSquare(Blue, c.point2, "the blue mark");
        if (onArea(c.point1) && onArea(c.point2))
            ExpectEvenStroke(c.point1, c.point2);
    }

    // At whole ratios, exactly the one-to-one picture, each pixel ratio x ratio.
    if (ratio == std::floor(ratio)) {
        const int whole = static_cast<int>(ratio);
        const OneToOne reference(c.point1, c.point2);
        for (int y = 0; y < device.height(); ++y)
            for (int x = 0; x < device.width(); ++x)
                ASSERT_EQ(device.pixel(x, y), reference.image.pixel(x / whole, y / whole))
                    << x << "," << y;
    }
}

const Case Cases[] = {
    {"shallow", {30, 200}, {470, 90}},
    {"steep", {100, 20}, {160, 420}},
    {"45 degrees", {50, 60}, {350, 360}},
    {"45 degrees upwards", {400, 400}, {100, 100}},
    {"horizontal", {10, 220}, {490, 220}},
    {"vertical", {250, 10}, {250, 430}},
    {"adjacent, right", {200, 200}, {201, 200}},
    {"adjacent, below", {200, 200}, {200, 201}},
    {"adjacent, left", {200, 200}, {199, 200}},
    {"coinciding", {321, 123}, {321, 123}},
    {"near the edges", {1, 1}, {503, 439}},
    {"on the corners", {0, 440}, {504, 0}},
    {"the far corner, coinciding", {504, 440}, {504, 440}},
};

INSTANTIATE_TEST_SUITE_P(Segments, DevicePixels, testing::ValuesIn(Cases),
                         [](const auto& Info) { return CaseName(Info.param.what); });

} // namespace

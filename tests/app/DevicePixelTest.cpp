// SPDX-License-Identifier: MIT
// The drawing area's picture in device pixels, read off the window's own backing store after
// real releases, at the device pixel ratio the test is run at (TEST_SCALE_FACTOR), each on the
// device pixel in the middle of its point's tile, as X11 names a device pixel. Every
// expectation is worked out here from the mapping the pointer follows: device pixel d names
// logical pixel floor(d / ratio), so logical pixel p owns the tile of every such d.
// - a mark is a square of round(3 x ratio) device pixels with its point's tile in the middle,
//   the odd device pixel, where there is one, right of or below it;
// - the line runs from the centre pixel of point 1's tile (the first of two middle ones),
//   which it covers, to that of point 2's, which it leaves, one device pixel per step along
//   its longer axis and round(ratio) across;
// - the area's last device column and row, which the pointer names as the area's, are
//   painted as the area;
// - at a whole ratio, the picture is the one-to-one picture, each pixel a ratio x ratio block.
#include "AppearanceGuard.h"
#include "CaseName.h"
#include "Form1Fixture.h"

#include <QBackingStore>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

namespace {

const QRgb Red = qRgb(255, 0, 0);
const QRgb Blue = qRgb(0, 0, 255);
const QRgb Black = qRgb(0, 0, 0);

struct Segment {
    const char* what;
    QPoint point1, point2;
};

void PrintTo(const Segment& Case, std::ostream* Out) { *Out << Case.what; }

// The rule, one axis at a time.
struct Mapping {
    double ratio;

    // The device pixels [first, last] that name logical pixel P.
    std::pair<int, int> Tile(int P) const {
        int first = static_cast<int>(std::floor(P * ratio)) - 2;
        while (std::floor(first / ratio) < P)
            ++first;
        int last = first;
        while (std::floor((last + 1) / ratio) == P)
            ++last;
        return {first, last};
    }
    int Centre(int P) const {
        const auto [first, last] = Tile(P);
        return first + (last - first) / 2;
    }
    int Side() const { return static_cast<int>(std::floor(3 * ratio + 0.5)); }
    int Thickness() const { return static_cast<int>(std::floor(ratio + 0.5)); }
    // The device pixels [first, last] of a mark on P.
    std::pair<int, int> Mark(int P) const {
        const auto [first, last] = Tile(P);
        const int spare = Side() - (last - first + 1);
        return {first - spare / 2, first - spare / 2 + Side() - 1};
    }
};

class DevicePixels : public Form1Fixture, public testing::WithParamInterface<Segment> {
protected:
    Mapping map{1};
    QImage screen; // the drawing area's device pixels as the window shows them

    void SetUp() override {
        Form1Fixture::SetUp();
        map.ratio = form->Panel1->devicePixelRatioF();
    }

    void Place(QPoint Point1, QPoint Point2) {
        Click(form->Button1);
        ReleaseOnTile(Point1);
        Click(form->Button2);
        ReleaseOnTile(Point2);
        Grab();
    }

    // A release on the centre device pixel of the point's tile: Qt scales it down by the ratio.
    void ReleaseOnTile(QPoint Point) {
        ReleaseOnAreaAt(QPointF(map.Centre(Point.x()), map.Centre(Point.y())) / map.ratio);
    }

    // The window's backing store, as the toolkit painted it, from the area's corner: after
    // the repaints the release asked for, and no others.
    void Grab() {
        QCoreApplication::processEvents();
        const QPoint corner = form->Panel1->mapTo(form.get(), QPoint());
        const auto* store = dynamic_cast<const QImage*>(form->backingStore()->paintDevice());
        ASSERT_NE(store, nullptr);
        screen = store
                     ->copy(static_cast<int>(std::ceil(corner.x() * map.ratio)),
                            static_cast<int>(std::ceil(corner.y() * map.ratio)), store->width(),
                            store->height())
                     .convertToFormat(QImage::Format_RGB32);
    }

    QRgb At(int x, int y) const { return screen.pixel(x, y); }
    QRgb At(QPoint p) const { return At(p.x(), p.y()); }
    QPoint CentreOf(QPoint p) const { return {map.Centre(p.x()), map.Centre(p.y())}; }
    QRect MarkOf(QPoint p) const {
        const auto [left, right] = map.Mark(p.x());
        const auto [top, bottom] = map.Mark(p.y());
        return QRect(QPoint(left, top), QPoint(right, bottom));
    }
    // The area's last device column and row: those that name pixels 504 and 440.
    int LastColumn() const { return map.Tile(504).second; }
    int LastRow() const { return map.Tile(440).second; }
};

// Segments whose marks lie apart and wholly on the area.
const Segment ApartCases[] = {
    {"shallow", {30, 200}, {470, 90}},
    {"steep", {100, 20}, {160, 420}},
    {"45 degrees", {50, 60}, {350, 360}},
    {"45 degrees upwards", {371, 380}, {61, 70}},
    {"horizontal", {30, 201}, {470, 201}},
    {"vertical upwards", {253, 410}, {253, 30}},
    {"near the far corner", {41, 301}, {502, 438}},
    {"odd places", {461, 251}, {370, 381}},
};

class Apart : public DevicePixels {};

TEST_P(Apart, TheLineCoversPointOnesCentreAndLeavesPointTwos) {
    const Segment& c = GetParam();
    Place(c.point1, c.point2);
    EXPECT_EQ(At(CentreOf(c.point1)), Black);
    EXPECT_EQ(At(CentreOf(c.point2)), Blue);
}

TEST_P(Apart, EachMarkIsItsSquareAroundItsTile) {
    const Segment& c = GetParam();
    Place(c.point1, c.point2);
    for (const auto& [point, colour] : {std::pair{c.point1, Red}, std::pair{c.point2, Blue}}) {
        const QRect square = MarkOf(point);
        // Inside, the mark's colour or the line over it; around it, never its colour.
        for (int y = square.top() - 2; y <= square.bottom() + 2; ++y)
            for (int x = square.left() - 2; x <= square.right() + 2; ++x) {
                if (square.contains(x, y))
                    ASSERT_TRUE(At(x, y) == colour || At(x, y) == Black) << x << "," << y;
                else
                    ASSERT_NE(At(x, y), colour) << x << "," << y;
            }
    }
}

TEST_P(Apart, TheLineIsOneStrokeOfEvenThicknessAndOnePiece) {
    const Segment& c = GetParam();
    Place(c.point1, c.point2);
    const QPoint from = CentreOf(c.point1), to = CentreOf(c.point2);
    const bool alongX = std::abs(to.x() - from.x()) >= std::abs(to.y() - from.y());
    // Each column (or row) between the marks: one run of black, as thick as the stroke,
    // on the straight line from centre to centre.
    const int first = std::min(alongX ? from.x() : from.y(), alongX ? to.x() : to.y());
    const int last = std::max(alongX ? from.x() : from.y(), alongX ? to.x() : to.y());
    // Within rounding of it: half a device pixel, or at a whole ratio, a block.
    const double slack = map.ratio == std::floor(map.ratio) ? map.ratio : 0.5;
    int checked = 0;
    for (int along = first + map.Side(); along <= last - map.Side(); ++along) {
        std::vector<int> black;
        const int across = alongX ? LastRow() : LastColumn();
        for (int a = 0; a <= across; ++a)
            if ((alongX ? At(along, a) : At(a, along)) == Black)
                black.push_back(a);
        const double t = double(along - (alongX ? from.x() : from.y())) /
                         ((alongX ? to.x() - from.x() : to.y() - from.y()));
        const double ideal =
            alongX ? from.y() + t * (to.y() - from.y()) : from.x() + t * (to.x() - from.x());
        ASSERT_EQ(int(black.size()), map.Thickness()) << "at " << along;
        ASSERT_EQ(black.back() - black.front() + 1, map.Thickness()) << "at " << along;
        ASSERT_LE(std::abs(black.front() + (map.Thickness() - 1) / 2 - ideal), slack + 1e-9)
            << "at " << along;
        ++checked;
    }
    EXPECT_GT(checked, 0);

    // One piece, corners touching, from point 1's centre.
    std::set<std::pair<int, int>> ink;
    for (int y = 0; y <= LastRow(); ++y)
        for (int x = 0; x <= LastColumn(); ++x)
            if (At(x, y) == Black)
                ink.insert({x, y});
    std::vector<std::pair<int, int>> todo{{from.x(), from.y()}};
    ink.erase(todo.back());
    while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (ink.erase({x + dx, y + dy}) != 0)
                    todo.push_back({x + dx, y + dy});
    }
    EXPECT_TRUE(ink.empty()) << ink.size() << " black pixels apart from the line";
}

INSTANTIATE_TEST_SUITE_P(Segments, Apart, testing::ValuesIn(ApartCases),
                         [](const auto& Info) { return CaseName(Info.param.what); });

TEST_F(DevicePixels, TheAreasLastDeviceColumnAndRowArePaintedAsTheArea) {
    // A release on the last device pixel names (504, 440); its mark covers that pixel, and
    // elsewhere the last column and row are the panel's dark edge, in the theme's dark shade,
    // the next ones beyond it. The theme here is the light one with a dark shade of its own.
    constexpr QRgb edge = 0xFF6B5A49;
    QPalette theme = QApplication::palette();
    theme.setColor(QPalette::Dark, QColor::fromRgb(edge));
    const PaletteGuard guard(theme);
    Click(form->Button2);
    ReleaseOnTile({504, 440});
    Grab();
    EXPECT_EQ(At(LastColumn(), LastRow()), Blue);
    EXPECT_EQ(At(LastColumn(), 200), edge);
    EXPECT_EQ(At(300, LastRow()), edge);
    EXPECT_NE(At(LastColumn() + 1, 200), edge);
    EXPECT_NE(At(300, LastRow() + 1), edge);
}

// At a whole ratio, the one-to-one picture of the rules, each logical pixel a block: 3 x 3
// squares, red under blue, and a line that steps one pixel along its longer axis and rounds
// the other coordinate, halves away from zero.
TEST_F(DevicePixels, AtWholeRatiosThePictureIsTheOneToOnePictureInBlocks) {
    if (map.ratio != std::floor(map.ratio))
        GTEST_SKIP() << "a fractional ratio";
    const int whole = static_cast<int>(map.ratio);
    for (const Segment& c : ApartCases) {
        Place(c.point1, c.point2);
        QImage expected(505, 441, QImage::Format_ARGB32);
        expected.fill(0);
        for (const auto& [point, colour] : {std::pair{c.point1, Red}, std::pair{c.point2, Blue}})
            for (int j = -1; j <= 1; ++j)
                for (int i = -1; i <= 1; ++i)
                    expected.setPixel(point.x() + i, point.y() + j, colour);
        const QPoint d = c.point2 - c.point1;
        const int steps = std::max(std::abs(d.x()), std::abs(d.y()));
        const auto rounded = [](double v) { return static_cast<int>(std::lround(v)); };
        for (int s = 0; s < steps; ++s)
            expected.setPixel(c.point1.x() + rounded(double(s) * d.x() / steps),
                              c.point1.y() + rounded(double(s) * d.y() / steps), Black);
        for (int y = 0; y < 441 * whole; ++y)
            for (int x = 0; x < 505 * whole; ++x) {
                const QRgb want = expected.pixel(x / whole, y / whole);
                if (want != 0)
                    ASSERT_EQ(At(x, y), want) << c.what << " at " << x << "," << y;
                else
                    ASSERT_TRUE(At(x, y) != Red && At(x, y) != Blue && At(x, y) != Black)
                        << c.what << " at " << x << "," << y;
            }
        ResetPoints();
    }
}

} // namespace

// SPDX-License-Identifier: MIT
#include "forms/TPaintBox.h"

#include <climits>
#include <gtest/gtest.h>
#include <set>
#include <utility>

namespace forms {
namespace {

using Pixels = std::set<std::pair<int, int>>;

// A 20 x 10 canvas whose drawn pixels are read back as a set.
class TCanvasTest : public testing::Test
{
protected:
    // Must stay declared before the canvas, which is built from it: members are initialised in
    // order of declaration.
    QImage image{20, 10, QImage::Format_ARGB32_Premultiplied};
    // The callback ignores its rectangle; the tests judge the canvas by the image's pixels alone.
    TCanvas canvas{image, [](const QRect&) {}};

    void SetUp() override
    {
        // A QImage made from a size starts with undefined pixels, which Drawn() could take for
        // drawing.
        image.fill(Qt::transparent);
        // At this ratio the coordinates given to the canvas are the image's own pixel coordinates,
        // as the expected sets assume.
        canvas.SetRatio(1.0);
    }

    // Goes by alpha, not colour, so opaque black counts as drawn and only fully transparent pixels
    // are left out.
    Pixels Drawn() const
    {
        Pixels drawn;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) != 0)
                    drawn.insert({x, y});
        return drawn;
    }
};

TEST_F(TCanvasTest, LineDrawsItsStartButNotItsEnd)
{
    canvas.MoveTo(2, 3);
    canvas.LineTo(6, 3);
    EXPECT_EQ(Drawn(), (Pixels{{2, 3}, {3, 3}, {4, 3}, {5, 3}}));

    // The pixel (6, 3), left out by the first line as its end, is now drawn as the start of the
    // second.
    canvas.LineTo(6, 6); // goes on from where the last line ended
    EXPECT_EQ(Drawn(), (Pixels{{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {6, 4}, {6, 5}}));

}

// Halfway values round away from the start, so direction matters. From (0, 0) to (4, 2), y runs 0,
// 0.5, 1, 1.5 and is drawn at 0, 1, 1, 2; backwards it runs 2, 1.5, 1, 0.5 and is drawn at 2, 1,
// 1, 0.
TEST_F(TCanvasTest, LineIsOnePixelForEachStepAlongItsLongerAxis)
{
    const struct
    {
        QPoint from, to;
        Pixels pixels;
    } cases[] = {
        {{0, 0}, {4, 2}, {{0, 0}, {1, 1}, {2, 1}, {3, 2}}},
        {{4, 2}, {0, 0}, {{4, 2}, {3, 1}, {2, 1}, {1, 0}}},
        {{1, 1}, {3, 7}, {{1, 1}, {1, 2}, {2, 3}, {2, 4}, {2, 5}, {3, 6}}},
        {{5, 5}, {2, 2}, {{5, 5}, {4, 4}, {3, 3}}},
        {{0, 0}, {1, 0}, {{0, 0}}},
        {{7, 7}, {7, 7}, {}}, // ends coincide: nothing
    };
    for (const auto& c : cases) {
        // Without this, pixels of the earlier rows would still be in the set.
        image.fill(Qt::transparent);
        canvas.MoveTo(c.from.x(), c.from.y());
        canvas.LineTo(c.to.x(), c.to.y());
        EXPECT_EQ(Drawn(), c.pixels)
            << c.from.x() << "," << c.from.y() << " to " << c.to.x() << "," << c.to.y();
    }
}

TEST_F(TCanvasTest, DropsWhatFallsOutsideTheImage)
{
    // Just past the left, right and bottom edges: the last valid column is 19 and the last valid
    // row 9.
    canvas.SetMarkPixel(-1, 0, 0, 0, clRed);
    canvas.SetMarkPixel(20, 5, 0, 0, clRed);
    canvas.SetMarkPixel(0, 10, 0, 0, clRed);
    EXPECT_TRUE(Drawn().empty());

    // A line from far outside crosses the image only where it lies on it.
    canvas.MoveTo(-30000, 5);
    canvas.LineTo(30000, 5);
    Pixels row;
    for (int x = 0; x < 20; ++x)
        row.insert({x, 5});
    EXPECT_EQ(Drawn(), row);

    // Ends at the limits of 32-bit coordinates: only the diagonal's part on the image.
    image.fill(Qt::transparent);
    // Each axis spans 2^32 - 1 steps, more than an int holds, so the differences need a wider
    // type. The image's 10 rows end the visible diagonal at (9, 9).
    canvas.MoveTo(INT_MIN, INT_MIN);
    canvas.LineTo(INT_MAX, INT_MAX);
    Pixels diagonal;
    for (int i = 0; i < 10; ++i)
        diagonal.insert({i, i});
    EXPECT_EQ(Drawn(), diagonal);

    image.fill(Qt::transparent);
    // Here x falls as y rises and x + y stays -1, so no point has both coordinates at zero or
    // above.
    canvas.MoveTo(INT_MAX, INT_MIN);
    canvas.LineTo(INT_MIN, INT_MAX);
    EXPECT_TRUE(Drawn().empty()); // passes the image by
}

TEST_F(TCanvasTest, ClearErasesEverythingDrawn)
{
    canvas.SetMarkPixel(3, 4, 0, 0, clBlue);
    canvas.MoveTo(0, 9);
    canvas.LineTo(19, 0);
    canvas.Clear();
    EXPECT_TRUE(Drawn().empty());
}

// Red and blue would change places if the byte order were mixed up; green, in the middle byte,
// reads the same either way. qRgb sets alpha to 255, so the comparisons also demand opaque pixels.
TEST_F(TCanvasTest, WritesTheColourWithRedInTheLowByte)
{
    canvas.SetMarkPixel(1, 1, 0, 0, clRed);
    canvas.SetMarkPixel(2, 1, 0, 0, clBlue);
    canvas.SetMarkPixel(3, 1, 0, 0, 0x00FF00);
    // No colour is set for the line, so this one pixel, (4, 1), shows that a line is black by
    // default.
    canvas.MoveTo(4, 1);
    canvas.LineTo(5, 1);
    EXPECT_EQ(image.pixel(1, 1), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(2, 1), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(3, 1), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(4, 1), qRgb(0, 0, 0));
}

} // namespace
} // namespace forms

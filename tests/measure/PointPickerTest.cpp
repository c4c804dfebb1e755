// SPDX-License-Identifier: MIT
#include "measure/PointPicker.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace measure {
namespace {

// What a release leaves for the user to see: the colour of every mark pixel and the lines
// drawn over them, everything before the last repaint gone.
class Picture : public DrawingSurface
{
public:
    std::map<std::pair<int, int>, MarkColour> marks;
    std::vector<std::pair<TPoint, TPoint>> lines;
    bool markOverALine = false; // a mark pixel written after a line, so it may hide it

    void RepaintNow() override { *this = Picture(); }
    void SetMarkPixel(TPoint Mark, TPoint Offset, MarkColour Colour) override
    {
        marks[{Mark.X + Offset.X, Mark.Y + Offset.Y}] = Colour;
        markOverALine = markOverALine || !lines.empty();
    }
    void MoveTo(TPoint At) override { pen_ = At; }
    void LineTo(TPoint At) override
    {
        lines.emplace_back(pen_, At);
        pen_ = At;
    }

private:
    TPoint pen_;
};

// The mark pixels the two squares leave where they are written in turns, offset by offset
// and column by column, red before blue: where they meet, the later write shows.
std::map<std::pair<int, int>, MarkColour> Squares(TPoint red, TPoint blue)
{
    std::map<std::pair<int, int>, MarkColour> pixels;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            pixels[{red.X + dx, red.Y + dy}] = MarkColour::Red;
            pixels[{blue.X + dx, blue.Y + dy}] = MarkColour::Blue;
        }
    return pixels;
}

class PointPickerTest : public testing::Test
{
protected:
    PointPicker picker;
    Picture picture;

    std::string ReleaseAt(TPoint at, bool degrees = true, std::string_view separator = ".")
    {
        return picker.Release(picture, at, degrees, separator);
    }

    // Both marks where the points are, and one line from point 1 to point 2 over them.
    void ExpectDrawn(TPoint p1, TPoint p2)
    {
        EXPECT_EQ(picture.marks, Squares(p1, p2));
        ASSERT_EQ(picture.lines.size(), 1u);
        EXPECT_TRUE(picture.lines[0].first == p1 && picture.lines[0].second == p2);
        EXPECT_FALSE(picture.markOverALine);
    }
};

// Which point an arming sends where, and what each release shows: a table of sequences.
TEST_F(PointPickerTest, ArmedPointsTakeTheReleaseAndEveryReleaseShowsBothPoints)
{
    enum Arm { None, One, Two, Both };
    const struct
    {
        Arm arm;
        TPoint at;
        bool degrees;
        TPoint p1, p2;
        std::string text;
    } steps[] = {
        // Nothing armed at start: both points stay at the origin.
        {None, {120, 300}, true, {0, 0}, {0, 0}, "( 0, 0 )\n( 0, 0 )\nDegree = 0°"},
        {One,
         {120, 300},
         true,
         {120, 300},
         {0, 0},
         "( 120, 300 )\n( 0, 0 )\nDegree = 68.1985905136482°"},
        // A release takes the arming: the next one moves nothing, yet draws everything.
        {None,
         {5, 5},
         true,
         {120, 300},
         {0, 0},
         "( 120, 300 )\n( 0, 0 )\nDegree = 68.1985905136482°"},
        {Two,
         {200, 200},
         false,
         {120, 300},
         {200, 200},
         "( 120, 300 )\n( 200, 200 )\nRadian = 0.896055384571344"},
        {Both, {40, 50}, true, {40, 50}, {40, 50}, "( 40, 50 )\n( 40, 50 )\nDegree = 0°"},
        // Squares that overlap: which pixel shows is the order's (Squares).
        {Two, {41, 51}, true, {40, 50}, {41, 51}, "( 40, 50 )\n( 41, 51 )\nDegree = 45°"},
        // The mouse's whole range, as it is.
        {One,
         {-32768, -32768},
         false,
         {-32768, -32768},
         {41, 51},
         "( -32768, -32768 )\n( 41, 51 )\nRadian = 0.785550537382982"},
        {Two,
         {32767, 32767},
         false,
         {-32768, -32768},
         {32767, 32767},
         "( -32768, -32768 )\n( 32767, 32767 )\nRadian = 0.785398163397448"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.text);
        if (step.arm == One || step.arm == Both)
            picker.ArmPoint1();
        if (step.arm == Two || step.arm == Both)
            picker.ArmPoint2();
        EXPECT_EQ(ReleaseAt(step.at, step.degrees), step.text);
        ExpectDrawn(step.p1, step.p2);
        EXPECT_EQ(picker.Point1Pending, 0);
        EXPECT_EQ(picker.Point2Pending, 0);
    }
}

TEST_F(PointPickerTest, ARepeatedArmingStillTakesOneReleaseOnly)
{
    picker.ArmPoint1();
    picker.ArmPoint1();
    ReleaseAt({120, 300});
    ReleaseAt({5, 5});
    EXPECT_TRUE(picker.Point1 == TPoint({120, 300}));
}

TEST_F(PointPickerTest, NothingDrawnBeforeAReleaseIsLeftAfterIt)
{
    picker.ArmPoint1();
    ReleaseAt({120, 300});
    picker.ArmPoint1();
    ReleaseAt({300, 20});
    ExpectDrawn({300, 20}, {0, 0});
    EXPECT_EQ(picture.marks.count({120, 300}), 0u);
}

TEST_F(PointPickerTest, UsesTheDecimalSeparatorItIsGiven)
{
    picker.ArmPoint2();
    EXPECT_EQ(ReleaseAt({100, 100}, false, ","),
              "( 0, 0 )\n( 100, 100 )\nRadian = 0,785398163397448");
    picker.ArmPoint2();
    EXPECT_EQ(ReleaseAt({100, 100}, false, "\u066B"),
              "( 0, 0 )\n( 100, 100 )\nRadian = 0\u066B785398163397448");
}

} // namespace
} // namespace measure

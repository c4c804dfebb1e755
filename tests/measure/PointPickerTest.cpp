// SPDX-License-Identifier: MIT
#include "measure/PointPicker.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace measure {
namespace {

// Records every call as one line of text, so a whole release reads as a list.
class RecordingSurface : public DrawingSurface
{
public:
    std::vector<std::string> calls;

    void RepaintNow() override { calls.push_back("repaint"); }
    // The pixel, then the mark it belongs to.
    void SetMarkPixel(TPoint Mark, TPoint Offset, MarkColour Colour) override
    {
        calls.push_back((Colour == MarkColour::Red ? "red " : "blue ") +
                        Text({Mark.X + Offset.X, Mark.Y + Offset.Y}) + " of " + Text(Mark));
    }
    void MoveTo(TPoint At) override { calls.push_back("move " + Text(At)); }
    void LineTo(TPoint At) override { calls.push_back("line " + Text(At)); }

private:
    static std::string Text(TPoint p) { return std::to_string(p.X) + "," + std::to_string(p.Y); }
};

std::vector<std::string> ExpectedCalls(TPoint p1, TPoint p2)
{
    std::vector<std::string> calls{"repaint"};
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j) {
            calls.push_back("red " + std::to_string(p1.X + i) + "," + std::to_string(p1.Y + j) +
                            " of " + std::to_string(p1.X) + "," + std::to_string(p1.Y));
            calls.push_back("blue " + std::to_string(p2.X + i) + "," + std::to_string(p2.Y + j) +
                            " of " + std::to_string(p2.X) + "," + std::to_string(p2.Y));
        }
    calls.push_back("move " + std::to_string(p1.X) + "," + std::to_string(p1.Y));
    calls.push_back("line " + std::to_string(p2.X) + "," + std::to_string(p2.Y));
    return calls;
}

class PointPickerTest : public testing::Test
{
protected:
    PointPicker picker;
    RecordingSurface surface;

    std::string ReleaseAt(TPoint at, bool degrees = true)
    {
        surface.calls.clear();
        return picker.Release(surface, at, degrees, ".");
    }
};

TEST_F(PointPickerTest, FirstReleaseWithNothingArmedDrawsBothMarksAtTheOrigin)
{
    EXPECT_EQ(ReleaseAt({120, 300}), "( 0, 0 )\n( 0, 0 )\nDegree = 0°");
    EXPECT_EQ(surface.calls, ExpectedCalls({0, 0}, {0, 0}));
}

TEST_F(PointPickerTest, DrawsInTheFixedOrderRepaintMarksRedBeforeBlueThenTheLine)
{
    picker.ArmPoint1();
    ReleaseAt({120, 300});
    picker.ArmPoint2();
    EXPECT_EQ(ReleaseAt({200, 200}, false),
              "( 120, 300 )\n( 200, 200 )\nRadian = 0.896055384571344");
    EXPECT_EQ(surface.calls, ExpectedCalls({120, 300}, {200, 200}));
}

TEST_F(PointPickerTest, ArmedPointTakesTheReleaseAndIdlePointKeepsItsValue)
{
    picker.ArmPoint1();
    picker.ArmPoint1(); // several clicks arm once
    EXPECT_EQ(ReleaseAt({120, 300}), "( 120, 300 )\n( 0, 0 )\nDegree = 68.1985905136482°");
    EXPECT_EQ(picker.Point1Pending, 0);

    // Nothing armed: no point moves, yet everything is drawn again from the stored points.
    EXPECT_EQ(ReleaseAt({5, 5}), "( 120, 300 )\n( 0, 0 )\nDegree = 68.1985905136482°");
    EXPECT_EQ(surface.calls, ExpectedCalls({120, 300}, {0, 0}));
}

TEST_F(PointPickerTest, BothArmedTakeTheSameRelease)
{
    picker.ArmPoint2();
    picker.ArmPoint1();
    EXPECT_EQ(ReleaseAt({40, 50}), "( 40, 50 )\n( 40, 50 )\nDegree = 0°");
    EXPECT_EQ(picker.Point1Pending, 0);
    EXPECT_EQ(picker.Point2Pending, 0);
    EXPECT_EQ(surface.calls, ExpectedCalls({40, 50}, {40, 50}));
}

TEST_F(PointPickerTest, TakesCoordinatesAtTheMouseLimitsAsTheyAre)
{
    picker.ArmPoint1();
    ReleaseAt({-32768, -32768});
    picker.ArmPoint2();
    EXPECT_EQ(ReleaseAt({32767, 32767}, false),
              "( -32768, -32768 )\n( 32767, 32767 )\nRadian = 0.785398163397448");
    EXPECT_EQ(surface.calls, ExpectedCalls({-32768, -32768}, {32767, 32767}));
    EXPECT_EQ(surface.calls[1], "red -32769,-32769 of -32768,-32768");
    EXPECT_EQ(surface.calls[18], "blue 32768,32768 of 32767,32767");
}

TEST_F(PointPickerTest, UsesTheDecimalSeparatorItIsGiven)
{
    picker.ArmPoint2();
    surface.calls.clear();
    EXPECT_EQ(picker.Release(surface, {100, 100}, false, ","),
              "( 0, 0 )\n( 100, 100 )\nRadian = 0,785398163397448");
}

} // namespace
} // namespace measure

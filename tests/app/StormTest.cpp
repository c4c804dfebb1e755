// SPDX-License-Identifier: MIT
// Many random events through the real window, checked after every event against a model of
// the state written from the rules alone: which point each release sets, and the readout a
// user reads, its points as written and its angle the acute one against the horizontal.
#include "Form1Fixture.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <sstream>

namespace {

struct Model {
    measure::TPoint point1, point2;
    bool armed1 = false, armed2 = false;
    bool degrees = true;
    bool released = false;
    bool readInDegrees = true; // the unit at the last release, which the readout keeps

    void Release(int x, int y) {
        // Positions arrive as the mouse reports them, in 16 bits.
        const measure::TPoint at{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
        if (armed1)
            point1 = at;
        if (armed2)
            point2 = at;
        armed1 = armed2 = false;
        released = true;
        readInDegrees = degrees;
    }

    // Whether Label is what a user should read now; why not, where it is not.
    testing::AssertionResult Shows(const std::string& Label) const {
        if (!released)
            return Label == "Label1" ? testing::AssertionSuccess()
                                     : testing::AssertionFailure() << Label;
        std::ostringstream points;
        points << "( " << point1.X << ", " << point1.Y << " )\n( " << point2.X << ", " << point2.Y
               << " )\n";
        const std::string unit = readInDegrees ? "Degree = " : "Radian = ";
        const std::string sign = readInDegrees ? "\u00b0" : "";
        if (Label.rfind(points.str() + unit, 0) != 0 || !Label.ends_with(sign))
            return testing::AssertionFailure() << Label << ", wanted " << points.str() << unit;
        const std::string number =
            Label.substr(points.str().size() + unit.size(),
                         Label.size() - points.str().size() - unit.size() - sign.size());
        const long double dx = std::fabs(static_cast<long double>(point2.X) - point1.X);
        const long double dy = std::fabs(static_cast<long double>(point2.Y) - point1.Y);
        long double angle = dx == 0 && dy == 0 ? 0 : std::atan2(dy, dx);
        if (readInDegrees)
            angle *= 180 / std::numbers::pi_v<long double>;
        const long double read = std::strtold(number.c_str(), nullptr);
        if (std::fabs(read - angle) > 1e-13L * std::max(1.0L, angle))
            return testing::AssertionFailure() << Label << ", an angle of " << angle;
        return testing::AssertionSuccess();
    }
};

using StormTest = Form1Fixture;

TEST_F(StormTest, HundredThousandRandomEventsMatchTheModel) {
    constexpr int Events = 100'000;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> kind(0, 99);
    std::uniform_int_distribution<int> insideX(0, 504), insideY(0, 440);
    std::uniform_int_distribution<int> anywhere(-70000, 70000);
    const int limits[] = {-32768, -32767, -1, 0, 504, 505, 32767, 32768, 65535, 65536};
    std::uniform_int_distribution<std::size_t> limit(0, std::size(limits) - 1);
    const QPoint button1 = CentreOf(form->Button1), button2 = CentreOf(form->Button2);
    const QPoint degree = CentreOf(form->RadioButton1), radian = CentreOf(form->RadioButton2);
    const QPoint label = CentreOf(form->Label1);

    Model model;
    for (int n = 0; n < Events; ++n) {
        const int k = kind(random);
        if (k < 12) {
            QTest::mouseClick(Window(), Qt::LeftButton, {}, button1);
            model.armed1 = true;
        } else if (k < 24) {
            QTest::mouseClick(Window(), Qt::LeftButton, {}, button2);
            model.armed2 = true;
        } else if (k < 30) {
            const bool toDegrees = (k & 1) != 0;
            QTest::mouseClick(Window(), Qt::LeftButton, {}, toDegrees ? degree : radian);
            model.degrees = toDegrees;
        } else if (k < 65) {
            const QPoint at(insideX(random), insideY(random));
            ReleaseOnArea(at.x(), at.y(), k < 55 ? Qt::LeftButton : Qt::RightButton);
            model.Release(at.x(), at.y());
        } else if (k < 80) {
            // Held from inside and let go anywhere, also past what 16 bits can hold.
            const QPoint at =
                Sendable(k < 72 ? QPoint(anywhere(random), anywhere(random))
                                : QPoint(limits[limit(random)], limits[limit(random)]));
            QTest::mousePress(Window(), Qt::LeftButton, {}, QPoint(insideX(random), 5));
            QTest::mouseRelease(Window(), Qt::LeftButton, {}, at);
            model.Release(at.x(), at.y());
        } else if (k < 88) {
            const QPoint at(1 + insideX(random) % 504, insideY(random)); // never (0, 0)
            QTest::mouseDClick(Window(), Qt::LeftButton, {}, at);
            model.Release(at.x(), at.y());
            model.Release(at.x(), at.y());
        } else if (k < 94) {
            // Pressed elsewhere: a left release over the area does nothing.
            QTest::mousePress(Window(), Qt::LeftButton, {}, label);
            QTest::mouseRelease(Window(), Qt::LeftButton, {}, QPoint(insideX(random), 9));
        } else {
            // A right release that ends outside the area does nothing.
            QTest::mousePress(Window(), Qt::RightButton, {}, QPoint(insideX(random), 9));
            QTest::mouseRelease(Window(), Qt::RightButton, {}, label);
        }
        ASSERT_TRUE(model.Shows(Label())) << "after event " << n << " of kind " << k;
    }
    EXPECT_EQ(Point1, model.point1);
    EXPECT_EQ(Point2, model.point2);
    EXPECT_EQ(Point1Pending != 0, model.armed1);
    EXPECT_EQ(Point2Pending != 0, model.armed2);
}

} // namespace

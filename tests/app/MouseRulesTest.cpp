// SPDX-License-Identifier: MIT
#include "Form1Fixture.h"

#include <QRect>
#include <utility>
#include <vector>

namespace {

using Calls = std::vector<std::pair<int, int>>;

// Which press and release pairs reach PaintBox1MouseUp, and with which coordinates. The
// drawing area's origin is the window's, so window and area coordinates coincide.
class MouseRulesTest : public Form1Fixture {
protected:
    // Releases in the order the handler got them. The table-driven tests empty it before each
    // case, so one case's releases cannot count towards the next.
    Calls calls;

    void SetUp() override {
        Form1Fixture::SetUp();
        QObject::connect(form->PaintBox1, &forms::TPaintBox::mouseReleased,
                         [this](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
                             calls.emplace_back(x, y);
                         });
        // The tests below write positions as plain window coordinates, so a moved panel would make
        // their numbers wrong. A fatal failure here keeps the test body from running.
        ASSERT_EQ(At(form->Panel1, QPoint(0, 0)), QPoint(0, 0));
    }
};

// A left release counts by where its press began: pressed on the area it is reported wherever it
// ends, pressed elsewhere it is not. Right and middle releases count by where they end, whatever
// was pressed.
TEST_F(MouseRulesTest, ReleasesReachTheHandlerAsTheMouseIsHeld) {
    // All four points have x above 504, the area's last column, so they lie to its right.
    const QPoint onLabel(530, 140);
    const QPoint onButton1(550, 20);
    const QPoint onButton2(630, 20);
    const QPoint onBackground(510, 420);
    const struct {
        const char* what;
        Qt::MouseButton button;
        QPoint press;
        QPoint release;
        // Empty where no release may arrive. Coordinates wrap to 16 bits: -40000 + 65536 = 25536
        // and 40000 - 65536 = -25536.
        Calls expected;
    } cases[] = {
        {"left, inside", Qt::LeftButton, {100, 100}, {200, 150}, {{200, 150}}},
        {"left, held out to the left", Qt::LeftButton, {100, 100}, {-50, 20}, {{-50, 20}}},
        {"left, held over the label", Qt::LeftButton, {100, 100}, onLabel, {{530, 140}}},
        {"left, held far right", Qt::LeftButton, {10, 10}, {900, 700}, {{900, 700}}},
        {"left, past 16 bits", Qt::LeftButton, {10, 10}, {-40000, 40000}, {{25536, -25536}}},
        {"left from a button", Qt::LeftButton, onButton1, {100, 100}, {}},
        {"left from the label", Qt::LeftButton, onLabel, {100, 100}, {}},
        {"left from the background", Qt::LeftButton, onBackground, {100, 100}, {}},
        {"right, inside", Qt::RightButton, {300, 200}, {310, 210}, {{310, 210}}},
        {"right, out of the area", Qt::RightButton, {300, 200}, onLabel, {}},
        {"right from a button", Qt::RightButton, onButton2, {40, 50}, {{40, 50}}},
        {"middle from the label", Qt::MiddleButton, onLabel, {504, 440}, {{504, 440}}},
        {"middle, out of the area", Qt::MiddleButton, {5, 5}, {505, 5}, {}},
    };
    for (const auto& c : cases) {
        calls.clear();
        // Both events go to the window, not to the area, so the toolkit's own routing decides
        // which widget gets the release.
        QTest::mousePress(Window(), c.button, {}, c.press);
        QTest::mouseRelease(Window(), c.button, {}, c.release);
        EXPECT_EQ(calls, c.expected) << c.what;
    }
    // A click on Button2 would set this; only the case "right from a button" presses there.
    EXPECT_EQ(Point2Pending, 0); // a right click does not click a button
}

// The first release sets the first point and uses up the click on Button1; the second finds
// nothing pending, so the second point stays ( 0, 0 ). The label would read the same after one
// release, so the calls are compared too.
TEST_F(MouseRulesTest, DoubleClickRunsTheHandlerTwice) {
    Click(form->Button1);
    QTest::mouseDClick(Window(), Qt::LeftButton, {}, QPoint(70, 80));
    EXPECT_EQ(calls, (Calls{{70, 80}, {70, 80}}));
    EXPECT_EQ(Label(), "( 70, 80 )\n( 0, 0 )\nDegree = 48.8140748342904°");
}

TEST_F(MouseRulesTest, ModifierKeysMakeNoDifference) {
    Click(form->Button2);
    QTest::mousePress(Window(), Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, {3, 4});
    QTest::mouseRelease(Window(), Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, {3, 4});
    // Button2 sends the release to the second point. The angle is atan(4 / 3) = 53.1301023541560
    // in 15 significant digits, and the last zero is not shown.
    EXPECT_EQ(calls, (Calls{{3, 4}}));
    EXPECT_EQ(Label(), "( 0, 0 )\n( 3, 4 )\nDegree = 53.130102354156°");
}

// Where a logical pixel is several device pixels, positions arrive in fractions of it: each
// names the logical pixel that holds it, rounded down, also below zero, and the area's last
// fraction of a pixel is the area's.
TEST_F(MouseRulesTest, FractionalPositionsNameThePixelThatHoldsThem) {
    // QTest takes whole-pixel positions only, so the events are built by hand. The buttons still
    // held after a release are none. Sending is synchronous, so the calls are complete on return.
    const auto send = [this](QEvent::Type type, Qt::MouseButton button, QPointF at) {
        QMouseEvent event(type, at, Window()->mapToGlobal(at), button,
                          type == QEvent::MouseButtonPress ? button : Qt::NoButton, {});
        QCoreApplication::sendEvent(Window(), &event);
    };
    const struct {
        Qt::MouseButton button;
        QPointF press, release;
        // Rounding towards zero would turn (-0.5, -0.25) into (0, 0) instead of (-1, -1). At the
        // right edge 504.99 is still column 504, while 505.0 is outside.
        Calls expected;
    } cases[] = {
        {Qt::LeftButton, {100.5, 100.5}, {100.5, 100.75}, {{100, 100}}},
        {Qt::LeftButton, {0.25, 0.25}, {-0.5, -0.25}, {{-1, -1}}},
        {Qt::LeftButton, {504.9, 440.9}, {504.9, 440.9}, {{504, 440}}},
        {Qt::RightButton, {504.5, 440.5}, {504.99, 440.99}, {{504, 440}}},
        {Qt::RightButton, {504.5, 440.5}, {505.0, 440.5}, {}},
        {Qt::LeftButton, {505.0, 20.5}, {300.5, 20.5}, {}},
    };
    for (const auto& c : cases) {
        calls.clear();
        send(QEvent::MouseButtonPress, c.button, c.press);
        send(QEvent::MouseButtonRelease, c.button, c.release);
        EXPECT_EQ(calls, c.expected) << c.release.x() << "," << c.release.y();
    }
}

} // namespace

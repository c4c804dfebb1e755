// SPDX-License-Identifier: MIT
#include "AppearanceGuard.h"
#include "ErrorBoxWatcher.h"
#include "Form1Fixture.h"

#include <QAccessible>
#include <QClipboard>
#include <QLocale>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <utility>

namespace {

constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Blue = 0xFF0000FF;
constexpr QRgb Black = 0xFF000000;
constexpr QRgb White = 0xFFFFFFFF;

// How well two colours stand apart by the WCAG 2 rule: (L1 + 0.05) / (L2 + 0.05), L1 the
// relative luminance of the lighter, L2 of the darker. L is 0.2126 R + 0.7152 G + 0.0722 B of
// the linear channels; an sRGB channel c, from 0 to 1, is c / 12.92 up to 0.04045 and
// ((c + 0.055) / 1.055) ^ 2.4 above. 3:1 is the least for marks and graphics.
double WcagContrast(QRgb A, QRgb B) {
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const auto luminance = [&linear](QRgb colour) {
        return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) +
               0.0722 * linear(qBlue(colour));
    };
    const double a = luminance(A), b = luminance(B);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The coloured pixels of an image, by position.
std::map<std::pair<int, int>, QRgb> Marks(const QImage& image) {
    std::map<std::pair<int, int>, QRgb> marks;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                marks[{x, y}] = image.pixel(x, y);
    return marks;
}

using Form1Test = Form1Fixture;

TEST_F(Form1Test, OpensInItsStartState) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Form1"));
    // The client the controls were laid out in, whatever frame the desktop draws.
    EXPECT_EQ(form->size(), QSize(688, 446));
    EXPECT_EQ(Label(), "Label1");
    EXPECT_TRUE(form->RadioButton1->isChecked());
    EXPECT_FALSE(form->RadioButton2->isChecked());
    EXPECT_EQ(form->RadioButton1->text(), QStringLiteral("Degree"));
    EXPECT_EQ(form->RadioButton2->text(), QStringLiteral("Radian"));
    EXPECT_EQ(form->Button1->text(), QStringLiteral("1"));
    EXPECT_EQ(form->Button2->text(), QStringLiteral("2"));
    EXPECT_EQ(QApplication::focusWidget(), form->Button1);
    EXPECT_TRUE(Marks(Painted()).empty());

    const std::pair<QWidget*, QRect> designed[] = {
        {form->Label1, {520, 128, 137, 257}},     {form->Button1, {520, 8, 65, 25}},
        {form->Button2, {600, 8, 67, 25}},        {form->RadioButton1, {520, 48, 113, 17}},
        {form->RadioButton2, {520, 72, 113, 17}},
    };
    for (const auto& [control, geometry] : designed)
        EXPECT_EQ(control->geometry(), geometry) << control->metaObject()->className();
    // The drawing area, and the two pixels it reaches beyond, painted as the window.
    EXPECT_EQ(form->Panel1->geometry(), QRect(0, 0, 507, 443));
    EXPECT_EQ(form->PaintBox1->geometry(), QRect(0, 0, 507, 443));
    EXPECT_EQ(form->PaintBox1->parent(), form->Panel1);
}

TEST_F(Form1Test, FirstReleaseMarksBothPointsAtTheOriginInBlue) {
    ReleaseOnArea(250, 200);
    EXPECT_EQ(Label(), "( 0, 0 )\n( 0, 0 )\nDegree = 0°");
    const std::map<std::pair<int, int>, QRgb> expected{
        {{0, 0}, Blue}, {{1, 0}, Blue}, {{0, 1}, Blue}, {{1, 1}, Blue}};
    EXPECT_EQ(Marks(Painted()), expected);
}

TEST_F(Form1Test, ArmedPointsTakeTheReleaseAndAreMarkedAndJoined) {
    Click(form->Button1);
    ReleaseOnArea(120, 300);
    EXPECT_EQ(Label(), "( 120, 300 )\n( 0, 0 )\nDegree = 68.1985905136482°");

    Click(form->Button2);
    ReleaseOnArea(200, 200);
    EXPECT_EQ(Label(), "( 120, 300 )\n( 200, 200 )\nDegree = 51.3401917459099°");

    const auto marks = Marks(Painted());
    for (const auto& [x, y] : {std::pair{119, 299}, {119, 301}, {120, 301}, {121, 301}})
        EXPECT_EQ(marks.at({x, y}), Red) << x << "," << y;
    for (const auto& [x, y] : {std::pair{199, 199}, {201, 199}, {201, 201}, {200, 200}})
        EXPECT_EQ(marks.at({x, y}), Blue) << x << "," << y;
    EXPECT_EQ(marks.at({120, 300}), Black); // the line starts on Point1's centre
    EXPECT_EQ(marks.at({160, 250}), Black);

    // Nothing armed: the points stay and everything is drawn again.
    ReleaseOnArea(10, 10);
    EXPECT_EQ(Label(), "( 120, 300 )\n( 200, 200 )\nDegree = 51.3401917459099°");
    EXPECT_EQ(Marks(Painted()), marks);
}

// Which point an arming sends where, and what each release shows: a table of steps, each
// arming with the buttons, choosing the unit and releasing through the window.
TEST_F(Form1Test, ArmedPointsTakeTheReleaseAndEveryReleaseShowsBothPoints) {
    enum Arm { None, One, Two, Both, OneTwice };
    const struct {
        Arm arm;
        QPoint at;
        bool degrees;
        std::string text;
    } steps[] = {
        // Nothing armed at start: both points stay at the origin.
        {None, {120, 300}, true, "( 0, 0 )\n( 0, 0 )\nDegree = 0°"},
        {One, {120, 300}, true, "( 120, 300 )\n( 0, 0 )\nDegree = 68.1985905136482°"},
        // A release takes the arming: the next one moves nothing, yet shows everything.
        {None, {5, 5}, true, "( 120, 300 )\n( 0, 0 )\nDegree = 68.1985905136482°"},
        {Two, {200, 200}, false, "( 120, 300 )\n( 200, 200 )\nRadian = 0.896055384571344"},
        {Both, {40, 50}, true, "( 40, 50 )\n( 40, 50 )\nDegree = 0°"},
        // Armed twice, taken once.
        {OneTwice, {41, 51}, true, "( 41, 51 )\n( 40, 50 )\nDegree = 45°"},
        {None, {7, 7}, true, "( 41, 51 )\n( 40, 50 )\nDegree = 45°"},
        // The mouse's whole range, as it is.
        {One, {-32768, -32768}, false, "( -32768, -32768 )\n( 40, 50 )\nRadian = 0.78555054202669"},
        {Two,
         {32767, 32767},
         false,
         "( -32768, -32768 )\n( 32767, 32767 )\nRadian = 0.785398163397448"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.text);
        if (step.arm == One || step.arm == Both || step.arm == OneTwice)
            Click(form->Button1);
        if (step.arm == OneTwice)
            Click(form->Button1);
        if (step.arm == Two || step.arm == Both)
            Click(form->Button2);
        Click(step.degrees ? static_cast<QWidget*>(form->RadioButton1) : form->RadioButton2);
        ReleaseOnArea(step.at.x(), step.at.y());
        EXPECT_EQ(Label(), step.text);
        EXPECT_EQ(Point1Pending, 0);
        EXPECT_EQ(Point2Pending, 0);
    }
}

TEST_F(Form1Test, LineIsDrawnOverTheSquaresButNeverOnItsEnd) {
    Click(form->Button1);
    ReleaseOnArea(100, 300);
    Click(form->Button2);
    ReleaseOnArea(200, 300);
    std::map<std::pair<int, int>, QRgb> expected;
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j) {
            expected[{100 + i, 300 + j}] = Red;
            expected[{200 + i, 300 + j}] = Blue;
        }
    for (int x = 100; x < 200; ++x)
        expected[{x, 300}] = Black;
    EXPECT_EQ(Marks(Painted()), expected);
}

TEST_F(Form1Test, LaterWritesWinWhereTheSquaresMeet) {
    Click(form->Button1);
    ReleaseOnArea(100, 100);
    Click(form->Button2);
    ReleaseOnArea(101, 100); // directly right of Point1
    auto marks = Marks(Painted());
    EXPECT_EQ(marks.at({100, 100}), Black);
    EXPECT_EQ(marks.at({101, 100}), Red);

    Click(form->Button2);
    ReleaseOnArea(99, 100); // directly left
    marks = Marks(Painted());
    EXPECT_EQ(marks.at({100, 100}), Black);
    EXPECT_EQ(marks.at({99, 100}), Blue);

    Click(form->Button1);
    Click(form->Button2);
    ReleaseOnArea(504, 440); // both at the corner: one blue square, clipped
    const std::map<std::pair<int, int>, QRgb> corner{
        {{503, 439}, Blue}, {{504, 439}, Blue}, {{503, 440}, Blue}, {{504, 440}, Blue}};
    EXPECT_EQ(Marks(Painted()), corner);
}

// What the window shows, as its paints left it on the screen: only what was marked for
// repainting is ever painted again.
QImage Shown(QWidget& window) {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    return window.screen()->grabWindow(window.winId()).toImage();
}

TEST_F(Form1Test, TheScreenLosesTheOldMarksWhenAPointMoves) {
    Click(form->Button1);
    ReleaseOnArea(100, 120);
    const QPoint old = At(form->Panel1, QPoint(100, 120)) + QPoint(1, 1);
    ASSERT_EQ(Shown(*form).pixel(old), Red);

    Click(form->Button1);
    ReleaseOnArea(300, 320);
    const QImage shown = Shown(*form);
    EXPECT_NE(shown.pixel(old), Red) << "the old red mark is still on the screen";
    EXPECT_EQ(shown.pixel(At(form->Panel1, QPoint(300, 320)) + QPoint(1, 1)), Red);
}

TEST_F(Form1Test, MarksSurviveTheWindowBeingHiddenAndShownAgain) {
    Click(form->Button1);
    ReleaseOnArea(50, 60);
    const auto before = Marks(Painted());
    const std::string label = Label();
    form->showMinimized();
    form->showNormal();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    EXPECT_EQ(Marks(Painted()), before);
    EXPECT_EQ(Label(), label);
}

TEST_F(Form1Test, UnitChangeShowsAtTheNextRelease) {
    Click(form->Button1);
    ReleaseOnArea(100, 100);
    Click(form->Button2);
    ReleaseOnArea(200, 200);
    ASSERT_EQ(Label(), "( 100, 100 )\n( 200, 200 )\nDegree = 45°");

    Click(form->RadioButton2);
    EXPECT_TRUE(form->RadioButton2->isChecked());
    EXPECT_FALSE(form->RadioButton1->isChecked());
    EXPECT_EQ(Label(), "( 100, 100 )\n( 200, 200 )\nDegree = 45°");
    ReleaseOnArea(0, 0);
    EXPECT_EQ(Label(), "( 100, 100 )\n( 200, 200 )\nRadian = 0.785398163397448");

    Click(form->RadioButton2); // already checked: nothing changes
    EXPECT_TRUE(form->RadioButton2->isChecked());
    Click(form->RadioButton1);
    ReleaseOnArea(0, 0);
    EXPECT_EQ(Label(), "( 100, 100 )\n( 200, 200 )\nDegree = 45°");
}

TEST_F(Form1Test, TabVisitsTheButtonsThenTheCheckedRadioButton) {
    const auto focusAfter = [](Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
        return QApplication::focusWidget();
    };
    ASSERT_EQ(QApplication::focusWidget(), form->Button1);
    EXPECT_EQ(focusAfter(Qt::ShiftModifier), form->RadioButton1); // "Radian" never, from the start
    EXPECT_EQ(focusAfter({}), form->Button1);
    EXPECT_EQ(focusAfter({}), form->Button2);
    EXPECT_EQ(focusAfter({}), form->RadioButton1);
    EXPECT_EQ(focusAfter({}), form->Button1);
    EXPECT_EQ(focusAfter(Qt::ShiftModifier), form->RadioButton1);
    EXPECT_EQ(focusAfter(Qt::ShiftModifier), form->Button2);

    Click(form->RadioButton2);
    form->Button2->setFocus();
    EXPECT_EQ(focusAfter({}), form->RadioButton2);
    EXPECT_EQ(focusAfter({}), form->Button1);
}

// Whatever the mouse did to "Radian" without checking it, Tab from "2" and Shift+Tab from
// "1" reach the checked "Degree", and never "Radian".
TEST_F(Form1Test, TheTabStopStaysOnTheCheckedRadioButtonAfterATouchOnTheOther) {
    const auto tabFrom = [](QWidget* from, Qt::KeyboardModifiers modifiers) {
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Tab, modifiers);
        return QApplication::focusWidget();
    };
    const struct {
        const char* touch;
        std::function<void()> act;
    } cases[] = {
        {"nothing", [] {}},
        {"a right click",
         [this] {
             QTest::mouseClick(Window(), Qt::RightButton, {}, CentreOf(form->RadioButton2));
         }},
        {"a middle click",
         [this] {
             QTest::mouseClick(Window(), Qt::MiddleButton, {}, CentreOf(form->RadioButton2));
         }},
        {"a left press released elsewhere",
         [this] {
             QTest::mousePress(Window(), Qt::LeftButton, {}, CentreOf(form->RadioButton2));
             QTest::mouseRelease(Window(), Qt::LeftButton, {}, CentreOf(form->Label1));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.touch);
        c.act();
        ASSERT_TRUE(form->RadioButton1->isChecked());
        EXPECT_EQ(tabFrom(form->Button2, {}), form->RadioButton1);
        EXPECT_EQ(tabFrom(form->Button1, Qt::ShiftModifier), form->RadioButton1);
        EXPECT_EQ(tabFrom(form->RadioButton1, {}), form->Button1);
    }
}

TEST_F(Form1Test, SpaceEnterAndReturnClickTheFocusedButton) {
    const struct {
        Qt::Key key;
        bool secondButton;
    } cases[] = {{Qt::Key_Space, false},
                 {Qt::Key_Return, false},
                 {Qt::Key_Enter, true},
                 {Qt::Key_Space, true}};
    for (const auto& c : cases) {
        ResetPoints();
        forms::TButton* button = c.secondButton ? form->Button2 : form->Button1;
        button->setFocus();
        QTest::keyClick(button, c.key);
        EXPECT_EQ(Point1Pending, c.secondButton ? 0 : 1) << c.key;
        EXPECT_EQ(Point2Pending, c.secondButton ? 1 : 0) << c.key;
    }
}

TEST_F(Form1Test, ScrollBarsAppearOnlyBelowTheControlsExtent) {
    QScrollArea* scroller = form.get();
    const struct {
        QSize client;
        bool horizontal, vertical;
    } cases[] = {
        {{688, 446}, false, false},
        {{667, 441}, false, false},
        {{666, 500}, true, false},
        {{800, 440}, false, true},
        {{400, 300}, true, true},
        {{1200, 900}, false, false},
        // One bar takes room from the other direction, so the other bar follows.
        {{666, 441}, true, true},
        {{667, 440}, true, true},
    };
    for (const auto& c : cases) {
        form->resize(c.client);
        QApplication::processEvents();
        EXPECT_EQ(scroller->horizontalScrollBar()->isVisible(), c.horizontal)
            << c.client.width() << "x" << c.client.height();
        EXPECT_EQ(scroller->verticalScrollBar()->isVisible(), c.vertical)
            << c.client.width() << "x" << c.client.height();
        EXPECT_EQ(form->Panel1->geometry(), QRect(0, 0, 507, 443));
        EXPECT_EQ(form->Button2->geometry(), QRect(600, 8, 67, 25));
    }
}

// The box itself is the application's (ErrorBoxTest); here, the window's state around it.
TEST_F(Form1Test, ErrorInAHandlerIsShownAndTheWindowKeepsWorking) {
    // A second handler on the click, after the one that arms the point, fails.
    QObject::connect(form->Button1, &QPushButton::clicked, form.get(),
                     forms::Guarded([] { throw forms::Exception("Could not arm the point"); }));
    {
        ErrorBoxWatcher watcher;
        Click(form->Button1);
        ASSERT_TRUE(watcher.Seen().has_value());
        EXPECT_EQ(watcher.Seen()->text, QStringLiteral("Could not arm the point."));
    }
    EXPECT_EQ(Point1Pending, 1); // what ran before the error stays done

    ReleaseOnArea(30, 40);
    EXPECT_EQ(Label(), "( 30, 40 )\n( 0, 0 )\nDegree = 53.130102354156°");
}

TEST_F(Form1Test, ReadsTheDecimalSeparatorAgainWhenTheLocaleChanges) {
    Click(form->RadioButton2);
    Click(form->Button2);
    ReleaseOnArea(100, 100);
    EXPECT_EQ(Label(), "( 0, 0 )\n( 100, 100 )\nRadian = 0.785398163397448");
    {
        LocaleGuard german(QLocale(QLocale::German, QLocale::Germany));
        EXPECT_EQ(Label(), "( 0, 0 )\n( 100, 100 )\nRadian = 0.785398163397448"); // not rebuilt
        ReleaseOnArea(5, 5);
        EXPECT_EQ(Label(), "( 0, 0 )\n( 100, 100 )\nRadian = 0,785398163397448");
    }
    EXPECT_EQ(forms::Application->DecimalSeparator(), ".");
}

TEST_F(Form1Test, AssistiveTechnologyReadsTheReadoutAsTheLabelsName) {
    ReleaseOnArea(5, 5);
    QAccessibleInterface* label = QAccessible::queryAccessibleInterface(form->Label1);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(QAccessible::Name).toStdString(), "( 0, 0 )\n( 0, 0 )\nDegree = 0°");
    EXPECT_EQ(label->role(), QAccessible::StaticText);
}

TEST_F(Form1Test, ReadoutCanBeSelectedAndCopied) {
    ReleaseOnArea(5, 5);
    const std::string readout = "( 0, 0 )\n( 0, 0 )\nDegree = 0°";
    ASSERT_EQ(Label(), readout);

    QTest::mousePress(form->Label1, Qt::LeftButton, {}, QPoint(1, 1));
    QTest::mouseMove(form->Label1, QPoint(130, 250));
    QTest::mouseRelease(form->Label1, Qt::LeftButton, {}, QPoint(130, 250));
    EXPECT_TRUE(form->Label1->hasSelectedText());

    QApplication::clipboard()->clear();
    QTest::keyClick(form->Label1, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), readout);
    EXPECT_EQ(Point1Pending, 0); // selecting is not measuring
}

// The label's context menu, opened with a right press through the window as the mouse does
// it: Copy only once something is selected, Select All always.
TEST_F(Form1Test, LabelMenuCopiesTheWholeReadoutOrTheSelection) {
    ReleaseOnArea(5, 5);
    const std::string readout = "( 0, 0 )\n( 0, 0 )\nDegree = 0°";
    const auto openMenu = [this]() -> QMenu* {
        QTest::mousePress(Window(), Qt::RightButton, {}, CentreOf(form->Label1));
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the menu opens on release";
        QTest::mouseRelease(Window(), Qt::RightButton, {}, CentreOf(form->Label1));
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    };
    const auto action = [](QMenu* menu, const char* text) -> QAction* {
        for (QAction* a : menu->actions())
            if (a->text().remove(QLatin1Char('&')) == QLatin1String(text))
                return a;
        return nullptr;
    };

    // Nothing selected: Copy copies it all, with line feeds.
    QMenu* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(action(menu, "Copy"), nullptr);
    ASSERT_NE(action(menu, "Select All"), nullptr);
    EXPECT_TRUE(action(menu, "Copy")->isEnabled());
    QApplication::clipboard()->clear();
    action(menu, "Copy")->trigger();
    menu->close();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), readout);

    menu = openMenu();
    ASSERT_NE(menu, nullptr);
    action(menu, "Select All")->trigger();
    menu->close();
    EXPECT_EQ(form->Label1->selectedText().size(), QString::fromStdString(readout).size());
    // A selection over several lines keeps its line breaks as line feeds.
    menu = openMenu();
    ASSERT_NE(menu, nullptr);
    QApplication::clipboard()->clear();
    action(menu, "Copy")->trigger();
    menu->close();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), readout);

    // A selection of part of it: Copy copies that part.
    form->Label1->setSelection(0, 8);
    menu = openMenu();
    ASSERT_NE(menu, nullptr);
    QApplication::clipboard()->clear();
    action(menu, "Copy")->trigger();
    menu->close();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "( 0, 0 )");
}

// A right press on the label is not the label's until it is let go there: released over the
// drawing area it places the armed point, and the next click is a click.
TEST_F(Form1Test, RightPressOnTheLabelReleasedOverTheAreaPlacesThePoint) {
    Click(form->Button1);
    QTest::mousePress(Window(), Qt::RightButton, {}, CentreOf(form->Label1));
    QTest::mouseRelease(Window(), Qt::RightButton, {}, At(form->Panel1, QPoint(120, 300)));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "no menu";
    EXPECT_EQ(Label(), "( 120, 300 )\n( 0, 0 )\nDegree = 68.1985905136482°");

    Click(form->Button1);
    EXPECT_EQ(Point1Pending, 1) << "the next click arms point 1";
}

TEST_F(Form1Test, RadioButtonsTakeClicksAcrossTheirWholeBox) {
    QTest::mouseClick(Window(), Qt::LeftButton, {}, QPoint(628, 80));
    EXPECT_TRUE(form->RadioButton2->isChecked());
    EXPECT_FALSE(form->RadioButton1->isChecked());
    QTest::mouseClick(Window(), Qt::LeftButton, {}, QPoint(628, 56));
    EXPECT_TRUE(form->RadioButton1->isChecked());
    EXPECT_FALSE(form->RadioButton2->isChecked());

    for (QRadioButton* button : {form->RadioButton1, form->RadioButton2}) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->rect().size(), QSize(113, 17));
        EXPECT_EQ(accessible->rect().topLeft(), button->mapToGlobal(QPoint(0, 0)));
    }
}

// The rule the contrast tests judge by gives the ratios it is known for: 21:1 for black on
// white, 4.54:1 and 4.48:1 for #767676 and #777777 on white, 4:1 for red on white.
TEST(WcagContrast, GivesTheKnownRatios) {
    const struct {
        QRgb a, b;
        double ratio;
    } cases[] = {
        {Black, White, 21.0},
        {White, Black, 21.0},
        {qRgb(0x76, 0x76, 0x76), White, 4.54},
        {qRgb(0x77, 0x77, 0x77), White, 4.48},
        {Red, White, 4.00},
        {Blue, White, 8.59},
        {qRgb(0x32, 0x32, 0x32), Black, 1.64},
        {qRgb(0x32, 0x32, 0x32), qRgb(0x32, 0x32, 0x32), 1.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(WcagContrast(c.a, c.b), c.ratio, 0.005) << std::hex << c.a << " on " << c.b;
}

// On a dark theme's face the black line and the blue mark would hardly show: the drawing
// area keeps the light standard face (#EFEFEF) there, and each mark stands out from it by
// 3:1 or more. A light theme's face stays as it is, also when the desktop comes back to it.
TEST_F(Form1Test, MarksStandOutFromTheDrawingAreasFaceInLightAndDarkThemes) {
    QPalette original = QApplication::palette();
    original.setColor(QPalette::Window, QColor(0xF6, 0xF5, 0xF4)); // not the standard face
    const QPalette dark = PaletteGuard::Dark();
    for (const bool darkTheme : {false, true, false}) {
        SCOPED_TRACE(darkTheme ? "dark theme" : "light theme");
        const PaletteGuard theme(darkTheme ? dark : original);
        QTest::mouseClick(Window(), Qt::LeftButton, {}, CentreOf(form->Button1));
        ReleaseOnArea(120, 300);
        QTest::mouseClick(Window(), Qt::LeftButton, {}, CentreOf(form->Button2));
        ReleaseOnArea(200, 200);

        QImage area(form->Panel1->size(), QImage::Format_RGB32);
        form->Panel1->render(&area);
        const QRgb face = area.pixel(300, 100);
        if (!darkTheme) {
            EXPECT_EQ(face, original.color(QPalette::Window).rgb()) << "the theme's face";
        } else {
            EXPECT_EQ(face, qRgb(0xEF, 0xEF, 0xEF)) << "the light standard face";
            EXPECT_EQ(form->Label1->palette().color(QPalette::Window).rgb(),
                      dark.color(QPalette::Window).rgb())
                << "the rest of the window follows the theme";
        }
        for (const auto& [at, colour] : {std::pair{QPoint(119, 299), qRgb(255, 0, 0)},
                                         std::pair{QPoint(201, 201), qRgb(0, 0, 255)},
                                         std::pair{QPoint(160, 250), qRgb(0, 0, 0)}}) {
            EXPECT_EQ(area.pixel(at), colour) << at.x() << ", " << at.y();
            EXPECT_GE(WcagContrast(colour, face), 3.0) << at.x() << ", " << at.y();
        }
    }
}

// The radio buttons' indicators, checked and unchecked, stand out from the window's face
// at 3:1 or more in a dark theme; a light theme keeps the style's own drawing.
TEST_F(Form1Test, RadioIndicatorsStandOutInADarkTheme) {
    const QPalette dark = PaletteGuard::Dark();
    const PaletteGuard theme(dark);
    QApplication::processEvents();

    const QRgb face = dark.color(QPalette::Window).rgb();
    for (QRadioButton* radio : {form->RadioButton1, form->RadioButton2}) {
        SCOPED_TRACE(radio->text().toStdString());
        QImage image(radio->size() * 2, QImage::Format_RGB32);
        image.setDevicePixelRatio(2);
        radio->render(&image);
        QStyleOptionButton option;
        option.initFrom(radio);
        const QRect indicator =
            radio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio);
        double ring = 1.0;
        for (int y = indicator.top() * 2; y <= indicator.bottom() * 2 + 1; ++y)
            for (int x = indicator.left() * 2; x <= indicator.right() * 2 + 1; ++x)
                ring = std::max(ring, WcagContrast(image.pixel(x, y), face));
        EXPECT_GE(ring, 3.0) << "the ring";
        const QRgb centre = image.pixel(indicator.center() * 2 + QPoint(1, 1));
        if (radio->isChecked())
            EXPECT_GE(WcagContrast(centre, face), 3.0) << "the checked dot";
        else
            EXPECT_LT(WcagContrast(centre, face), 1.5) << "no dot when unchecked";
    }
}

} // namespace

// SPDX-License-Identifier: MIT
#include "forms/Forms.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>
#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <utility>
#include <vector>

namespace forms {
namespace {

using Pixels = std::set<std::pair<int, int>>;
const QRgb Red = qRgb(255, 0, 0), Blue = qRgb(0, 0, 255);

// A canvas drawn into a 20 x 10 image at ratio 1, whose drawn pixels are read back as a set.
class TCanvasTest : public testing::Test {
protected:
    QImage image{20, 10, QImage::Format_ARGB32_Premultiplied};
    TCanvas canvas;

    Pixels Drawn() {
        image.fill(Qt::transparent);
        canvas.Draw(image, 1, QPoint());
        Pixels drawn;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) != 0)
                    drawn.insert({x, y});
        return drawn;
    }
};

TEST_F(TCanvasTest, LineDrawsItsStartButNotItsEnd) {
    canvas.MoveTo(2, 3);
    canvas.LineTo(6, 3);
    EXPECT_EQ(Drawn(), (Pixels{{2, 3}, {3, 3}, {4, 3}, {5, 3}}));

    canvas.LineTo(6, 6); // goes on from where the last line ended
    EXPECT_EQ(Drawn(), (Pixels{{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {6, 4}, {6, 5}}));
}

TEST_F(TCanvasTest, LineIsOnePixelForEachStepAlongItsLongerAxis) {
    const struct {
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
        canvas = TCanvas();
        canvas.MoveTo(c.from.x(), c.from.y());
        canvas.LineTo(c.to.x(), c.to.y());
        EXPECT_EQ(Drawn(), c.pixels)
            << c.from.x() << "," << c.from.y() << " to " << c.to.x() << "," << c.to.y();
    }
}

TEST_F(TCanvasTest, DropsWhatFallsOutsideTheImage) {
    canvas.SetMarkPixel(-1, 0, 0, 0, Red);
    canvas.SetMarkPixel(20, 5, 0, 0, Red);
    canvas.SetMarkPixel(0, 10, 0, 0, Red);
    EXPECT_TRUE(Drawn().empty());

    // A line from far outside crosses the image only where it lies on it.
    canvas.MoveTo(-30000, 5);
    canvas.LineTo(30000, 5);
    Pixels row;
    for (int x = 0; x < 20; ++x)
        row.insert({x, 5});
    EXPECT_EQ(Drawn(), row);

    // Ends beyond the mouse's 16-bit range, taken at its edges: only the diagonal's part on
    // the image.
    canvas = TCanvas();
    canvas.MoveTo(INT_MIN, INT_MIN);
    canvas.LineTo(INT_MAX, INT_MAX);
    Pixels diagonal;
    for (int i = 0; i < 10; ++i)
        diagonal.insert({i, i});
    EXPECT_EQ(Drawn(), diagonal);

    canvas = TCanvas();
    canvas.MoveTo(INT_MAX, INT_MIN);
    canvas.LineTo(INT_MIN, INT_MAX);
    EXPECT_TRUE(Drawn().empty()); // passes the image by
}

// The area shows its canvas over its face until it is repainted, at its place in its
// parent.
TEST(TPaintBoxTest, TheCanvasShowsUntilRepaint) {
    QWidget window;
    window.resize(20, 10);
    TPaintBox box(&window, QSize(15, 8));
    box.move(2, 1);
    box.Canvas()->SetMarkPixel(3, 4, 0, 0, Blue);
    box.Canvas()->MoveTo(0, 7);
    box.Canvas()->LineTo(14, 7);
    const auto shown = [&window] {
        QImage image(window.size(), QImage::Format_RGB32);
        window.render(&image);
        Pixels inked;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == qRgb(0, 0, 255) || image.pixel(x, y) == qRgb(0, 0, 0))
                    inked.insert({x, y});
        return inked;
    };
    Pixels expected{{5, 5}};
    for (int x = 2; x < 16; ++x)
        expected.insert({x, 8});
    EXPECT_EQ(shown(), expected);
    box.Repaint();
    EXPECT_TRUE(shown().empty());
}

TEST_F(TCanvasTest, WritesEachStrokeInItsColour) {
    canvas.SetMarkPixel(1, 1, 0, 0, Red);
    canvas.SetMarkPixel(2, 1, 0, 0, Blue);
    canvas.SetMarkPixel(3, 1, 0, 0, qRgb(0, 255, 0));
    canvas.MoveTo(4, 1);
    canvas.LineTo(5, 1);
    ASSERT_EQ(Drawn().size(), 4u);
    EXPECT_EQ(image.pixel(1, 1), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(2, 1), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(3, 1), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(4, 1), qRgb(0, 0, 0));
}

// Which pixel a click names at the device pixel ratio the test is run at (TEST_SCALE_FACTOR),
// on a 505 x 441 area at the corner of its window. Device pixel d names logical pixel
// floor(d / ratio), worked out here, and a click counts where that pixel is the area's. The
// clicks reach the window as Qt hands on what the display servers send:
// - X11 names the device pixel, which Qt scales down by the ratio;
// - Wayland names the hot spot in 1/256 of a logical pixel, at a ratio of n / 120, which Qt
//   hands on as it is: the first, the middle and the last such place in the device pixel are
//   clicked.
// Between whole ratios a device pixel may hold a logical pixel's edge, so a place in it can
// lie in the logical pixel after the one the device pixel names.
class TPaintBoxPointer : public testing::Test {
protected:
    QWidget window;
    TPaintBox* area = new TPaintBox(&window, QSize(505, 441));
    std::vector<std::pair<int, int>> calls;
    double ratio = 1;    // the picture's, by which a device pixel is named
    double scale = 1;    // the window's, by which Qt scales positions
    long long parts = 0; // 120 x scale, where that is whole

    void SetUp() override {
        window.resize(560, 480);
        QObject::connect(area, &TPaintBox::mouseReleased,
                         [this](Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y) {
                             calls.emplace_back(X, Y);
                         });
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ratio = area->devicePixelRatioF();
        scale = window.windowHandle()->devicePixelRatio();
        const double n = std::round(scale * 120);
        if (n / 120 == scale)
            parts = static_cast<long long>(n);
    }

    // A click of the button at a window position in logical pixels, as the platform hands it
    // to the window.
    void Click(Qt::MouseButton Button, QPointF At) {
        QWindow* handle = window.windowHandle();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, At, handle->mapToGlobal(At), Button,
                              type == QEvent::MouseButtonPress ? Button : Qt::NoButton, {});
            QCoreApplication::sendEvent(handle, &event);
        }
    }

    // The logical pixel that device pixel D names.
    long long Named(long long D) const {
        return static_cast<long long>(std::floor(static_cast<double>(D) / ratio));
    }

    // The places in device pixel D, along one axis, in logical pixels: D itself, as X11 names
    // it, and where the ratio is n / 120 the first, middle and last 1/256 of a logical pixel in
    // it.
    std::vector<double> PlacesIn(long long D) const {
        // Qt scales a device pixel of the platform's down as (D - 0) x (1 / scale) + 0.
        std::vector<double> places{static_cast<double>(D) * (1 / scale)};
        if (parts != 0) {
            // k / 256 lies in D where D <= k x n / 30720 < D + 1.
            const auto first = [this](long long d) {
                return static_cast<long long>(
                    std::ceil(30720.0 * static_cast<double>(d) / static_cast<double>(parts)));
            };
            const long long k0 = first(D), k1 = first(D + 1) - 1;
            for (const long long k : {k0, (k0 + k1) / 2, k1})
                places.push_back(static_cast<double>(k) / 256);
        }
        return places;
    }
};

TEST_F(TPaintBoxPointer, AClickNamesThePixelOfTheDevicePixelUnderThePointer) {
    // Along a row and down a column, from beyond the area's first device pixel to beyond its
    // last, with each button: a left click holds the mouse from its press, a right click counts
    // at its release.
    const long long across = static_cast<long long>(std::ceil(506 * ratio)) + 2;
    const long long down = static_cast<long long>(std::ceil(442 * ratio)) + 2;
    // The other coordinate: the middle of a device pixel well inside the area.
    const auto inside = static_cast<long long>(std::floor(220.5 * ratio));
    const double middle = (static_cast<double>(inside) + 0.5) / scale;
    int checked = 0;
    for (const bool alongX : {true, false}) {
        for (long long d = -3; d <= (alongX ? across : down); ++d) {
            for (const double place : PlacesIn(d)) {
                const QPointF at = alongX ? QPointF(place, middle) : QPointF(middle, place);
                const long long x = Named(alongX ? d : inside);
                const long long y = Named(alongX ? inside : d);
                std::vector<std::pair<int, int>> expected;
                if (x >= 0 && x < 505 && y >= 0 && y < 441)
                    expected.emplace_back(x, y);
                for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
                    calls.clear();
                    Click(button, at);
                    ASSERT_EQ(calls, expected)
                        << "device pixel " << d << (alongX ? " across" : " down") << " at " << place
                        << " (" << place * scale << " device), button " << button;
                    ++checked;
                }
            }
        }
    }
    EXPECT_GT(checked, 4 * 505);
}

} // namespace
} // namespace forms

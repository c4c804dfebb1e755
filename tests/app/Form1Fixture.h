// SPDX-License-Identifier: MIT
#pragma once

#include "Unit1.h"
#include "forms/Forms.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string>

// A fresh main window, shown and active, with the measurement back at its start state.
// Input goes through the window, so Qt's own routing and mouse grab apply.
class Form1Fixture : public testing::Test {
protected:
    std::unique_ptr<TForm1> form;

    void SetUp() override {
        ResetPoints();
        form = std::make_unique<TForm1>();
        Form1 = form.get();
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    void TearDown() override {
        Form1 = nullptr;
        form.reset();
    }

    // The measurement as at start.
    static void ResetPoints() {
        Point1 = Point2 = {};
        Point1Pending = Point2Pending = 0;
    }

    QWindow* Window() const { return form->windowHandle(); }

    // QTest takes the window position (0, 0) for "the window's centre"; 65536 reaches the
    // drawing area as 0 all the same, since positions arrive as 16-bit values.
    static QPoint Sendable(QPoint p) { return p.isNull() ? QPoint(65536, 65536) : p; }

    // A point of a control in the window's coordinates.
    QPoint At(const QWidget* control, QPoint local) const {
        return control->mapTo(form.get(), local);
    }
    QPoint CentreOf(const QWidget* control) const { return At(control, control->rect().center()); }

    void Click(const QWidget* control) {
        QTest::mouseClick(Window(), Qt::LeftButton, {}, CentreOf(control));
    }

    // A press on the drawing area and its release at the area's (x, y).
    void ReleaseOnArea(int x, int y, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(Window(), button, {}, CentreOf(form->Panel1));
        QTest::mouseRelease(Window(), button, {}, Sendable(At(form->Panel1, QPoint(x, y))));
    }

    // The same, released at a place of the area in fractions of a logical pixel, handed to Qt
    // as QTest hands whole ones.
    void ReleaseOnAreaAt(QPointF Local) {
        QTest::mousePress(Window(), Qt::LeftButton, {}, CentreOf(form->Panel1));
        const QPointF at = QPointF(At(form->Panel1, QPoint())) + Local;
        QTestPrivate::qtestMouseButtons.setFlag(Qt::LeftButton, false);
        qt_handleMouseEvent(Window(), at, Window()->mapToGlobal(at),
                            QTestPrivate::qtestMouseButtons, Qt::LeftButton,
                            QEvent::MouseButtonRelease, {}, ++QTest::lastMouseTimestamp);
        QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
        QCoreApplication::processEvents();
    }

    std::string Label() const { return form->Label1->text().toStdString(); }

    // What the drawing area shows in the marks' and the line's colours, on a transparent
    // ground.
    QImage Painted() const {
        QImage panel(form->Panel1->size(), QImage::Format_ARGB32);
        form->Panel1->render(&panel);
        QImage painted(505, 441, QImage::Format_ARGB32);
        painted.fill(Qt::transparent);
        for (int y = 0; y < painted.height(); ++y)
            for (int x = 0; x < painted.width(); ++x)
                if (const QRgb c = panel.pixel(x, y);
                    c == qRgb(255, 0, 0) || c == qRgb(0, 0, 255) || c == qRgb(0, 0, 0))
                    painted.setPixel(x, y, c);
        return painted;
    }
};

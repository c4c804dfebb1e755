// SPDX-License-Identifier: MIT
#include "WindowPlace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace platform {

QRect FitWithin(QRect Outer, QRect Available) {
    if (Available.isEmpty())
        return Outer;
    Outer.setSize(Outer.size().boundedTo(Available.size()));
    Outer.moveTo(std::clamp(Outer.x(), Available.x(), Available.right() + 1 - Outer.width()),
                 std::clamp(Outer.y(), Available.y(), Available.bottom() + 1 - Outer.height()));
    return Outer;
}

int StepBase(int Size, double Ratio) {
    const int step = qRound(Ratio), device = qRound(Size * Ratio);
    for (int base = 0; step > 1 && base < Size && qRound(base * Ratio) <= device; ++base)
        if ((device - qRound(base * Ratio)) % step == 0)
            return base;
    return step > 1 ? Size : 0;
}

void KeepOnScreen(QWidget& Window) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    // The work area the manager publishes for the window's screen, held to the screen.
    const QScreen& screen = *Window.screen();
    const QRect area = screen.availableGeometry() & screen.geometry();
    const QRect outer = FitWithin(QRect(Window.pos(), Window.size().grownBy(FrameAllowance)),
                                  area.isEmpty() ? screen.geometry() : area);
    Window.resize(outer.size().shrunkBy(FrameAllowance).expandedTo(QSize(1, 1)));
    Window.move(outer.topLeft());
    // Unset, Qt's base is -1 scaled, which some managers read as huge. A widget hands its
    // base on only to an existing native window, and never a base of 0: both are set.
    Window.winId();
    const double ratio = Window.windowHandle()->devicePixelRatio();
    const QSize base(StepBase(Window.width(), ratio), StepBase(Window.height(), ratio));
    Window.setBaseSize(base);
    Window.windowHandle()->setBaseSize(base);
}

} // namespace platform

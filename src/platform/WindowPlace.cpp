// SPDX-License-Identifier: MIT
#include "WindowPlace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace platform {

QRect FitWithin(QRect Outer, QRect Available)
{
    if (Available.isEmpty())
        return Outer;
    const int width = std::min(Outer.width(), Available.width());
    const int height = std::min(Outer.height(), Available.height());
    return {std::clamp(Outer.x(), Available.x(), Available.right() + 1 - width),
            std::clamp(Outer.y(), Available.y(), Available.bottom() + 1 - height), width, height};
}

int StepBase(int Size, double Ratio)
{
    const int step = qRound(Ratio), device = qRound(Size * Ratio);
    for (int base = 0; step > 1 && base < Size && qRound(base * Ratio) <= device; ++base)
        if ((device - qRound(base * Ratio)) % step == 0)
            return base;
    return step > 1 ? Size : 0;
}

void KeepOnScreen(QWidget& Window)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    if (const QScreen* screen = Window.screen()) { // where the window is, else the primary one
        // The work area the window manager publishes, held to the screen.
        const QRect area = screen->availableGeometry() & screen->geometry();
        const QRect outer = FitWithin(QRect(Window.pos(), Window.size().grownBy(FrameAllowance)),
                                      area.isEmpty() ? screen->geometry() : area);
        Window.resize(outer.size().shrunkBy(FrameAllowance).expandedTo(QSize(1, 1)));
        Window.move(outer.topLeft());
    }
    // Unset, Qt's base is -1 scaled, which some managers read as huge. A widget hands its
    // base on only to an existing native window, and never a base of 0: both are set.
    Window.winId();
    const double ratio = Window.windowHandle()->devicePixelRatio();
    const QSize base(StepBase(Window.width(), ratio), StepBase(Window.height(), ratio));
    Window.setBaseSize(base);
    Window.windowHandle()->setBaseSize(base);
}

} // namespace platform

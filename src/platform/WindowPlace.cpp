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
    return {std::clamp(Outer.x(), Available.x(), Available.x() + Available.width() - width),
            std::clamp(Outer.y(), Available.y(), Available.y() + Available.height() - height),
            width, height};
}

int StepBase(int Size, double Ratio)
{
    const int step = qRound(Ratio);
    const int device = qRound(Size * Ratio);
    if (step <= 1)
        return 0;
    for (int base = 0; base < Size && qRound(base * Ratio) <= device; ++base)
        if ((device - qRound(base * Ratio)) % step == 0)
            return base;
    return Size;
}

void KeepOnScreen(QWidget& Window)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    const QPoint corner = Window.pos();
    const QScreen* screen = QGuiApplication::screenAt(corner);
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        // The work area the window manager publishes, held to the screen.
        const QRect area = screen->availableGeometry() & screen->geometry();
        const QRect outer = FitWithin(QRect(corner, Window.size().grownBy(FrameAllowance)),
                                      area.isEmpty() ? screen->geometry() : area);
        Window.resize(outer.size().shrunkBy(FrameAllowance).expandedTo(QSize(1, 1)));
        Window.move(outer.topLeft());
    }
    // Left unset, the base Qt writes beside its steps is -1 scaled, which some managers read
    // as a huge window, and the client's size is rarely a whole number of steps up from 0.
    // The native window is made here, not mapped until the window is shown, as the widget
    // hands a base size on only to a window that exists, and not at all where it equals the
    // widget's unset base of 0: the window is given it too.
    Window.winId();
    QWindow& window = *Window.windowHandle();
    const double ratio = window.devicePixelRatio();
    const QSize base(StepBase(Window.width(), ratio), StepBase(Window.height(), ratio));
    Window.setBaseSize(base);
    window.setBaseSize(base);
}

} // namespace platform

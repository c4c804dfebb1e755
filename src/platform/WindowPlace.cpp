// SPDX-License-Identifier: MIT
#include "WindowPlace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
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

void KeepOnScreen(QWidget& Window)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    const QPoint corner = Window.pos();
    const QScreen* screen = QGuiApplication::screenAt(corner);
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    // The work area the window manager publishes, held to the screen.
    const QRect area = screen->availableGeometry() & screen->geometry();
    const QRect outer = FitWithin(QRect(corner, Window.size().grownBy(FrameAllowance)),
                                  area.isEmpty() ? screen->geometry() : area);
    Window.resize(outer.size().shrunkBy(FrameAllowance).expandedTo(QSize(1, 1)));
    Window.move(outer.topLeft());
}

} // namespace platform

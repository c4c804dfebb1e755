// SPDX-License-Identifier: MIT
#include "ScreenBound.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

namespace platform {
namespace {

// Sizes no screen could show, in a window manager's ConfigureNotify, never reach the toolkit:
// it would resize its buffers to them at once. Applies while the window lives.
class ScreenBound : public QObject, public QAbstractNativeEventFilter
{
public:
    explicit ScreenBound(QWidget& Window) : QObject(&Window), window_(Window)
    {
        Bound();
        const auto again = [this] { Bound(); };
        connect(qGuiApp, &QGuiApplication::screenAdded, this, [this, again](QScreen* screen) {
            connect(screen, &QScreen::geometryChanged, this, again);
            Bound();
        });
        connect(qGuiApp, &QGuiApplication::screenRemoved, this, again);
        for (QScreen* screen : QGuiApplication::screens())
            connect(screen, &QScreen::geometryChanged, this, again);
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            QCoreApplication::instance()->installNativeEventFilter(this);
    }

    ~ScreenBound() override
    {
        if (QCoreApplication::instance() != nullptr)
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& EventType, void* Message, qintptr*) override
    {
        if (EventType != "xcb_generic_event_t" || window_.windowHandle() == nullptr)
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(Message);
        if ((event->response_type & 0x7F) != XCB_CONFIGURE_NOTIFY)
            return false;
        const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
        if (configure->window != window_.windowHandle()->winId())
            return false;
        const double ratio = window_.devicePixelRatioF();
        const QSize most = window_.maximumSize();
        return configure->width > most.width() * ratio + 1 ||
               configure->height > most.height() * ratio + 1;
    }

private:
    // No larger than all the screens together, nor smaller than the window's least size.
    void Bound()
    {
        QRect all;
        for (const QScreen* screen : QGuiApplication::screens())
            all |= screen->geometry();
        if (!all.isEmpty())
            window_.setMaximumSize(all.size().expandedTo(window_.minimumSize()));
    }

    QWidget& window_;
};

} // namespace

void KeepWithinTheScreens(QWidget& Window)
{
    new ScreenBound(Window); // a child of the window, gone with it
}

} // namespace platform

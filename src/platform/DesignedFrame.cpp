// SPDX-License-Identifier: MIT
#include "DesignedFrame.h"

#include "FrameRule.h"
#include "Placement.h"
#include "X11Frame.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <memory>

namespace platform {
namespace {

using namespace std::chrono_literals;

// Where nothing tells the frame, the usual one of a sizable window with a title bar.
const QMargins AssumedFrame(4, 30, 4, 4);
// How long the start waits for a manager that answers before mapping: it takes a
// millisecond or two; a busy one is heard later all the same.
constexpr auto AnswerWait = 20ms;
// How long after showing a late frame is still taken as the first word on it.
constexpr qint64 LateFrameMilliseconds = 2000;

bool OnWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool OnX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// The part of the screen under At that windows may use: the work area that the window
// manager publishes, as Qt reads it, held to the screen; the whole screen where that leaves
// nothing.
QRect AvailableAreaAt(QPoint At)
{
    const QScreen* screen = QGuiApplication::screenAt(At);
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return {};
    const QRect area = screen->availableGeometry() & screen->geometry();
    return area.isEmpty() ? screen->geometry() : area;
}

class FrameKeeper : public QObject
{
public:
    FrameKeeper(QWidget& Window, QRect Outer, QSize LeastClient)
        : QObject(&Window), window_(Window), outer_(Outer), least_(LeastClient),
          place_(Placed(Window, Outer))
    {
        Fit(AssumedFrame);
        if (OnX11()) {
            // The native window exists from now on, so the manager can be asked while the
            // rest of the start goes on.
            window_.winId();
            x11_ = X11Frame::ForWindow(*window_.windowHandle());
            if (x11_)
                x11_->Ask();
        }
        window_.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Watched == &window_ && Event->type() == QEvent::Show) {
            window_.removeEventFilter(this);
            // Created, not yet mapped.
            if (x11_)
                AtShowOnX11();
            else if (OnWayland() && window_.windowHandle() != nullptr)
                window_.windowHandle()->installEventFilter(this);
        } else if (Watched == window_.windowHandle() && Event->type() == QEvent::Expose) {
            Watched->removeEventFilter(this);
            // No margins: the compositor draws the decorations and tells nothing of them.
            const QMargins margins = window_.windowHandle()->frameMargins();
            if (const auto frame = UsableFrame(margins, outer_.size(), least_);
                frame && !margins.isNull())
                window_.resize(outer_.size().shrunkBy(*frame));
        }
        return QObject::eventFilter(Watched, Event);
    }

private:
    void AtShowOnX11()
    {
        if (FitX11(x11_->AwaitAnswer(AnswerWait)))
            return;
        shown_.start();
        x11_->Watch([this](const X11Frame::Extents& extents) {
            // Decided once the events that came with this one are in: a user's resize in
            // the same batch is seen first.
            QTimer::singleShot(0, this, [this, extents] { TakeLateFrame(extents); });
        });
    }

    // Once only, soon after showing, and never over what the user or the manager did to the
    // window's size or place.
    void TakeLateFrame(const X11Frame::Extents& Extents)
    {
        if (!x11_->Watching())
            return;
        if (shown_.elapsed() > LateFrameMilliseconds || x11_->Touched(Extents) || FitX11(Extents))
            x11_->Watch(nullptr);
    }

    bool FitX11(const X11Frame::Extents& Extents)
    {
        const double ratio = window_.windowHandle()->devicePixelRatio();
        const auto frame = UsableFrame(Extents, ratio, outer_.size(), least_);
        if (frame)
            Fit(*frame);
        return frame.has_value();
    }

    void Fit(const QMargins& Frame)
    {
        window_.resize(outer_.size().shrunkBy(Frame));
        // The position is the frame's top-left corner. Before the native window exists
        // move() places the frame; once it exists, only the window's frame position does.
        if (QWindow* native = window_.windowHandle())
            native->setFramePosition(place_);
        else
            window_.move(place_);
    }

    // Where the frame goes, decided once: a window moved again once the manager has framed
    // it would be placed by its client's corner instead.
    static QPoint Placed(const QWidget& Window, QRect Outer)
    {
        if (!OnX11())
            return Outer.topLeft(); // the compositor places windows
        // All of the frame on the screen, to its last device pixel: at a ratio that is not
        // one, a frame of whole device pixels around a client of whole logical ones can end
        // a device pixel beyond the outer size.
        const QRect extent = Window.devicePixelRatioF() == 1.0 ? Outer : Outer.adjusted(0, 0, 1, 1);
        return PlaceWithin(extent, AvailableAreaAt(Outer.topLeft()));
    }

    QWidget& window_;
    const QRect outer_;
    const QSize least_;
    const QPoint place_;
    std::unique_ptr<X11Frame> x11_;
    QElapsedTimer shown_;
};

} // namespace

void KeepDesignedFrame(QWidget& Window, QRect Outer, QSize LeastClient)
{
    new FrameKeeper(Window, Outer, LeastClient); // a child of the window, gone with it
}

} // namespace platform

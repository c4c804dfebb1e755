// SPDX-License-Identifier: MIT
#include "DesignedFrame.h"

#include "FrameRule.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

namespace platform {
namespace {

using namespace std::chrono_literals;

// Where nothing tells the frame, the usual one of a sizable window with a title bar.
const QMargins AssumedFrame(4, 30, 4, 4);
// How long the start waits for the manager's answer: it takes a millisecond or two.
constexpr auto AnswerWait = 20ms;

bool OnX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// Replies from xcb are malloc'ed and must be freed.
template <class T> std::unique_ptr<T, decltype(&std::free)> Own(T* Reply)
{
    return {Reply, &std::free};
}

// The window manager's answer to _NET_REQUEST_FRAME_EXTENTS for Window, which is not mapped
// yet, in the window's _NET_FRAME_EXTENTS: left, right, top and bottom in device pixels, as
// the manager wrote them; nothing where no manager that follows EWMH says it answers, where
// it does not answer in time, or where the property is not four such numbers.
std::vector<std::uint32_t> AskX11Frame(const QWindow& Window)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr)
        return {};
    xcb_connection_t* connection = x11->connection();
    const auto window = static_cast<xcb_window_t>(Window.winId());
    const auto geometry =
        Own(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    xcb_ewmh_connection_t ewmh{};
    if (!geometry ||
        !xcb_ewmh_init_atoms_replies(&ewmh, xcb_ewmh_init_atoms(connection, &ewmh), nullptr))
        return {};
    const std::unique_ptr<xcb_ewmh_connection_t, void (*)(xcb_ewmh_connection_t*)> wipe(
        &ewmh, xcb_ewmh_connection_wipe);
    int screen = 0;
    for (int i = 0; i < ewmh.nb_screens; ++i)
        if (ewmh.screens[i]->root == geometry->root)
            screen = i;
    // A manager that follows EWMH names its own window on the root and on that window, and
    // lists the request among what it supports.
    xcb_window_t manager = 0, named = 0;
    xcb_ewmh_get_atoms_reply_t supported;
    if (!xcb_ewmh_get_supporting_wm_check_reply(
            &ewmh, xcb_ewmh_get_supporting_wm_check(&ewmh, geometry->root), &manager, nullptr) ||
        !xcb_ewmh_get_supporting_wm_check_reply(
            &ewmh, xcb_ewmh_get_supporting_wm_check(&ewmh, manager), &named, nullptr) ||
        named != manager ||
        !xcb_ewmh_get_supported_reply(&ewmh, xcb_ewmh_get_supported(&ewmh, screen), &supported,
                                      nullptr))
        return {};
    const bool answers =
        std::find(supported.atoms, supported.atoms + supported.atoms_len,
                  ewmh._NET_REQUEST_FRAME_EXTENTS) != supported.atoms + supported.atoms_len;
    xcb_ewmh_get_atoms_reply_wipe(&supported);
    if (!answers)
        return {};
    xcb_ewmh_request_frame_extents(&ewmh, screen, window);
    xcb_flush(connection);
    const auto end = std::chrono::steady_clock::now() + AnswerWait;
    do {
        const auto reply = Own(
            xcb_get_property_reply(connection, xcb_ewmh_get_frame_extents(&ewmh, window), nullptr));
        // More than four numbers is no frame either, where the helper would read four.
        xcb_ewmh_get_extents_reply_t frame;
        if (reply && reply->bytes_after == 0 &&
            xcb_ewmh_get_frame_extents_from_reply(&frame, reply.get()))
            return {frame.left, frame.right, frame.top, frame.bottom};
        QThread::usleep(500);
    } while (std::chrono::steady_clock::now() < end);
    return {};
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

// Where the frame goes and how large it is: X11 keeps all of it on the available area, to
// its last device pixel (at a ratio that is not one, a frame of whole device pixels around a
// client of whole logical ones can end a device pixel beyond the outer size); a Wayland
// compositor places windows itself.
QRect Fitted(const QWidget& Window, QRect Outer)
{
    if (!OnX11())
        return Outer;
    const int spare = Window.devicePixelRatioF() == 1.0 ? 0 : 1;
    return FitWithin(Outer.adjusted(0, 0, spare, spare), AvailableAreaAt(Outer.topLeft()))
        .adjusted(0, 0, -spare, -spare);
}

class FrameKeeper : public QObject
{
public:
    FrameKeeper(QWidget& Window, QRect Outer, QSize LeastClient)
        : QObject(&Window), window_(Window), designed_(Outer.size()), outer_(Fitted(Window, Outer)),
          least_(LeastClient)
    {
        // Before the native window exists, move() places the frame's corner.
        window_.resize(outer_.size().shrunkBy(AssumedFrame));
        window_.move(outer_.topLeft());
        window_.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Watched == &window_ && Event->type() == QEvent::Show) {
            // Created, not yet mapped.
            window_.removeEventFilter(this);
            if (OnX11()) {
                QWindow& native = *window_.windowHandle();
                // Believed against the designed size; then around what fits the area.
                if (const auto frame = UsableFrame(AskX11Frame(native), native.devicePixelRatio(),
                                                   designed_, least_)) {
                    window_.resize(outer_.size().shrunkBy(*frame));
                    native.setFramePosition(outer_.topLeft());
                }
            } else if (window_.windowHandle() != nullptr) {
                window_.windowHandle()->installEventFilter(this);
            }
        } else if (Watched == window_.windowHandle() && Event->type() == QEvent::Expose) {
            Watched->removeEventFilter(this);
            // Wayland: the decorations Qt draws. No margins: the compositor draws them and
            // tells nothing of them.
            const QMargins margins = window_.windowHandle()->frameMargins();
            if (const auto frame = UsableFrame(margins, designed_, least_);
                frame && !margins.isNull())
                window_.resize(outer_.size().shrunkBy(*frame));
        }
        return QObject::eventFilter(Watched, Event);
    }

private:
    QWidget& window_;
    const QSize designed_;
    const QRect outer_;
    const QSize least_;
};

} // namespace

void KeepDesignedFrame(QWidget& Window, QRect Outer, QSize LeastClient)
{
    new FrameKeeper(Window, Outer, LeastClient); // a child of the window, gone with it
}

} // namespace platform

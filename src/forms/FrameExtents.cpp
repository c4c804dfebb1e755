#include "FrameExtents.h"

#include <QGuiApplication>
#include <QThread>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>
#include <xcb/xcb.h>

namespace forms {
namespace {

// Replies from xcb are malloc'ed and must be freed.
template <class Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;
template <class Reply> ReplyPtr<Reply> Own(Reply* reply)
{
    return ReplyPtr<Reply>(reply, &std::free);
}

// The EWMH names this asks about, interned with one round trip for all.
struct EwmhAtoms
{
    xcb_atom_t supportingWmCheck = XCB_ATOM_NONE;
    xcb_atom_t supported = XCB_ATOM_NONE;
    xcb_atom_t requestFrameExtents = XCB_ATOM_NONE;
    xcb_atom_t frameExtents = XCB_ATOM_NONE;
};

EwmhAtoms InternAtoms(xcb_connection_t* connection)
{
    EwmhAtoms atoms;
    const std::pair<xcb_atom_t*, const char*> names[] = {
        {&atoms.supportingWmCheck, "_NET_SUPPORTING_WM_CHECK"},
        {&atoms.supported, "_NET_SUPPORTED"},
        {&atoms.requestFrameExtents, "_NET_REQUEST_FRAME_EXTENTS"},
        {&atoms.frameExtents, "_NET_FRAME_EXTENTS"},
    };
    xcb_intern_atom_cookie_t cookies[std::size(names)];
    for (std::size_t i = 0; i < std::size(names); ++i)
        cookies[i] = xcb_intern_atom(
            connection, 0, static_cast<uint16_t>(std::strlen(names[i].second)), names[i].second);
    for (std::size_t i = 0; i < std::size(names); ++i)
        if (const auto reply = Own(xcb_intern_atom_reply(connection, cookies[i], nullptr)))
            *names[i].first = reply->atom;
    return atoms;
}

// The 32-bit values of a window's property, empty where it is not set.
std::vector<uint32_t> Property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name,
                               xcb_atom_t type)
{
    const auto reply = Own(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, name, type, 0, 1024), nullptr));
    if (!reply || reply->format != 32)
        return {};
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

// A window manager that follows EWMH names its own window on the root and on that window.
bool ManagerAnswersFrameRequests(xcb_connection_t* connection, xcb_window_t root,
                                 const EwmhAtoms& atoms)
{
    const xcb_atom_t check = atoms.supportingWmCheck;
    const std::vector<uint32_t> manager = Property(connection, root, check, XCB_ATOM_WINDOW);
    if (manager.empty() || Property(connection, manager[0], check, XCB_ATOM_WINDOW) != manager)
        return false;
    for (const uint32_t supported : Property(connection, root, atoms.supported, XCB_ATOM_ATOM))
        if (supported == atoms.requestFrameExtents)
            return true;
    return false;
}

std::optional<QMargins> AskTheWindowManager(xcb_connection_t* connection, xcb_window_t window)
{
    const auto geometry =
        Own(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    if (!geometry)
        return std::nullopt;
    const EwmhAtoms atoms = InternAtoms(connection);
    if (!ManagerAnswersFrameRequests(connection, geometry->root, atoms))
        return std::nullopt;

    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = window;
    request.type = atoms.requestFrameExtents;
    xcb_send_event(connection, 0, geometry->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(connection);

    // The manager sets the property at once; a window manager that is busy gets a fifth of a
    // second, after which the window opens with the frame it assumed.
    for (int attempt = 0; attempt < 40; ++attempt) {
        const std::vector<uint32_t> frame =
            Property(connection, window, atoms.frameExtents, XCB_ATOM_CARDINAL);
        if (frame.size() == 4) // left, right, top, bottom
            return QMargins(static_cast<int>(frame[0]), static_cast<int>(frame[2]),
                            static_cast<int>(frame[1]), static_cast<int>(frame[3]));
        QThread::msleep(5);
    }
    return std::nullopt;
}

} // namespace

std::optional<QMargins> FrameBeforeShowing(QWindow& Window)
{
    // Other platforms (offscreen) may offer the X11 interface too, without a connection.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return std::nullopt;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr)
        return std::nullopt;
    return AskTheWindowManager(x11->connection(), static_cast<xcb_window_t>(Window.winId()));
}

bool FrameKnownOnceShown()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

std::optional<QMargins> FrameOnceShown(const QWindow& Window)
{
    const QMargins frame = Window.frameMargins();
    if (frame.isNull())
        return std::nullopt;
    return frame;
}

} // namespace forms

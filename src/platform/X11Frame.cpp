// SPDX-License-Identifier: MIT
#include "X11Frame.h"

#include "DesktopQuirks.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QThread>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

namespace platform {
namespace {

// Replies from xcb are malloc'ed and must be freed.
template <class T> using ReplyPtr = std::unique_ptr<T, decltype(&std::free)>;
template <class T> ReplyPtr<T> Own(T* Reply)
{
    return ReplyPtr<T>(Reply, &std::free);
}

} // namespace

// The EWMH atoms of the connection, interned with one round trip for all.
struct X11Frame::Ewmh
{
    xcb_ewmh_connection_t connection{};
    bool ready = false;
    ~Ewmh()
    {
        if (ready)
            xcb_ewmh_connection_wipe(&connection);
    }
};

std::unique_ptr<X11Frame> X11Frame::ForWindow(QWindow& Window)
{
    // Other platforms (offscreen) may offer the X11 interface too, without a connection.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr)
        return nullptr;
    return std::unique_ptr<X11Frame>(
        new X11Frame(x11->connection(), static_cast<xcb_window_t>(Window.winId())));
}

X11Frame::X11Frame(xcb_connection_t* Connection, std::uint32_t Window)
    : connection_(Connection), window_(Window), ewmh_(std::make_unique<Ewmh>())
{
    const auto geometry =
        Own(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window_), nullptr));
    if (!geometry)
        return;
    root_ = geometry->root;
    xcb_ewmh_connection_t& ewmh = ewmh_->connection;
    ewmh_->ready =
        xcb_ewmh_init_atoms_replies(&ewmh, xcb_ewmh_init_atoms(connection_, &ewmh), nullptr) != 0;
    if (!ewmh_->ready)
        return;
    for (int i = 0; i < ewmh.nb_screens; ++i)
        if (ewmh.screens[i]->root == root_)
            screen_ = i;

    // A manager that follows EWMH names its own window on the root and on that window.
    xcb_window_t manager = 0;
    xcb_window_t named = 0;
    if (!xcb_ewmh_get_supporting_wm_check_reply(
            &ewmh, xcb_ewmh_get_supporting_wm_check(&ewmh, root_), &manager, nullptr) ||
        !xcb_ewmh_get_supporting_wm_check_reply(
            &ewmh, xcb_ewmh_get_supporting_wm_check(&ewmh, manager), &named, nullptr) ||
        named != manager)
        return;
    xcb_ewmh_get_atoms_reply_t supported;
    if (xcb_ewmh_get_supported_reply(&ewmh, xcb_ewmh_get_supported(&ewmh, screen_), &supported,
                                     nullptr)) {
        managerAnswers_ =
            std::find(supported.atoms, supported.atoms + supported.atoms_len,
                      ewmh._NET_REQUEST_FRAME_EXTENTS) != supported.atoms + supported.atoms_len;
        xcb_ewmh_get_atoms_reply_wipe(&supported);
    }
    std::string name;
    xcb_ewmh_get_utf8_strings_reply_t text;
    if (xcb_ewmh_get_wm_name_reply(&ewmh, xcb_ewmh_get_wm_name(&ewmh, manager), &text, nullptr)) {
        name.assign(text.strings, text.strings_len);
        xcb_ewmh_get_utf8_strings_reply_wipe(&text);
    }
    answersBeforeMapping_ = managerAnswers_ && !HasQuirk(DisplayServer::X11, name,
                                                         Quirk::AnswersFrameRequestOnlyOnceManaged);
}

X11Frame::~X11Frame()
{
    if (onChange_ && QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

void X11Frame::Ask()
{
    if (!managerAnswers_ || asked_)
        return;
    asked_ = true;
    xcb_ewmh_request_frame_extents(&ewmh_->connection, screen_, window_);
    xcb_flush(connection_);
}

X11Frame::Extents X11Frame::Current() const
{
    if (!ewmh_->ready)
        return {};
    const auto reply = Own(xcb_get_property_reply(
        connection_, xcb_ewmh_get_frame_extents(&ewmh_->connection, window_), nullptr));
    // More than four numbers is no frame either, where the helper would read the first four.
    xcb_ewmh_get_extents_reply_t frame;
    if (!reply || reply->bytes_after != 0 ||
        !xcb_ewmh_get_frame_extents_from_reply(&frame, reply.get()))
        return {};
    return {frame.left, frame.right, frame.top, frame.bottom};
}

bool X11Frame::Touched(const Extents& Frame) const
{
    if (resized_)
        return true;
    if (!havePlace_ || (x_ == baseX_ && y_ == baseY_))
        return false;
    // Where a manager that keeps the frame's corner in place puts the window inside it.
    constexpr std::uint32_t Believable = 1000;
    return Frame.size() != 4 || Frame[0] > Believable || Frame[2] > Believable ||
           x_ != baseX_ + static_cast<int>(Frame[0]) || y_ != baseY_ + static_cast<int>(Frame[2]);
}

X11Frame::Extents X11Frame::AwaitAnswer(std::chrono::milliseconds Limit) const
{
    Extents frame = Current();
    if (!asked_ || !answersBeforeMapping_)
        return frame;
    // A manager answers within a millisecond or two; a busy one gets the limit, after which
    // the answer may still come later, as the property changes.
    const auto end = std::chrono::steady_clock::now() + Limit;
    while (frame.empty() && std::chrono::steady_clock::now() < end) {
        QThread::usleep(500);
        frame = Current();
    }
    return frame;
}

void X11Frame::Watch(std::function<void(const Extents&)> OnChange)
{
    if (!onChange_ && OnChange) {
        QCoreApplication::instance()->installNativeEventFilter(this);
        // The size the window has now, as the server has it after every request made so
        // far, is the one a later change is measured against.
        if (const auto geometry = Own(xcb_get_geometry_reply(
                connection_, xcb_get_geometry(connection_, window_), nullptr))) {
            haveSize_ = true;
            width_ = geometry->width;
            height_ = geometry->height;
        }
        if (const auto place = Own(xcb_translate_coordinates_reply(
                connection_, xcb_translate_coordinates(connection_, window_, root_, 0, 0),
                nullptr))) {
            baseX_ = place->dst_x;
            baseY_ = place->dst_y;
        }
    } else if (onChange_ && !OnChange) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
    onChange_ = std::move(OnChange);
}

bool X11Frame::nativeEventFilter(const QByteArray& EventType, void* Message, qintptr* /*Result*/)
{
    if (!onChange_ || EventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(Message);
    if ((event->response_type & 0x7F) == XCB_CONFIGURE_NOTIFY) {
        const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
        if (configure->window != window_)
            return false;
        // A real event's position is relative to the parent, which a reparenting manager
        // changes; a synthetic one, from the manager, gives the place on the root.
        if ((event->response_type & 0x80) != 0) {
            havePlace_ = true;
            x_ = configure->x;
            y_ = configure->y;
        }
        if (haveSize_ && (configure->width != width_ || configure->height != height_))
            resized_ = true;
        haveSize_ = true;
        width_ = configure->width;
        height_ = configure->height;
        return false;
    }
    if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    if (notify->window != window_ || !ewmh_->ready ||
        notify->atom != ewmh_->connection._NET_FRAME_EXTENTS)
        return false;
    onChange_(Current());
    return false; // Qt keeps its own account of the frame
}

} // namespace platform

// SPDX-License-Identifier: MIT
#include "X11Frame.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QThread>
#include <QWindow>
#include <array>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>
#include <xcb/xcb.h>

namespace platform {
namespace {

// Replies from xcb are malloc'ed and must be freed.
template <class Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;
template <class Reply> ReplyPtr<Reply> Own(Reply* reply)
{
    return ReplyPtr<Reply>(reply, &std::free);
}

// Managers that list the request as supported but answer it only once they manage the
// window, shortly after mapping: waiting for them before mapping only delays the start.
constexpr std::array<std::string_view, 1> AnswerOnlyOnceManaged{"Fluxbox"};

enum Atom { SupportingWmCheck, Supported, RequestFrameExtents, FrameExtents, WmName, Utf8String };

// The EWMH names asked about, interned with one round trip for all.
std::array<xcb_atom_t, 6> InternAtoms(xcb_connection_t* connection)
{
    constexpr std::array<const char*, 6> names{
        "_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED", "_NET_REQUEST_FRAME_EXTENTS",
        "_NET_FRAME_EXTENTS",       "_NET_WM_NAME",   "UTF8_STRING"};
    std::array<xcb_intern_atom_cookie_t, names.size()> cookies{};
    for (std::size_t i = 0; i < names.size(); ++i)
        cookies[i] =
            xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(names[i])), names[i]);
    std::array<xcb_atom_t, names.size()> atoms{};
    for (std::size_t i = 0; i < names.size(); ++i)
        if (const auto reply = Own(xcb_intern_atom_reply(connection, cookies[i], nullptr)))
            atoms[i] = reply->atom;
    return atoms;
}

// A window's property as the server holds it, if it is of that type.
ReplyPtr<xcb_get_property_reply_t> Property(xcb_connection_t* connection, xcb_window_t window,
                                            xcb_atom_t name, xcb_atom_t type)
{
    return Own(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, name, type, 0, 1024), nullptr));
}

// Its 32-bit values, empty where it is not set or has another form.
X11Frame::Extents Property32(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name,
                             xcb_atom_t type)
{
    const auto reply = Property(connection, window, name, type);
    if (!reply || reply->format != 32)
        return {};
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    const int bytes = xcb_get_property_value_length(reply.get());
    return {values, values + (bytes > 0 ? bytes / 4 : 0)};
}

// Its text, empty where it is not set or has another form.
std::string Property8(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name,
                      xcb_atom_t type)
{
    const auto reply = Property(connection, window, name, type);
    if (!reply || reply->format != 8)
        return {};
    const int bytes = xcb_get_property_value_length(reply.get());
    return {static_cast<const char*>(xcb_get_property_value(reply.get())),
            static_cast<std::size_t>(bytes > 0 ? bytes : 0)};
}

} // namespace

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
    : connection_(Connection), window_(Window)
{
    const auto geometry =
        Own(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window_), nullptr));
    if (!geometry)
        return;
    root_ = geometry->root;
    const auto atoms = InternAtoms(connection_);
    frameExtentsAtom_ = atoms[FrameExtents];
    requestAtom_ = atoms[RequestFrameExtents];

    // A manager that follows EWMH names its own window on the root and on that window.
    const xcb_atom_t check = atoms[SupportingWmCheck];
    const Extents manager = Property32(connection_, root_, check, XCB_ATOM_WINDOW);
    if (manager.empty() || Property32(connection_, manager[0], check, XCB_ATOM_WINDOW) != manager)
        return;
    for (const uint32_t supported : Property32(connection_, root_, atoms[Supported], XCB_ATOM_ATOM))
        managerAnswers_ = managerAnswers_ || supported == requestAtom_;
    const std::string name = Property8(connection_, manager[0], atoms[WmName], atoms[Utf8String]);
    answersBeforeMapping_ = managerAnswers_;
    for (const std::string_view late : AnswerOnlyOnceManaged)
        answersBeforeMapping_ = answersBeforeMapping_ && name != late;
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
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = window_;
    request.type = requestAtom_;
    xcb_send_event(connection_, 0, root_,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(connection_);
}

X11Frame::Extents X11Frame::Current() const
{
    if (frameExtentsAtom_ == 0)
        return {};
    return Property32(connection_, window_, frameExtentsAtom_, XCB_ATOM_CARDINAL);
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

void X11Frame::Watch(std::function<bool(const Extents&)> OnChange)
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
    if (notify->window != window_ || notify->atom != frameExtentsAtom_)
        return false;
    if (!onChange_(Current())) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
        onChange_ = nullptr;
    }
    return false; // Qt keeps its own account of the frame
}

} // namespace platform

// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractNativeEventFilter>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QWindow;
struct xcb_connection_t;

namespace platform {

// The frame an X11 window manager puts around one top-level window, as it tells it in the
// window's _NET_FRAME_EXTENTS property: left, right, top and bottom in device pixels, as the
// manager wrote them, unchecked; nothing where the property is not four such numbers.
// Managers that follow EWMH can be asked before the window is mapped
// (_NET_REQUEST_FRAME_EXTENTS); some answer only once they manage it, some never.
class X11Frame : public QAbstractNativeEventFilter
{
public:
    using Extents = std::vector<std::uint32_t>;

    // Nothing where the application is not on X11. Creates the native window if need be.
    static std::unique_ptr<X11Frame> ForWindow(QWindow& Window);
    ~X11Frame() override;
    X11Frame(const X11Frame&) = delete;
    X11Frame& operator=(const X11Frame&) = delete;

    // Asks the window manager for the frame, where it says it answers such requests, and
    // returns at once: the answer comes as the property.
    void Ask();

    // Waits up to Limit for the answer to Ask, where the manager is one that answers before
    // the window is mapped; returns the property as it then stands, empty where not set.
    Extents AwaitAnswer(std::chrono::milliseconds Limit) const;

    // Calls OnChange with the new value each time the property changes, until Watch is
    // called with none. Meanwhile follows the window's configure events.
    void Watch(std::function<void(const Extents&)> OnChange);

    // Whether, since watching began, the user or the manager has changed the window's size,
    // or put it anywhere but where it was or, with Frame around it, just inside that frame.
    // Judged from the configure events as they arrive (the toolkit may fold several into the
    // last one).
    bool Touched(const Extents& Frame) const;
    bool Watching() const { return static_cast<bool>(onChange_); }

    bool nativeEventFilter(const QByteArray& EventType, void* Message, qintptr* Result) override;

private:
    struct Ewmh;

    X11Frame(xcb_connection_t* Connection, std::uint32_t Window);
    Extents Current() const;

    xcb_connection_t* connection_;
    std::uint32_t window_;
    std::uint32_t root_ = 0;
    int screen_ = 0;
    std::unique_ptr<Ewmh> ewmh_;
    bool managerAnswers_ = false;       // it lists the request as supported
    bool answersBeforeMapping_ = false; // and does answer it for a window not yet mapped
    bool asked_ = false;
    std::function<void(const Extents&)> onChange_;
    // The size and the place on the root that the window had when watching began; the last
    // place the manager reported (synthetic events, which carry root coordinates).
    bool haveSize_ = false, havePlace_ = false, resized_ = false;
    int width_ = 0, height_ = 0, baseX_ = 0, baseY_ = 0, x_ = 0, y_ = 0;
};

} // namespace platform

#include "DesignedFrame.h"

#include "FrameRule.h"
#include "X11Frame.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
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

class FrameKeeper : public QObject
{
public:
    FrameKeeper(QWidget& Window, QRect Outer, QSize LeastClient)
        : QObject(&Window), window_(Window), outer_(Outer), least_(LeastClient)
    {
        Fit(AssumedFrame);
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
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
            // Once only, soon after showing, and never over the user's own size.
            if (shown_.elapsed() > LateFrameMilliseconds || window_.size() != given_)
                return false;
            return !FitX11(extents);
        });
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
        given_ = outer_.size().shrunkBy(Frame);
        window_.resize(given_);
        // The position is the frame's top-left corner. Before the native window exists
        // move() places the frame; once it exists, only the window's frame position does.
        if (QWindow* native = window_.windowHandle())
            native->setFramePosition(outer_.topLeft());
        else
            window_.move(outer_.topLeft());
    }

    QWidget& window_;
    const QRect outer_;
    const QSize least_;
    QSize given_;
    std::unique_ptr<X11Frame> x11_;
    QElapsedTimer shown_;
};

} // namespace

void KeepDesignedFrame(QWidget& Window, QRect Outer, QSize LeastClient)
{
    new FrameKeeper(Window, Outer, LeastClient); // a child of the window, gone with it
}

} // namespace platform

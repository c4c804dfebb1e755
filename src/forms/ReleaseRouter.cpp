// SPDX-License-Identifier: MIT
#include "ReleaseRouter.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace forms {
namespace {

// The logical pixel that holds the position: the toolkit hands positions in fractions of a
// logical pixel where a logical pixel is several device pixels, and a device pixel d lies in
// logical pixel floor(d / ratio), negative ones too.
QPoint PixelAt(const QMouseEvent& Event)
{
    const auto floored = [](double v) {
        return static_cast<int>(std::clamp(std::floor(v), -1e9, 1e9));
    };
    return {floored(Event.position().x()), floored(Event.position().y())};
}

} // namespace

ReleaseRouter::ReleaseRouter(QWidget& Area, Release OnRelease)
    : QObject(&Area), area_(Area), onRelease_(std::move(OnRelease))
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool ReleaseRouter::IsOverArea(const QMouseEvent& Event) const
{
    return area_.window()->childAt(PixelAt(Event)) == &area_;
}

void ReleaseRouter::Deliver(const QMouseEvent& Event)
{
    const QPoint at = area_.mapFrom(area_.window(), PixelAt(Event));
    TMouseButton button = TMouseButton::mbLeft;
    if (Event.button() == Qt::RightButton)
        button = TMouseButton::mbRight;
    else if (Event.button() == Qt::MiddleButton)
        button = TMouseButton::mbMiddle;
    onRelease_(button, static_cast<std::int16_t>(at.x()), static_cast<std::int16_t>(at.y()));
}

bool ReleaseRouter::eventFilter(QObject* Watched, QEvent* Event)
{
    // Each mouse event reaches the window once, before Qt hands it on to a widget.
    const QEvent::Type type = Event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
        type != QEvent::MouseButtonRelease)
        return false;
    if (!Watched->isWindowType() || Watched != area_.window()->windowHandle())
        return false;

    const auto& mouse = static_cast<const QMouseEvent&>(*Event);
    const Qt::MouseButton button = mouse.button();
    if (button != Qt::LeftButton && button != Qt::RightButton && button != Qt::MiddleButton)
        return false;

    if (type != QEvent::MouseButtonRelease) {
        // A double click's second press holds the mouse as the first one did.
        if (button == Qt::LeftButton)
            hold_ = IsOverArea(mouse) ? LeftHold::OnArea : LeftHold::Elsewhere;
        return false;
    }

    const LeftHold hold = hold_;
    if (button == Qt::LeftButton)
        hold_ = LeftHold::None;
    const bool counts = hold == LeftHold::OnArea ||
                        (hold == LeftHold::None && button != Qt::LeftButton && IsOverArea(mouse));
    if (counts)
        Deliver(mouse);
    return false;
}

} // namespace forms

// SPDX-License-Identifier: MIT
#include "ReleaseRouter.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
#include <cstdint>

namespace forms {
ReleaseRouter::ReleaseRouter(QWidget& Area, Release OnRelease)
    : QObject(&Area), area_(Area), onRelease_(std::move(OnRelease))
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool ReleaseRouter::IsOverArea(const QMouseEvent& Event) const
{
    return area_.window()->childAt(Event.position().toPoint()) == &area_;
}

void ReleaseRouter::Deliver(const QMouseEvent& Event)
{
    const QPoint at = area_.mapFrom(area_.window(), Event.position().toPoint());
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

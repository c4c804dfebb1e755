// SPDX-License-Identifier: MIT
#pragma once

#include "Types.h"

#include <QObject>
#include <functional>

class QMouseEvent;
class QWidget;

namespace forms {

// Decides which mouse releases belong to a widget, and at which position:
// - a left press over the widget holds the mouse, so its release counts wherever it
//   happens, at coordinates that may be negative or beyond the widget;
// - a left press anywhere else in the window holds the mouse there: no release counts
//   until the left button is up again;
// - otherwise a right or middle release counts when it happens over the widget.
// Coordinates are those of the logical pixel that holds the pointer's device pixel, as signed
// 16-bit values, as the mouse reports them. Qt grabs the mouse for every button, so this
// watches the window's own mouse events from the application instead of the widget's.
class ReleaseRouter : public QObject
{
public:
    using Release = std::function<void(TMouseButton, int X, int Y)>;

    ReleaseRouter(QWidget& Area, Release OnRelease);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    enum class LeftHold { None, OnArea, Elsewhere };

    bool IsOverArea(const QMouseEvent& Event) const;
    void Deliver(const QMouseEvent& Event);

    QWidget& area_;
    Release onRelease_;
    LeftHold hold_ = LeftHold::None;
};

} // namespace forms

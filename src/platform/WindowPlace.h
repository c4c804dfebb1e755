// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

// Where the main window opens on an X11 screen; compositors place windows themselves.
namespace platform {

// Room for an X11 manager's frame, which shows only once mapped, in logical pixels: the widest
// borders (xfwm4, IceWM) and tallest title bar (KWin) of the common managers.
inline constexpr QMargins FrameAllowance(5, 41, 5, 5);

// Outer moved just enough to lie within a non-empty Available, and cut to its size if larger.
QRect FitWithin(QRect Outer, QRect Available);

// Managers size a window at Ratio in steps of round(Ratio) device pixels up from a base, as Qt
// asks: the least base, in logical pixels, that puts Size on a whole step.
int StepBase(int Size, double Ratio);

// Before Window first shows, on X11: fits it and FrameAllowance in the work area, sets StepBase.
void KeepOnScreen(QWidget& Window);

} // namespace platform

// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

namespace platform {

// Room kept on the screen for the frame an X11 window manager draws, in logical pixels: the
// widest side borders (xfwm4 and IceWM, 5) and the tallest title bar (KWin with Breeze, 41)
// of the common managers. The real frame is never asked for: a manager tells it only once
// the window is mapped, and waiting for that is a race that a busy machine loses.
inline constexpr QMargins FrameAllowance(5, 41, 5, 5);

// Outer moved back just enough to lie within Available along each axis, and made as large as
// Available where it is larger, so its title bar and far edge can be reached. An empty area
// leaves Outer as it is.
QRect FitWithin(QRect Outer, QRect Available);

// At a device pixel ratio other than 1, Qt asks an X11 window manager to size the window in
// steps of round(Ratio) device pixels counted up from a base size, and the managers round the
// size they are asked for down to such a step. Qt scales a length L to round(L x Ratio)
// device pixels. The base, in logical pixels, that puts Size on a whole number of steps: the
// least one whose device length is at most Size's and a whole number of steps below it, so
// that the window may still be made smaller (managers take the base for the least size).
int StepBase(int Size, double Ratio);

// Call before Window is first shown, once its client size and its frame's outer corner are
// set. On X11, where that client with a frame of FrameAllowance would not all be on the
// screen's available area, the window is moved back and made smaller as FitWithin says, and
// its base size is set as StepBase says, so that a window manager keeps its size exact.
// Wayland compositors place windows themselves. Nothing changes after the window shows.
void KeepOnScreen(QWidget& Window);

} // namespace platform

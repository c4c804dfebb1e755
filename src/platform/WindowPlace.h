// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

namespace platform {

// Room kept on the screen for the frame that an X11 window manager draws around a window,
// in logical pixels: the widest side borders (xfwm4 and IceWM, 5) and the tallest title bar
// (KWin with Breeze, 41) among the common managers. The real frame is never asked for: a
// manager tells it only after the window is mapped, and waiting for it is a race that a
// busy machine loses.
inline constexpr QMargins FrameAllowance(5, 41, 5, 5);

// Where a window's frame goes, and how large it is, so that all of it is on the available
// area of its screen (the screen less the panels): at Outer's own place and size where it
// fits there; otherwise moved back along each axis just enough to fit; and where it is larger
// than the area along an axis, as large as the area along it, at its edge, so that its title
// bar and its far edge can be reached. An empty area leaves Outer as it is.
QRect FitWithin(QRect Outer, QRect Available);

// Call before Window is first shown, once its client size and the place of its frame's
// outer corner are set (move() before the native window exists places the frame's corner,
// which managers honour through the window's gravity). On X11, where that client with a
// frame as large as FrameAllowance would not be all on the screen's available area, the
// window is moved back and made smaller as FitWithin says. Wayland compositors place
// windows themselves. Nothing is changed after the window shows.
void KeepOnScreen(QWidget& Window);

} // namespace platform

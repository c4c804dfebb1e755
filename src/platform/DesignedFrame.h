// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace platform {

// Gives a top-level window its designed outer bounds, frame and title bar included, all
// decided before it is shown; after that only the user changes its size or place.
// - X11: the window manager is asked for the frame before the window is mapped and given a
//   moment to answer. Where it answers in time with a believable frame, the client area is
//   what the frame leaves of the outer size; otherwise the client area is what the usual
//   frame of a sizable window would leave, and the manager's frame goes around it.
// - X11: all of the frame is kept on the screen's available area (FitWithin): moved back
//   where it does not fit there, and smaller where it is larger than the area.
// - Wayland: Qt draws the decorations itself; they are known at the first exposure, before
//   anything is drawn. The compositor chooses the place.
// A frame that does not leave LeastClient for the controls, or is otherwise not believable,
// counts as unknown.
void KeepDesignedFrame(QWidget& Window, QRect Outer, QSize LeastClient);

} // namespace platform

// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace platform {

// Keeps a top-level window's designed outer bounds, frame and title bar included, wherever
// the desktop tells the frame: the client area is sized to what the frame leaves.
// - Until the frame is known, it is taken to be the usual one of a sizable window.
// - X11: all of the frame is kept on the screen's available area (PlaceWithin).
// - X11: the window manager is asked before the window is mapped and given a moment to
//   answer. A manager that tells the frame only once it manages the window is heard then,
//   and the client area corrected once, unless the user has resized the window already.
// - Wayland: Qt draws the decorations itself; they are known at the first exposure, before
//   anything is drawn. The compositor chooses the place.
// A frame that does not leave LeastClient for the controls, or is otherwise not believable,
// counts as unknown. Corrects the size once at most, never after the user's own resize.
void KeepDesignedFrame(QWidget& Window, QRect Outer, QSize LeastClient);

} // namespace platform

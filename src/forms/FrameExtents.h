#pragma once

#include <QMargins>
#include <optional>

class QWindow;

namespace forms {

// The frame the desktop will put around a top-level window that is created but not yet
// shown, on X11 asked of the window manager (EWMH _NET_REQUEST_FRAME_EXTENTS). Nothing where
// no window manager tells it, or where the frame is known only once the window is shown.
std::optional<QMargins> FrameBeforeShowing(QWindow& Window);

// Whether the frame becomes known only when the window is first shown: on Wayland, where Qt
// makes its client-side decorations then.
bool FrameKnownOnceShown();

// That frame, once the window is shown; nothing where there is none, as with decorations
// drawn by the compositor.
std::optional<QMargins> FrameOnceShown(const QWindow& Window);

} // namespace forms

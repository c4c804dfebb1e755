#pragma once

#include <QMargins>
#include <optional>

class QWindow;

namespace forms {

// The frame the desktop will put around a top-level window that is created but not yet
// shown: on X11 asked of the window manager (EWMH _NET_REQUEST_FRAME_EXTENTS), on Wayland
// the client-side decorations Qt draws itself. Nothing where no window manager tells it.
std::optional<QMargins> FrameExtents(QWindow& Window);

} // namespace forms

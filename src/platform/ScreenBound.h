// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

namespace platform {

// Keeps a top-level window no larger than all the screens together, as they change: the
// user can still stretch it across every screen there is, but sizes no screen could show,
// which a broken window manager may send by the thousand, do not make the toolkit allocate
// buffers for them.
void KeepWithinTheScreens(QWidget& Window);

} // namespace platform

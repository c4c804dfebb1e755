// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace platform {

// Where a desktop's program departs from what its protocol lets a window expect, and the
// window has to know it to stay right. One table for X11 window managers and Wayland
// compositors alike (DesktopQuirks.cpp), looked up by the name the desktop gives itself.
enum class DisplayServer { X11, Wayland };

enum class Quirk {
    // Lists _NET_REQUEST_FRAME_EXTENTS as supported, yet answers it only once it manages
    // the window, after mapping: waiting for the answer before mapping only delays the start.
    AnswersFrameRequestOnlyOnceManaged,
};

// Whether the desktop that calls itself Name (an X11 manager's _NET_WM_NAME, a Wayland
// compositor's XDG_CURRENT_DESKTOP entry) has Quirk.
bool HasQuirk(DisplayServer Server, std::string_view Name, Quirk Which);

} // namespace platform

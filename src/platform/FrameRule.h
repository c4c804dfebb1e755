// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

// Checks a window frame that the desktop reports before it is believed. A frame is usable
// when each side is small and not negative and the window's designed outer size, less the
// frame, still leaves the controls the room they need. Anything else (absurd, huge,
// negative, malformed) counts as no frame known. Does not ask anyone anything.
inline constexpr int LargestFrameSide = 100; // logical pixels

std::optional<QMargins> UsableFrame(QMargins Frame, QSize Outer, QSize LeastClient);

// The same for an X11 manager's _NET_FRAME_EXTENTS: left, right, top and bottom in device
// pixels, turned into logical pixels at the window's device pixel ratio.
std::optional<QMargins> UsableFrame(const std::vector<std::uint32_t>& DevicePixels,
                                    double DevicePixelRatio, QSize Outer, QSize LeastClient);

// Where a window's frame goes, and how large it is, so that all of it is on the available
// area of its screen (the screen less the panels): at Outer's own place and size where it
// fits there; otherwise moved back along each axis just enough to fit; and where it is larger
// than the area along an axis, as large as the area along it, at its edge, so that its title
// bar and its far edge can be reached. An empty area leaves Outer as it is.
QRect FitWithin(QRect Outer, QRect Available);

} // namespace platform

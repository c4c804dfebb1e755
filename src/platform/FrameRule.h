// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>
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

} // namespace platform

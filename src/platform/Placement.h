// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>

namespace platform {

// Where a window's frame goes, and how large it is, so that all of it is on the available
// area of its screen (the screen less the panels): at Outer's own place and size where it
// fits there; otherwise moved back along each axis just enough to fit; and where it is larger
// than the area along an axis, as large as the area along it, at its edge, so that its
// title bar and its far edge can be reached. An empty area leaves Outer as it is.
QRect FitWithin(QRect Outer, QRect Available);

} // namespace platform

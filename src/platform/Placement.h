// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QRect>

namespace platform {

// Where a window's frame goes so that all of it is on the available area of its screen (the
// screen less the panels): at Outer's own place where it fits there; otherwise moved back
// along each axis just enough to fit; and where it is larger than the area along an axis, at
// the area's edge, so its title bar can be reached. An empty area leaves Outer's place.
QPoint PlaceWithin(QRect Outer, QRect Available);

} // namespace platform

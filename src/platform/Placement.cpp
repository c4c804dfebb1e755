// SPDX-License-Identifier: MIT
#include "Placement.h"

#include <algorithm>

namespace platform {
namespace {

// One axis: the frame's start, from the wanted start and the area's.
int Place(int Start, int Size, int AreaStart, int AreaSize)
{
    if (Size >= AreaSize)
        return AreaStart;
    return std::clamp(Start, AreaStart, AreaStart + AreaSize - Size);
}

} // namespace

QPoint PlaceWithin(QRect Outer, QRect Available)
{
    if (Available.isEmpty())
        return Outer.topLeft();
    return {Place(Outer.x(), Outer.width(), Available.x(), Available.width()),
            Place(Outer.y(), Outer.height(), Available.y(), Available.height())};
}

} // namespace platform

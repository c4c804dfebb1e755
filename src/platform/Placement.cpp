// SPDX-License-Identifier: MIT
#include "Placement.h"

#include <algorithm>

namespace platform {

// Caps the size to the area first, then clamps the corner using that capped size.
QRect FitWithin(QRect Outer, QRect Available)
{
    if (Available.isEmpty())
        return Outer;
    const int width = std::min(Outer.width(), Available.width());
    const int height = std::min(Outer.height(), Available.height());
    // The capped size keeps each upper bound from falling below the lower, which std::clamp
    // requires; x 900, width 300 in 0 to 1000 gives 700.
    return {std::clamp(Outer.x(), Available.x(), Available.x() + Available.width() - width),
            std::clamp(Outer.y(), Available.y(), Available.y() + Available.height() - height),
            width, height};
}

} // namespace platform

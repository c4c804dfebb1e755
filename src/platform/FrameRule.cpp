// SPDX-License-Identifier: MIT
#include "FrameRule.h"

#include <algorithm>
#include <cmath>

namespace platform {

std::optional<QMargins> UsableFrame(QMargins Frame, QSize Outer, QSize LeastClient)
{
    for (const int side : {Frame.left(), Frame.top(), Frame.right(), Frame.bottom()})
        if (side < 0 || side > LargestFrameSide)
            return std::nullopt;
    const QSize client = Outer.shrunkBy(Frame); // cannot overflow: each side is small
    if (client.width() < LeastClient.width() || client.height() < LeastClient.height())
        return std::nullopt;
    return Frame;
}

std::optional<QMargins> UsableFrame(const std::vector<std::uint32_t>& DevicePixels,
                                    double DevicePixelRatio, QSize Outer, QSize LeastClient)
{
    if (DevicePixels.size() != 4 || !std::isfinite(DevicePixelRatio) || DevicePixelRatio <= 0)
        return std::nullopt;
    double side[4];
    for (int i = 0; i < 4; ++i) {
        // In double every 32-bit value is exact; a side too large for the rule is refused
        // before anything is made an int.
        side[i] = DevicePixels[static_cast<std::size_t>(i)] / DevicePixelRatio;
        if (side[i] > LargestFrameSide)
            return std::nullopt;
    }
    const auto [left, right, top, bottom] = side;
    // The client takes what the frame leaves of the outer size in device pixels, so the
    // outer size stays as designed to the device pixel; the sides are what remains of it.
    const auto client = [](int outer, double before, double after) {
        return static_cast<int>(std::lround(outer - before - after));
    };
    const int width = client(Outer.width(), left, right);
    const int height = client(Outer.height(), top, bottom);
    const int leftSide = static_cast<int>(std::lround(left));
    const int topSide = static_cast<int>(std::lround(top));
    const QMargins frame(leftSide, topSide, std::max(0, Outer.width() - width - leftSide),
                         std::max(0, Outer.height() - height - topSide));
    return UsableFrame(frame, Outer, LeastClient);
}

QRect FitWithin(QRect Outer, QRect Available)
{
    if (Available.isEmpty())
        return Outer;
    const int width = std::min(Outer.width(), Available.width());
    const int height = std::min(Outer.height(), Available.height());
    return {std::clamp(Outer.x(), Available.x(), Available.x() + Available.width() - width),
            std::clamp(Outer.y(), Available.y(), Available.y() + Available.height() - height),
            width, height};
}

} // namespace platform

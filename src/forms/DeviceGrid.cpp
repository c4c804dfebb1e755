// SPDX-License-Identifier: MIT
#include "DeviceGrid.h"

#include <cmath>

namespace forms {

DeviceGrid::DeviceGrid(double Ratio)
    : ratio_(std::isfinite(Ratio) && Ratio > 1.0 ? Ratio : 1.0),
      whole_(ratio_ == std::floor(ratio_) && ratio_ <= 64 ? static_cast<int>(ratio_) : 0),
      thickness_(static_cast<int>(std::lround(ratio_))),
      markSide_(static_cast<int>(std::lround(3 * ratio_)))
{}

long long DeviceGrid::EdgeBetween(long long Pixel) const
{
    // The least d with floor(d / ratio) >= Pixel, found with the very division the toolkit
    // names the pointer's pixel by, so a rounded product cannot move a tile's edge.
    const auto owner = [this](long long d) {
        return static_cast<long long>(std::floor(static_cast<double>(d) / ratio_));
    };
    auto edge = static_cast<long long>(std::ceil(static_cast<double>(Pixel) * ratio_));
    while (owner(edge - 1) >= Pixel)
        --edge;
    while (owner(edge) < Pixel)
        ++edge;
    return edge;
}

DeviceSpan DeviceGrid::MarkPart(long long Pixel, int Offset) const
{
    const DeviceSpan tile = Tile(Pixel);
    const long long begin = tile.Begin - (markSide_ - (tile.End - tile.Begin)) / 2;
    if (Offset < 0)
        return {begin, tile.Begin};
    if (Offset > 0)
        return {tile.End, begin + markSide_};
    return tile;
}

} // namespace forms

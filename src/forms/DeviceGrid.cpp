// SPDX-License-Identifier: MIT
#include "DeviceGrid.h"

#include <algorithm>
#include <cmath>

namespace forms {
namespace {

// A ratio below 1, or one that is not a number, draws as 1: a logical pixel never shrinks
// below a device pixel.
double Usable(double Ratio)
{
    return std::isfinite(Ratio) && Ratio > 1.0 ? Ratio : 1.0;
}

} // namespace

DeviceGrid::DeviceGrid(double Ratio)
    : ratio_(Usable(Ratio)),
      whole_(ratio_ == std::floor(ratio_) && ratio_ <= 64 ? static_cast<int>(ratio_) : 0),
      thickness_(static_cast<int>(std::lround(ratio_))),
      markSide_(static_cast<int>(std::lround(3 * ratio_)))
{}

long long DeviceGrid::EdgeBetween(long long Pixel) const
{
    // The least d with floor(d / ratio) >= Pixel, worked out with the same division the
    // toolkit uses for the pointer, so that a rounded product cannot put a device pixel in
    // another tile than the one the pointer names.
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

DeviceSpan DeviceGrid::MarkPartBetween(long long Centre, int Offset) const
{
    const DeviceSpan tile = Tile(Centre);
    const long long begin = static_cast<long long>(
        std::floor(static_cast<double>(tile.Begin + tile.End - markSide_) / 2.0 + 0.5));
    const long long end = begin + markSide_;
    // The middle is the centre pixel's own tile; the sides take what is left of the square.
    const long long middleBegin = std::clamp(tile.Begin, begin, end);
    const long long middleEnd = std::clamp(tile.End, middleBegin, end);
    if (Offset < 0)
        return {begin, middleBegin};
    if (Offset == 0)
        return {middleBegin, middleEnd};
    return {middleEnd, end};
}

} // namespace forms

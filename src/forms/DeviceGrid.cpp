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

long long DeviceGrid::NearestEdge(double Position)
{
    return static_cast<long long>(std::floor(Position + 0.5));
}

DeviceSpan DeviceGrid::AcrossBetween(long long Pixel) const
{
    const double centre = (static_cast<double>(Pixel) + 0.5) * ratio_;
    const long long begin = NearestEdge(centre - thickness_ / 2.0);
    return {begin, begin + thickness_};
}

DeviceSpan DeviceGrid::MarkPartBetween(long long Centre, int Offset) const
{
    const double centre = (static_cast<double>(Centre) + 0.5) * ratio_;
    const long long begin = NearestEdge(centre - markSide_ / 2.0);
    const long long end = begin + markSide_;
    // The middle is the centre pixel's own tile, so the line's first step covers it; the
    // sides take what is left of the square.
    const long long middleBegin = std::clamp(Edge(Centre), begin, end);
    const long long middleEnd = std::clamp(Edge(Centre + 1), middleBegin, end);
    if (Offset < 0)
        return {begin, middleBegin};
    if (Offset == 0)
        return {middleBegin, middleEnd};
    return {middleEnd, end};
}

} // namespace forms

// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace measure {

// A pixel position in the drawing area's client coordinates: origin at the top-left
// pixel, Y growing downwards. Mouse positions arrive as signed 16-bit values, so real
// coordinates lie within -32768..32767 and may fall outside the drawing area.
struct TPoint
{
    std::int32_t X = 0;
    std::int32_t Y = 0;

    friend bool operator==(const TPoint&, const TPoint&) = default;
};

} // namespace measure

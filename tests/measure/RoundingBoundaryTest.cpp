// SPDX-License-Identifier: MIT
#include "measure/RoundingBoundary.h"

#include <gtest/gtest.h>
#include <limits>

namespace measure {
namespace {

// Values on either side of the band of 18-digit forms that end in "499" or "500" after the
// 15th digit, at the magnitudes readings take, and the values it does not examine.
TEST(NearFifteenDigitBoundary, FindsTheBandWhereTheFifteenthDigitHangs)
{
    const struct
    {
        long double value;
        bool near;
    } cases[] = {
        {0.123456789012345499L, true},
        {0.123456789012345500L, true},
        {0.123456789012345501L, false}, // "...501" is already past the band
        {0.123456789012345400L, false},
        {0.123456789012345600L, false},
        {0.123456789012345000L, false},
        {89.9999999999999499L, true},
        {89.9999999999999500L, true},
        {89.9999999999999502L, false},
        {89.9999999999999497L, false},
        {1.52590218955121500E-5L, true},
        {8.74721000379676000E-4L, false},
        {45.0L, false},
        {1.0L, false},
        {9.99999999999999500L, true},
        {1e-13L, true}, // outside 1E-12 to 1E12: not examined, so taken as near
        {1e13L, true},
        {std::numeric_limits<long double>::infinity(), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NearFifteenDigitBoundary(c.value), c.near) << static_cast<double>(c.value);
}

} // namespace
} // namespace measure

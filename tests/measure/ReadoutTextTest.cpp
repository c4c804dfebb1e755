// SPDX-License-Identifier: MIT
#include "measure/Angle.h"
#include "measure/Readout.h"

#include <gtest/gtest.h>

namespace measure {
namespace {

struct ReadoutCase
{
    TPoint first;
    TPoint second;
    bool degrees;
    const char* separator;
    const char* text;
};

const ReadoutCase ReadoutCases[] = {
    {{0, 0}, {0, 0}, true, ".", "( 0, 0 )\n( 0, 0 )\nDegree = 0°"},
    {{0, 0}, {0, 0}, false, ".", "( 0, 0 )\n( 0, 0 )\nRadian = 0"},
    {{100, 100}, {200, 200}, true, ".", "( 100, 100 )\n( 200, 200 )\nDegree = 45°"},
    {{100, 100}, {200, 200}, false, ".", "( 100, 100 )\n( 200, 200 )\nRadian = 0.785398163397448"},
    {{100, 100}, {200, 200}, false, ",", "( 100, 100 )\n( 200, 200 )\nRadian = 0,785398163397448"},
    {{100, 50}, {100, 200}, true, ".", "( 100, 50 )\n( 100, 200 )\nDegree = 90°"},
    {{100, 50}, {100, 200}, false, ".", "( 100, 50 )\n( 100, 200 )\nRadian = 1.5707963267949"},
    {{-20, 30}, {40, -50}, true, ".", "( -20, 30 )\n( 40, -50 )\nDegree = 53.130102354156°"},
    {{-32768, 32767},
     {32767, -32768},
     true,
     ".",
     "( -32768, 32767 )\n( 32767, -32768 )\nDegree = 45°"},
    // 15 digits that end in two zeros, which are dropped.
    {{100, 100}, {101, 109}, false, ".", "( 100, 100 )\n( 101, 109 )\nRadian = 1.460139105621"},
    // Either side of the switch to exponent form.
    {{0, 0}, {9999, 1}, false, ".", "( 0, 0 )\n( 9999, 1 )\nRadian = 0.000100010000666667"},
    {{0, 0}, {10000, 1}, false, ".", "( 0, 0 )\n( 10000, 1 )\nRadian = 9.99999996666667E-5"},
};

TEST(ReadoutText, ShowsBothPointsAndTheReadingWithItsUnit)
{
    for (const ReadoutCase& c : ReadoutCases) {
        SCOPED_TRACE(c.text);
        const long double reading = LineAngle(c.first, c.second, c.degrees);
        EXPECT_EQ(ReadoutText(c.first, c.second, reading, c.degrees, c.separator), c.text);
    }
}

TEST(ReadoutText, PrintsWhateverValueItIsGiven)
{
    EXPECT_EQ(ReadoutText({1, 2}, {3, 4}, -1.25L, false, "."),
              "( 1, 2 )\n( 3, 4 )\nRadian = -1.25");
    EXPECT_EQ(ReadoutText({1, 2}, {3, 4}, 1e20L, true, "."), "( 1, 2 )\n( 3, 4 )\nDegree = 1E20°");
}

} // namespace
} // namespace measure

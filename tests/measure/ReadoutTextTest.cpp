// SPDX-License-Identifier: MIT
#include "measure/Measure.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace measure {
namespace {

// Checks the text of an angle reading in two layers. A table of point pairs goes through
// LineAngle, whose result ReadoutText then sets under the two points with its word and unit, so a
// failing row there may come from either function. A second table and a locale test call
// FormatGeneral15 directly, which pins down digits, rounding and layout without any geometry.
struct ReadoutCase {
    TPoint first;
    TPoint second;
    bool degrees;
    const char* separator;
    const char* text;
};

// The direction of the slope does not show: from (-20, 30) to (40, -50) the steps are 60 and -80,
// and the reading is atan(80/60), 53.13°, not a negative angle. Equal points read 0 and a vertical
// line reads 90°, so neither may fail on a zero step in X.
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

TEST(ReadoutText, ShowsBothPointsAndTheReadingWithItsUnit) {
    for (const ReadoutCase& c : ReadoutCases) {
        SCOPED_TRACE(c.text);
        const long double reading = LineAngle(c.first, c.second, c.degrees);
        EXPECT_EQ(ReadoutText(c.first, c.second, reading, c.degrees, c.separator), c.text);
    }
}

TEST(ReadoutText, PrintsWhateverValueItIsGiven) {
    EXPECT_EQ(ReadoutText({1, 2}, {3, 4}, -1.25L, false, "."),
              "( 1, 2 )\n( 3, 4 )\nRadian = -1.25");
    EXPECT_EQ(ReadoutText({1, 2}, {3, 4}, 1e20L, true, "."), "( 1, 2 )\n( 3, 4 )\nDegree = 1E20°");
}

struct FormatCase {
    long double value;
    const char* text;
};

// The last two rows hold for the 80-bit extended long double of x86; another format has other
// limits. The L suffixes matter too, as 1.5e4000 is beyond the range of a double.
const FormatCase FormatCases[] = {
    {0.0L, "0"},
    {-0.0L, "0"},
    {45.0L, "45"},
    {-45.0L, "-45"},
    {0.0001L, "0.0001"}, // smallest plain form
    {0.00001L, "1E-5"},  // largest exponent form below one
    {0.000012345L, "1.2345E-5"},
    {2.0L / 3.0L, "0.666666666666667"},
    {0.99999999999999995L, "1"}, // the carry runs out of the first digit
    {999999999999999.4L, "999999999999999"},
    {999999999999999.6L, "1E15"}, // rounds up into exponent form
    {1e15L, "1E15"},
    {123456789012345678.0L, "1.23456789012346E17"},
    {100.0L, "100"},
    {1234.5L, "1234.5"},
    {-0.00012L, "-0.00012"},
    {1e-300L, "1E-300"},
    {1.5e4000L, "1.5E4000"},
    // The 18-digit form 0.123456789012345500 rounds up, though the value lies below ...3455.
    {0.12345678901234549996L, "0.123456789012346"},
    {std::numeric_limits<long double>::infinity(), "INF"},
    {-std::numeric_limits<long double>::infinity(), "-INF"},
    {std::numeric_limits<long double>::quiet_NaN(), "NAN"},
    {std::numeric_limits<long double>::denorm_min(), "3.64519953188247E-4951"},
    {std::numeric_limits<long double>::max(), "1.18973149535723E4932"},
};

TEST(FormatGeneral15, WritesFifteenSignificantDigitsInTheShortestLayout) {
    for (const FormatCase& c : FormatCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatGeneral15(c.value, "."), c.text);
    }
}

TEST(FormatGeneral15, UsesTheGivenSeparatorAndNothingElseOfTheLocale) {
    // The C library's own locale must not leak into the digits.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the string that the pointer refers to.
    const std::string saved = previous ? previous : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");

    EXPECT_EQ(FormatGeneral15(0.785398163397448L, ","), "0,785398163397448");
    EXPECT_EQ(FormatGeneral15(1.5e-7L, ","), "1,5E-7");
    EXPECT_EQ(FormatGeneral15(1234567.0L, ","), "1234567");
    EXPECT_EQ(FormatGeneral15(0.5L, "\u066B"), "0\u066B5");
    // German writes a decimal comma, so digits taken from the C library's locale would give "0,5"
    // here.
    EXPECT_EQ(FormatGeneral15(0.5L, "."), "0.5");

    // The locale belongs to the whole process, so later tests would inherit it. The checks above
    // are EXPECT, not ASSERT, so that a failure still reaches this line.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

} // namespace
} // namespace measure

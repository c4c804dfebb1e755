// SPDX-License-Identifier: MIT
#include "measure/Measure.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace measure {
namespace {

// Pins the angle a segment makes with the horizontal, as LineAngle works it out and
// FormatGeneral15 prints it, and the length PointDistance gives. Two tables pair end points with
// the expected text, so an error in the last bits counts only where it changes a printed digit.
// The other tests push coordinates to their 16-bit and 32-bit limits and check the range or the
// text of the result. Angles are folded into zero to a quarter turn, so swapping the ends or
// mirroring the segment leaves the reading unchanged.
struct AngleCase {
    TPoint first;
    TPoint second;
    const char* degrees;
    const char* radians;
};

// Readings as the readout prints them, one row for each kind of segment. Held only in
// double precision, (16, 1) would print 0.0624188099959574 in radians, (1, 16) and (2, 7)
// 86.4236656250027 and 74.0546040990772 in degrees: the extended format matters.
const AngleCase AngleCases[] = {
    {{0, 0}, {0, 0}, "0", "0"},                          // coincident points
    {{100, 50}, {100, 200}, "90", "1.5707963267949"},    // vertical
    {{100, 200}, {100, 50}, "90", "1.5707963267949"},    // vertical, upwards
    {{10, 10}, {20, 10}, "0", "0"},                      // horizontal
    {{100, 100}, {200, 200}, "45", "0.785398163397448"}, // 45 degrees
    {{0, 0}, {4, 3}, "36.869897645844", "0.643501108793284"},
    {{4, 3}, {0, 0}, "36.869897645844", "0.643501108793284"}, // points swapped
    {{0, 3}, {4, 0}, "36.869897645844", "0.643501108793284"}, // mirrored
    {{0, 0}, {3, 4}, "53.130102354156", "0.927295218001612"},
    {{-20, 30}, {40, -50}, "53.130102354156", "0.927295218001612"}, // negative coordinates
    {{120, 300}, {0, 0}, "68.1985905136482", "1.19028994968253"},
    {{120, 300}, {200, 200}, "51.3401917459099", "0.896055384571344"},
    {{0, 0}, {1, 440}, "89.8697825434918", "1.56852360343526"},     // steepest in the area
    {{0, 0}, {504, 1}, "0.113681953029136", "0.00198412438045596"}, // flattest in the area
    {{0, 0}, {1, 65535}, "89.9991257224459", "1.570781067773"},     // steepest possible
    {{0, 0}, {19, 3}, "8.97262661489639", "0.156601876982015"},
    {{0, 0}, {1, 30}, "88.0908475670036", "1.53747533091665"},
    {{0, 0}, {16, 1}, "3.57633437499735", "0.0624188099959573"},
    {{0, 0}, {1, 16}, "86.4236656250026", "1.50837751679894"},
    {{0, 0}, {2, 7}, "74.0546040990771", "1.29249666778979"},
    {{0, 0}, {65535, 1}, "0.000874277554110558", "1.52590218955121E-5"}, // smallest non-zero
};

TEST(LineAngle, PrintsTheExpectedReadingInBothUnits) {
    for (const AngleCase& c : AngleCases) {
        // Names the segment in any failure below, since neither expectation mentions the points
        // itself.
        SCOPED_TRACE(testing::Message() << "(" << c.first.X << ", " << c.first.Y << ") to ("
                                        << c.second.X << ", " << c.second.Y << ")");
        // The decimal symbol is passed in, so the expected text does not hang on the locale.
        // Trailing zeros are dropped: half of pi to 15 digits is 1.57079632679490, printed as
        // 1.5707963267949.
        EXPECT_EQ(FormatGeneral15(LineAngle(c.first, c.second, true), "."), c.degrees);
        EXPECT_EQ(FormatGeneral15(LineAngle(c.first, c.second, false), "."), c.radians);
    }
}

// Holds a single unit per row, unlike AngleCase, because a reading that lies next to a rounding
// boundary in one unit need not do so in the other.
struct BoundaryCase {
    TPoint first;
    TPoint second;
    bool degrees;
    const char* printed;
};

// Readings whose 18 digits end in "499" or "500" after the 15th, where the C library's arc
// tangent, one unit in the last place off, prints the 15th digit one lower or higher.
const BoundaryCase BoundaryCases[] = {
    {{5095, -26368}, {-22734, 8188}, false, "0.892813534022403"},
    {{-2267, 20619}, {-20502, -32459}, true, "71.0397897414184"},
    {{-210, 5712}, {-132, 2178}, true, "88.7356125290162"},
    {{4336, -23087}, {-15398, 21981}, true, "66.3527512221315"},
    {{14551, 2681}, {23893, -8518}, false, "0.875557629232465"},
    {{-21157, -24455}, {-4050, 23315}, false, "1.22691332902999"},
    {{290, -31382}, {10989, 6735}, true, "74.3211847862051"},
    {{4196, 19942}, {-13491, 1632}, false, "0.802703433512423"},
    {{23765, -36}, {8226, -18211}, true, "49.4706957140793"},
    {{5267, -18573}, {24259, 10972}, false, "0.999487928763238"}, // atanl one unit high
};

TEST(LineAngle, PrintsTheCorrectlyRoundedReadingNextToAFifteenDigitBoundary) {
    for (const BoundaryCase& c : BoundaryCases) {
        SCOPED_TRACE(testing::Message() << "(" << c.first.X << ", " << c.first.Y << ") to ("
                                        << c.second.X << ", " << c.second.Y << ")");
        // The last three of the 18 digits decide the 15th: 499 is dropped, 500 carries one into
        // it. An error of a single unit in the 18th digit can therefore change the printed text.
        EXPECT_EQ(FormatGeneral15(LineAngle(c.first, c.second, c.degrees), "."), c.printed);
    }
}

// Takes all 625 pairs of points made from five values, in both units. They include coincident
// points and vertical segments, whose horizontal leg is zero and would make a plain quotient of
// the legs a division by zero. The longest leg is 32767 + 32768 = 65535.
TEST(LineAngle, StaysWithinAQuarterTurnAtTheCoordinateLimits) {
    const int limits[] = {-32768, -1, 0, 1, 32767};
    for (int x1 : limits)
        for (int y1 : limits)
            for (int x2 : limits)
                for (int y2 : limits) {
                    for (bool degrees : {false, true}) {
                        const long double reading = LineAngle({x1, y1}, {x2, y2}, degrees);
                        ASSERT_TRUE(std::isfinite(reading));
                        ASSERT_GE(reading, 0.0L);
                        // A vertical segment may reach the bound but not pass it, so in radians
                        // half of pi is written to 20 digits; a bound cut short at double
                        // precision could reject a correct extended reading.
                        ASSERT_LE(reading, degrees ? 90.0L : 1.5707963267948966193L);
                    }
                }
}

// A leg here can be 2^32 - 1 = 4294967295, which overflows int when subtracted as int, so the legs
// need a wider type.
TEST(LineAngle, NeverFailsForAnyThirtyTwoBitPoint) {
    constexpr int min = std::numeric_limits<int>::min();
    constexpr int max = std::numeric_limits<int>::max();
    // Both legs are equal, so the quotient is exactly 1 and the reading 45 degrees; the next line
    // runs the other diagonal and must give the same angle in radians.
    EXPECT_EQ(FormatGeneral15(LineAngle({min, min}, {max, max}, true), "."), "45");
    EXPECT_EQ(FormatGeneral15(LineAngle({max, min}, {min, max}, false), "."), "0.785398163397448");
    // The horizontal leg is zero although x itself lies at the limit, so this must still count as
    // vertical.
    EXPECT_EQ(FormatGeneral15(LineAngle({min, 0}, {min, max}, true), "."), "90");
}

TEST(PointDistance, IsExactForLegsAndRoundsTheSumForDiagonals) {
    // With one leg zero the distance is the other leg, a whole number that long double holds
    // exactly, hence the plain equality. The sign of the difference must drop out.
    EXPECT_EQ(PointDistance({0, 0}, {-32768, 0}), 32768.0L);
    EXPECT_EQ(PointDistance({32767, 5}, {-32768, 5}), 65535.0L);
    EXPECT_EQ(PointDistance({0, 0}, {3, 4}), 5.0L);
    // The squares add up to 2, and the root must be taken in long double: one rounded to double
    // would not equal this value where long double is wider.
    EXPECT_EQ(PointDistance({1, 1}, {0, 0}), std::sqrt(2.0L));
}

} // namespace
} // namespace measure

// SPDX-License-Identifier: MIT
#include "Angle.h"

#include <cmath>
#include <mpfr.h>
#include <numbers>

namespace measure {

long double PointDistance(TPoint A, TPoint B)
{
    // Differences of two 32-bit values need 33 bits and their squares up to 66: a double
    // holds each difference exactly and the 64-bit significand each square of a mouse
    // coordinate difference, so the only rounding is the one the sum is meant to take.
    const long double dx = static_cast<double>(A.X) - static_cast<double>(B.X);
    const long double dy = static_cast<double>(A.Y) - static_cast<double>(B.Y);
    const double sumOfSquares = static_cast<double>(dx * dx + dy * dy);
    return std::sqrt(static_cast<long double>(sumOfSquares));
}

long double LineAngle(TPoint First, TPoint Second, bool DegreeSelected)
{
    const TPoint Corner{Second.X, First.Y};
    // Every leg a mouse can produce is an integer up to 65535, held exactly in a float.
    const float horizontalLeg = static_cast<float>(PointDistance(First, Corner));
    const float verticalLeg = static_cast<float>(PointDistance(Second, Corner));

    const auto inUnit = [DegreeSelected](long double angle) {
        return DegreeSelected ? angle * DegreeFactor : angle;
    };
    if (horizontalLeg == 0.0f) {
        // Coincident points have no direction; a vertical segment stands at a right angle.
        if (verticalLeg == 0.0f)
            return 0.0L;
        return inUnit(std::numbers::pi_v<long double> / 2);
    }
    // The quotient is formed at 64 bits and handed to the arc tangent as a double. The
    // C library's atanl may be a unit in the last place off, which misprints about one
    // reading in a thousand: the correctly rounded one costs microseconds, a release far more.
    const auto quotient = static_cast<double>(static_cast<long double>(verticalLeg) /
                                              static_cast<long double>(horizontalLeg));
    return inUnit(CorrectlyRoundedArcTangent(quotient));
}

long double CorrectlyRoundedArcTangent(double Quotient)
{
    // 64 bits of precision: MPFR rounds its result correctly at the precision it is given.
    MPFR_DECL_INIT(quotient, 53);
    MPFR_DECL_INIT(angle, 64);
    mpfr_set_d(quotient, Quotient, MPFR_RNDN);
    mpfr_atan(angle, quotient, MPFR_RNDN);
    return mpfr_get_ld(angle, MPFR_RNDN);
}

} // namespace measure

#include "Angle.h"

#include <cmath>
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

    long double angle = 0.0L;
    if (horizontalLeg == 0.0f) {
        // Coincident points have no direction; a vertical segment stands at a right angle.
        if (verticalLeg == 0.0f)
            return 0.0L;
        angle = std::numbers::pi_v<long double> / 2;
    } else {
        // The quotient is formed at 64 bits and handed to the arc tangent as a double.
        const long double wideQuotient =
            static_cast<long double>(verticalLeg) / static_cast<long double>(horizontalLeg);
        angle = std::atan(static_cast<long double>(static_cast<double>(wideQuotient)));
    }
    return DegreeSelected ? angle * DegreeFactor : angle;
}

} // namespace measure

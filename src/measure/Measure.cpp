// SPDX-License-Identifier: MIT
#include "Measure.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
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

std::string FormatGeneral15(long double Value, std::string_view DecimalSeparator)
{
    if (std::isnan(Value))
        return "NAN";
    if (Value == 0.0L) // either sign
        return "0";
    std::string out = Value < 0 ? "-" : "";
    if (std::isinf(Value))
        return out.append("INF");
    // "d.ddddddddddddddddde+XX": 18 digits rounded to nearest, exactly, whatever the locale.
    std::array<char, 64> text{};
    std::to_chars(text.data(), text.data() + text.size(), std::fabs(Value),
                  std::chars_format::scientific, 17);
    std::string digits = text[0] + std::string(text.data() + 2, 17);
    int exponent = std::atoi(text.data() + 20) + 1; // the value is 0.digits x 10^exponent
    // Those 18 digits, not the exact value, rounded half up to 15.
    const bool up = digits[15] >= '5';
    digits.resize(15);
    std::size_t last = 15;
    while (up && last > 0 && digits[last - 1] == '9')
        digits[--last] = '0';
    if (up && last == 0) {
        digits.assign(1, '1');
        ++exponent;
    } else if (up) {
        ++digits[last - 1];
    }
    digits.erase(digits.find_last_not_of('0') + 1);
    const auto count = static_cast<int>(digits.size());
    if (exponent >= 1 && exponent <= 15) {
        out.append(digits, 0, static_cast<std::size_t>(std::min(exponent, count)));
        if (count > exponent)
            out.append(DecimalSeparator).append(digits, static_cast<std::size_t>(exponent));
        else
            out.append(static_cast<std::size_t>(exponent - count), '0');
    } else if (exponent >= -3 && exponent <= 0) {
        out.append("0").append(DecimalSeparator);
        out.append(static_cast<std::size_t>(-exponent), '0').append(digits);
    } else {
        out += digits[0];
        if (count > 1)
            out.append(DecimalSeparator).append(digits, 1);
        out.append("E").append(std::to_string(exponent - 1));
    }
    return out;
}

std::string ReadoutText(TPoint First, TPoint Second, long double Reading, bool DegreeSelected,
                        std::string_view DecimalSeparator)
{
    std::string out;
    for (const TPoint point : {First, Second})
        out.append("( ")
            .append(std::to_string(point.X))
            .append(", ")
            .append(std::to_string(point.Y))
            .append(" )\n");
    out.append(DegreeSelected ? "Degree = " : "Radian = ")
        .append(FormatGeneral15(Reading, DecimalSeparator))
        .append(DegreeSelected ? "\u00B0" : "");
    return out;
}

std::vector<std::string> LongestReadoutLines()
{
    // Built by appending: GCC 12 warns falsely about literal + std::string at -O3.
    const auto layout = [](std::string_view whole, char separator, std::string_view zeros,
                           std::size_t digits, std::string_view exponent) {
        std::string text(whole);
        text += separator;
        text.append(zeros);
        text.append(digits, '#');
        text.append(exponent);
        return text;
    };
    std::vector<std::string> lines{"( -#####, -##### )"};
    for (const char separator : {'.', ','}) {
        const std::string layouts[] = {
            layout("##", separator, "", 13, ""),   // E = 2
            layout("#", separator, "", 14, ""),    // E = 1
            layout("0", separator, "", 15, ""),    // E = 0
            layout("0", separator, "0", 15, ""),   // E = -1
            layout("0", separator, "00", 15, ""),  // E = -2
            layout("0", separator, "000", 15, ""), // E = -3
            layout("#", separator, "", 14, "E-#"), // below 0.0001
        };
        for (const std::string& reading : layouts) {
            std::string degrees = "Degree = ";
            degrees.append(reading).append("\u00B0");
            std::string radians = "Radian = ";
            radians.append(reading);
            lines.push_back(std::move(degrees));
            lines.push_back(std::move(radians));
        }
    }
    return lines;
}

} // namespace measure

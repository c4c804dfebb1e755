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

long double PointDistance(TPoint A, TPoint B) {
    // A double holds each difference exactly, the 64-bit significand the square of a mouse
    // coordinate difference: the only rounding is the one the sum is meant to take.
    const long double dx = static_cast<double>(A.X) - static_cast<double>(B.X);
    const long double dy = static_cast<double>(A.Y) - static_cast<double>(B.Y);
    const double sumOfSquares = static_cast<double>(dx * dx + dy * dy);
    return std::sqrt(static_cast<long double>(sumOfSquares));
}

long double LineAngle(TPoint First, TPoint Second, bool DegreeSelected) {
    const TPoint Corner{Second.X, First.Y};
    // Every leg a mouse can produce is an integer up to 65535, held exactly in a float.
    const float horizontalLeg = static_cast<float>(PointDistance(First, Corner));
    const float verticalLeg = static_cast<float>(PointDistance(Second, Corner));
    const auto inUnit = [DegreeSelected](long double angle) {
        return DegreeSelected ? angle * DegreeFactor : angle;
    };
    if (horizontalLeg == 0.0f) // a vertical segment stands at a right angle
        return verticalLeg == 0.0f ? 0.0L : inUnit(std::numbers::pi_v<long double> / 2);
    // The quotient formed at 64 bits goes to the arc tangent as a double. The C library's
    // atanl may be a unit in the last place off, which misprints one reading in a thousand.
    const auto quotient = static_cast<double>(static_cast<long double>(verticalLeg) /
                                              static_cast<long double>(horizontalLeg));
    return inUnit(CorrectlyRoundedArcTangent(quotient));
}

long double CorrectlyRoundedArcTangent(double Quotient) {
    MPFR_DECL_INIT(quotient, 53);
    MPFR_DECL_INIT(angle, 64);
    mpfr_set_d(quotient, Quotient, MPFR_RNDN);
    mpfr_atan(angle, quotient, MPFR_RNDN);
    return mpfr_get_ld(angle, MPFR_RNDN);
}

std::string FormatGeneral15(long double Value, std::string_view DecimalSeparator) {
    if (std::isnan(Value))
        return "NAN";
    if (Value == 0.0L) // either sign
        return "0";
    std::string out = Value < 0 ? "-" : "";
    if (std::isinf(Value))
        return out.append("INF");
    // "d.ddddddddddddddddde+XX": 18 digits rounded to nearest, exactly, whatever the locale;
    // then those digits, not the exact value, rounded half up to 15.
    std::array<char, 64> text{};
    std::to_chars(text.data(), text.data() + text.size(), std::fabs(Value),
                  std::chars_format::scientific, 17);
    int exponent = std::atoi(text.data() + 20) + 1; // the value is 0.digits x 10^exponent
    const std::string eighteen = text[0] + std::string(text.data() + 2, 17);
    long long fifteen = (std::atoll(eighteen.c_str()) + 500) / 1000;
    if (fifteen == 1'000'000'000'000'000) {
        fifteen /= 10;
        ++exponent;
    }
    std::string digits = std::to_string(fifteen);
    digits.erase(digits.find_last_not_of('0') + 1);
    const auto count = static_cast<int>(digits.size());
    if (exponent >= 1 && exponent <= 15) {
        out.append(digits, 0, static_cast<std::size_t>(std::min(exponent, count)));
        if (count > exponent)
            out.append(DecimalSeparator).append(digits, static_cast<std::size_t>(exponent));
        else
            out.append(static_cast<std::size_t>(exponent - count), '0');
    } else if (exponent >= -3 && exponent <= 0) {
        out.append("0").append(DecimalSeparator).append(static_cast<std::size_t>(-exponent), '0');
        out.append(digits);
    } else {
        out.append(1, digits[0]).append(count > 1 ? DecimalSeparator : "").append(digits, 1);
        out.append("E").append(std::to_string(exponent - 1));
    }
    return out;
}

std::string ReadoutText(TPoint First, TPoint Second, long double Reading, bool DegreeSelected,
                        std::string_view DecimalSeparator) {
    std::string out;
    for (const TPoint point : {First, Second}) {
        out.append("( ").append(std::to_string(point.X)).append(", ");
        out.append(std::to_string(point.Y)).append(" )\n");
    }
    out.append(DegreeSelected ? "Degree = " : "Radian = ")
        .append(FormatGeneral15(Reading, DecimalSeparator))
        .append(DegreeSelected ? "\u00B0" : "");
    return out;
}

std::vector<std::string> LongestReadoutLines() {
    // Every reading's characters are some of the lowest plain layout's (three zeros after the
    // separator, then fifteen digits) or, in radians, of the exponent layout's. Appended, not
    // added: GCC 12 warns falsely about literal + std::string at -O3.
    const std::string Fifteen(15, '#');
    std::vector<std::string> lines{"( -#####, -##### )"};
    for (const std::string separator : {".", ","}) {
        const std::string lowest = std::string("0").append(separator).append("000" + Fifteen);
        lines.push_back(std::string("Degree = ").append(lowest).append("\u00B0"));
        lines.push_back(std::string("Radian = ").append(lowest));
        lines.push_back(
            std::string("Radian = #").append(separator).append(Fifteen, 1).append("E-#"));
    }
    return lines;
}

} // namespace measure

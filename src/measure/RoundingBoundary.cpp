// SPDX-License-Identifier: MIT
#include "RoundingBoundary.h"

#include <array>

namespace measure {
namespace {

// 10^0 to 10^27: each exact in a 64-bit significand, as 5^27 < 2^64.
constexpr std::array<long double, 28> PowersOfTen = [] {
    std::array<long double, 28> powers{};
    long double power = 1;
    for (long double& p : powers) {
        p = power;
        power *= 10;
    }
    return powers;
}();

} // namespace

bool NearFifteenDigitBoundary(long double Value)
{
    const long double magnitude = Value < 0 ? -Value : Value;
    if (!(magnitude >= 1e-12L && magnitude < 1e12L))
        return true;
    // Scale by the power of ten that brings the 15 leading digits into the integer part,
    // 1E14 <= scaled < 1E15. The power is exact, so the product takes one rounding, at most
    // 2^-14 here: far inside the margin below. The search starts at magnitudes of 1 to 10
    // and takes a step for each decade away from them; readings lie within a few.
    std::size_t shift = 14;
    long double scaled = magnitude * PowersOfTen[shift];
    while (scaled < 1e14L)
        scaled = magnitude * PowersOfTen[++shift];
    while (scaled >= 1e15L)
        scaled = magnitude * PowersOfTen[--shift];
    // Digits 16 to 18 round to "499" or "500" when the fraction lies in [0.4985, 0.5005),
    // that is, when scaled lies that far past the integer below it or that far short of the
    // one above. Adding and taking away 2^63 rounds to the nearest integer: the unit in the
    // last place of a 64-bit significand is 1 there. Both steps and the remainder are exact.
    constexpr long double Rounder = 9223372036854775808.0L; // 2^63
    const long double remainder = scaled - ((scaled + Rounder) - Rounder);
    constexpr long double Margin = 1e-4L;
    return remainder >= 0.4985L - Margin || remainder < 0.5005L + Margin - 1;
}

} // namespace measure

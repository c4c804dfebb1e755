// SPDX-License-Identifier: MIT
#include "GeneralFormat.h"

#include <array>
#include <charconv>
#include <cmath>

namespace measure {
namespace {

// Formats a long double by rounding twice: to_chars gives 18 digits, and that digit string is then
// rounded to 15. Zero, NaN and the infinities are written directly, since the digit steps need a
// finite, non-zero magnitude. Other values pass through one Decimal, which is rounded, stripped of
// trailing zeros and laid out, in that order: the layout picks its form from the digit count and
// from an exponent that a carry may have raised.
constexpr int WideDigits = 18;
constexpr int ShownDigits = 15;

// A magnitude as 0.d1d2...dn x 10^exponent, with d1 not zero.
struct Decimal
{
    std::array<char, WideDigits> digits{};
    int count = 0;
    int exponent = 0;

    std::string_view Digits() const { return {digits.data(), static_cast<std::size_t>(count)}; }
};

// The magnitude rounded to nearest at 18 significant digits. to_chars is exact and
// ignores the C locale, which the GUI toolkit switches to the user's at start.
Decimal EighteenDigits(long double Magnitude)
{
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), Magnitude,
                                      std::chars_format::scientific, WideDigits - 1);
    // "d.ddddddddddddddddde+XX"
    const std::string_view text(buffer.data(),
                                static_cast<std::size_t>(result.ptr - buffer.data()));
    const std::size_t exponentMark = text.find('e');
    Decimal decimal;
    decimal.digits[0] = text[0];
    text.copy(decimal.digits.data() + 1, WideDigits - 1, 2);
    decimal.count = WideDigits;
    int exponent = 0;
    const char* exponentText = text.data() + exponentMark + 1;
    // from_chars accepts a minus sign but not a plus.
    if (*exponentText == '+')
        ++exponentText;
    std::from_chars(exponentText, text.data() + text.size(), exponent);
    // Scientific form has one digit before the point and Decimal none: 1.5e+02 becomes 0.15 x
    // 10^3.
    decimal.exponent = exponent + 1;
    return decimal;
}

// Rounds the 18-digit string itself (not the exact value) to 15 digits, half up.
void RoundToShownDigits(Decimal& Number)
{
    // The 16th digit alone decides; the two after it cannot change a half-up result.
    const bool roundUp = Number.digits[ShownDigits] >= '5';
    Number.count = ShownDigits;
    if (!roundUp)
        return;
    std::size_t position = ShownDigits;
    // Nines turn to zeros as the carry moves left to the first digit that can take it.
    while (position > 0 && Number.digits[position - 1] == '9')
        Number.digits[--position] = '0';
    if (position > 0) {
        ++Number.digits[position - 1];
    } else {
        // All fifteen were nines: 0.99...9 x 10^0 becomes 0.1 x 10^1.
        Number.digits[0] = '1';
        Number.count = 1;
        ++Number.exponent;
    }
}

void DropTrailingZeros(Decimal& Number)
{
    while (Number.count > 1 && Number.digits[static_cast<std::size_t>(Number.count - 1)] == '0')
        --Number.count;
}

void AppendLaidOut(std::string& Out, const Decimal& Number, std::string_view Separator)
{
    const std::string_view digits = Number.Digits();
    const int exponent = Number.exponent;
    const int count = Number.count;
    if (exponent >= 1 && exponent <= ShownDigits) {
        // Digits 12 with exponent 4 are padded to 1200; 1234 with exponent 2 is split after 12.
        if (count <= exponent) {
            Out += digits;
            Out.append(static_cast<std::size_t>(exponent - count), '0');
        } else {
            const auto integerDigits = static_cast<std::size_t>(exponent);
            Out += digits.substr(0, integerDigits);
            Out += Separator;
            Out += digits.substr(integerDigits);
        }
    } else if (exponent >= -3 && exponent <= 0) {
        // 0.5 x 10^-3 gets three zeros after the separator: 0.0005.
        Out += '0';
        Out += Separator;
        Out.append(static_cast<std::size_t>(-exponent), '0');
        Out += digits;
    } else {
        Out += digits[0];
        if (count > 1) {
            Out += Separator;
            Out += digits.substr(1);
        }
        Out += 'E';
        // One less, as a digit now stands before the separator: 0.1 x 10^16 reads 1E15.
        Out += std::to_string(exponent - 1);
    }
}

} // namespace

void AppendGeneral15(std::string& Out, long double Value, std::string_view DecimalSeparator)
{
    if (std::isnan(Value)) {
        Out += "NAN";
        return;
    }
    if (Value == 0.0L) { // either sign
        Out += '0';
        return;
    }
    // Written before the infinity test, so that -INF gets its sign here too.
    if (Value < 0)
        Out += '-';
    if (std::isinf(Value)) {
        Out += "INF";
        return;
    }
    Decimal decimal = EighteenDigits(std::fabs(Value));
    RoundToShownDigits(decimal);
    DropTrailingZeros(decimal);
    AppendLaidOut(Out, decimal, DecimalSeparator);
}

std::string FormatGeneral15(long double Value, std::string_view DecimalSeparator)
{
    std::string out;
    AppendGeneral15(out, Value, DecimalSeparator);
    return out;
}

} // namespace measure

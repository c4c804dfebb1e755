// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

// Turns a floating value into the short text a user reads: 15 significant digits, trailing
// zeros dropped, exponent form only for very large or very small magnitudes. The digits do
// not depend on the C library's locale; only the given decimal separator does.
namespace measure {

// Rounds to 18 significant digits, then those digits to 15, and lays them out: plain
// decimal for magnitudes from 0.0001 up to 1E15, else "dE-n" form. Writes "0" for zeros of
// either sign and "INF", "-INF" or "NAN" for values that are not finite.
std::string FormatGeneral15(long double Value, std::string_view DecimalSeparator);

// The same text, appended to Out.
void AppendGeneral15(std::string& Out, long double Value, std::string_view DecimalSeparator);

} // namespace measure

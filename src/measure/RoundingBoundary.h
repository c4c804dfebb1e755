// SPDX-License-Identifier: MIT
#pragma once

// Tells whether a value lies so close to a 15-digit rounding boundary that an error of a few
// units in the last place of its 64-bit significand could change its 15-digit text.
namespace measure {

// True where the value's 18-digit form may read "499" or "500" in digits 16 to 18. A change
// of a few units in the last place of a 64-bit significand moves a value by well under one
// unit of its 18th significant digit, so it changes the 18-digit form by one unit at most;
// and rounding those 18 digits to 15 turns out differently only across "...499" | "...500".
// Errs on the side of true: within a margin of that band, and for values outside 1E-12 to
// 1E12, which it does not examine.
bool NearFifteenDigitBoundary(long double Value);

} // namespace measure

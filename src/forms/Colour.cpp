// SPDX-License-Identifier: MIT
#include "Colour.h"

#include <algorithm>
#include <cmath>

namespace forms {
namespace {

// Undoes each channel's sRGB curve, weights the results into one luminance, then compares two
// luminances.
double Linear(int Channel)
{
    const double c = Channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(QRgb Colour)
{
    return 0.2126 * Linear(qRed(Colour)) + 0.7152 * Linear(qGreen(Colour)) +
           0.0722 * Linear(qBlue(Colour));
}

} // namespace

double ContrastRatio(QRgb A, QRgb B)
{
    const double a = Luminance(A);
    const double b = Luminance(B);
    // Either argument order gives the same ratio, and 0.05 keeps black's zero from being the
    // divisor.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

} // namespace forms

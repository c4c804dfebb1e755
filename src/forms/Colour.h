// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>

namespace forms {

// How well one colour stands out against another, from 1:1 (the same) to 21:1 (black and
// white), by the relative luminance of the sRGB colours. 3:1 is the usual least for marks.
double ContrastRatio(QRgb A, QRgb B);

} // namespace forms

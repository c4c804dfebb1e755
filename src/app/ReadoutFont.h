// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QStringList>

// How the readout label picks its font, so that every reading shows whole in it.

// The font in which every one of Lines shows whole in a box Width pixels wide, with at
// least two pixels of background after the last ink. '#' in a line stands for any digit:
// the font's widest digit is measured in its place. Tries, in order: Base; the real narrow
// faces at Base's height; then Base's narrowest real face squeezed (down to two thirds of
// its width) and, below that, smaller down to a floor of 9 pixels. Returns the last tried
// where nothing fits.
QFont FontToShowWhole(const QFont& Base, const QStringList& Lines, int Width);

// The readout's font, for a label Width pixels wide inside a window whose font is Window: the
// one in which every reading a release can give shows whole (FontToShowWhole).
QFont ReadoutFont(const QFont& Window, int Width);

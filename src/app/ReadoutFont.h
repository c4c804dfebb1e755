// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>

// The readout's font, for a label Width pixels wide inside a window whose font is Window: one
// in which every reading a release can give shows whole, with at least two pixels of
// background after the last ink. The window's font is already the first real narrow face
// installed, so where it is too wide it is squeezed, keeping its height, down to two thirds
// of its width, and below that also made smaller, down to 9 pixels; the last tried where
// nothing fits.
QFont ReadoutFont(const QFont& Window, int Width);

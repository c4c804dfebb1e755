// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QRect>
#include <vector>

namespace forms {

// Where an image has been drawn on since it was last erased, as a few rectangles of its
// pixels, so that erasing clears just those and not the whole image. A rectangle that
// touches one of the last two joins it: marks written a part at a time, in turns, stay a
// box each.
class DrawnRegion
{
public:
    void Add(const QRect& Drawn);

    // Makes every pixel drawn on transparent again; returns the rectangles it cleared.
    std::vector<QRect> Erase(QImage& Image);

    // The image is new: nothing is drawn on it.
    void Forget() { drawn_.clear(); }

private:
    std::vector<QRect> drawn_;
};

} // namespace forms

// SPDX-License-Identifier: MIT
#include "DrawnRegion.h"

#include <cstring>

namespace forms {

// Keeps bounding boxes of drawn pixels: Add grows one of the newest two or appends another, and
// Erase zeroes their rows in the image and empties the list.
void DrawnRegion::Add(const QRect& Drawn)
{
    if (Drawn.isEmpty())
        return;
    // The one-pixel margin makes boxes that merely abut count as touching: columns 0..4 and 5..9
    // share none, but 4..10 meets 0..4.
    const QRect reach = Drawn.adjusted(-1, -1, 1, 1);
    const std::size_t count = drawn_.size();
    for (std::size_t back = 1; back <= 2 && back <= count; ++back) {
        QRect& piece = drawn_[count - back];
        if (piece.intersects(reach)) {
            piece |= Drawn;
            return;
        }
    }
    drawn_.push_back(Drawn);
}

std::vector<QRect> DrawnRegion::Erase(QImage& Image)
{
    std::vector<QRect> cleared;
    uchar* const bits = Image.bits();
    const auto stride = static_cast<std::size_t>(Image.bytesPerLine());
    for (const QRect& drawn : drawn_) {
        const QRect rect = drawn & Image.rect(); // the image may have shrunk since
        if (rect.isEmpty())
            continue;
        // Assumes four bytes a pixel, so the image must have a 32-bit format.
        const auto bytes = static_cast<std::size_t>(rect.width()) * sizeof(QRgb);
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            std::memset(bits + static_cast<std::size_t>(y) * stride +
                            static_cast<std::size_t>(rect.left()) * sizeof(QRgb),
                        0, bytes);
        cleared.push_back(rect);
    }
    drawn_.clear();
    return cleared;
}

} // namespace forms

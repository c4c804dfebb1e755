// SPDX-License-Identifier: MIT
#pragma once

#include "Types.h"

#include <QWidget>
#include <vector>

namespace forms {

// A plain face with a raised one-pixel bevel along its edges: light above and to the left,
// dark below and to the right. The face is the theme's, unless the colours drawn over it
// would not stand out from it: then it keeps the light standard face.
class TPanel : public QWidget
{
public:
    explicit TPanel(QWidget* Parent);

    // The panel's place in its parent, in logical pixels. The pointer names every device
    // pixel that a logical pixel's tile holds, but the toolkit lets a widget paint only
    // those its size times the ratio rounds to, which at 1.25 leaves out the tile's last
    // column and row. So the widget reaches one logical pixel further right and down, and
    // paints the part of that reach that is not its own as its parent's background.
    void SetBounds(int Left, int Top, int Width, int Height);
    QRect BoundsRect() const { return {pos(), area_}; }

    // The colours that will be drawn over the panel; each must stand out from its face.
    void SetInkColours(std::vector<TColor> Colours);

protected:
    void paintEvent(QPaintEvent* Event) override;
    void changeEvent(QEvent* Event) override;

private:
    void ChooseFace();

    QSize area_;
    std::vector<TColor> inks_;
};

} // namespace forms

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

    // The colours that will be drawn over the panel; each must stand out from its face.
    void SetInkColours(std::vector<TColor> Colours);

protected:
    void paintEvent(QPaintEvent* Event) override;
    void changeEvent(QEvent* Event) override;

private:
    void ChooseFace();

    std::vector<TColor> inks_;
    bool choosingFace_ = false;
};

} // namespace forms

// SPDX-License-Identifier: MIT
#pragma once

#include "ReleaseRouter.h"
#include "TCanvas.h"
#include "Types.h"

#include <QImage>
#include <QWidget>

namespace forms {

// A drawing area with no face of its own: it shows its parent's face with whatever was drawn
// on its canvas over it. It keeps those pixels, in the screen's device pixels, so they survive
// the window being covered, minimised or scrolled, until Repaint clears them; on a screen
// with another device pixel ratio they are drawn again, crisp at that ratio.
class TPaintBox : public QWidget
{
public:
    explicit TPaintBox(QWidget* Parent);

    TCanvas* Canvas();
    // Clears everything drawn; returns with the area blank.
    void Repaint();

    // A mouse button released as ReleaseRouter describes, at the area's coordinates.
    TMouseEvent OnMouseUp;

protected:
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    // Makes the image for the area's size and ratio, and draws on it again.
    void MakeImage();

    QImage image_;
    bool remaking_ = false;
    TCanvas canvas_;
    ReleaseRouter router_;
};

} // namespace forms

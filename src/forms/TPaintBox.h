#pragma once

#include "ReleaseRouter.h"
#include "TCanvas.h"
#include "Types.h"

#include <QImage>
#include <QWidget>

namespace forms {

// A drawing area with no face of its own: it shows its parent's face with whatever was drawn
// on its canvas over it. It keeps those pixels, so they survive the window being covered,
// minimised or scrolled, until Repaint clears them.
class TPaintBox : public QWidget
{
public:
    explicit TPaintBox(QWidget* Parent);

    TCanvas* Canvas();
    // Clears everything drawn; returns with the area blank.
    void Repaint();
    // What has been drawn, one image pixel for each pixel of the area; null until the
    // canvas is first used.
    const QImage& Image() const { return image_; }

    // A mouse button released as ReleaseRouter describes, at the area's coordinates.
    TMouseEvent OnMouseUp;

protected:
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    QImage image_;
    TCanvas canvas_;
    ReleaseRouter router_;
};

} // namespace forms

// SPDX-License-Identifier: MIT
#pragma once

#include "TCanvas.h"
#include "Types.h"

#include <QImage>
#include <QWidget>

namespace forms {

// A drawing area with no face of its own: it shows its parent's face with whatever was drawn
// on its canvas over it. It keeps those pixels, in the screen's device pixels, so they survive
// the window being covered, minimised or scrolled, until Repaint clears them; on a screen
// with another device pixel ratio they are drawn again, crisp at that ratio.
//
// Which mouse releases are its own, at which position:
// - a left press over the area holds the mouse, so its release counts wherever it happens,
//   at coordinates that may be negative or beyond the area;
// - a left press anywhere else in the window holds the mouse there: no release counts until
//   the left button is up again;
// - otherwise a right or middle release counts when it happens over the area.
// A position names the logical pixel that holds the pointer's device pixel, and arrives as
// signed 16-bit values, as the mouse reports them. Qt grabs the mouse for every button, so
// the area watches its window's own mouse events, before Qt hands them to a widget.
class TPaintBox : public QWidget
{
public:
    explicit TPaintBox(QWidget* Parent);

    // The area's place in its parent, in logical pixels; it reaches one further, as a
    // panel does (TPanel::SetBounds), to show its last device column and row.
    void SetBounds(int Left, int Top, int Width, int Height);
    QRect BoundsRect() const { return {pos(), area_}; }

    TCanvas* Canvas();
    // Clears everything drawn; returns with the area blank.
    void Repaint();

    TMouseEvent OnMouseUp;

protected:
    bool event(QEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    enum class LeftHold { None, OnArea, Elsewhere };

    // Makes the image for the area's size and ratio, and draws on it again.
    void MakeImage();
    bool IsUnder(QPoint WindowPixel) const;

    QSize area_;
    QRect dirty_;
    QImage image_;
    bool remaking_ = false;
    TCanvas canvas_;
    LeftHold hold_ = LeftHold::None;
};

} // namespace forms

// SPDX-License-Identifier: MIT
#pragma once

#include "Types.h"

#include <QWidget>
#include <string>

class QScrollArea;

namespace forms {

// A top-level window whose client area scrolls: controls keep their place and size, and
// scroll bars appear when the window is smaller than the controls' extent.
class TForm : public QWidget
{
public:
    explicit TForm(TComponent* Owner);

    // Where the controls go.
    QWidget* ClientArea() const { return client_; }

    // The designed outer position and size, frame and title bar included. Until the frame
    // is known the client area takes the whole size; keeping the outer size against the
    // desktop's frame is the program's business with the desktop, not the form's.
    void SetBounds(int Left, int Top, int Width, int Height);
    QRect BoundsRect() const { return bounds_; }
    // The room the controls need: to the right and bottom edges of the farthest. Narrower
    // or lower, the client area scrolls.
    QSize ControlsExtent() const;
    void SetCaption(const std::string& Caption);
    // The font of the window and its controls: the stand-in for the designed face Name,
    // PixelHeight pixels high. A label with a font choice of its own is told (TLabel).
    void SetFont(const std::string& Name, int PixelHeight);

protected:
    void showEvent(QShowEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    QScrollArea* scroller_;
    QWidget* client_;
    QRect bounds_;
    bool shownBefore_ = false;
};

} // namespace forms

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

    // The designed outer position and size, frame and title bar included, as the window
    // was designed around a sizable window's usual frame (DesignedFrame). The window's
    // client takes what that frame leaves, and the frame's outer corner goes to Left, Top:
    // whatever frame the desktop draws, the controls keep the room they were laid out in.
    void SetBounds(int Left, int Top, int Width, int Height);
    static constexpr QMargins DesignedFrame{4, 30, 4, 4};
    // The room the controls need: to the right and bottom edges of the farthest. Narrower
    // or lower, the client area scrolls.
    QSize ControlsExtent() const;
    void SetCaption(const std::string& Caption);
    // The font of the window and of the controls made after it, PixelHeight pixels high (in
    // device-independent pixels, so text scales with the screen): the stand-in for the
    // designed face Name, a real face of the same kind and no wider, so that the designed
    // layout keeps its text inside its controls. For the narrow classic dialog face, that is
    // the first narrow face installed, at its natural width; where none is, the desktop's
    // sans-serif, unsqueezed.
    void SetFont(const std::string& Name, int PixelHeight);

protected:
    void showEvent(QShowEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    QScrollArea* scroller_;
    QWidget* client_;
    bool shownBefore_ = false;
};

} // namespace forms

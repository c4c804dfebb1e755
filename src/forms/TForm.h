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

    // The outer position and size, frame and title bar included. The client area takes what
    // the frame leaves once the desktop tells the frame, when the window is first shown.
    void SetBounds(int Left, int Top, int Width, int Height);
    void SetCaption(const std::string& Caption);
    // The one font of the window and all its controls: the stand-in for the designed face
    // Name, PixelHeight pixels high. Where a label's widest line would not fit it, the font
    // is condensed, and if need be made smaller, until every such line fits.
    void SetFont(const std::string& Name, int PixelHeight);

protected:
    void showEvent(QShowEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void FitFontToLabels();
    void FitClientToFrame(const QMargins& Frame);

    QScrollArea* scroller_;
    QWidget* client_;
    QRect outer_;
    bool shownBefore_ = false;
};

} // namespace forms

// SPDX-License-Identifier: MIT
#pragma once

#include "DrawingArea.h"
#include "TApplication.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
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

    // The designed outer position and size, frame and title bar included, as the window was
    // designed around a sizable window's usual frame (DesignedFrame): the client takes what
    // that frame leaves, and the frame's outer corner goes to Left, Top, so the controls keep
    // the room they were laid out in whatever frame the desktop draws.
    void SetBounds(int Left, int Top, int Width, int Height);
    static constexpr QMargins DesignedFrame{4, 30, 4, 4};
    // The room the controls need: to the right and bottom edges of the farthest.
    QSize ControlsExtent() const;
    void SetCaption(const std::string& Caption);
    // The window's font, PixelHeight pixels high (device-independent, so text scales with the
    // screen): for the narrow classic dialog face Name, the first narrow face installed at
    // its natural width, so the designed layout keeps its text inside its controls; where
    // none is, the desktop's sans-serif.
    void SetFont(const std::string& Name, int PixelHeight);

protected:
    void showEvent(QShowEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    QScrollArea* scroller_;
    QWidget* client_;
    bool shownBefore_ = false;
};

// A push button. A click with the mouse, or Space, Enter or Return while it has the focus,
// runs OnClick.
class TButton : public QPushButton
{
public:
    explicit TButton(QWidget* Parent);
    void SetCaption(const std::string& Caption) { setText(QString::fromStdString(Caption)); }
    TNotifyEvent OnClick;

protected:
    void keyPressEvent(QKeyEvent* Event) override;
};

// A radio button. Those with the same parent form one group, of which only the checked one
// is a tab stop, whichever took the focus last. A click anywhere in its box checks it, and
// its indicator stands out from the face in light and dark themes alike.
class TRadioButton : public QRadioButton
{
public:
    explicit TRadioButton(QWidget* Parent);
    void SetCaption(const std::string& Caption) { setText(QString::fromStdString(Caption)); }
    bool Checked() const { return isChecked(); }
    void SetChecked(bool Checked) { setChecked(Checked); }

protected:
    void focusInEvent(QFocusEvent* Event) override;

private:
    void PutTheTabStopOnTheChecked() const;
};

// A fixed-size, opaque text: drawn from the top-left corner, one line per line feed, never
// wrapped. Assistive technology is told when the text changes. The mouse can select it and
// copy it, also from a menu (Copy, Select All) that opens where the right button is released
// over it; Copy with nothing selected copies all. Selectable text is laid out as a document,
// which costs several times a plain label's drawing, so the label becomes selectable only when
// the mouse asks, and plain again when its text changes.
class TLabel : public QLabel
{
public:
    explicit TLabel(QWidget* Parent);
    void SetBounds(int Left, int Top, int Width, int Height);
    void SetCaption(const std::string& Caption);
    std::string Caption() const { return text().toStdString(); }

protected:
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

private:
    void AllowSelection();
    void Copy();
};

// A plain face with a raised one-pixel bevel, light above and left, dark below and right,
// with its paint boxes' canvases over it. The face is the theme's, unless the marks and lines
// drawn over it (red, blue and black) would not stand out from it: then the light standard
// face. The pointer names every device pixel of a logical pixel's tile, but Qt lets a widget
// paint only those its size times the ratio rounds to, which at 1.25 leaves out the last
// tile's last column; so the widget reaches one logical pixel further right and down, and
// paints that reach as its parent's background.
class TPanel : public QWidget
{
public:
    explicit TPanel(QWidget* Parent);
    void SetBounds(int Left, int Top, int Width, int Height);
    QRect BoundsRect() const { return {pos(), size() - QSize(1, 1)}; }

protected:
    void paintEvent(QPaintEvent* Event) override;
    void changeEvent(QEvent* Event) override;

private:
    void ChooseFace();
};

} // namespace forms

// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QLabel>
#include <functional>
#include <string>

namespace forms {

// A fixed-size, opaque text: drawn from the top-left corner, one line per line feed, never
// wrapped, clipped at its edges. Assistive technology is told when the text changes.
//
// Its text can be selected with the mouse and copied, also from a menu (Copy, Select All)
// that opens where the right button is released over it; Copy with nothing selected copies
// the whole text. A selectable label lays its text out as a document, which costs several
// times a plain label's drawing, so the label stays plain until the mouse asks for a
// selection, and is plain again when its text changes.
class TLabel : public QLabel
{
public:
    // The label's own font, from its window's font and the room inside the label.
    using FontChoice = std::function<QFont(const QFont& WindowFont, int Width)>;

    explicit TLabel(QWidget* Parent);

    // Its place and its size, which stays as given whatever the text.
    void SetBounds(int Left, int Top, int Width, int Height);
    void SetCaption(const std::string& Caption);
    std::string Caption() const { return text().toStdString(); }

    // Lets Choice pick the label's font in place of its window's. Choosing may cost
    // milliseconds, so it happens when the next caption is set, or at once where one is
    // shown already; again after the label's size changes.
    void SetFontChoice(FontChoice Choice);

protected:
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

private:
    void TakeWindowFont(const QFont& Window);
    void ChooseFontNow();
    void AllowSelection();
    void Copy();

    FontChoice choice_;
    QFont windowFont_;
    bool choicePending_ = false;
    bool captionSet_ = false;
};

} // namespace forms

// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>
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
    explicit TLabel(QWidget* Parent);

    // Its place and its size, which stays as given whatever the text.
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

} // namespace forms

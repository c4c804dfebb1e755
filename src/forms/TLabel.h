// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QLabel>
#include <QStringList>
#include <string>
#include <vector>

namespace forms {

// A fixed-size, opaque text: drawn from the top-left corner, one line per line feed, never
// wrapped, clipped at its edges. Its text can be selected with the mouse and copied, also
// from its menu (Copy, Select All), which opens where the right button is released over it;
// Copy with nothing selected copies the whole text. Assistive technology is told when the
// text changes.
class TLabel : public QLabel
{
public:
    explicit TLabel(QWidget* Parent);

    // Its place and its size, which stays as given whatever the text.
    void SetBounds(int Left, int Top, int Width, int Height);
    void SetCaption(const std::string& Caption);
    std::string Caption() const { return text().toStdString(); }

    // Lines the label must show whole, '#' standing for any digit. Where they would not fit
    // in the font of its window, the label alone takes a narrower one (FontToShowWhole),
    // from the next caption set on.
    void SetWidestLines(const std::vector<std::string>& Lines);
    const QStringList& WidestLines() const { return widestLines_; }
    // Fits the label's font anew from Base, its window's font.
    void FitFont(const QFont& Base);

protected:
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

private:
    void FitNow();
    void AllowSelection();
    void ShowMenu(const QPoint& GlobalPosition);
    void CopySelection();
    void SelectAll();

    QStringList widestLines_;
    QFont base_;
    bool fitPending_ = false;
    bool captionSet_ = false;
};

} // namespace forms
